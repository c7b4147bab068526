// Reading scene files as the host writes them: the flags of its scene-file commands, nodes of
// unmodelled types, the attributes the host has on its own types, references with their
// namespaces, and the one summary of what reading left out.
#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/sceneFile.h>

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObjectArray.h>
#include <maya/MPoint.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Opens small scene files through host::openScene and checks what reading them leaves: nodes and
// paths, attribute values, face counts, world positions, messages and the read summary. Most tests
// hand text to readSceneText, which passes it through a temporary file and returns the error text,
// while the tests of longer mesh histories and of references open fixtures kept under fixtureDir.
// The scene, the displayed messages and the summary belong to the host and not to a test object,
// so results are checked before the next read. The search path and the verbose switch are shared
// in the same way and are put back straight after the read that needs them.
const std::string fixtureDir = std::string(COMMANDS_FIXTURE_DIR) + "/sceneReadingTest";

// Reads scene file text through a file of its own; the read's errors, one per line.
std::string readSceneText(const std::string& text) {
    // One file per test, as tests run side by side.
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::string("inklineSceneReading.") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "." + std::to_string(getpid()) + ".ma"))
                                 .string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before openScene reads it. The header takes the first line, which puts the caller's text one
    // line further down in any reported position.
    std::ofstream(path) << "//Maya ASCII 2020 scene\n" << text;
    std::string error;
    // The returned bool is not used, as callers compare the error text itself: an empty string
    // means that no statement was reported as failing.
    host::openScene(path, &error);
    // The scene is in memory by now, so the file can go before the caller asks about its nodes. It
    // is removed after a failed read as well.
    std::filesystem::remove(path);
    return error;
}

// Compares whole strings, so a DAG path has to be given in full, from its leading bar.
bool contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The face count of a mesh node; -1 when it is not a mesh.
int faceCount(const std::string& name) {
    // A name that finds nothing needs no check of its own here: the function set cannot attach to
    // a null object, and the status below turns that into -1.
    MObject node = nodeNamed(name);
    MStatus status;
    MFnMesh mesh(node, &status);
    // -1 cannot be a real count, so a missing or wrong node stays distinct from a mesh without
    // faces, which gives 0.
    return status ? mesh.numPolygons() : -1;
}

// The world-space position of a point given in the node's own space.
MPoint worldPoint(const std::string& node, const MPoint& local) {
    MSelectionList list;
    MDagPath path;
    // A missing node gives a position far from any the tests expect, so the comparison fails
    // instead of passing by chance at the origin. The path is asked for only once the name was
    // found.
    if (!list.add(node.c_str()) || !list.getDagPath(0, path)) return MPoint(-999, -999, -999);
    // Maya points are row vectors, so the point stands on the left. The inclusive matrix holds the
    // node's own transform as well as those of its parents.
    return local * path.inclusiveMatrix();
}

// Each row reads its own scene and must do so without errors before its query counts. The expected
// values are picked to show what the flag did: a second persp would make the count 2 instead of 1,
// and without -ss the later node b would be selected instead of a. In the -k -cb -l row one
// statement both sets the value and locks the plug, so the lock must not get in the way of its own
// value.
TEST_F(CommandTest, SceneFileLinesTakeEveryFlagTheHostWrites) {
    struct Case {
        const char* what;
        const char* text;
        const char* query;
        const char* expected;
    };
    // A two-triangle mesh whose second face list chunk comes without -type, as older files
    // write long face lists.
    const std::string twoTriangles =
        "createNode transform -n \"tri\";\n"
        "createNode mesh -n \"triShape\" -p \"tri\";\n"
        "\tsetAttr -s 4 \".vt[0:3]\" 0 0 0 1 0 0 1 1 0 0 1 0;\n"
        "\tsetAttr -s 5 \".ed[0:4]\" 0 1 0 1 2 0 2 3 0 3 0 0 0 2 1;\n"
        "\tsetAttr -s 2 \".fc\";\n"
        "\tsetAttr \".fc[0]\" -type \"polyFaces\" f 3 0 1 -5;\n"
        "\tsetAttr \".fc[1]\" f 3 4 2 3;\n";
    // In the triangle mesh a negative number in a face means an edge walked backwards, -5 being
    // edge 4 because -4 - 1 = -5. Face 0 goes along edges 0 and 1 and returns over edge 4 from
    // vertex 2 to 0; face 1 takes edge 4 forwards, then 2 and 3. The rows hold bare pointers, so
    // the string with this text must live as long as the loop.
    for (
        const Case& c : std::vector<Case>{
            {"addAttr with a binary tag and a disconnect behaviour",
             "createNode transform -n \"a\";\n"
             "\taddAttr -ci true -bt \"UDAT\" -dcb 0 -sn \"nts\" -ln \"notes\" -dt \"string\";\n"
             "\tsetAttr \".nts\" -type \"string\" \"kept\";\n",
             "getAttr a.notes", "kept"},
            {"createNode -s keeps the scene's shared node",
             "createNode transform -s -n \"persp\";\n\tsetAttr \".tx\" 4;\n",
             "size(`ls -type transform \"persp*\"`)", "1"},
            {"createNode -ss leaves the selection alone",
             "createNode transform -n \"a\";\ncreateNode transform -n \"b\" -ss;\n", "ls -sl", "a"},
            {"setAttr -k -cb -l together",
             "createNode transform -n \"a\";\n\tsetAttr -k on -cb off -l on \".tx\" 3;\n",
             "getAttr -l a.tx", "1"},
            {"setAttr -av and -ca",
             "createNode transform -n \"a\";\n"
             "\tsetAttr -av -ca on \".ty\" 2;\n",
             "getAttr a.ty", "2"},
            {"connectAttr -na -f -l",
             "createNode transform -n \"a\";\n"
             "createNode transform -n \"b\";\n"
             "connectAttr -f -l on \"a.tx\" \"b.ty\";\n",
             "getAttr -l b.ty", "1"},
            {"bookkeeping commands",
             "requires maya \"2020\";\nrequires -nodeType \"someNode\" \"somePlugin\" \"1.0\";\n"
             "fileInfo \"application\" \"maya\";\ncurrentUnit -l centimeter -a degree -t film;\n"
             "relationship \"link\" \":lightLinker1\" \":initialShadingGroup.message\";\n"
             "createNode transform -n \"a\";\n\trename -uid \"F3A7FC45-47C2\";\nlockNode -l 1;\n",
             "currentUnit -q -a", "degree"},
            {"select -ne on a default node, then a host attribute of it",
             "select -ne :time1;\n\tsetAttr \".unw\" 5;\n", "getAttr time1.unwarpedTime", "5"},
            {"a child the host has on a compound of a modelled type",
             "createNode transform -n \"a\";\ncreateNode mesh -n \"aShape\" -p \"a\";\n"
             "\tsetAttr \".clst[0].clsq\" 2;\n"
             "\tsetAttr \".clst[0].clsn\" -type \"string\" \"c\";\n",
             "getAttr aShape.clst[0].colorName", "c"},
            {"face list chunks without -type", twoTriangles.c_str(), "polyEvaluate -f triShape",
             "2"},
            {"a matrix in xform form on an unknown node",
             "createNode dagPose -n \"bindPose1\";\n"
             "\tsetAttr \".xm[0]\" -type \"matrix\" \"xform\" 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
             "\t\t 0 0 0 0 0 0 0 0 0 0 1 0 0 0 1 1 1 1 yes;\n",
             "nodeType bindPose1", "dagPose"},
        }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readSceneText(c.text), "");
        // A search from the end that may start no later than position 0 is a test for a prefix.
        // The row whose query begins with polyEvaluate is not run as MEL; its faces are counted
        // through MFnMesh.
        if (std::string(c.query).rfind("polyEvaluate", 0) == 0) {
            EXPECT_EQ(std::to_string(faceCount("triShape")), c.expected);
            continue;
        }
        const std::string result = mel(c.query);
        EXPECT_EQ(result, c.expected) << c.query;
    }
}

TEST_F(CommandTest, UnmodelledTypesBecomePlaceholdersOfTheirKind) {
    // The nodes stand on types of different kinds: joints and a constraint that act as transforms,
    // a light that is a shape, a linker outside the DAG and an IK handle that gets a child.
    // bootShape stores no geometry, so its faces can come only from the polyCube connected to it.
    ASSERT_EQ(readSceneText("createNode joint -n \"hip\";\n"
                            "\tsetAttr \".t\" -type \"double3\" 0 5 0 ;\n"
                            "createNode joint -n \"knee\" -p \"hip\";\n"
                            "\tsetAttr \".t\" -type \"double3\" 2 0 0 ;\n"
                            "\tsetAttr \".jo\" -type \"double3\" 0 0 10 ;\n"
                            "createNode transform -n \"boot\" -p \"knee\";\n"
                            "createNode mesh -n \"bootShape\" -p \"boot\";\n"
                            "createNode transform -n \"lamp\";\n"
                            "createNode pointLight -n \"lampShape\" -p \"lamp\";\n"
                            "createNode lightLinker -s -n \"lightLinker1\";\n"
                            "createNode polyCube -n \"polyCube1\";\n"
                            "createNode orientConstraint -n \"kneeConstraint\" -p \"knee\";\n"
                            "createNode ikHandle -n \"legHandle\";\n"
                            "createNode transform -n \"handleMarker\";\n"
                            "parent -r \"handleMarker\" \"legHandle\";\n"
                            "connectAttr \"polyCube1.out\" \"bootShape.i\";\n"
                            "connectAttr \"hip.jo\" \"kneeConstraint.tg[0].tjo\";\n"),
              "");
    struct Case {
        const char* node;
        const char* longName;  // empty outside the DAG
        bool shape;
    };
    // Both lists are taken once, before the loop. The first gives full paths and the second short
    // shape names, which is why the rows are looked up by different fields.
    const auto dag = melStrings("ls -l -dag");
    const auto shapes = melStrings("ls -s");
    for (const Case& c : std::vector<Case>{{"hip", "|hip", false},
                                           {"knee", "|hip|knee", false},
                                           {"kneeConstraint", "|hip|knee|kneeConstraint", false},
                                           {"lampShape", "|lamp|lampShape", true},
                                           {"handleMarker", "|legHandle|handleMarker", false},
                                           {"lightLinker1", "", false}}) {
        SCOPED_TRACE(c.node);
        // A row with a path must be in the list, and one without must not; the comparison turns
        // the expectation round for the node outside the DAG.
        EXPECT_EQ(contains(dag, c.longName), *c.longName != '\0');
        EXPECT_EQ(contains(shapes, c.node), c.shape);
    }
    EXPECT_EQ(mel("nodeType knee"), "joint");
    // The joints' translates place what sits under them; the cube under them renders.
    const MPoint boot = worldPoint("boot", MPoint(0, 0, 0));
    // The hip lifts by 5 in y and the knee moves by 2 in x, so the origin of boot lies at 2, 5, 0.
    // The knee's orientation of 10 degrees turns about its own origin, where boot sits, and so
    // does not shift it.
    EXPECT_NEAR(boot.x, 2.0, 1e-9);
    EXPECT_NEAR(boot.y, 5.0, 1e-9);
    // An undivided cube has six faces. Their arrival shows that history also works for a mesh that
    // hangs under placeholder joints.
    EXPECT_EQ(faceCount("bootShape"), 6);
    // The IK handle is not modelled, yet the transform parented under it stays in the DAG.
    ASSERT_NE(unmodelled("ikHandle"), nullptr);
    // The assertion before this one stops the test when the type is not in the summary, as the
    // pointer is followed here and on the next line.
    EXPECT_EQ(unmodelled("ikHandle")->nodeCount, 1);
    EXPECT_TRUE(unmodelled("ikHandle")->changesPicture);
    // The light linker is modelled: it is named nowhere in the summary.
    EXPECT_EQ(unmodelled("lightLinker"), nullptr);
}

TEST_F(CommandTest, MeshHistoryRunsThroughPlaceholdersOnBothSidesOfAModelledNode) {
    // polyCube -> groupParts -> unknown -> groupParts -> unknown -> groupParts -> mesh, as a
    // deformer chain is written: the mesh keeps the cube with its shading group's faces.
    std::string error;
    ASSERT_TRUE(host::openScene(fixtureDir + "/historyThroughPlaceholders.ma", &error)) << error;
    // Ten is the face count of a cube two columns wide: four faces are split in two and the two
    // ends stay whole. Losing the history at one of the unknown nodes would leave another count.
    EXPECT_EQ(faceCount("boxShape"), 10);
    MObject shape = nodeNamed("boxShape");
    MFnMesh mesh(shape);
    MObjectArray shaders;
    MIntArray faceShaders;
    ASSERT_TRUE(mesh.getConnectedShaders(0, shaders, faceShaders));
    // Exactly one engine may be connected: a leftover membership in another group would add a
    // second. The next line also relies on the list not being empty.
    ASSERT_EQ(shaders.length(), 1u);
    EXPECT_EQ(MFnDependencyNode(shaders[0]).name(), MString("boxSG"));
    // With a single engine the only valid index is 0, so this checks that no face was left without
    // a shader, which would show as -1.
    for (unsigned int face = 0; face < faceShaders.length(); ++face)
        EXPECT_EQ(faceShaders[face], 0) << "face " << face;
    // The deformers are in the mesh's history; the shader, linked to the shapes only through
    // its shading group, is not.
    for (const auto& [type, inHistory] : std::vector<std::pair<const char*, bool>>{
             {"studioWarp", true}, {"studioBend", true}, {"studioShader", false}}) {
        // Being in the summary comes first, as the flag is read through the pointer. studioShader
        // must be listed too; only its history flag differs.
        ASSERT_NE(unmodelled(type), nullptr) << type;
        EXPECT_EQ(unmodelled(type)->inMeshHistory, inHistory) << type;
    }
}

TEST_F(CommandTest, AttributesTheHostAddsToItsTypesAnswerToBothNames) {
    // The lines that start with a tab belong to the node created or selected just before them, so
    // the colour set goes to boxShapeOrig and not to boxShape. The connections at the end try such
    // attributes as sources and as destinations, once with the next free element.
    ASSERT_EQ(readSceneText("createNode transform -n \"box\";\n"
                            "createNode mesh -n \"boxShape\" -p \"box\";\n"
                            "createNode mesh -n \"boxShapeOrig\" -p \"box\";\n"
                            "\tsetAttr -k off \".v\";\n\tsetAttr \".io\" yes;\n"
                            "\tsetAttr \".clst[0].clsn\" -type \"string\" \"colorSet1\";\n"
                            "\tsetAttr -s 2 \".clst[0].clsp[0:1]\" 1 0 0 1 0 1 0 1;\n"
                            "createNode camera -n \"camShape\" -p \"box\";\n"
                            "\tsetAttr \".vs\" 0.25;\n"
                            "createNode shadingEngine -n \"redSG\";\n"
                            "createNode polyExtrudeFace -n \"polyExtrudeFace1\";\n"
                            "createNode objectSet -n \"tweakSet1\";\n"
                            "connectAttr \"box.wm\" \"polyExtrudeFace1.mp\";\n"
                            "connectAttr \"polyExtrudeFace1.msg\" \"tweakSet1.ub[0]\";\n"
                            "connectAttr \"redSG.pa\" \":renderPartition.st\" -na;\n"
                            "select -ne :defaultRenderGlobals;\n"
                            "\tsetAttr \".ren\" -type \"string\" \"mayaSoftware\";\n"),
              "");
    // It is not enough that the lines were accepted. None of these names may be counted as an
    // attribute the host lacks.
    EXPECT_TRUE(host::lastSceneReadSummary().unmodelledAttributes.empty());
    struct Case {
        const char* node;
        const char* longName;
        const char* shortName;
    };
    for (const Case& c : std::vector<Case>{{"box", "worldMatrix", "wm"},
                                           {"box", "offsetParentMatrix", "opm"},
                                           {"boxShapeOrig", "colorSetPoints", "clsp"},
                                           {"camShape", "verticalShake", "vs"},
                                           {"redSG", "partition", "pa"},
                                           {"defaultRenderGlobals", "currentRenderer", "ren"}}) {
        SCOPED_TRACE(std::string(c.node) + "." + c.longName);
        MObject object = nodeNamed(c.node);
        MFnDependencyNode node(object);
        // This check has to stand beside the next one: two names that are both unknown would give
        // two null objects, and those compare equal.
        EXPECT_TRUE(node.hasAttribute(c.longName));
        // Compares the attribute objects and not their values, so two separate attributes that
        // happened to agree would still fail.
        EXPECT_EQ(node.attribute(c.longName), node.attribute(c.shortName));
    }
    EXPECT_EQ(melDouble("getAttr camShape.verticalShake"), 0.25);
    EXPECT_EQ(mel("getAttr defaultRenderGlobals.currentRenderer"), "mayaSoftware");
    // The eight numbers make two colours of four: 1 0 0 1, then 0 1 0 1. Green is 1 only in the
    // second, so reading it from element 1 shows that the values were split in fours.
    EXPECT_EQ(melDouble("getAttr boxShapeOrig.clst[0].clsp[1].clpg"), 1.0);
}

// Each row changes one part of the transform and leaves the others at their defaults, so a wrong
// position points to that part. The last row combines two to fix their order.
TEST_F(CommandTest, PivotTranslatesShearRotateAxisAndOffsetParentMatrixPlaceTheNode) {
    struct Case {
        const char* what;
        const char* settings;  // setAttr lines for the transform "node"
        MPoint local, world;
    };
    // Shear xy of 1 adds y to x, taking 0, 1, 0 to 1, 1, 0. In the last row the node's own
    // translate of 1 is doubled by the offset parent matrix and then raised by 1.5, giving 2, 1.5,
    // 0; the opposite order would leave x at 1.
    for (const Case& c : std::vector<Case>{
             {"translate alone", "setAttr \".t\" -type \"double3\" 1 2 3;", {0, 0, 0}, {1, 2, 3}},
             {"rotate pivot translate",
              "setAttr \".rpt\" -type \"double3\" 0 1 0;",
              {0, 0, 0},
              {0, 1, 0}},
             {"scale pivot translate",
              "setAttr \".spt\" -type \"double3\" 1 0 0;",
              {0, 0, 0},
              {1, 0, 0}},
             {"shear xy", "setAttr \".sh\" -type \"double3\" 1 0 0;", {0, 1, 0}, {1, 1, 0}},
             {"rotate axis about z",
              "setAttr \".ra\" -type \"double3\" 0 0 90;",
              {1, 0, 0},
              {0, 1, 0}},
             {"offset parent matrix after the node's own values",
              "setAttr \".t\" -type \"double3\" 1 0 0;\n"
              "setAttr \".opm\" -type \"matrix\" 2 0 0 0 0 2 0 0 0 0 2 0 0 1.5 0 1;",
              {0, 0, 0},
              {2, 1.5, 0}},
         }) {
        SCOPED_TRACE(c.what);
        // Each row opens a new scene, so the name "node" is free again. A failed read ends the
        // test, since a position would then say nothing about the setting.
        ASSERT_EQ(
            readSceneText(std::string("createNode transform -n \"node\";\n") + c.settings + "\n"),
            "");
        const MPoint world = worldPoint("node", c.local);
        // A tolerance is needed because the rotation of 90 degrees goes through sines and cosines
        // in floating point, which do not come out at exactly 0 and 1.
        EXPECT_NEAR(world.x, c.world.x, 1e-9);
        EXPECT_NEAR(world.y, c.world.y, 1e-9);
        EXPECT_NEAR(world.z, c.world.z, 1e-9);
    }
}

TEST_F(CommandTest, ReferencedFilesAreReadIntoTheirNamespacesWhenFound) {
    // The same scene is read twice, first without and then with the folder that holds the one
    // extra file. Whatever does not depend on withLibrary must come out alike in both passes.
    for (const bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary ? "with the project's folder" : "alone");
        host::setSceneSearchPath(withLibrary
                                     ? std::vector<std::string>{fixtureDir + "/references/library"}
                                     : std::vector<std::string>{});
        // The second pass would otherwise still see the warning of the first, and exactly one is
        // expected below.
        host::clearDisplayedMessages();
        std::string error;
        const bool opened = host::openScene(fixtureDir + "/references/main.ma", &error);
        // Put back before the first check, as a failed ASSERT leaves the test at once and would
        // pass the folder on to later tests. The result was stored above for this reason.
        host::setSceneSearchPath({});
        EXPECT_TRUE(opened) << error;
        // Found beside the scene by its file name, though written at another machine's path.
        EXPECT_FALSE(nodeNamed("kid:box").isNull());
        // The scene has a box of its own beside kid:box; the namespace keeps the two apart, so
        // neither is renamed or replaced.
        EXPECT_FALSE(nodeNamed("box").isNull());
        EXPECT_EQ(faceCount("kid:boxShape"), 6);
        // A node of an unmodelled type in the reference that another sits under is in the DAG.
        EXPECT_EQ(melStrings("ls -l kid:thigh"),
                  std::vector<std::string>{"|kid:hipJoint|kid:thigh"});
        // A nested reference's node, named by the child file in its own namespace.
        EXPECT_EQ(melDouble("getAttr kid:inner:ball.ty"), 7.0);
        EXPECT_EQ(melDouble("getAttr kid:box.tz"), 7.0);
        // Shared nodes stay the scene's; an unloaded reference is not read.
        EXPECT_TRUE(nodeNamed("kid:persp").isNull());
        EXPECT_TRUE(nodeNamed("gone:box").isNull());
        // prop:lamp must exist exactly when its folder was on the search path, so the value flips
        // between the two passes.
        EXPECT_EQ(nodeNamed("prop:lamp").isNull(), !withLibrary);
        // The referenced file's information is not the scene's.
        EXPECT_TRUE(melStrings("fileInfo -q \"license\"").empty());
        // One key with its value gives two strings, so the scene's own entry is there once and was
        // not repeated by the referenced files.
        EXPECT_EQ(melStrings("fileInfo -q \"product\"").size(), 2u);
        // Missing files are named once each, in the summary only.
        std::vector<std::string> expected{"child.mb", "grandchild.ma", "missing.ma"};
        // The lamp's file moves from found to missing when the folder is not given, so the
        // expected list grows by one in the first pass.
        if (!withLibrary) expected.push_back("props/lamp.ma");
        std::sort(expected.begin(), expected.end());
        // The lists are compared in order and in full: a file named twice, or one that was found
        // after all, fails as surely as one left out.
        EXPECT_EQ(host::lastSceneReadSummary().missingReferences, expected);
        const auto warnings = warningLines();
        ASSERT_EQ(warnings.size(), 1u);
        const std::string& line = warnings.front();
        // Equal first and last positions mean that the name is not repeated within the summary
        // line.
        EXPECT_EQ(line.find("missing.ma"), line.rfind("missing.ma"));
    }
}

TEST_F(CommandTest, AReferenceIntoANamespaceThatIsNoNameIsRefused) {
    // The namespace holds a space and a path separator, neither of which can be part of a name. It
    // arrives as quoted text, so the check falls to the command and not to the parser.
    const std::string error = readSceneText("file -r -ns \"a b|c\" -rfn \"badRN\" \"" + fixtureDir +
                                            "/references/grandchild.ma\";\n");
    EXPECT_NE(error.find("'a b|c' is not a valid namespace"), std::string::npos) << error;
    // The message alone is not enough. A refused reference must add nothing, so no transform whose
    // name ends in ball may be found.
    EXPECT_TRUE(melStrings("ls -type transform \"*ball\"").empty());
}

TEST_F(CommandTest, ReferencesSavedOnAnotherMachineAreFoundInTheScenesProject) {
    // Written at an absolute path of another machine; the project (the folder with the
    // workspace file above the scene) has it under the same path from its scenes folder on.
    std::string error;
    ASSERT_TRUE(host::openScene(fixtureDir + "/project/scenes/rooms/room.ma", &error)) << error;
    // The value comes from a node in the chair namespace, so it can be read only if the referenced
    // file was found and loaded.
    EXPECT_EQ(melDouble("getAttr chair:seat.ty"), 0.5);
    EXPECT_TRUE(host::lastSceneReadSummary().missingReferences.empty());
}

// Files of old hosts as they were saved: a startup camera the file leaves without ".rnd no"
// is renderable (the flag's default); the curves on a surface are made under the surface
// shape and named through it with "->", each surface's own even where the names repeat; an
// attribute an older host added itself, which the render globals now have built in, takes
// the file's value.
TEST_F(CommandTest, OldFilesReadAsSaved) {
    const std::string error = readSceneText(
        "createNode transform -s -n \"front\";\n"
        "createNode camera -s -n \"frontShape\" -p \"front\";\n"
        "createNode transform -s -n \"top\";\n"
        "createNode camera -s -n \"topShape\" -p \"top\";\n"
        "\tsetAttr \".rnd\" no;\n"
        "createNode camera -s -n \"perspShape\" -p \"persp\";\n"
        "\tsetAttr \".rnd\" no;\n"
        "createNode transform -n \"plane1\";\n"
        "createNode nurbsSurface -n \"planeShape1\" -p \"plane1\";\n"
        "createNode curveVarGroup -n \"projectionCurve1\" -p \"planeShape1\";\n"
        "createNode transform -n \"projectionCurve1_1\" -p "
        "\"|plane1|planeShape1->|projectionCurve1\";\n"
        "\tsetAttr \".tx\" 1;\n"
        "createNode transform -n \"plane2\";\n"
        "createNode nurbsSurface -n \"planeShape2\" -p \"plane2\";\n"
        "createNode curveVarGroup -n \"projectionCurve1\" -p \"planeShape2\";\n"
        "createNode transform -n \"projectionCurve1_1\" -p "
        "\"|plane2|planeShape2->|projectionCurve1\";\n"
        "\tsetAttr \".tx\" 2;\n"
        "connectAttr \"|plane2|planeShape2->|projectionCurve1|projectionCurve1_1.tx\" "
        "\"|plane1|planeShape1->|projectionCurve1|projectionCurve1_1.ty\";\n"
        "select -ne :defaultRenderGlobals;\n"
        "\taddAttr -ci true -sn \"currentRenderer\" -ln \"currentRenderer\" -dt \"string\";\n"
        "\tsetAttr \".currentRenderer\" -type \"string\" \"mayaSoftware\";\n");
    EXPECT_EQ(error, "");
    EXPECT_TRUE(errorLines().empty());
    EXPECT_EQ(host::renderableCameras(), (std::vector<std::string>{"frontShape"}));
    EXPECT_EQ(melDouble("getAttr |plane1|projectionCurve1|projectionCurve1_1.ty"), 2.0);
    EXPECT_EQ(mel("getAttr defaultRenderGlobals.currentRenderer"), "mayaSoftware");
}

// The project is looked for in every folder above a scene however deep it sits; a path with the
// project-root marker ("//") is read from the marker on in the project, and a file by its name
// in the scenes folder the project's workspace.mel names.
TEST_F(CommandTest, ReferencesFollowTheProjectMarkerAndTheProjectsScenesFolder) {
    std::string error;
    ASSERT_TRUE(host::openScene(fixtureDir + "/markedProject/shots/06-lighting/deep/lit.ma", &error))
        << error;
    EXPECT_EQ(melDouble("getAttr table:top.ty"), 0.75);
    EXPECT_EQ(melDouble("getAttr lamp:shade.ty"), 1.5);
    EXPECT_TRUE(host::lastSceneReadSummary().missingReferences.empty());
}

TEST_F(CommandTest, VerboseReadingAlsoListsWhatChangesNothingInThePicture) {
    // The text mixes node types that are reported differently: ikHandle belongs in the warning in
    // both modes, whereas displayLayerManager and the extra camera attribute may be named only in
    // the verbose details.
    const std::string scene =
        "createNode lightLinker -s -n \"lightLinker1\";\n"
        "createNode script -n \"sceneConfigurationScriptNode\";\n"
        "createNode ikHandle -n \"legHandle\";\n"
        "createNode camera -n \"camShape\";\n"
        "\tsetAttr \".ai_translator\" -type \"string\" \"perspective\";\n"
        "createNode displayLayerManager -n \"layerManager\";\n";
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        // The switch is shared by later reads, so it is set just before the read and cleared just
        // after it, ahead of the assertion that could end the test early.
        host::setSceneReadVerbose(verbose);
        host::clearDisplayedMessages();
        const std::string error = readSceneText(scene);
        host::setSceneReadVerbose(false);
        EXPECT_EQ(error, "");
        const auto warnings = warningLines();
        // Verbose reading must not add warnings: there is one in either mode, and the further
        // details come as messages of the Info kind.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings.front().find("ikHandle (1 node)"), std::string::npos);
        EXPECT_EQ(warnings.front().find("displayLayerManager"), std::string::npos);
        std::string details;
        for (const auto& message : host::displayedMessages())
            if (message.kind == host::MessageKind::Info) details += message.text;
        // Compares two truth values, so the text must be there when verbose and absent when quiet;
        // one line covers both passes.
        EXPECT_EQ(details.find("displayLayerManager (1 node)") != std::string::npos, verbose);
        EXPECT_EQ(details.find("camera.ai_translator") != std::string::npos, verbose);
        // What the warning already names is not repeated in the details, whichever mode is on.
        EXPECT_EQ(details.find("ikHandle"), std::string::npos);
    }
}

}  // namespace
