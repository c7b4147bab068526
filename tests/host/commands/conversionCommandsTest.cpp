// The commands the plug-in runs, and model import.
#include "tests/host/commands/commandFixture.h"

#include <host/render.h>
#include <host/script.h>

#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The backquoted query is the condition, so the refresh procedure is called only while the window
// exists.
const std::string refresh =
    "if( `window -exists createRenderNodeWindow` )  "
    "{refreshCreateRenderNodeWindow(\"shader/surface/utility\");}\n";

TEST_F(CommandTest, CreateRenderNodeWindowRefreshesOnlyWhileItExists) {
    EXPECT_EQ(melInt("window -exists createRenderNodeWindow"), 0);
    EXPECT_TRUE(melSucceeds(refresh));
    EXPECT_TRUE(host::uiRequests().empty());

    ASSERT_TRUE(melSucceeds("window createRenderNodeWindow"));
    EXPECT_EQ(melInt("window -exists createRenderNodeWindow"), 1);
    EXPECT_TRUE(melSucceeds(refresh));
    // Exactly one entry shows that the first refresh, run before the window was made, recorded
    // nothing.
    EXPECT_EQ(host::uiRequests(),
              std::vector<std::string>{"refreshCreateRenderNodeWindow shader/surface/utility"});

    ASSERT_TRUE(melSucceeds("deleteUI createRenderNodeWindow"));
    EXPECT_TRUE(melSucceeds(refresh));
    // The record keeps growing through the test, so a count still at one means the refresh after
    // deleteUI did nothing.
    EXPECT_EQ(host::uiRequests().size(), 1u);
    EXPECT_TRUE(melSucceeds("showEditor lambert1"));
    EXPECT_EQ(host::uiRequests().back(), "showEditor lambert1");
}

TEST_F(CommandTest, RenderWindowEditorAnswersFromTheRenderViewWindow) {
    host::setRenderViewWindow(false);
    int exists = -1;
    ASSERT_TRUE(MGlobal::executeCommand("renderWindowEditor -ex renderView", exists));
    EXPECT_EQ(exists, 0);
    MString camera;
    // Asking whether the window exists works without one and answers 0, while asking for its
    // camera fails.
    EXPECT_FALSE(MGlobal::executeCommand("renderWindowEditor -q -crc renderView", camera));

    host::setRenderViewWindow(true, "front");
    ASSERT_TRUE(MGlobal::executeCommand("renderWindowEditor -ex renderView", exists));
    EXPECT_EQ(exists, 1);
    ASSERT_TRUE(MGlobal::executeCommand("renderWindowEditor -q -crc renderView", camera));
    EXPECT_EQ(camera, "front");
    // Editing the camera goes to the same window.
    EXPECT_TRUE(melSucceeds("renderWindowEditor -e -crc side renderView"));
    EXPECT_EQ(host::renderViewCamera(), "side");
    // The name has to be a camera's: noCamera names no node and lambert1 is a node of another
    // kind. A camera shape is accepted as well as a transform, and its name is kept as given.
    EXPECT_FALSE(melSucceeds("renderWindowEditor -e -crc noCamera renderView"));
    EXPECT_FALSE(melSucceeds("renderWindowEditor -e -crc lambert1 renderView"));
    EXPECT_TRUE(melSucceeds("renderWindowEditor -e -crc perspShape renderView"));
    EXPECT_EQ(host::renderViewCamera(), "perspShape");
    EXPECT_EQ(melInt("renderWindowEditor -ex otherView"), 0);
    host::setRenderViewWindow(false);
}

// The selection as names, to compare before and after.
std::vector<std::string> selectionNames() { return melStrings("ls -sl -l"); }

TEST_F(CommandTest, DisplacementToPolyConvertsTheSelectedSurfaceAndSelectsTheMesh) {
    const auto sphere = melStrings("nurbsSphere -n ball");
    // nurbsSphere returns the transform and the node that makes the surface, hence two names.
    ASSERT_EQ(sphere.size(), 2u);
    ASSERT_TRUE(melSucceeds("setAttr ball.tx 5; select -r ballShape"));
    MStringArray result;
    ASSERT_TRUE(MGlobal::executeCommand("displacementToPoly;", result));
    ASSERT_EQ(result.length(), 1u);
    const std::string created = result[0].asChar();
    // The new mesh's transform is at the top level, so its full path is its name behind one bar.
    // The list has a single entry, so the surface is no longer selected.
    EXPECT_EQ(selectionNames(), std::vector<std::string>{"|" + created});

    // What the conversion's caller does next: put the new mesh in the surface's group.
    ASSERT_TRUE(melSucceeds("sets -e -forceElement initialShadingGroup"));
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    MDagPath path;
    ASSERT_TRUE(selection.getDagPath(0, path));
    // The selection holds the transform, so the path is extended to reach the mesh. Using a path
    // rather than a bare node is also what allows the world-space read below.
    ASSERT_TRUE(path.extendToShape());
    MFnMesh mesh(path);
    EXPECT_GT(mesh.numPolygons(), 0);
    // The mesh is where the surface is: moved with its transform.
    MPoint point;
    mesh.getPoint(0, point, MSpace::kWorld);
    // The sphere has radius 1 and stands at x 5, so its points lie between 4 and 6, with 0.01 of
    // slack. A mesh left at the origin would fail.
    EXPECT_NEAR(point.x, 5.0, 1.01);
    const auto members = melStrings("sets -q initialShadingGroup");
    // The path was extended above, so the name looked for is the shape's, not the transform's.
    EXPECT_NE(std::find(members.begin(), members.end(), std::string(path.partialPathName().asChar())),
              members.end());
}

TEST_F(CommandTest, FailedConversionsLeaveTheSelectionAlone) {
    // Neither node is something the two commands can convert: pCube1 is a polygon mesh and empty
    // has no shape.
    ASSERT_TRUE(melSucceeds("polyCube; createNode transform -n empty; select -r pCube1 empty"));
    const auto before = selectionNames();
    EXPECT_FALSE(melSucceeds("displacementToPoly;"));
    EXPECT_FALSE(melSucceeds("subdToPoly -f 0 -sc 1 -d 1 -ch off"));
    EXPECT_EQ(selectionNames(), before);
}

TEST_F(CommandTest, SubdToPolyUsesTheGivenSettings) {
    // A subdivision surface over a cube, as a scene file stores one.
    ASSERT_TRUE(melSucceeds("polyCube -n base; createNode transform -n smooth;"
                            "createNode subdiv -n smoothShape -p smooth;"
                            "connectAttr baseShape.o smoothShape.cr;"
                            "sets -e -forceElement initialShadingGroup smooth;"
                            "select -r smooth"));
    MString first;
    ASSERT_TRUE(MGlobal::executeCommand("subdToPoly -f 0 -sc 1 -d 1 -ch off", first));
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    MDagPath path;
    ASSERT_TRUE(selection.getDagPath(0, path));
    // Compared before the path is extended, as the command's result names the transform.
    EXPECT_EQ(std::string(path.partialPathName().asChar()), first.asChar());
    path.extendToShape();
    EXPECT_EQ(MFnMesh(path).numPolygons(), 24);  // one Catmull-Clark step of six quads

    // The surface has to be selected again, because the first conversion left its own mesh
    // selected. Each step splits a quad into four, so two steps go from 6 to 24 to 96.
    ASSERT_TRUE(melSucceeds("select -r smooth; subdToPoly -f 0 -sc 1 -d 2 -ch off"));
    MGlobal::getActiveSelectionList(selection);
    selection.getDagPath(0, path);
    path.extendToShape();
    EXPECT_EQ(MFnMesh(path).numPolygons(), 96);
}

TEST_F(CommandTest, ModelsImportAsMeshesInTheInitialShadingGroup) {
    struct Case {
        const char* file;
        int faces;
    };
    for (const Case& c : std::vector<Case>{{"bunny.obj", 3674}, {"suzanne.obj", 3936}}) {
        SCOPED_TRACE(c.file);
        // Emptying the scene removes the previous model from the shading group, which the count of
        // one below relies on.
        MGlobal::executeCommand("file -new -f");
        const std::string path = std::string(INKLINE_TESTDATA_DIR) + "/models/" + c.file;
        const auto created = melStrings("file -import \"" + path + "\"");
        ASSERT_EQ(created.size(), 1u);
        MDagPath dagPath;
        MSelectionList list;
        ASSERT_TRUE(list.add(created[0].c_str()));
        list.getDagPath(0, dagPath);
        ASSERT_TRUE(dagPath.extendToShape());
        EXPECT_EQ(MFnMesh(dagPath).numPolygons(), c.faces);
        // One member means the mesh is in the group as a whole, not face by face.
        EXPECT_EQ(melStrings("sets -q initialShadingGroup").size(), 1u);
    }
    EXPECT_FALSE(melSucceeds("file -import \"/no/such/model.obj\""));
}

// A model's materials become lamberts of their diffuse colour, each in a shading group of
// its own that holds the faces the file gives it; the faces keep sharing their edges.
TEST_F(CommandTest, ModelMaterialsBecomeShadingGroupsOfTheirFaces) {
    const auto created = melStrings("file -import \"" + std::string(COMMANDS_FIXTURE_DIR) +
                                    "/../geometry/modelImport/cube.obj\"");
    ASSERT_EQ(created.size(), 1u);
    MSelectionList list;
    MDagPath dagPath;
    ASSERT_TRUE(list.add(created[0].c_str()));
    list.getDagPath(0, dagPath);
    ASSERT_TRUE(dagPath.extendToShape());
    MObjectArray shaders;
    MIntArray faceShaders;
    // Fills shaders with the shading groups and faceShaders with an index into that list for each
    // face, -1 where a face has none.
    ASSERT_TRUE(MFnMesh(dagPath).getConnectedShaders(0, shaders, faceShaders));
    std::vector<std::string> faceGroups;
    for (unsigned face = 0; face < faceShaders.length(); ++face) {
        // A negative index has to be caught before the cast to unsigned, which would turn -1 into
        // a huge index.
        if (faceShaders[face] < 0) {
            faceGroups.push_back("none");
            continue;
        }
        MObject group = shaders[static_cast<unsigned>(faceShaders[face])];
        faceGroups.push_back(MFnDependencyNode(group).name().asChar());
    }
    EXPECT_EQ(faceGroups, (std::vector<std::string>{"blueSG", "blueSG", "blueSG", "blueSG",
                                                     "redSG", "redSG"}));
    MDoubleArray red;
    ASSERT_TRUE(MGlobal::executeCommand("getAttr red.color", red));
    ASSERT_EQ(red.length(), 3u);
    // A tolerance is needed because 0.9 and 0.1 have no exact binary form.
    EXPECT_NEAR(red[0], 0.9, 1e-6);
    EXPECT_NEAR(red[1], 0.1, 1e-6);
    MSelectionList groups;
    ASSERT_TRUE(groups.add("blueSG"));
    MObject blueGroup;
    groups.getDependNode(0, blueGroup);
    MPlugArray sources;
    const MPlug surfaceShader = MFnDependencyNode(blueGroup).findPlug("surfaceShader");
    // Asks for incoming connections only, so the one plug found is the shader that feeds the
    // group.
    surfaceShader.connectedTo(sources, true, false);
    ASSERT_EQ(sources.length(), 1u);
    MObject shaderNode = sources[0].node();
    EXPECT_STREQ(MFnDependencyNode(shaderNode).name().asChar(), "blue");
    // Six quads have 24 sides, and two sides meet in each shared edge, which gives 12; faces cut
    // apart by material would give more.
    EXPECT_EQ(MFnMesh(dagPath).numEdges(), 12);
}

TEST_F(CommandTest, ThePluginsMenuScriptBuildsAndDeletesItsMenu) {
    host::addScriptFolder(INKLINE_SCRIPTS_DIR);
    // The script is given by its bare name, so its folder has to be added first.
    ASSERT_TRUE(MGlobal::sourceFile("inklineShader.mel"));
    ASSERT_TRUE(MGlobal::executeCommand("inklineShaderBuildMenu;\n"));
    const auto withMenu = host::uiElementNames();
    ASSERT_GT(withMenu.size(), 1u);
    ASSERT_TRUE(MGlobal::executeCommand("inklineShaderDeleteMenu;\n"));
    // Only the main window is left, so the delete procedure removed every element that the build
    // procedure added.
    EXPECT_EQ(host::uiElementNames(), std::vector<std::string>{"MayaWindow"});
}

TEST_F(CommandTest, MelRunsWithResultsOfEveryKind) {
    ASSERT_TRUE(melSucceeds("createNode transform -n a; setAttr a.t 1 2 3"));
    MDoubleArray numbers;
    ASSERT_TRUE(MGlobal::executeCommand("getAttr a.t", numbers));
    ASSERT_EQ(numbers.length(), 3u);
    EXPECT_EQ(numbers[2], 3.0);
    MIntArray counts;
    // The attribute a.t isn't an array, yet the size query still succeeds and gives one number.
    ASSERT_TRUE(MGlobal::executeCommand("getAttr -s a.t", counts));
    EXPECT_EQ(counts.length(), 1u);
    int failed = 42;
    EXPECT_FALSE(MGlobal::executeCommand("getAttr a.noSuchAttribute", failed));
    // A failed command leaves the caller's variable as it was.
    EXPECT_EQ(failed, 42);
}

}  // namespace
