/*
 * Checks how NURBS and subdivision shapes become polygon meshes: which host commands run, which
 * mesh path comes back, and that the user's selection ends as it began. Each test builds its
 * scene, calls userSelects() and then converts, because building nodes would otherwise disturb the
 * selection. Afterwards selection() reads the live scene and commandsRun() the host's record. A
 * conversion that fails must return false and leave the selection alone.
 */
#include "tests/edges/edgesFixture.h"

#include "scene/shapeConversion.h"

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <host/commands.h>
#include <host/script.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShapeConversionTest : public EdgesTest {
protected:
    void SetUp() override {
        EdgesTest::SetUp();
        // A fatal failure in the base set-up returns only from that call, so it has to be tested
        // here before a mesh is made.
        if (HasFatalFailure()) return;
        makeMesh("chosen", "polyCube", "w 1 h 1 d 1");
    }

    // The user's selection, made after the scene is built (creating a node selects it), and a
    // fresh command record.
    static void userSelects() {
        mel("select -r chosen");
        // Clearing comes after the select, so commandsRun() later reports only what the conversion
        // itself ran.
        host::clearCommandRecord();
    }

    static std::vector<std::string> selection() {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        std::vector<std::string> names;
        MStringArray strings;
        // Maya gives each name as short as it can be while unique, so the tests can compare with
        // "chosen" rather than a full path.
        list.getSelectionStrings(strings);
        for (unsigned int i = 0; i < strings.length(); ++i) names.push_back(strings[i].asChar());
        return names;
    }

    static std::vector<std::string> commandsRun() {
        std::vector<std::string> texts;
        for (const host::CommandRequest& request : host::commandRecord())
            texts.push_back(request.text);
        return texts;
    }

    void nurbsPlane(const std::string& name) {
        mel("createNode transform -n " + name);
        mel("createNode nurbsSurface -n " + name + "Shape -p " + name);
        mel("createNode makeNurbPlane -n " + name + "Maker");
        // The surface is computed through this connection; without it the shape would hold no
        // geometry to convert.
        mel("connectAttr " + name + "Maker.outputSurface " + name + "Shape.create");
    }

    void subdivSurface(const std::string& name) {
        makeMesh(name + "Base", "polyCube", "w 1 h 1 d 1");
        mel("createNode transform -n " + name);
        mel("createNode subdiv -n " + name + "Shape -p " + name);
        mel("connectAttr " + name + "BaseShape.outMesh " + name + "Shape.create");
        // Format, depth and sample count get three different values, so a command that mixed them
        // up would not match the expected text.
        mel("setAttr " + name + "Shape.format 1");
        mel("setAttr " + name + "Shape.depth 2");
        mel("setAttr " + name + "Shape.sampleCount 3");
    }
};

TEST_F(ShapeConversionTest, NurbsWithoutShadingGroupFailsWithoutRunningAnything) {
    nurbsPlane("surface");
    userSelects();
    MDagPath mesh;
    EXPECT_FALSE(nurbsToPoly(dagPath("surfaceShape"), &mesh));
    EXPECT_TRUE(commandsRun().empty());
    // The path passed in stays as constructed when the conversion fails.
    EXPECT_FALSE(mesh.isValid());
    EXPECT_EQ(selection(), std::vector<std::string>{"chosen"});
}

TEST_F(ShapeConversionTest, NurbsMeshJoinsTheFirstShadingGroupAndSelectionIsKept) {
    nurbsPlane("surface");
    outlineShader("first", {});
    outlineShader("second", {});
    mel("sets -e -forceElement firstSG surface");
    // A direct connection adds the second group while firstSG keeps the shape, which another
    // forceElement could take away.
    mel("connectAttr -na surfaceShape.instObjGroups[0] secondSG.dagSetMembers");
    userSelects();
    MDagPath mesh;
    const std::string log =
        captureOutput([&] { EXPECT_TRUE(nurbsToPoly(dagPath("surfaceShape"), &mesh)); });
    ASSERT_TRUE(mesh.isValid());
    EXPECT_TRUE(mesh.hasFn(MFn::kMesh));
    // The second command names no object and so acts on the selection, which is why the conversion
    // has to put the user's selection back.
    const std::vector<std::string> expected = {"displacementToPoly;",
                                               "sets -e -forceElement firstSG"};
    EXPECT_EQ(commandsRun(), expected);
    EXPECT_NE(
        log.find("     Converting shape |surface|surfaceShape and assigning shader firstSG\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("     result:" + std::string(mesh.fullPathName().asChar()) + "\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(selection(), std::vector<std::string>{"chosen"});
}

TEST_F(ShapeConversionTest, FailedNurbsConversionKeepsSelectionAndGivesNoMesh) {
    nurbsPlane("surface");
    outlineShader("ink", {});
    mel("sets -e -forceElement inkSG surface");
    userSelects();
    // Without the host's script interpreter every command fails.
    host::setCommandRunner({});
    MDagPath mesh;
    EXPECT_FALSE(nurbsToPoly(dagPath("surfaceShape"), &mesh));
    // EXPECT_FALSE does not end the test, so the interpreter is put back even when that check
    // fails.
    host::useScriptInterpreter();
    EXPECT_FALSE(mesh.isValid());
    EXPECT_EQ(selection(), std::vector<std::string>{"chosen"});
}

TEST_F(ShapeConversionTest, SubdivCommandCarriesTheShapesOwnSettings) {
    subdivSurface("smooth");
    userSelects();
    MDagPath mesh;
    EXPECT_TRUE(subdivToPoly(dagPath("smoothShape"), &mesh));
    // The values set by subdivSurface() come back as -f 1, -sc 3 and -d 2.
    EXPECT_EQ(commandsRun(), std::vector<std::string>{"subdToPoly -f 1 -sc 3 -d 2 -ch off"});
    EXPECT_TRUE(mesh.hasFn(MFn::kMesh));
    EXPECT_EQ(selection(), std::vector<std::string>{"chosen"});
}

TEST_F(ShapeConversionTest, ShapeWithoutFormatFailsWithoutTouchingSelection) {
    userSelects();
    MDagPath mesh;
    // A polygon mesh has no format attribute, so the failure must come before any command is run.
    EXPECT_FALSE(subdivToPoly(dagPath("chosenShape"), &mesh));
    EXPECT_TRUE(commandsRun().empty());
    EXPECT_EQ(selection(), std::vector<std::string>{"chosen"});
}

}  // namespace
