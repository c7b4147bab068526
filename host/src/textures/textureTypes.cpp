/*
 * Registers the texture node types with a scene, each as a name, a type id, a base type and a list
 * of attributes with defaults. Placement attributes come from one shared helper, so place2dTexture
 * and the textures under texture2d offer the same set. The file, checker and ramp types build on
 * texture2d, while aiImage and aiMultiply stand directly on dependNode and declare all they need
 * themselves. Nothing is sampled here; the attributes only describe what a node can hold.
 */
#include "textures/textureTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "shading/shadingTypes.h"

namespace host {

namespace {

using namespace builtin;

// Makes one Float2 attribute and then renames its two children, because these pairs have names of
// their own: "repeatUV" holds "repeatU" and "repeatV". It relies on makeNumericAttribute having
// made both children for a Float2.
std::shared_ptr<Attribute> uvPair(const std::string& name, const std::string& shortName,
                                  const std::string& u, const std::string& uShort,
                                  const std::string& v, const std::string& vShort,
                                  double defaultValue) {
    auto attribute = makeNumericAttribute(name, shortName, NumericType::Float2, defaultValue);
    attribute->children[0]->name = u;
    attribute->children[0]->shortName = uShort;
    attribute->children[1]->name = v;
    attribute->children[1]->shortName = vShort;
    return attribute;
}

// The placement values place2dTexture has and hands on to the textures it places; the two
// name rotateUV differently.
void addPlacement(NodeType& type, const std::string& rotateUVShortName) {
    // Coverage, repeat and wrap start at 1 and the others at 0, the same defaults as the fields of
    // Placement in textureNetwork.h, so change the two together. The noise, vertexUv and
    // vertexCamera attributes have no field there.
    add(type,
        {uvPair("coverage", "c", "coverageU", "cu", "coverageV", "cv", 1),
         uvPair("translateFrame", "tf", "translateFrameU", "tfu", "translateFrameV", "tfv", 0),
         number("rotateFrame", "rf", NumericType::Float, 0),
         number("mirrorU", "mu", NumericType::Boolean, 0),
         number("mirrorV", "mv", NumericType::Boolean, 0),
         number("stagger", "s", NumericType::Boolean, 0),
         number("wrapU", "wu", NumericType::Boolean, 1),
         number("wrapV", "wv", NumericType::Boolean, 1),
         uvPair("repeatUV", "re", "repeatU", "reu", "repeatV", "rev", 1),
         uvPair("offset", "of", "offsetU", "ofu", "offsetV", "ofv", 0),
         number("rotateUV", rotateUVShortName, NumericType::Float, 0),
         uvPair("noiseUV", "n", "noiseU", "nu", "noiseV", "nv", 0),
         uvPair("vertexUvOne", "vt1", "vertexUvOneU", "t1u", "vertexUvOneV", "t1v", 0),
         uvPair("vertexUvTwo", "vt2", "vertexUvTwoU", "t2u", "vertexUvTwoV", "t2v", 0),
         uvPair("vertexUvThree", "vt3", "vertexUvThreeU", "t3u", "vertexUvThreeV", "t3v", 0),
         triple("vertexCameraOne", "vc1", NumericType::Float3, 0, {"X", "Y", "Z"},
                {"x", "y", "z"})});
}

}  // namespace

void registerTextureTypes(Scene& scene) {
    auto place2d = defineType(scene, "place2dTexture", MFn::kPlace2dTexture, "dependNode");
    addPlacement(*place2d, "r");
    // outUV and outUvFilterSize are what a scene connects to a texture's uvCoord and uvFilterSize,
    // which are declared as pairs of the same shape below.
    add(*place2d,
        {uvPair("uvCoord", "uv", "uCoord", "u", "vCoord", "v", 0),
         output(uvPair("outUV", "o", "outU", "ou", "outV", "ov", 0)),
         output(uvPair("outUvFilterSize", "ofs", "outUvFilterSizeX", "ofsx", "outUvFilterSizeY",
                       "ofsy", 0))});

    // Defined ahead of file, checker and ramp, which name it as their base and so need not repeat
    // its attributes. The last argument marks the type as abstract.
    auto texture2d = defineType(scene, "texture2d", MFn::kTexture2d, "dependNode", true);
    // A texture takes its placement's values as inputs of its own too, as the host connects
    // them; the renderer reads the placement node itself.
    addPlacement(*texture2d, "ro");
    // A gain of 1 and an offset of 0 leave a colour or alpha as it is, and the default colour is
    // mid grey; Texture in textureNetwork.h starts from the same values.
    add(*texture2d,
        {uvPair("uvCoord", "uv", "uCoord", "u", "vCoord", "v", 0),
         uvPair("uvFilterSize", "fs", "uvFilterSizeX", "fsx", "uvFilterSizeY", "fsy", 0),
         rgb("colorGain", "cg", 1), rgb("colorOffset", "co", 0),
         number("alphaGain", "ag", NumericType::Float, 1),
         number("alphaOffset", "ao", NumericType::Float, 0), rgb("defaultColor", "dc", 0.5),
         number("invert", "i", NumericType::Boolean, 0),
         number("alphaIsLuminance", "ail", NumericType::Boolean, 0),
         output(rgb("outColor", "oc", 0)), output(number("outAlpha", "oa", NumericType::Float, 1)),
         output(rgb("outTransparency", "ot", 0))});

    auto file = defineType(scene, "file", MFn::kFileTexture, "texture2d");
    // Filtering defaults to Mipmap (1). Texture keeps a single flag for filtering being off, which
    // is the value 0 here.
    add(*file, {typed("fileTextureName", "ftn", MFn::kStringData),
                typed("colorSpace", "cs", MFn::kStringData),
                number("ignoreColorSpaceFileRules", "ifr", NumericType::Boolean, 0),
                // The scene's colour management settings, which files connect to every texture.
                number("colorManagementEnabled", "cme", NumericType::Boolean, 0),
                number("colorManagementConfigFileEnabled", "cmcf", NumericType::Boolean, 0),
                typed("colorManagementConfigFilePath", "cmcp", MFn::kStringData),
                typed("workingSpace", "ws", MFn::kStringData),
                enumeration("filterType", "ft", 1,
                            {{"Off", 0}, {"Mipmap", 1}, {"Box", 2}, {"Quadratic", 3},
                             {"Quartic", 4}, {"Gaussian", 5}})});

    // White against black at full contrast, the same defaults as Texture's color1_, color2_ and
    // contrast_.
    auto checker = defineType(scene, "checker", MFn::kChecker, "texture2d");
    add(*checker, {rgb("color1", "c1", 1), rgb("color2", "c2", 0),
                   number("contrast", "ct", NumericType::Float, 1)});

    // Interpolation is one setting for the whole ramp, while RampEntry carries a blend for each
    // entry. The entry array promises no order by position, but sampleRamp needs ascending
    // positions, so a reader has to sort the entries first.
    auto ramp = defineType(scene, "ramp", MFn::kRamp, "texture2d");
    add(*ramp,
        {enumeration("type", "t", 0,
                     {{"V Ramp", 0}, {"U Ramp", 1}, {"Diagonal Ramp", 2}, {"Radial Ramp", 3},
                      {"Circular Ramp", 4}, {"Box Ramp", 5}}),
         enumeration("interpolation", "in", 1,
                     {{"None", 0}, {"Linear", 1}, {"Exponential Up", 2}, {"Exponential Down", 3},
                      {"Smooth", 4}, {"Bump", 5}, {"Spike", 6}}),
         arrayOf(compound("colorEntryList", "cel",
                          {number("position", "ep", NumericType::Float, 0),
                           rgb("color", "ec", 0)}))});

    // The renderer plug-in's picture texture, on the surface's own uvs, and its product of two
    // colours.
    auto image = defineType(scene, "aiImage", MFn::kShadingNodeGeneric, "dependNode");
    // Without texture2d as its base this type has no placement, gain or default colour; multiply
    // and offset do the work of colorGain and colorOffset, and 1 and 0 leave the picture
    // unchanged. The default filter is smart_bicubic (3), and closest is 0.
    add(*image, {typed("filename", "filename", MFn::kStringData),
                 typed("colorSpace", "color_space", MFn::kStringData),
                 rgb("multiply", "multiply", 1), rgb("offset", "offset", 0),
                 enumeration("filter", "filter", 3,
                             {{"closest", 0}, {"bilinear", 1}, {"bicubic", 2},
                              {"smart_bicubic", 3}}),
                 output(rgb("outColor", "out", 0)),
                 output(number("outAlpha", "outAlpha", NumericType::Float, 1))});
    // Both inputs default to 1, so with only one connected the product is that colour unchanged:
    // 0.4 times 1 stays 0.4. There is no alpha output.
    auto multiply = defineType(scene, "aiMultiply", MFn::kShadingNodeGeneric, "dependNode");
    add(*multiply, {rgb("input1", "input1", 1), rgb("input2", "input2", 1),
                    output(rgb("outColor", "out", 0))});
}

}  // namespace host
