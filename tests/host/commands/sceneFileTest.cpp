// Reading scene files: the real ones in the shared test data, and small fixtures for history
// through unmodelled nodes and for bad lines.
#include "tests/host/commands/commandFixture.h"

#include <host/sceneFile.h>

#include <maya/MFnMesh.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string scenesDir = std::string(INKLINE_TESTDATA_DIR) + "/scenes";
const std::string fixtureDir = std::string(COMMANDS_FIXTURE_DIR) + "/sceneFileTest";

std::vector<std::string> sceneFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scenesDir))
        if (entry.path().extension() == ".ma") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readText(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

// A mesh node of a scene file and the sizes its stored data declares (-1 when not stored).
struct DeclaredMesh {
    std::string path;  // "parent|name"
    int vertices = -1, edges = -1, faces = -1;
    bool hasHistory = false;
};

// Reads the declared counts straight from the file text: the -s counts of ".vt", ".ed" and
// ".fc" after each "createNode mesh", and whether anything connects into its inMesh.
std::vector<DeclaredMesh> declaredMeshes(const std::string& text) {
    std::vector<DeclaredMesh> meshes;
    std::istringstream lines(text);
    std::string line;
    const std::regex create(R"re(^createNode (\w+) -n "([^"]+)"(?: -p "([^"]+)")?)re");
    // Face lists may carry a capacity hint between the size and the name: "-s 6 -ch 24".
    const std::regex sized(R"re(setAttr -s (\d+) (?:-ch \d+ )?"\.(vt|ed|fc)[\[".])re");
    DeclaredMesh* current = nullptr;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, create)) {
            current = nullptr;
            if (match[1] == "mesh") {
                meshes.push_back({});
                current = &meshes.back();
                current->path = match[3].matched ? std::string(match[3]) + "|" + std::string(match[2])
                                                 : std::string(match[2]);
            }
            continue;
        }
        if (current && std::regex_search(line, match, sized)) {
            const int count = std::stoi(match[1]);
            if (match[2] == "vt") current->vertices = count;
            if (match[2] == "ed") current->edges = count;
            if (match[2] == "fc") current->faces = count;
        }
    }
    for (DeclaredMesh& mesh : meshes) {
        const std::string name = mesh.path.substr(mesh.path.rfind('|') + 1);
        mesh.hasHistory = text.find("\"" + name + ".i\"") != std::string::npos ||
                          text.find("\"" + name + ".inMesh\"") != std::string::npos;
    }
    return meshes;
}

TEST_F(CommandTest, EveryRealSceneFileReadsWithoutErrors) {
    const auto files = sceneFiles();
    ASSERT_GE(files.size(), 8u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_TRUE(host::openScene(file, &error)) << error;
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST_F(CommandTest, StoredMeshesHaveTheCountsTheFileDeclares) {
    int checked = 0;
    for (const std::string& file : sceneFiles()) {
        SCOPED_TRACE(file);
        std::string error;
        host::openScene(file, &error);
        for (const DeclaredMesh& declared : declaredMeshes(readText(file))) {
            if (declared.hasHistory || declared.faces < 0) continue;
            SCOPED_TRACE(declared.path);
            MStatus status;
            MObject shape = nodeNamed(declared.path);
            MFnMesh mesh(shape, &status);
            ASSERT_TRUE(status);
            EXPECT_EQ(mesh.numVertices(), declared.vertices);
            EXPECT_EQ(mesh.numEdges(), declared.edges);
            EXPECT_EQ(mesh.numPolygons(), declared.faces);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(CommandTest, MeshesBuiltByCreationNodesInFilesGetTheHostsCounts) {
    struct Case {
        const char* file;
        const char* mesh;
        int vertices, edges, faces;
    };
    for (const Case& c : std::vector<Case>{
             // polyCube with its axis along x, height 2, depth 3: still a unit-divided box.
             {"cgkit-objects.ma", "pCubeShape1", 8, 12, 6},
         }) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(host::openScene(scenesDir + "/" + c.file));
        MStatus status;
        MObject shape = nodeNamed(c.mesh);
        MFnMesh mesh(shape, &status);
        ASSERT_TRUE(status);
        EXPECT_EQ(mesh.numVertices(), c.vertices);
        EXPECT_EQ(mesh.numEdges(), c.edges);
        EXPECT_EQ(mesh.numPolygons(), c.faces);
    }
}

TEST_F(CommandTest, HistoryThroughAnUnmodelledNodeKeepsTheGeometryBeforeIt) {
    std::string error;
    EXPECT_TRUE(host::openScene(fixtureDir + "/historyThroughUnknown.ma", &error)) << error;
    MStatus status;
    MObject shape = nodeNamed("boxShape");
    MFnMesh mesh(shape, &status);
    ASSERT_TRUE(status);
    // The polyCube's geometry (two columns wide), as the chip-offs are not modelled.
    EXPECT_EQ(mesh.numPolygons(), 10);
    // Named once, in the closing summary, as a type that changes the picture.
    const auto& types = host::lastSceneReadSummary().unmodelledTypes;
    auto chipOff = std::find_if(types.begin(), types.end(),
                               [](const host::UnmodelledType& type) { return type.name == "polyChipOff"; });
    ASSERT_NE(chipOff, types.end());
    EXPECT_TRUE(chipOff->inMeshHistory);
    EXPECT_TRUE(chipOff->changesPicture);
    int chipOffWarnings = 0;
    for (const std::string& line : warningLines())
        if (line.find("polyChipOff") != std::string::npos) ++chipOffWarnings;
    EXPECT_EQ(chipOffWarnings, 1);
}

TEST_F(CommandTest, FilesNameTheirNodesAsWrittenWhereTheHostRenamedThem) {
    // Two shapes named alike under two parents, and a second read into the same scene: every
    // connection goes to the node the file made, not to one that was there before.
    const std::string file = fixtureDir + "/sameNames.ma";
    std::string error;
    ASSERT_TRUE(host::openScene(file, &error)) << error;
    ASSERT_TRUE(host::importScene(file, &error)) << error;
    EXPECT_EQ(melStrings("ls -type mesh").size(), 4u);
    ASSERT_TRUE(melSucceeds("setAttr cube.sw 2"));
    const std::vector<std::string> shapes = melStrings("ls -l -type mesh");
    ASSERT_EQ(shapes.size(), 4u);
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i]);
        MStatus status;
        MObject shape = nodeNamed(shapes[i]);
        MFnMesh mesh(shape, &status);
        ASSERT_TRUE(status);
        // The first read's shapes follow the first cube; the imported ones their own.
        EXPECT_EQ(mesh.numPolygons(), i < 2 ? 10 : 6);
    }
}

TEST_F(CommandTest, BadLinesAreReportedWithFileAndLineAndReadingGoesOn) {
    std::string error;
    const std::string file = fixtureDir + "/badLines.ma";
    EXPECT_FALSE(host::openScene(file, &error));
    // Every failing statement is named by its line; the good ones after them ran.
    for (int line : {3, 4, 6, 7, 9}) {
        SCOPED_TRACE(line);
        EXPECT_NE(error.find(file + ":" + std::to_string(line) + ":"), std::string::npos) << error;
    }
    EXPECT_EQ(error.find(file + ":8:"), std::string::npos);
    EXPECT_EQ(melDouble("getAttr second.ty"), 4.0);
    EXPECT_FALSE(nodeNamed("last").isNull());
    for (const std::string& line : errorLines())
        EXPECT_EQ(line.find('\n'), std::string::npos);
    // A missing file is one clear line too.
    EXPECT_FALSE(host::openScene(fixtureDir + "/noSuchScene.ma", &error));
    EXPECT_NE(error.find("noSuchScene.ma"), std::string::npos);
}

TEST_F(CommandTest, ScriptNodesAreKeptAsDataAndNeverRun) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "inklineScriptNode.ma").string();
    std::ofstream(path) << "createNode script -n \"uiConfigurationScriptNode\";\n"
                           "\tsetAttr \".b\" -type \"string\" \"createNode transform -n ran\";\n"
                           "\tsetAttr \".st\" 3;\n";
    std::string error;
    EXPECT_TRUE(host::openScene(path, &error)) << error;
    EXPECT_EQ(mel("getAttr uiConfigurationScriptNode.b"), "createNode transform -n ran");
    EXPECT_TRUE(nodeNamed("ran").isNull());
    std::filesystem::remove(path);
}

TEST_F(CommandTest, FileOpenAndImportRunThroughMel) {
    const std::string cgkit = scenesDir + "/cgkit-objects.ma";
    EXPECT_EQ(mel("file -f -o \"" + cgkit + "\""), cgkit);
    EXPECT_FALSE(nodeNamed("meshShape").isNull());
    EXPECT_EQ(mel("file -q -sn"), cgkit);
    // Importing keeps what is there and numbers clashing names.
    EXPECT_TRUE(melSucceeds("file -i \"" + cgkit + "\""));
    EXPECT_FALSE(nodeNamed("meshShape1").isNull());
    EXPECT_FALSE(nodeNamed("meshShape").isNull());
}

}  // namespace
