/*
 * Checks the status class: its code numbers, the text for each code, its truth value, and how a
 * custom text lives alongside the code. A status shows its own text when one is set and the code's
 * text otherwise. The tests follow that text through copying, assignment, clearing and printing to
 * stderr.
 */
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodeCase {
    MStatus::MStatusCode code;
    const char* text;
};

// The table drives the text and truth checks; a code left out of it goes untested there.
const CodeCase kCodes[] = {
    {MS::kSuccess, "Success"},
    {MS::kFailure, "Failure"},
    {MS::kInsufficientMemory, "Insufficient memory"},
    {MS::kInvalidParameter, "Invalid parameter"},
    {MS::kLicenseFailure, "License failure"},
    {MS::kUnknownParameter, "Unknown parameter"},
    {MS::kNotImplemented, "Not implemented"},
    {MS::kNotFound, "Not found"},
    {MS::kEndOfFile, "End of file"},
};

TEST(MStatusTest, CodesKeepTheirNumbersAndBothSpellingsAgree) {
    // These four are spot checks of the numeric values; the enumerators are compared as integers,
    // so reordering the enum would show here.
    EXPECT_EQ(0, static_cast<int>(MStatus::kSuccess));
    EXPECT_EQ(1, static_cast<int>(MStatus::kFailure));
    EXPECT_EQ(5, static_cast<int>(MStatus::kUnknownParameter));
    EXPECT_EQ(8, static_cast<int>(MStatus::kEndOfFile));
    EXPECT_EQ(MS::kNotFound, MStatus::kNotFound);
    MStatus status = MStatus::kFailure;
    EXPECT_TRUE(status == MS::kFailure);
    EXPECT_TRUE(status == MStatus(MS::kFailure));
    EXPECT_TRUE(status != MS::kSuccess);
    EXPECT_TRUE(status != MStatus());
}

TEST(MStatusTest, EachCodeHasItsTextAndTruth) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(c.text);
        MStatus status(c.code);
        EXPECT_EQ(c.code, status.statusCode());
        EXPECT_STREQ(c.text, status.errorString().asChar());
        // Success is worked out from the code alone, so the bool conversion and error() are each
        // tested against it and must be opposites.
        bool success = c.code == MS::kSuccess;
        EXPECT_EQ(success, static_cast<bool>(status));
        EXPECT_EQ(!success, status.error());
    }
}

TEST(MStatusTest, DefaultIsSuccess) {
    MStatus status;
    EXPECT_TRUE(status);
    EXPECT_EQ(MS::kSuccess, status.statusCode());
}

TEST(MStatusTest, OwnTextReplacesCodeTextUntilCleared) {
    MStatus status(MS::kFailure);
    status.setErrorString("node 'pCube1' has no shape");
    EXPECT_STREQ("node 'pCube1' has no shape", status.errorString().asChar());
    // Setting a text changes only the wording; the code stays kFailure until clear resets both.
    EXPECT_EQ(MS::kFailure, status.statusCode());

    MStatus copy = status;
    EXPECT_STREQ("node 'pCube1' has no shape", copy.errorString().asChar());

    status.clear();
    EXPECT_TRUE(status);
    EXPECT_STREQ("Success", status.errorString().asChar());
}

// Each status owns its text: assigning carries the other's text or drops its own, and a copy
// keeps its text when the original changes or is cleared.
TEST(MStatusTest, AssignmentCarriesOrDropsTheText) {
    struct AssignCase {
        const char* targetText;  // null: none set
        const char* sourceText;
        const char* expected;
    };
    // The target starts as kFailure and always ends with the source's code. When the source has no
    // text of its own, the result reads "Not found", even if the target held "old text" before.
    const AssignCase cases[] = {
        {nullptr, nullptr, "Not found"},
        {nullptr, "no such node", "no such node"},
        {"old text", nullptr, "Not found"},
        {"old text", "no such node", "no such node"},
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(c.expected);
        MStatus target(MS::kFailure);
        if (c.targetText) target.setErrorString(c.targetText);
        MStatus source(MS::kNotFound);
        if (c.sourceText) source.setErrorString(c.sourceText);
        target = source;
        EXPECT_EQ(MS::kNotFound, target.statusCode());
        EXPECT_STREQ(c.expected, target.errorString().asChar());
        // Changing the source after the assignment shows whether the target holds its own copy of
        // the text or still refers to the source's.
        source.setErrorString("changed later");
        EXPECT_STREQ(c.expected, target.errorString().asChar());
    }

    MStatus self(MS::kFailure);
    self.setErrorString("kept");
    const MStatus& alias = self;
    // Self-assignment through a reference: an operator that released its old text before reading
    // the source would lose "kept".
    self = alias;
    EXPECT_STREQ("kept", self.errorString().asChar());

    MStatus original(MS::kFailure);
    original.setErrorString("first");
    const MStatus copy(original);
    // Clearing the original must not reach the copy, which was made while "first" was set.
    original.clear();
    EXPECT_STREQ("first", copy.errorString().asChar());
    original.setErrorString("");
    EXPECT_STREQ("Success", original.errorString().asChar());
}

TEST(MStatusTest, PerrorWritesPrefixAndTextAsOneLine) {
    MStatus status(MS::kNotFound);
    // Capture has to start before the first perror call, and it ends when the captured text is
    // fetched, so both lines are compared together.
    testing::internal::CaptureStderr();
    status.perror("getNodeByName");
    // Repeats the call with an MString prefix; both argument types must give the same layout, each
    // line ending in a newline.
    status.perror(MString("again"));
    EXPECT_EQ("getNodeByName: Not found\nagain: Not found\n",
              testing::internal::GetCapturedStderr());
}

}  // namespace
