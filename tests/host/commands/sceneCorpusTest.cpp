// Every real scene file of the shared test data opens, with few warnings, and keeps what the
// files hold where the host does not model it.
#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/sceneFile.h>

#include <maya/MFnMesh.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string testData = INKLINE_TESTDATA_DIR;

std::vector<std::string> corpusFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/scenes", "/scenes/more", "/scenes/batch3"})
        for (const auto& entry : std::filesystem::directory_iterator(testData + folder))
            if (entry.path().extension() == ".ma") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(CommandTest, EveryCorpusSceneOpensWithOneSummaryInsteadOfALinePerGap) {
    const auto files = corpusFiles();
    ASSERT_GE(files.size(), 22u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        host::clearDisplayedMessages();
        std::string error;
        EXPECT_TRUE(host::openScene(file, &error)) << error;
        EXPECT_TRUE(errorLines().empty());
        // The closing summary, and the linear unit where a file has its own.
        const auto warnings = warningLines();
        EXPECT_LE(warnings.size(), 2u);
        for (const std::string& line : warnings)
            EXPECT_EQ(line.find("have no attribute"), std::string::npos) << line;
        // The summary names a type for its nodes, never a default node met on the way.
        for (const host::UnmodelledType& type : host::lastSceneReadSummary().unmodelledTypes)
            EXPECT_GT(type.nodeCount, 0) << type.name;
    }
}

TEST_F(CommandTest, CorpusScenesKeepWhatTheHostDoesNotModel) {
    struct Case {
        const char* file;            // under scenes/
        const char* node;            // a node the file makes
        const char* type;            // its type as the file writes it
        const char* longName;        // its DAG path, or "" for a node outside the DAG
        const char* unmodelledType;  // a type the summary names ...
        int nodeCount;               // ... with this many nodes
        bool changesPicture;
        int missingReferences;
    };
    for (const Case& c : std::vector<Case>{
             {"maya-usd-InstancedShading.ma", "persp", "transform", "|persp", "materialInfo", 2,
              false, 0},
             // Joints: a DAG chain.
             {"more/redsett-LegoMan.ma", "body", "joint", "|root|body", "script", 2, false, 0},
             {"more/Wolf1938-Shark@Swim.ma", "joint2", "joint", "|joint1|joint2",
              "mentalrayGlobals", 1, false, 0},
             // Constraints sit under the joints they drive; the IK handles are not modelled.
             {"more/Jcat21-Necro_mesh_textured_no_anims.ma", "necro_Joint_R_Toe_parentConstraint1",
              "parentConstraint", "", "ikHandle", 4, true, 0},
             // Lights are shapes under their transforms; the lofts are not modelled.
             {"more/JimCallahan-JobIcons.ma", "pointLightShape1", "pointLight",
              "|pointLight1|pointLightShape1", "loft", 5, true, 0},
             {"more/Luiggy310-Union_Roundtable_Room1.ma", "UnionChairRN", "reference", "",
              "polyDisc", 1, true, 5},
             // The renderer plug-in's lights are modelled; its sky model is not.
             {"batch3/KyleeRobson-CometsMom.ma", "aiSkyDomeLightShape1", "aiSkyDomeLight",
              "|aiSkyDomeLight1|aiSkyDomeLightShape1", "aiPhysicalSky", 1, true, 0},
             {"more/ElaraFX-test_5064-test.ma", "alphaGainRN", "reference", "", "expression", 1,
              true, 21},
             {"more/aws-deadline-layers.ma", "defaultRenderLayer", "renderLayer", "",
              "renderSetupLayer", 5, true, 1},
             // Its one reference, an image, was unloaded when the scene was saved.
             {"more/emgred4-spaceship.ma", "imagePlaneShape1", "imagePlane", "", "imagePlane", 3,
              true, 0},
             {"maya-usd-UsdExportDisplayColorTest.ma", "uiConfigurationScriptNode", "script", "",
              "script", 2, false, 0},
         }) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(host::openScene(testData + "/scenes/" + c.file, &error)) << error;
        EXPECT_EQ(mel(std::string("nodeType ") + c.node), c.type);
        if (*c.longName) {
            const auto paths = melStrings(std::string("ls -l ") + c.node);
            EXPECT_NE(std::find(paths.begin(), paths.end(), c.longName), paths.end());
        }
        const host::UnmodelledType* type = unmodelled(c.unmodelledType);
        ASSERT_NE(type, nullptr) << c.unmodelledType;
        EXPECT_EQ(type->nodeCount, c.nodeCount);
        EXPECT_EQ(type->changesPicture, c.changesPicture);
        EXPECT_EQ(host::lastSceneReadSummary().missingReferences.size(),
                  static_cast<size_t>(c.missingReferences));
    }
}

// Scenes built through long chains of splits, extrusions and deletions evaluate their history
// to the end: each edit finds the components the file names. Some splits of the enemy's lower
// body name edges that a 20-sided cylinder has, others the edges of the 12-sided one the file
// makes: no cylinder satisfies them all, and those that do not fit hand their input on.
TEST_F(CommandTest, RealModellingHistoriesEvaluateToTheEnd) {
    struct Case {
        const char* file;
        size_t unevaluated;  // history warnings
    };
    for (const Case& c : std::vector<Case>{{"batch3/arco03-EnemyScene.ma", 1},
                                           {"more/Luiggy310-Union_Roundtable_Room1.ma", 0}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(host::openScene(testData + "/scenes/" + c.file, &error)) << error;
        host::clearDisplayedMessages();
        for (const std::string& shape : melStrings("ls -type mesh")) {
            MObject node = nodeNamed(shape);
            EXPECT_GE(MFnMesh(node).numVertices(), 0) << shape;
        }
        size_t unevaluated = 0;
        for (const std::string& line : warningLines())
            unevaluated += line.find("cannot be evaluated") != std::string::npos;
        EXPECT_EQ(unevaluated, c.unevaluated);
    }
}

// A 5.0-era scene whose only camera without ".rnd no" is the startup front camera renders
// through it.
TEST_F(CommandTest, OldSceneRendersThroughTheCameraItLeftRenderable) {
    std::string error;
    ASSERT_TRUE(host::openScene(testData + "/scenes/batch3/JimCallahan-Logo2.ma", &error)) << error;
    EXPECT_EQ(host::renderableCameras(), std::vector<std::string>{"frontShape"});
}

}  // namespace
