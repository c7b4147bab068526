/*
 * Defines the material node types and their attributes, with names, short names, defaults and
 * outputs, and computes nothing. Small helpers build the attribute groups that repeat: ramps, and
 * the set of inputs shared by two of the surface types. registerMaterialTypes then defines each
 * type and adds its attributes. Parents are looked up by name, so a type must be defined before
 * those derived from it.
 */
#include "shading/materialTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "shading/shadingTypes.h"

namespace host {

namespace {

using namespace builtin;

// A ramp's colour entries: position, colour and how the colour blends towards the next entry.
std::shared_ptr<Attribute> colorRamp(const std::string& name, const std::string& shortName,
                                     const std::string& childPrefix, double defaultValue) {
    // Child names grow from the two prefixes: "transparency" with "it" gives transparency_Position
    // (itp), transparency_Color (itc) and transparency_Interp (iti). An entry blends linearly
    // unless told otherwise, as the default 1 is "Linear".
    return arrayOf(compound(
        name, shortName,
        {number(name + "_Position", childPrefix + "p", NumericType::Float, 0),
         rgb(name + "_Color", childPrefix + "c", defaultValue),
         enumeration(name + "_Interp", childPrefix + "i", 1,
                     {{"None", 0}, {"Linear", 1}, {"Smooth", 2}, {"Spline", 3}})}));
}

// The same layout with a single float in place of the colour. "specularRollOff" with "sro" gives
// specularRollOff_FloatValue, short name srofv.
std::shared_ptr<Attribute> valueRamp(const std::string& name, const std::string& shortName,
                                     const std::string& childPrefix) {
    return arrayOf(compound(
        name, shortName,
        {number(name + "_Position", childPrefix + "p", NumericType::Float, 0),
         number(name + "_FloatValue", childPrefix + "fv", NumericType::Float, 0),
         enumeration(name + "_Interp", childPrefix + "i", 1,
                     {{"None", 0}, {"Linear", 1}, {"Smooth", 2}, {"Spline", 3}})}));
}

// What standardSurface and aiStandardSurface share, by long name; short names are the
// type's own (the plug-in renderer's node names them after its parameters).
void addStandardSurfaceAttributes(NodeType& type, const std::vector<std::string>& shortNames) {
    // The short names are taken by position, so the list must hold 13 of them in this order, the
    // last two for outColor and outTransparency. A shorter list would be read past its end. For
    // instance s[7] names specularIOR: "sior" for one type and "specular_IOR" for the other.
    // normalCamera keeps the short name "n" in both.
    const auto& s = shortNames;
    add(type, {number("base", s[0], NumericType::Float, 0.8), rgb("baseColor", s[1], 0.8),
               number("diffuseRoughness", s[2], NumericType::Float, 0),
               number("metalness", s[3], NumericType::Float, 0),
               number("specular", s[4], NumericType::Float, 1), rgb("specularColor", s[5], 1),
               number("specularRoughness", s[6], NumericType::Float, 0.2),
               number("specularIOR", s[7], NumericType::Float, 1.5),
               number("emission", s[8], NumericType::Float, 0), rgb("emissionColor", s[9], 1),
               rgb("opacity", s[10], 1), triple("normalCamera", "n", NumericType::Float3, 0,
                                                {"X", "Y", "Z"}, {"x", "y", "z"}),
               output(rgb("outColor", s[11], 0)), output(rgb("outTransparency", s[12], 0))});
}

}  // namespace

void registerMaterialTypes(Scene& scene) {
    // This comes first because the next four types name it as their parent and get its specular
    // colour and reflection attributes from it.
    auto reflect = defineType(scene, "reflect", MFn::kLambert, "lambert", true);
    add(*reflect, {rgb("specularColor", "sc", 0.5),
                   number("reflectivity", "rfl", NumericType::Float, 0.5),
                   rgb("reflectedColor", "rc", 0)});

    // Only what shapes the highlight is added here. Its colour, specularColor, comes from reflect.
    auto blinn = defineType(scene, "blinn", MFn::kBlinn, "reflect");
    add(*blinn, {number("eccentricity", "ec", NumericType::Float, 0.3),
                 number("specularRollOff", "sro", NumericType::Float, 0.7)});

    auto phong = defineType(scene, "phong", MFn::kPhong, "reflect");
    // The exponent of the highlight: a higher value makes it narrower.
    add(*phong, {number("cosinePower", "cp", NumericType::Float, 20)});

    auto phongE = defineType(scene, "phongE", MFn::kPhongExplorer, "reflect");
    // "roughness" appears again on anisotropic with another default, 0.7 instead of 0.5. The two
    // types are siblings, so neither inherits the other's attribute.
    add(*phongE, {number("roughness", "rg", NumericType::Float, 0.5),
                  number("highlightSize", "hs", NumericType::Float, 0.5),
                  rgb("whiteness", "wn", 0.5)});

    auto anisotropic = defineType(scene, "anisotropic", MFn::kAnisotropy, "reflect");
    // The highlight has a separate spread for each direction, 13 and 3 by default, so it is
    // stretched even before angle is set.
    add(*anisotropic, {number("angle", "a", NumericType::Float, 0),
                       number("spreadX", "sx", NumericType::Float, 13),
                       number("spreadY", "sy", NumericType::Float, 3),
                       number("roughness", "rg", NumericType::Float, 0.7),
                       number("fresnelRefractiveIndex", "fri", NumericType::Float, 6),
                       number("anisotropicReflectivity", "arf", NumericType::Boolean, 1)});

    // The parent is dependNode rather than lambert, so the ambient colour, diffuse, normalCamera
    // and the outputs have to be declared here.
    auto rampShader = defineType(scene, "rampShader", MFn::kRampShader, "dependNode");
    // color, transparency, incandescence, specularColor and specularRollOff are arrays of ramp
    // entries here. On blinn, specularColor is a plain colour and specularRollOff a single float,
    // so code that reads these names must know which type it has.
    add(*rampShader,
        {enumeration("colorInput", "cin", 0,
                     {{"Light Angle", 0}, {"Facing Angle", 1}, {"Brightness", 2},
                      {"Normalized Brightness", 3}}),
         colorRamp("color", "clr", "clr", 0.5), colorRamp("transparency", "it", "it", 0),
         colorRamp("incandescence", "ic", "ic", 0), colorRamp("specularColor", "sc", "sc", 0.5),
         valueRamp("specularRollOff", "sro", "sro"),
         number("diffuse", "dc", NumericType::Float, 0.8),
         number("specularity", "spl", NumericType::Float, 0.5),
         number("eccentricity", "ec", NumericType::Float, 0.3), rgb("ambientColor", "ac", 0),
         triple("normalCamera", "n", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
         output(rgb("outColor", "oc", 0)), output(rgb("outTransparency", "ot", 0)),
         output(rgb("outMatteOpacity", "omo", 1))});

    // standardSurface, aiStandardSurface and openPBRSurface share the function type
    // kShadingNodeGeneric, so they can be told apart by type name but not by that value.
    addStandardSurfaceAttributes(
        *defineType(scene, "standardSurface", MFn::kShadingNodeGeneric, "dependNode"),
        {"b", "bc", "dr", "m", "s", "sc", "sr", "sior", "e", "ec", "o", "oc", "ot"});
    addStandardSurfaceAttributes(
        *defineType(scene, "aiStandardSurface", MFn::kShadingNodeGeneric, "dependNode"),
        {"base", "base_color", "diffuse_roughness", "metalness", "specular", "specular_color",
         "specular_roughness", "specular_IOR", "emission", "emission_color", "opacity", "out",
         "outTransparency"});

    // The open physically based surface: what it shares with standardSurface, by its own names.
    auto openPbr = defineType(scene, "openPBRSurface", MFn::kShadingNodeGeneric, "dependNode");
    // The shared helper does not fit: opacity is a single float, geometryOpacity, rather than a
    // colour, and defaults differ, such as a specularRoughness of 0.3 against 0.2. Emission is off
    // by default because emissionLuminance is 0, even though emissionColor is white.
    add(*openPbr,
        {number("baseWeight", "bw", NumericType::Float, 1), rgb("baseColor", "bc", 0.8),
         number("baseMetalness", "bm", NumericType::Float, 0),
         number("specularWeight", "sw", NumericType::Float, 1), rgb("specularColor", "sc", 1),
         number("specularRoughness", "sr", NumericType::Float, 0.3),
         number("specularIOR", "sior", NumericType::Float, 1.5),
         number("transmissionWeight", "t", NumericType::Float, 0),
         number("emissionLuminance", "elu", NumericType::Float, 0), rgb("emissionColor", "ec", 1),
         number("geometryOpacity", "go", NumericType::Float, 1),
         triple("normalCamera", "n", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
         output(rgb("outColor", "oc", 0)), output(rgb("outTransparency", "ot", 0))});
}

}  // namespace host
