/*
 * Registers a node type that scales a number by a factor, and converts angles between the scene's
 * unit and radians around that multiplication. The compute function looks at the connections on
 * both sides to decide whether either end carries an angle.
 */
#include "anim/unitConversion.h"

#include "anim/angularPlugs.h"
#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/sceneUnits.h"

namespace host {

namespace {

using namespace builtin;

void computeUnitConversion(Node& node, const PlugRef& plug) {
    if (plug.attribute->name != "output") return;
    const PlugRef input = anim::plugNamed(node, "input");
    double value = anim::numberOf(input, 0.0);
    // The factor works in internal units: radians for angles.
    auto source = node.incoming.find(input.key());
    // With the scene in degrees, an angular source of 180 becomes 3.14159 before the factor is
    // applied.
    if (source != node.incoming.end() && anim::isAngularPlug(source->second.other))
        value *= radiansPerSceneAngle();
    value *= anim::numberOf(anim::plugNamed(node, "conversionFactor"), 1.0);
    // The first destination decides the unit of the stored value. Without a destination the result
    // stays in internal units.
    const auto destinations = destinationsOf(plug);
    if (!destinations.empty() && anim::isAngularPlug(destinations.front()))
        value /= radiansPerSceneAngle();
    anim::storeNumber(plug, value);
}

}  // namespace

void registerUnitConversionType(Scene& scene) {
    anim::defineComputedType(scene, "unitConversion", MFn::kDependencyNode, "dependNode",
                             {number("input", "i", NumericType::Double),
                              number("conversionFactor", "cf", NumericType::Double, 1.0)},
                             {number("output", "o", NumericType::Double)}, computeUnitConversion);
}

}  // namespace host
