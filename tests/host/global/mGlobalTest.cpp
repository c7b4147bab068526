/*
 * Exercises the host's implementation of MGlobal from both ends: calls go in through the Maya API,
 * and the outcome is read back through the host's own message record, command record and state
 * setters. Messages are checked both on stderr and in the record. Commands are checked with no
 * runner, then with a test runner that supplies the status and results. These records and settings
 * outlive a single test, so the tests clear or restore what they touch.
 */
#include <host/application.h>
#include <host/commands.h>
#include <host/messages.h>
#include <host/script.h>

#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DisplayTest, LinesArePrintedAsTheHostPrintsThemAndRecorded) {
    struct Case {
        void (*display)(const MString&);
        host::MessageKind kind;
        const char* text;
        const char* line;
    };
    const std::vector<Case> cases = {
        {MGlobal::displayInfo, host::MessageKind::Info, "Loaded.", "Loaded."},
        {MGlobal::displayWarning, host::MessageKind::Warning, "Careful", "// Warning: Careful //"},
        {MGlobal::displayError, host::MessageKind::Error, "Cannot get render camera, aborting...",
         "// Error: Cannot get render camera, aborting... //"},
    };
    // Messages from earlier tests may still be in the record, and the size check after the loop
    // expects exactly one entry per case.
    host::clearDisplayedMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStderr();
        c.display(c.text);
        // The newline belongs to the printed output only; the recorded line is compared without it
        // below.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.line) + "\n");
        ASSERT_FALSE(host::displayedMessages().empty());
        const host::DisplayedMessage& last = host::displayedMessages().back();
        EXPECT_EQ(last.kind, c.kind);
        EXPECT_EQ(last.text, c.text);
        EXPECT_EQ(last.line, c.line);
    }
    EXPECT_EQ(host::displayedMessages().size(), cases.size());

    // Without echo the record is still kept.
    host::setDisplayEcho(false);
    ::testing::internal::CaptureStderr();
    MGlobal::displayError("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Echo is a host-wide setting, so it is turned back on before later tests capture stderr. The
    // next check still reads the quiet message, complete with its error decoration.
    host::setDisplayEcho(true);
    EXPECT_EQ(host::displayedMessages().back().line, "// Error: quiet //");
    host::clearDisplayedMessages();
    EXPECT_TRUE(host::displayedMessages().empty());
}

class CommandsTest : public ::testing::Test {
protected:
    // Each case starts with no runner, so only what it installs answers; the host's own
    // interpreter is put back afterwards for whatever runs next in the process.
    void SetUp() override {
        host::setCommandRunner(nullptr);
        // The tests compare the record by index and by total size, so it has to start empty.
        host::clearCommandRecord();
    }
    void TearDown() override { host::useScriptInterpreter(); }
};

TEST_F(CommandsTest, WithoutARunnerRequestsAreRecordedAndFailLeavingResultsAlone) {
    // Every output starts with a recognisable value, so a failed call that cleared or overwrote
    // its argument would show up in the checks below.
    int number = 7;
    double real = 2.5;
    MString text("kept");
    MIntArray ints(2, 9);
    MDoubleArray doubles(1, 0.5);
    MStringArray strings(1, "kept");
    EXPECT_FALSE(MGlobal::executeCommand("polyCube;", true, true));
    // The type of the second argument selects the overload, and that choice is what the record
    // reports as the result kind: an int here gives Kind::Int, while a call with no output gives
    // Kind::None.
    EXPECT_FALSE(MGlobal::executeCommand("renderWindowEditor -ex renderView", number));
    EXPECT_FALSE(MGlobal::executeCommand("getAttr a.b", real));
    EXPECT_FALSE(MGlobal::executeCommand("renderWindowEditor -q -crc renderView", text));
    EXPECT_FALSE(MGlobal::executeCommand("ls -i", ints));
    EXPECT_FALSE(MGlobal::executeCommand("getAttr a.c", doubles));
    EXPECT_FALSE(MGlobal::executeCommand("ls", strings));
    EXPECT_FALSE(MGlobal::sourceFile("inklineShader.mel"));

    EXPECT_EQ(number, 7);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(ints.length(), 2u);
    EXPECT_EQ(doubles.length(), 1u);
    ASSERT_EQ(strings.length(), 1u);
    EXPECT_EQ(strings[0], "kept");

    using Kind = host::CommandResultKind;
    struct Expected {
        bool isSourceFile;
        const char* text;
        bool display, undo;
        Kind kind;
    };
    const std::vector<Expected> expected = {
        {false, "polyCube;", true, true, Kind::None},
        {false, "renderWindowEditor -ex renderView", false, false, Kind::Int},
        {false, "getAttr a.b", false, false, Kind::Double},
        {false, "renderWindowEditor -q -crc renderView", false, false, Kind::String},
        {false, "ls -i", false, false, Kind::IntArray},
        {false, "getAttr a.c", false, false, Kind::DoubleArray},
        {false, "ls", false, false, Kind::StringArray},
        {true, "inklineShader.mel", false, false, Kind::None},
    };
    const auto& record = host::commandRecord();
    // The loop indexes both lists together, so a size mismatch must end the test here.
    ASSERT_EQ(record.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(record[i].isSourceFile, expected[i].isSourceFile);
        EXPECT_EQ(record[i].text, expected[i].text);
        EXPECT_EQ(record[i].displayEnabled, expected[i].display);
        EXPECT_EQ(record[i].undoEnabled, expected[i].undo);
        EXPECT_EQ(record[i].resultKind, expected[i].kind);
    }
    host::clearCommandRecord();
    EXPECT_TRUE(host::commandRecord().empty());
}

TEST_F(CommandsTest, AnInstalledRunnerGivesTheStatusAndResults) {
    // Succeeds for commands starting with "ok", filling every kind of result.
    host::setCommandRunner([](const host::CommandRequest& request, host::CommandResult& result) {
        if (request.text.rfind("ok", 0) != 0) return MStatus(MS::kFailure);
        result.intValue = 1;
        result.doubleValue = 0.25;
        result.stringValue = "camera1";
        result.intArray = {4, 5};
        result.doubleArray = {1.5};
        result.stringArray = {"a", "b", "c"};
        return MStatus(MS::kSuccess);
    });
    int number = 0;
    double real = 0.0;
    MString text;
    // Starts with three elements so that the length tells the outcomes apart: 2 if replaced by {4,
    // 5}, 5 if appended to.
    MIntArray ints(3, 9);
    MDoubleArray doubles;
    MStringArray strings;
    EXPECT_TRUE(MGlobal::executeCommand("ok"));
    EXPECT_TRUE(MGlobal::sourceFile("ok.mel"));
    EXPECT_TRUE(MGlobal::executeCommand("ok int", number));
    EXPECT_TRUE(MGlobal::executeCommand("ok double", real));
    EXPECT_TRUE(MGlobal::executeCommand("ok string", text));
    EXPECT_TRUE(MGlobal::executeCommand("ok ints", ints));
    EXPECT_TRUE(MGlobal::executeCommand("ok doubles", doubles));
    EXPECT_TRUE(MGlobal::executeCommand("ok strings", strings));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(real, 0.25);
    EXPECT_EQ(text, "camera1");
    ASSERT_EQ(ints.length(), 2u);  // replaced, not appended to
    EXPECT_EQ(ints[1], 5);
    ASSERT_EQ(doubles.length(), 1u);
    EXPECT_EQ(doubles[0], 1.5);
    ASSERT_EQ(strings.length(), 3u);
    EXPECT_EQ(strings[2], "c");

    // 42 differs from the 1 the runner supplies on success, so the check shows that a failed
    // command leaves the caller's value alone.
    number = 42;
    EXPECT_FALSE(MGlobal::executeCommand("fails", number));
    EXPECT_EQ(number, 42);
    // Eight successful requests, one of them a sourced file, plus the failed one: failure does not
    // keep a request out of the record.
    EXPECT_EQ(host::commandRecord().size(), 9u);
}

TEST(ApplicationTest, MayaStateIsWhatTheHostSet) {
    EXPECT_EQ(MGlobal::mayaState(), MGlobal::kLibraryApp);
    host::setMayaState(MGlobal::kBatch);
    // Starts as a failure so that the later check passes only if mayaState writes success through
    // the pointer.
    MStatus status(MS::kFailure);
    EXPECT_EQ(MGlobal::mayaState(&status), MGlobal::kBatch);
    EXPECT_TRUE(status);
    // Puts back the state this test expects at its start, since the setting would otherwise carry
    // over into whatever runs next.
    host::setMayaState(MGlobal::kLibraryApp);
}

}  // namespace
