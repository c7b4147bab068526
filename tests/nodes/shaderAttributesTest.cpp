// The outline shader's attributes as scene files store them: names, types, defaults, limits,
// flags and enum fields, read back from a node through the host.
#include "tests/nodes/nodesFixture.h"

#include <maya/MFn.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MTypeId.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The attribute types the table tells apart. The numeric ones are checked through numericType(),
// the enum and message ones by their function set.
enum class Kind { Bool, Int, Float, Float2, Float3, Enum, Message };

// The flags compared for each attribute. They are filled by position, so the order here is the
// order of the values in the constants below.
struct Flags {
    bool keyable, storable, hidden, readable, writable;
};
// Flags as set, with the host's defaults (not keyable, storable, shown, readable, writable)
// where nothing is set.
const Flags settingFlags{true, true, false, true, true};
// Inputs that describe the sample, such as the point and the pixel: like a setting, but hidden.
const Flags renderStateFlags{true, true, true, true, true};
// Results of the shader: they can be read and connected from, but are neither stored nor written
// to.
const Flags outputFlags{false, false, false, true, false};
// Pens are message attributes, which carry a connection and no value, so they are stored but not
// keyable.
const Flags penFlags{false, true, false, true, true};

// What one attribute should look like. The members from `usedAsColor` on have defaults, so a row
// names them only where it differs; to give a limit, a row must also spell out `usedAsColor`
// before it.
struct Row {
    std::string name;
    std::string shortName;
    std::string parent;  // empty for a top-level attribute
    Kind kind;
    // Booleans, integers and enum values are kept as doubles too, and for an enum this is the
    // field's value. Message rows hold 0, which is not checked.
    double defaultValue;  // for a float3 compound, each of its three
    Flags flags;
    bool usedAsColor = false;
    std::optional<double> min = std::nullopt;
    std::optional<double> max = std::nullopt;
    std::optional<double> softMax = std::nullopt;
};

// A float3 compound and its three children (suffixes R, G, B or X, Y, Z).
void addFloat3(std::vector<Row>& rows, const std::string& name, const std::string& shortName,
               const char* suffixes, const std::vector<std::string>& childShortNames,
               double defaultValue, const Flags& flags, bool usedAsColor) {
    rows.push_back({name, shortName, "", Kind::Float3, defaultValue, flags, usedAsColor});
    // The children take the compound's default and flags but not its colour mark: for "color", the
    // rows "colorR", "colorG" and "colorB" have `usedAsColor` false.
    for (int i = 0; i < 3; ++i)
        rows.push_back({name + suffixes[i], childShortNames[static_cast<size_t>(i)], name,
                        Kind::Float, defaultValue, flags});
}

// Builds the table both tests of the whole attribute set use. The rows need not follow the order
// in which the node adds its attributes, but the children of one compound must, because the
// listing test takes them in table order.
std::vector<Row> shaderAttributes() {
    std::vector<Row> rows;
    addFloat3(rows, "color", "c", "RGB", {"cr", "cg", "cb"}, 1.0, settingFlags, true);
    addFloat3(rows, "transparency", "t", "RGB", {"tr", "tg", "tb"}, 0.0, settingFlags, true);
    addFloat3(rows, "matteOpacity", "m", "RGB", {"mr", "mg", "mb"}, 1.0, settingFlags, true);
    addFloat3(rows, "pointWorld", "pw", "XYZ", {"pwx", "pwy", "pwz"}, 0.0, renderStateFlags, false);
    // Written out by hand because addFloat3() makes three children. The children's parent name
    // must match the compound's name exactly, as both tests look it up.
    rows.push_back({"pixelCenter", "pc", "", Kind::Float2, 0.0, renderStateFlags});
    rows.push_back({"pixelCenterX", "pcx", "pixelCenter", Kind::Float, 0.0, renderStateFlags});
    rows.push_back({"pixelCenterY", "pcy", "pixelCenter", Kind::Float, 0.0, renderStateFlags});
    rows.push_back({"xHighRenderRegion", "hrx", "", Kind::Int, 0.0, renderStateFlags});
    rows.push_back({"yHighRenderRegion", "hry", "", Kind::Int, 0.0, renderStateFlags});
    addFloat3(rows, "outColor", "oc", "RGB", {"ocr", "ocg", "ocb"}, 0.0, outputFlags, true);
    addFloat3(rows, "outTransparency", "ot", "RGB", {"otr", "otg", "otb"}, 0.0, outputFlags, true);
    addFloat3(rows, "outMatteOpacity", "omo", "RGB", {"omr", "omg", "omb"}, 0.0, outputFlags, true);

    const Flags& s = settingFlags;
    const auto none = std::nullopt;
    // The last three values of a row are min, max and soft max. Smoothing, for example, has the
    // hard range 0 to 512 and a soft maximum of 8; rows that stop after the first value have a
    // minimum alone.
    const std::vector<Row> settings = {
        {"renderSilhouetteEdges", "sil", "", Kind::Bool, 1, s},
        {"renderSmoothEdges", "smt", "", Kind::Bool, 0, s},
        {"renderBoundaryEdges", "bnd", "", Kind::Bool, 0, s},
        {"renderMaterialEdges", "mat", "", Kind::Bool, 0, s},
        {"eccentricity2D", "e2d", "", Kind::Float, 0, s},
        {"eccentricity3D", "e3d", "", Kind::Float, 0, s},
        {"offsetX", "ox", "", Kind::Float, 0, s},
        {"offsetY", "oy", "", Kind::Float, 0, s},
        {"bias", "bs", "", Kind::Float, 0, s},
        {"quality", "qu", "", Kind::Int, 8, s, false, 0.0, 64.0},
        {"smoothing", "smg", "", Kind::Float, 0, s, false, 0.0, 512.0, 8.0},
        {"autoOrientNormals", "aon", "", Kind::Bool, 0, s},
        {"reverseNormals", "rn", "", Kind::Bool, 0, s},
        {"variability", "vr", "", Kind::Int, 2, s, false, 0.0, 10.0},
        {"pressuredAttribute", "pat", "", Kind::Enum, 2, s},
        {"usePressureClipping", "ucp", "", Kind::Bool, 0, s},
        {"pressureClippingSmooth", "pcb", "", Kind::Int, 1, s, false, 0.0},
        {"useAngleFeature3D", "ua3", "", Kind::Bool, 0, s},
        {"angleFeature3Dangle", "a3", "", Kind::Float, 0.6, s, false, 0.0, 1.0},
        {"angleFeature3Dmult", "pw3", "", Kind::Float, 4.0, s, false, 0.0},
        {"angleFeature3Dmin", "mn3", "", Kind::Float, 0.5, s, false, 0.0},
        {"angleFeature3Dmax", "mx3", "", Kind::Float, 2.0, s, false, 0.0},
        {"angleFeature3DSmooth", "ab3", "", Kind::Int, 1, s, false, 0.0},
        {"useMap", "ump", "", Kind::Bool, 0, s},
        {"map", "mp", "", Kind::Float, 1.0, s},
        {"mapSmooth", "mpb", "", Kind::Int, 0, s, false, 0.0, none},
        {"widthInPixels", "wip", "", Kind::Bool, 0, s},
        {"cleanChains", "cln", "", Kind::Bool, 0, s},
        {"globalPen", "gPn", "", Kind::Message, 0, penFlags},
        {"silhouettePen", "sPn", "", Kind::Message, 0, penFlags},
        {"smoothPen", "mPn", "", Kind::Message, 0, penFlags},
        {"boundaryPen", "dPn", "", Kind::Message, 0, penFlags},
        {"materialPen", "tPn", "", Kind::Message, 0, penFlags},
        {"creaseAngle", "cra", "", Kind::Float, 0, s, false, 0.0, 180.0},
    };
    rows.insert(rows.end(), settings.begin(), settings.end());
    return rows;
}

// Gives the unit type the host should report for a numeric attribute. Enum and message attributes
// have none and fall to kInvalid; the attribute test does not send them here.
MFnNumericData::Type numericType(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return MFnNumericData::kBoolean;
        case Kind::Int:
            return MFnNumericData::kInt;
        case Kind::Float:
            return MFnNumericData::kFloat;
        case Kind::Float2:
            return MFnNumericData::k2Float;
        case Kind::Float3:
            return MFnNumericData::k3Float;
        default:
            return MFnNumericData::kInvalid;
    }
}

// Checks first that a limit exists exactly where the row has one, so an unexpected limit fails as
// well as a missing one. The values are compared only when both sides have one, since `value`
// means nothing otherwise and an empty optional must not be read.
void expectLimit(const char* what, bool has, double value, const std::optional<double>& expected) {
    EXPECT_EQ(has, expected.has_value()) << what;
    if (has && expected) {
        EXPECT_DOUBLE_EQ(value, *expected) << what;
    }
}

void expectNumeric(const Row& row, MObject attribute) {
    MFnNumericAttribute numeric(attribute);
    EXPECT_EQ(numeric.unitType(), numericType(row.kind));
    // The 4.5 API gives no attribute's default back; the other versions check it.
#if MAYA_API_VERSION != 450
    if (row.kind == Kind::Float3) {
        // No row has a default of -1, so a getDefault() that writes nothing shows up as a failure.
        float x = -1, y = -1, z = -1;
        numeric.getDefault(x, y, z);
        EXPECT_FLOAT_EQ(x, static_cast<float>(row.defaultValue));
        EXPECT_FLOAT_EQ(y, static_cast<float>(row.defaultValue));
        EXPECT_FLOAT_EQ(z, static_cast<float>(row.defaultValue));
    } else if (row.kind != Kind::Float2) {
        // The default of a two-float compound is not read here; its two children have rows of
        // their own, which check it.
        double value = -1;
        numeric.getDefault(value);
        // The tolerance allows for float storage: 0.6 held as a float reads back as about
        // 0.60000002.
        EXPECT_NEAR(value, row.defaultValue, 1e-6);
    }
#endif
    // Read without asking whether the limits exist; expectLimit() ignores the values where they do
    // not.
    double min = 0, max = 0, softMax = 0;
    numeric.getMin(min);
    numeric.getMax(max);
    numeric.getSoftMax(softMax);
    expectLimit("min", numeric.hasMin(), min, row.min);
    expectLimit("max", numeric.hasMax(), max, row.max);
    expectLimit("soft max", numeric.hasSoftMax(), softMax, row.softMax);
}

// Built on PluginTest directly, since these tests render nothing and leave no frame open to be
// ended.
class ShaderAttributesTest : public PluginTest {};

TEST_F(ShaderAttributesTest, EveryAttributeHasItsNamesTypeDefaultLimitsAndFlags) {
    MFnDependencyNode shader;
    shader.create("inklineShader");
    // Binary scene files identify a node's type by this number, so a changed id would keep saved
    // shaders from loading.
    EXPECT_EQ(shader.typeId(), MTypeId(0x81019));
    const std::vector<Row> rows = shaderAttributes();
    // Seven float3 compounds with three children each make 28, the pixel centre 3, the render
    // region 2 and the settings 34. A new attribute must be added to the table and to this count.
    EXPECT_EQ(rows.size(), 67u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MStatus status;
        MObject attribute = shader.attribute(row.name.c_str(), &status);
        // Stops the test here, because the checks below would otherwise work on a null attribute.
        ASSERT_TRUE(status) << "no attribute " << row.name;
        MFnAttribute fn(attribute);
        EXPECT_EQ(std::string(fn.name().asChar()), row.name);
        EXPECT_EQ(std::string(fn.shortName().asChar()), row.shortName);
        // Both names must lead to the same attribute, since scene files and scripts may use
        // either.
        EXPECT_EQ(shader.attribute(row.shortName.c_str()), attribute) << "by short name";
        MObject parent = fn.parent();
        // A top-level attribute has a null parent, which is matched to the empty name in the
        // table.
        EXPECT_EQ(parent.isNull() ? "" : std::string(MFnAttribute(parent).name().asChar()),
                  row.parent);
        EXPECT_EQ(fn.isKeyable(), row.flags.keyable) << "keyable";
        EXPECT_EQ(fn.isStorable(), row.flags.storable) << "storable";
        EXPECT_EQ(fn.isHidden(), row.flags.hidden) << "hidden";
        EXPECT_EQ(fn.isReadable(), row.flags.readable) << "readable";
        EXPECT_EQ(fn.isWritable(), row.flags.writable) << "writable";
        EXPECT_EQ(fn.isUsedAsColor(), row.usedAsColor) << "used as colour";
        EXPECT_FALSE(fn.isArray());
        switch (row.kind) {
            case Kind::Enum: {
                EXPECT_TRUE(attribute.hasFn(MFn::kEnumAttribute));
#if MAYA_API_VERSION != 450
                short value = -1;
                MFnEnumAttribute(attribute).getDefault(value);
                // The default is the field's value, not its position: 2 is the second field, as
                // the numbering starts at 1.
                EXPECT_EQ(value, row.defaultValue);
#endif
                break;
            }
            case Kind::Message:
                EXPECT_TRUE(attribute.hasFn(MFn::kMessageAttribute));
                break;
            default:
                EXPECT_TRUE(attribute.hasFn(MFn::kNumericAttribute));
                expectNumeric(row, attribute);
        }
    }
}

// The host lists a node's attributes in the order they were added, each compound followed by
// its children, after those every node has.
TEST_F(ShaderAttributesTest, AttributesAreListedInTheOrderTheyWereAdded) {
    // Top-level attributes, as added.
    std::istringstream added(
        "color transparency matteOpacity outColor outTransparency outMatteOpacity pointWorld "
        "pixelCenter xHighRenderRegion yHighRenderRegion renderSilhouetteEdges renderSmoothEdges "
        "renderBoundaryEdges renderMaterialEdges eccentricity2D eccentricity3D offsetX offsetY "
        "bias quality smoothing variability autoOrientNormals reverseNormals pressuredAttribute "
        "usePressureClipping pressureClippingSmooth useMap map mapSmooth useAngleFeature3D "
        "angleFeature3Dangle angleFeature3Dmult angleFeature3Dmin angleFeature3Dmax "
        "angleFeature3DSmooth widthInPixels cleanChains globalPen silhouettePen smoothPen "
        "boundaryPen materialPen creaseAngle");
    // The string above gives the order of the top-level attributes, and the table supplies the
    // children. For "pixelCenter" the loop adds the name itself, then "pixelCenterX" and
    // "pixelCenterY".
    const std::vector<Row> rows = shaderAttributes();
    std::vector<std::string> expected;
    for (std::string name; added >> name;) {
        expected.push_back(name);
        for (const Row& row : rows)
            if (row.parent == name) expected.push_back(row.name);
    }
    // Guards the test's own two lists: an attribute added to the table but left out of the string,
    // or the reverse, stops the test here instead of showing up as a wrong order.
    ASSERT_EQ(expected.size(), rows.size());

    MFnDependencyNode shader;
    shader.create("inklineShader");
    std::vector<std::string> listed;
    for (unsigned int i = 0; i < shader.attributeCount(); ++i) {
        MObject attribute = shader.attribute(i);
        listed.push_back(MFnAttribute(attribute).name().asChar());
    }
    // Skips the attributes every node has, which come before the shader's own. "color" is the
    // first one added; were it not found, the range would be empty and the comparison would fail.
    const auto first = std::find(listed.begin(), listed.end(), "color");
    // Compares up to the end of the list, so an attribute the node has and the table lacks fails
    // here. The test above looks up only the names it knows and would not notice it.
    EXPECT_EQ(std::vector<std::string>(first, listed.end()), expected);
}

// Scene files store an enum as its number, so the numbers must stay with their fields: inserting a
// field in the middle would change what saved scenes mean.
TEST_F(ShaderAttributesTest, PressuredAttributeFieldsStartAtOneInTheirOrder) {
    const std::vector<std::string> fields = {
        "Scale",      "Width",         "Softness",   "Color",        "Tranparency",  "TubeWidth",
        "TubeLength", "Incandescence", "GlowSpread", "TubesPerStep", "Elevation",    "Azimuth",
        "PathFollow", "PathAttract",   "Random",     "Wiggle",       "Curl",         "Noise",
        "Turbulence", "NumTwigs",      "NumLeaves",  "NumPetals",    "SurfaceOffset"};
    MFnDependencyNode shader;
    shader.create("inklineShader");
    MObject pressuredAttribute = shader.attribute("pressuredAttribute");
    MFnEnumAttribute pressured(pressuredAttribute);
    MStatus status;
    pressured.fieldName(0, &status);
    EXPECT_FALSE(status) << "there is no field 0";
    for (size_t i = 0; i < fields.size(); ++i) {
        // Position 0 holds value 1, and the last of the 23 fields, SurfaceOffset, holds 23.
        const short value = static_cast<short>(i + 1);
        EXPECT_EQ(std::string(pressured.fieldName(value).asChar()), fields[i]) << value;
    }
    // Asks for value 24, the first one past the list.
    pressured.fieldName(static_cast<short>(fields.size() + 1), &status);
    EXPECT_FALSE(status) << "no field past SurfaceOffset";
    // A new node's plug still holds the default, so this also checks the default for the API
    // version where the attribute test cannot read it. The 0 it starts from is not a field.
    short value = 0;
    readPlug(findPlugOf(shader, "pressuredAttribute"), value);
    EXPECT_EQ(pressured.fieldName(value), "Width");
}

}  // namespace
