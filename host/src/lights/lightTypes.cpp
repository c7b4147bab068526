/*
 * Declares the light node types and the light linker to a scene, as attributes with long and short
 * names, types and default values. Small helpers build the compound attributes, and
 * registerLightTypes adds them to the types it defines. A type names its parent by string, so
 * parents come first: shape and dependNode are expected in the scene already, while light and
 * nonAmbientLight are defined here before the types under them. No lighting is computed here.
 */
#include "lights/lightTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "shading/shadingTypes.h"

namespace host {

namespace {

using namespace builtin;

std::shared_ptr<Attribute> direction(const std::string& name, const std::string& shortName) {
    return triple(name, shortName, NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"});
}

// What a light hands the materials it lights, as the host's light data has it.
std::shared_ptr<Attribute> lightData() {
    // The compound is made an output as a whole, with its eight children inside it. Diffuse and
    // specular start at 1 and ambient at 0.
    return output(compound(
        "lightData", "ltd",
        {direction("lightDirection", "ld"), rgb("lightIntensity", "li", 0),
         number("lightAmbient", "la", NumericType::Boolean, 0),
         number("lightDiffuse", "ldf", NumericType::Boolean, 1),
         number("lightSpecular", "ls", NumericType::Boolean, 1),
         number("lightShadowFraction", "lsf", NumericType::Float, 0),
         number("preShadowIntensity", "psi", NumericType::Float, 0),
         number("lightBlindData", "lbld", NumericType::Addr, 0)}));
}

// One list of a light linker's pairs: a light (or a set of lights) and an object (or a set, or
// a shading group).
std::shared_ptr<Attribute> linkPairs(const std::string& name, const std::string& shortName,
                                     const std::string& light, const std::string& lightShort,
                                     const std::string& object, const std::string& objectShort) {
    // Each array element holds one pair, so both sides of a pair share an index. The sides are
    // message attributes, which stand for a connection to a node and carry no value.
    return arrayOf(compound(name, shortName,
                            {message(light, lightShort), message(object, objectShort)}));
}

}  // namespace

void registerLightTypes(Scene& scene) {
    auto light = defineType(scene, "light", MFn::kLight, "shape", true);
    add(*light, {rgb("color", "cl", 1), number("intensity", "in", NumericType::Float, 1),
                 number("centerOfIllumination", "col", NumericType::Double, 5),
                 number("useRayTraceShadows", "urs", NumericType::Boolean, 0),
                 number("useDepthMapShadows", "dms", NumericType::Boolean, 0),
                 rgb("shadowColor", "sc", 0), lightData()});

    auto ambient = defineType(scene, "ambientLight", MFn::kAmbientLight, "light");
    add(*ambient, {number("ambientShade", "as", NumericType::Float, 0.45)});

    // Has the same MFn value as its parent light, so that value alone cannot tell the two apart.
    // What ambientLight lacks, emission switches and decay, belongs here and not in light.
    auto nonAmbient = defineType(scene, "nonAmbientLight", MFn::kLight, "light", true);
    add(*nonAmbient, {number("emitDiffuse", "edi", NumericType::Boolean, 1),
                      number("emitSpecular", "esp", NumericType::Boolean, 1),
                      enumeration("decayRate", "de", 0,
                                  {{"No Decay", 0}, {"Linear", 1}, {"Quadratic", 2},
                                   {"Cubic", 3}})});

    defineType(scene, "directionalLight", MFn::kDirectionalLight, "nonAmbientLight");
    defineType(scene, "pointLight", MFn::kPointLight, "nonAmbientLight");
    auto spot = defineType(scene, "spotLight", MFn::kSpotLight, "nonAmbientLight");
    add(*spot, {number("coneAngle", "ca", NumericType::Double, 40),
                number("penumbraAngle", "pa", NumericType::Double, 0),
                number("dropoff", "dro", NumericType::Double, 0)});
    auto area = defineType(scene, "areaLight", MFn::kAreaLight, "nonAmbientLight");
    add(*area, {number("normalize", "nrm", NumericType::Boolean, 1)});

    // Derives from dependNode and not from shape, so a linker is no DAG object.
    auto linker = defineType(scene, "lightLinker", MFn::kLightLink, "dependNode");
    // Every list and child has its own long and short name, because all four lists sit on one node
    // type.
    add(*linker, {linkPairs("link", "lnk", "light", "llnk", "object", "olnk"),
                  linkPairs("ignore", "ign", "lightIgnored", "lli", "objectIgnored", "oli"),
                  linkPairs("shadowLink", "slnk", "shadowLight", "sllk", "shadowObject", "solk"),
                  linkPairs("shadowIgnore", "sign", "shadowLightIgnored", "slli",
                            "shadowObjectIgnored", "soli")});
}

}  // namespace host
