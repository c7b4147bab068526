// Scenes that once crashed or hung the host: cycles and long chains of connections, scenes that
// read themselves, huge creation settings, frames that do not fit, paths that are no files.
#include "tests/host/commands/commandFixture.h"

#include <host/render.h>
#include <host/sceneFile.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MSelectionList.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An empty list gives false, so an expected message that was not displayed at all fails its test
// too.
bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// A folder of its own for each test's files, removed afterwards.
class HostileSceneTest : public CommandTest {
protected:
    // The process id and the test's name keep test programs running side by side apart. The first
    // remove_all clears what an earlier run with the same process id may have left.
    void SetUp() override {
        CommandTest::SetUp();
        folder_ = fs::temp_directory_path() /
                  ("inklineHostile" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        CommandTest::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    // Binary mode and the string's own length keep zero bytes and line ends as given; an earlier
    // file of that name is replaced.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(HostileSceneTest, ConnectionCycleIsEvaluatedOncePerPullWithAWarning) {
    // The 4 is set before the plugs are joined. Pulling a.tx asks b.tx, which asks a.tx again; the
    // pull has to end there with the stored 4, so both plugs read 4.
    mel("createNode transform -n a; createNode transform -n b; setAttr a.tx 4;"
        "connectAttr a.tx b.tx; connectAttr b.tx a.tx;");
    EXPECT_EQ(melDouble("getAttr a.tx"), 4.0);
    EXPECT_EQ(melDouble("getAttr b.tx"), 4.0);
    EXPECT_TRUE(anyLineHas(warningLines(), "cycle of connections")) << "no warning of the cycle";
}

TEST_F(HostileSceneTest, LongChainOfConnectionsDirtiesAndEvaluatesWithoutRecursing) {
    // One nested call for each link would need 30000 stack frames or more, so both dirtying and
    // pulling have to walk the chain with a loop. The 30000 links join 30001 nodes, t0 to t30000.
    constexpr int links = 30000;
    std::string text;
    for (int i = 0; i <= links; ++i)
        text += "createNode transform -n t" + std::to_string(i) + ";\n";
    for (int i = 0; i < links; ++i)
        text += "connectAttr t" + std::to_string(i) + ".tx t" + std::to_string(i + 1) + ".tx;\n";
    std::string error;
    ASSERT_TRUE(host::openScene(write("chain.ma", text), &error)) << error;
    const std::string last = "t" + std::to_string(links) + ".tx";
    mel("setAttr t0.tx 3");
    EXPECT_EQ(melDouble("getAttr " + last), 3.0);
    // A second change dirties the whole chain again.
    mel("setAttr t0.tx -2");
    EXPECT_EQ(melDouble("getAttr " + last), -2.0);
}

TEST_F(HostileSceneTest, LongHistoryOfComputingNodesEvaluatesWithoutRecursing) {
    // Unlike a chain of plain plugs, each groupParts has to compute its output from the one
    // before. The plane feeds g0, and g29999 feeds the mesh.
    constexpr int links = 30000;
    std::string text =
        "createNode polyPlane -n p;\ncreateNode groupParts -n g0;\n"
        "connectAttr p.out g0.ig;\n";
    for (int i = 1; i < links; ++i)
        text += "createNode groupParts -n g" + std::to_string(i) + ";\nconnectAttr g" +
                std::to_string(i - 1) + ".og g" + std::to_string(i) + ".ig;\n";
    text += "createNode transform -n t;\ncreateNode mesh -n m -p t;\nconnectAttr g" +
            std::to_string(links - 1) + ".og m.i;\n";
    std::string error;
    ASSERT_TRUE(host::openScene(write("history.ma", text), &error)) << error;
    MObject shape = nodeNamed("m");
    // A polyPlane left at its defaults has 10 by 10 faces, so 100 shows that the mesh's pull went
    // through the whole chain to p.
    EXPECT_EQ(MFnMesh(shape).numPolygons(), 100);
}

TEST_F(HostileSceneTest, SceneReadingItselfIsRefused) {
    struct Case {
        const char* what;
        // An '@' in a text stands for the test's folder, whose path is known only when the test
        // runs.
        std::vector<std::pair<std::string, std::string>> files;  // name, text
    };
    const std::vector<Case> cases{
        {"imports itself", {{"main.ma", "file -import \"@/main.ma\";\n"}}},
        {"opens itself", {{"main.ma", "file -o \"@/main.ma\";\n"}}},
        {"two import each other",
         {{"main.ma", "file -import \"@/other.ma\";\n"},
          {"other.ma", "file -import \"@/main.ma\";\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, text] : c.files) {
            std::string body = text;
            // Each text holds exactly one '@'. A text without one would make replace throw, since
            // find would give npos. Files of an earlier case with the same name are overwritten.
            body.replace(body.find('@'), 1, folder_.string());
            write(name, body);
        }
        std::string error;
        EXPECT_FALSE(host::openScene(pathOf("main.ma"), &error));
        EXPECT_TRUE(anyLineHas(errorLines(), "the scene is read already")) << error;
    }
}

TEST_F(HostileSceneTest, ChainOfDistinctScenesStopsAtTheNestingLimit) {
    // No file is named twice and s39 imports nothing, so the chain is finite and the check for a
    // scene that is read already cannot end it; the depth limit has to.
    constexpr int files = 40;
    for (int i = 0; i < files; ++i)
        write("s" + std::to_string(i) + ".ma",
              i + 1 < files
                  ? "file -import \"" + pathOf("s" + std::to_string(i + 1) + ".ma") + "\";\n"
                  : "createNode transform -n deepest;\n");
    EXPECT_FALSE(host::openScene(pathOf("s0.ma")));
    EXPECT_TRUE(anyLineHas(errorLines(), "too deeply"));
}

TEST_F(HostileSceneTest, HugeCreationSettingsFailWithoutLeavingNodes) {
    // 46341 * 46341 is 2147488281, just beyond a 32-bit int's 2147483647, while 46340 squared
    // still fits. A size check that multiplies in int would wrap round and let such settings pass,
    // so the product needs a wider type.
    const std::vector<std::string> commands{
        "polyPlane -sx 46341 -sy 46341",           "polyPlane -sx 2147483647 -sy 2",
        "polySphere -sx 100000 -sy 100000",        "polyCube -sx 100000 -sy 100000 -sz 100000",
        "polyTorus -sx 2147483647 -sy 2147483647", "polyCylinder -sx 100000 -sy 100000 -sc 100000",
        "nurbsPlane -u 100000 -v 100000",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        MGlobal::executeCommand("file -new -f");
        // Counted after the new scene is made, so an unchanged count afterwards means that the
        // failed command left neither a transform, a shape nor a creating node.
        const int before = melInt("size(`ls`)");
        EXPECT_FALSE(melSucceeds(command));
        EXPECT_TRUE(anyLineHas(errorLines(), "a mesh may have"));
        EXPECT_EQ(melInt("size(`ls`)"), before);
    }
}

TEST_F(HostileSceneTest, CountsInSceneDataBeyondTheValuesGivenFailWithoutAllocating) {
    struct Case {
        const char* what;
        const char* script;
    };
    // The first curve gives degree 1, 1 span, form 0, not rational, 3 dimensions, 2 knots (0 and
    // 1), then claims 2000000000 CVs and gives one. The second claims as many knots and gives two.
    // The component range is one short string that covers 2000000001 vertices. Space reserved from
    // such counts before comparing them with the data would take gigabytes.
    const std::vector<Case> cases{
        {"curve CV count", "setAttr c.cc -type nurbsCurve 1 1 0 no 3 2 0 1 2000000000 0 0 0"},
        {"curve knot count", "setAttr c.cc -type nurbsCurve 1 1 0 no 3 2000000000 0 1"},
        {"component range",
         "setAttr m.iog[0].og[0].gcl -type componentList 1 \"vtx[0:2000000000]\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MGlobal::executeCommand("file -new -f");
        mel("createNode nurbsCurve -n c; createNode mesh -n m;");
        EXPECT_FALSE(melSucceeds(c.script));
        EXPECT_TRUE(anyLineHas(errorLines(), "more than") ||
                    anyLineHas(errorLines(), "more elements"));
    }
}

TEST_F(HostileSceneTest, FrameThatDoesNotFitIsRefusedBeforeRendering) {
    // 20000 by 20000 is 400000000 pixels. Each side alone is a plain int, so it is the product
    // that has to be refused.
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.width = 20000;
    settings.height = 20000;
    const host::RenderOutcome outcome = host::render(settings);
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Failed);
    EXPECT_NE(outcome.error.find("pixels a frame may have"), std::string::npos) << outcome.error;
}

TEST_F(HostileSceneTest, SceneStartingWithByteOrderMarkReads) {
    // The three bytes are UTF-8's byte order mark. The slash after them is no hex digit, so the
    // last escape ends where it should.
    const std::string path =
        write("marked.ma", "\xEF\xBB\xBF//Maya ASCII scene\ncreateNode transform -n marked;\n");
    std::string error;
    EXPECT_TRUE(host::openScene(path, &error)) << error;
    EXPECT_FALSE(nodeNamed("marked").isNull());
}

TEST_F(HostileSceneTest, PathsThatAreNoRegularFilesAreRefusedUnread) {
    // Opening a FIFO to read waits until something opens it to write, and nothing here does, so a
    // reader that opened these paths first would hang the test. The kind of file has to be found
    // from its status.
    const std::string fifoModel = pathOf("pipe.obj");
    const std::string fifoScene = pathOf("pipe.ma");
    ASSERT_EQ(::mkfifo(fifoModel.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(fifoScene.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string script;
    };
    const std::vector<Case> cases{
        {"model import of a FIFO", "file -import \"" + fifoModel + "\""},
        {"scene import of a FIFO", "file -import \"" + fifoScene + "\""},
        {"scene open of a FIFO", "file -o \"" + fifoScene + "\""},
        {"scene import of a folder", "file -import \"" + folder_.string() + "/.ma\""},
    };
    // The folder's whole name is ".ma", so its path ends as a scene's does and gets past a check
    // of the ending.
    fs::create_directories(folder_ / ".ma");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(melSucceeds(c.script));
        EXPECT_TRUE(anyLineHas(errorLines(), "regular file") || anyLineHas(errorLines(), "folder"));
    }
}

// A sparse file of several GB is no scene: it is refused by its size, not read into memory
// and parsed; a file holding zero bytes is refused at its first block.
TEST_F(HostileSceneTest, HugeAndBinaryFilesAreRefusedAsScenesReferencesAndScripts) {
    const std::string huge = pathOf("huge.ma");
    const std::string sparse = pathOf("zeros.ma");
    // truncate lengthens an empty file without writing its blocks, so the sizes cost hardly any
    // disk. 3 << 30 is 3221225472 bytes, over the 2 GB limit, and needs the long long; 64 << 20 is
    // 67108864, which passes the size check and is refused for its zero bytes.
    for (const auto& [path, bytes] :
         {std::pair{huge, (3ll << 30)}, std::pair{sparse, (64ll << 20)}}) {
        std::ofstream(path).close();
        ASSERT_EQ(::truncate(path.c_str(), bytes), 0);
    }
    // The length is given because a string made from the literal alone would end at its first zero
    // byte. The 14 are ten characters of MEL, the three escapes and the literal's own terminator.
    const std::string binary = write("binary.mel", std::string("print \"a\";\0\x01\x02", 14));
    struct Case {
        std::string script;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"file -o \"" + huge + "\"", "larger than 2 GB"},
        {"file -import \"" + huge + "\"", "larger than 2 GB"},
        {"file -r -ns \"h\" \"" + huge + "\"", "larger than 2 GB"},
        {"file -o \"" + sparse + "\"", "not a text file"},
        {"source \"" + binary + "\"", "not a text file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        MGlobal::executeCommand(c.script.c_str());
        EXPECT_TRUE(anyLineHas(errorLines(), c.reason));
    }
}

// A scene is read and run in blocks; a zero byte found blocks after the start still refuses the
// whole file before any of it runs, so an import leaves the scene as it was.
TEST_F(HostileSceneTest, AZeroByteBlocksIntoASceneChangesNothing) {
    std::string text = "createNode transform -n \"before\";\n";
    // Comment lines are valid MEL, so the zero byte is the one thing that can get the file
    // refused.
    const std::string filler = "// a long scene goes on and on and on and on and on and on\n";
    while (text.size() < (9u << 20)) text += filler;
    // Appending the literal "\0" would add nothing, as it reads as an empty string; the count and
    // character form adds one real zero byte.
    text += std::string(1, '\0') + "\ncreateNode transform -n \"after\";\n";
    const std::string path = write("late-zero.ma", text);
    EXPECT_FALSE(melSucceeds("file -import \"" + path + "\""));
    EXPECT_TRUE(anyLineHas(errorLines(), "not a text file"));
    EXPECT_EQ(mel("objExists before"), "0");
    EXPECT_EQ(mel("objExists after"), "0");
}

// A value the attribute's type cannot hold is an error naming the attribute, and the value set
// before stays; a number stored beyond a type (through a connection) is a failed read through
// the API, not a conversion of undefined result.
TEST_F(HostileSceneTest, ValuesBeyondAnAttributesTypeAreRefused) {
    mel("createNode transform -n n; addAttr -ln enumValue -at \"enum\" -en \"a:b:c\" n;"
        "addAttr -ln shortValue -at short n; addAttr -ln byteValue -at byte n; addAttr -ln "
        "longValue -at long n;"
        "addAttr -ln floatValue -at \"float\" n; addAttr -ln doubleValue -at double n;"
        "shadingNode -asUtility place2dTexture -n place; setAttr n.enumValue 1; setAttr "
        "n.shortValue 7;"
        "setAttr n.byteValue 7; setAttr n.longValue 7; setAttr n.floatValue 7; setAttr "
        "n.doubleValue 7;");
    struct Case {
        const char* value;
        const char* plug;
    };
    // The values pass a short's 32767 and -32768, a byte's range, a long's 2147483647 and a
    // float's largest, about 3.4e38. 1e400 is beyond a double and sqrt(-1) is not a number, which
    // no comparison with a range's ends would catch if written as below or above.
    const Case cases[] = {
        {"2147483647", "n.enumValue"},   {"40000", "n.shortValue"},
        {"-40000", "n.shortValue"},      {"300", "n.byteValue"},
        {"3e9", "n.longValue"},          {"1e39", "n.floatValue"},
        {"(sqrt(-1))", "n.doubleValue"}, {"1e400", "n.doubleValue"},
        {"(sqrt(-1))", "place.repeatU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plug) + " " + c.value);
        const double before = melDouble(std::string("getAttr ") + c.plug);
        EXPECT_FALSE(melSucceeds(std::string("setAttr ") + c.plug + " " + c.value));
        const std::string attribute = std::string(c.plug).substr(std::string(c.plug).find('.') + 1);
        EXPECT_TRUE(anyLineHas(errorLines(), "out of range for '" + attribute + "'"));
        EXPECT_EQ(melDouble(std::string("getAttr ") + c.plug), before);
    }

    // 1e10 fits the double, and connecting stores nothing in the short plugs, so the range can be
    // checked only when they are read.
    mel("setAttr n.doubleValue 1e10; connectAttr n.doubleValue n.enumValue; connectAttr "
        "n.doubleValue n.shortValue;");
    MSelectionList list;
    list.add("n");
    MObject node;
    list.getDependNode(0, node);
    const MFnDependencyNode fn(node);
    for (const char* name : {"enumValue", "shortValue"}) {
        SCOPED_TRACE(name);
        MStatus status;
        fn.findPlug(name, true).asShort(&status);
        EXPECT_FALSE(status);
    }
    MPlug d = fn.findPlug("doubleValue", true);
    EXPECT_FALSE(d.setValue(std::nan("")));
}

// A camera whose near clip plane lies beyond its far one is named in one error for the whole
// render, and the frames still render.
TEST_F(HostileSceneTest, NearPlaneBeyondTheFarOneIsOneErrorNamingTheCamera) {
    mel("camera -n shot; setAttr shotShape.renderable 1; setAttr perspShape.renderable 0;"
        "setAttr shotShape.nearClipPlane 100; setAttr shotShape.farClipPlane 10;");
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.width = 8;
    settings.height = 6;
    settings.hasFrameRange = true;
    settings.start = 1;
    // Frames 1 to 3 are three frames, so an error given once a frame would be counted three times
    // below.
    settings.end = 3;
    const host::RenderOutcome outcome = host::render(settings);
    EXPECT_EQ(outcome.framesDone, 3);
    const auto errors = errorLines();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find("'shotShape': its near clip plane") !=
                                       std::string::npos;
                            }),
              1);
}

// A mesh whose stored edge names a vertex that is not there reads without a failed command;
// a strict read builds it and counts its topology error with the others.
TEST_F(HostileSceneTest, StrictReadingCountsTopologyErrors) {
    // Each edge is two vertices and a flag: 0 1 0, then 1 -7 0, then 2 0 0. Edge 1 therefore names
    // vertex -7 of a mesh with vertices 0 to 2, though the face that uses it is well formed.
    const std::string path = write("badEdge.ma",
                                   "createNode transform -n m;\n"
                                   "createNode mesh -n mShape -p m;\n"
                                   "setAttr -s 3 \".vt[0:2]\" -type \"float3\" 0 0 0 1 0 0 0 1 0;\n"
                                   "setAttr -s 3 \".ed[0:2]\" 0 1 0 1 -7 0 2 0 0;\n"
                                   "setAttr \".fc[0]\" -type \"polyFaces\" f 3 0 1 2;\n");
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "lenient");
        host::setSceneReadStrict(strict);
        std::string error;
        const bool read = host::openScene(path, &error);
        // The setting outlives the read, so it is put back before the expectations and cannot
        // reach another test.
        host::setSceneReadStrict(false);
        EXPECT_EQ(read, !strict) << error;
        EXPECT_EQ(error.find("mesh mShape: edge 1 uses vertex -7") != std::string::npos, strict)
            << error;
    }
}

// Numbers far beyond a float's range in the camera or an object's scale render a frame (the
// object too large to draw) instead of converting out of range.
TEST_F(HostileSceneTest, HugeFocalLengthsAndScalesRender) {
    // 1e300 is beyond a float and 1e-300 becomes 0 in one. 1e30 still fits a float, but its square
    // does not, so checking the focal length alone is not enough.
    const char* scripts[] = {
        "polyCube -n box; setAttr box.sx 1e300; setAttr box.sy 1e300",
        "polyCube -n box; setAttr box.sx 1e-300",
        "polyCube -n box; setAttr perspShape.focalLength 1e300",
        "polyCube -n box; setAttr perspShape.focalLength 1e30",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        MGlobal::executeCommand("file -new -f");
        mel(script);
        host::RenderSettings settings;
        settings.kind = host::RenderKind::Batch;
        settings.width = 8;
        settings.height = 6;
        settings.hasFrameRange = true;
        settings.start = settings.end = 1;
        EXPECT_EQ(host::render(settings).framesDone, 1);
    }
}

}  // namespace
