/*
 * Defines the node types behind painted strokes and their attributes, with defaults. The stroke
 * type derives from pfxGeometry, which is therefore defined before it, and the brush is a separate
 * dependency node that a stroke refers to by connection. The drawing code looks types and
 * attributes up by these long names, so a rename here has to be made there too.
 */
#include "paint/paintTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "paint/strokePainter.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

// The names of the brush properties that pressure can drive, in PressureMapping order.
std::vector<std::pair<std::string, short>> pressureMappingFields() {
    // The position in this list is the stored value: Off is 0, Scale 1, Width 2. makeDab casts
    // that number back to a PressureMapping.
    static const char* const names[] = {
        "Off",       "Scale",      "Width",         "Softness",   "Color",        "Tranparency",
        "TubeWidth", "TubeLength", "Incandescence", "GlowSpread", "TubesPerStep", "Elevation",
        "Azimuth",   "PathFollow", "PathAttract",   "Random",     "Wiggle",       "Curl",
        "Noise",     "Turbulence", "NumTwigs",      "NumLeaves",  "NumPetals",    "SurfaceOffset"};
    // Checks the count alone: the 24 names need SurfaceOffset to be 23. Two swapped names would
    // still compile, so the order has to be kept by hand.
    static_assert(
        std::size(names) == static_cast<size_t>(paint::PressureMapping::SurfaceOffset) + 1,
        "a name for every pressure mapping");
    std::vector<std::pair<std::string, short>> fields;
    for (size_t value = 0; value < std::size(names); ++value)
        fields.emplace_back(names[value], static_cast<short>(value));
    return fields;
}

}  // namespace

void registerPaintTypes(Scene& scene) {
    using namespace builtin;
    defineType(scene, "pfxGeometry", MFn::kPfxGeometry, "shape", true);

    auto stroke = defineType(scene, "stroke", MFn::kStroke, "pfxGeometry");
    // pathCurve is an array of compounds, so a plug to one of its children carries an element
    // index and a child index, as pathCurveChild expects. The samples default of 1 is raised to 2
    // when the stroke is drawn.
    add(*stroke, {arrayOf(compound("pathCurve", "pc",
                                   {typed("curve", "crv", MFn::kNurbsCurveData),
                                    number("samples", "smp", NumericType::Int, 1),
                                    number("opposite", "opp", NumericType::Boolean, 0)})),
                  number("sampleDensity", "sdn", NumericType::Double, 1.0),
                  number("seed", "sed", NumericType::Int, 0),
                  number("smoothing", "smo", NumericType::Double, 0.0),
                  enumeration("pressureMap1", "pm1", 0, pressureMappingFields()),
                  arrayOf(number("pressure", "psr", NumericType::Float, 1.0)),
                  typed("brush", "brs", MFn::kPluginData),
                  number("displayPercent", "dpc", NumericType::Double, 100.0),
                  number("minClip", "mnc", NumericType::Double, 0.0),
                  number("maxClip", "mxc", NumericType::Double, 1.0)});

    auto brush = defineType(scene, "brush", MFn::kBrush, "dependNode");
    add(*brush,
        {output(typed("outBrush", "obr", MFn::kPluginData)),
         number("depth", "dep", NumericType::Boolean, 0),
         number("globalScale", "gsc", NumericType::Double, 1.0),
         number("brushWidth", "bwd", NumericType::Double, 0.05),
         number("softness", "sft", NumericType::Double, 0.2),
         triple("color1", "c1", NumericType::Float3, 0.0, {"R", "G", "B"}, {"r", "g", "b"}),
         triple("transparency1", "t1", NumericType::Float3, 0.0, {"R", "G", "B"}, {"r", "g", "b"}),
         triple("incandescence1", "i1", NumericType::Float3, 0.0, {"R", "G", "B"},
                {"r", "g", "b"})});
}

}  // namespace host
