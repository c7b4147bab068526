/*
 * Checks how getShaderSettings turns an inklineShader node into a tShaderSettings record. Both
 * tests build the node ink with MEL and connect its pens before the call, since the pens decide
 * which edge switches survive. The first test runs a table of pen connections against the five pen
 * slots and four edge switches. The second compares single attributes, then changes a copy and
 * looks at the first record again.
 */
#include "tests/edges/edgesFixture.h"

#include <host/scene.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShaderSettingsTest : public EdgesTest {};

struct tPenCase {
    const char* name;
    std::vector<std::string> connectedPens;  // pen attributes fed by a brush of the same name
    // Slot 0 takes the global pen alone; slots 1 to 4 take the boundary, smooth, material and
    // silhouette pens and fall back to the global one. With globalPen and silhouettePen connected,
    // slots 0 to 3 hold globalPen and slot 4 silhouettePen.
    std::vector<std::string> slots;          // expected brush per slot, "" for none
    tEdgeSwitches switches;                  // expected after the pen rule, all four set on
};

TEST_F(ShaderSettingsTest, PenRule) {
    const std::vector<tPenCase> cases = {
        {"no pen", {}, {"", "", "", "", ""}, {false, false, false, false}},
        {"global pen only",
         {"globalPen"},
         {"globalPen", "globalPen", "globalPen", "globalPen", "globalPen"},
         {true, true, true, true}},
        {"global and silhouette pens",
         {"globalPen", "silhouettePen"},
         {"globalPen", "globalPen", "globalPen", "globalPen", "silhouettePen"},
         {true, true, true, true}},
        {"boundary pen only",
         {"boundaryPen"},
         {"", "boundaryPen", "", "", ""},
         {false, false, true, false}},
        {"every class pen, no global",
         {"boundaryPen", "smoothPen", "materialPen", "silhouettePen"},
         {"", "boundaryPen", "smoothPen", "materialPen", "silhouettePen"},
         {true, true, true, true}},
    };
    for (const tPenCase& c : cases) {
        // The rows reuse the same node names, so each needs a scene without the nodes and
        // connections of the row before.
        host::newScene();
        mel("createNode inklineShader -n ink");
        for (const char* attribute : {"renderSilhouetteEdges", "renderSmoothEdges",
                                      "renderBoundaryEdges", "renderMaterialEdges"})
            mel(std::string("setAttr ink.") + attribute + " 1");
        // The pen's name is both the brush node and the attribute on ink, so slots can be checked
        // by node name below.
        for (const std::string& pen : c.connectedPens) {
            mel("createNode brush -n " + pen);
            mel("connectAttr " + pen + ".message ink." + pen);
        }
        tShaderSettings settings;
        getShaderSettings(node("ink"), settings);
        // The loop below indexes slots 0 to 4, so a wrong length ends the test here, later rows
        // included.
        ASSERT_EQ(settings.pens.length(), 5u) << c.name;
        for (unsigned int slot = 0; slot < 5; ++slot) {
            const std::string expected = c.slots[slot];
            if (expected.empty()) {
                EXPECT_TRUE(settings.pens[slot].isNull()) << c.name << ", slot " << slot;
            } else {
                EXPECT_TRUE(settings.pens[slot] == node(expected)) << c.name << ", slot " << slot;
            }
        }
        // All four switches were set on above, so a false one was cleared for want of a pen. With
        // boundaryPen alone three come back off, with globalPen alone none.
        EXPECT_EQ(settings.renderSilhouetteEdges, c.switches.silhouette) << c.name;
        EXPECT_EQ(settings.renderSmoothEdges, c.switches.smooth) << c.name;
        EXPECT_EQ(settings.renderBoundaryEdges, c.switches.boundary) << c.name;
        EXPECT_EQ(settings.renderMaterialEdges, c.switches.material) << c.name;
    }
}

TEST_F(ShaderSettingsTest, ReadsEverySettingAndCopiesAreIndependent) {
    mel("createNode inklineShader -n ink");
    mel("createNode brush -n pen");
    // Without a pen the rule would clear renderSilhouetteEdges, and the check of its default
    // further down would fail.
    mel("connectAttr pen.message ink.globalPen");
    const std::vector<std::pair<std::string, std::string>> values = {
        {"eccentricity2D", "1.5"},
        {"eccentricity3D", "2.5"},
        {"offsetX", "3"},
        {"offsetY", "-4"},
        {"bias", "0.25"},
        {"quality", "16"},
        {"smoothing", "2"},
        {"autoOrientNormals", "1"},
        {"reverseNormals", "1"},
        {"variability", "7"},
        {"pressuredAttribute", "3"},
        {"useAngleFeature3D", "1"},
        {"angleFeature3Dangle", "0.3"},
        {"angleFeature3Dmult", "5"},
        {"angleFeature3Dmin", "0.1"},
        {"angleFeature3Dmax", "3"},
        {"angleFeature3DSmooth", "4"},
        {"usePressureClipping", "1"},
        {"pressureClippingSmooth", "6"},
        {"useMap", "1"},
        {"mapSmooth", "9"},
        {"widthInPixels", "1"},
        {"cleanChains", "1"},
        {"creaseAngle", "40"},
    };
    for (const auto& [attribute, value] : values) mel("setAttr ink." + attribute + " " + value);
    tShaderSettings settings;
    getShaderSettings(node("ink"), settings);
    EXPECT_EQ(std::string(settings.name.asChar()), "ink");
    EXPECT_TRUE(settings.node == node("ink"));
    EXPECT_FLOAT_EQ(settings.eccentricity2D, 1.5f);
    EXPECT_FLOAT_EQ(settings.eccentricity3D, 2.5f);
    EXPECT_FLOAT_EQ(settings.offsetX, 3.0f);
    EXPECT_FLOAT_EQ(settings.offsetY, -4.0f);
    EXPECT_FLOAT_EQ(settings.bias, 0.25f);
    EXPECT_EQ(settings.quality, 16);
    EXPECT_FLOAT_EQ(settings.smoothing, 2.0f);
    EXPECT_TRUE(settings.autoOrientNormals);
    EXPECT_TRUE(settings.reverseNormals);
    EXPECT_EQ(settings.variability, 7);
    EXPECT_EQ(settings.pressuredAttribute, 3);
    EXPECT_TRUE(settings.useAngleFeature3D);
    EXPECT_FLOAT_EQ(settings.angleFeature3Dangle, 0.3f);
    EXPECT_FLOAT_EQ(settings.angleFeature3Dmult, 5.0f);
    EXPECT_FLOAT_EQ(settings.angleFeature3Dmin, 0.1f);
    EXPECT_FLOAT_EQ(settings.angleFeature3Dmax, 3.0f);
    EXPECT_EQ(settings.angleFeature3DSmooth, 4);
    EXPECT_TRUE(settings.usePressureClipping);
    EXPECT_EQ(settings.pressureClippingSmooth, 6);
    EXPECT_TRUE(settings.useMap);
    EXPECT_EQ(settings.mapSmooth, 9);
    EXPECT_TRUE(settings.widthInPixels);
    EXPECT_TRUE(settings.cleanChains);
    // The crease angle comes back as the number that was set, with no conversion to radians.
    EXPECT_FLOAT_EQ(settings.creaseAngle, 40.0f);
    // Defaults of a new node: silhouette only.
    EXPECT_TRUE(settings.renderSilhouetteEdges);
    // The global pen also fills the smooth slot, yet the switch stays off: a pen never turns a
    // class on.
    EXPECT_FALSE(settings.renderSmoothEdges);

    tShaderSettings copy = settings;
    // If the copy shared its pen array with the source, this would empty the source's slot 0 as
    // well.
    copy.pens[0] = MObject::kNullObj;
    copy.renderSilhouetteEdges = false;
    EXPECT_TRUE(settings.pens[0] == node("pen"));
    EXPECT_TRUE(settings.renderSilhouetteEdges);
}

}  // namespace
