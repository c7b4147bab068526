#include <maya/MStatus.h>
#include <maya/MString.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodeCase {
    MStatus::MStatusCode code;
    const char* text;
};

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
    EXPECT_EQ(MS::kFailure, status.statusCode());

    MStatus copy = status;
    EXPECT_STREQ("node 'pCube1' has no shape", copy.errorString().asChar());

    status.clear();
    EXPECT_TRUE(status);
    EXPECT_STREQ("Success", status.errorString().asChar());
}

TEST(MStatusTest, PerrorWritesPrefixAndTextAsOneLine) {
    MStatus status(MS::kNotFound);
    testing::internal::CaptureStderr();
    status.perror("getNodeByName");
    status.perror(MString("again"));
    EXPECT_EQ("getNodeByName: Not found\nagain: Not found\n",
              testing::internal::GetCapturedStderr());
}

}  // namespace
