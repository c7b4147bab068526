/*
 * Checks the string class one operation at a time: number formatting, joining, comparison,
 * searching, editing, and parsing back to numbers. Most tests walk a local case table and label
 * each case with SCOPED_TRACE, so a failure names its input. Two rules recur: null pointers are
 * accepted as no text, and out-of-range or malformed arguments give a defined result. Lengths are
 * in bytes, with characters counted separately.
 */
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the array into standard strings so that a whole split result can be compared in one step.
std::vector<std::string> pieces(const MStringArray& array) {
    std::vector<std::string> result;
    for (unsigned int i = 0; i < array.length(); ++i) result.push_back(array[i].asChar());
    return result;
}

struct DoubleTextCase {
    double value;
    const char* text;
};

TEST(MStringTest, DoublesBecomeShortestTextOfUpTo15Digits) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is stored slightly above 0.3 but
    // prints as "0.3". Trailing zeros and a bare decimal point are dropped, and very large or
    // small values take exponent form.
    const DoubleTextCase cases[] = {
        {1.5, "1.5"},       {2.0, "2"},
        {0.1, "0.1"},       {-0.25, "-0.25"},
        {0.0, "0"},         {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"}, {1234567.0, "1234567"},
        {1e20, "1e+20"},    {1.5e-7, "1.5e-07"},
    };
    for (const DoubleTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each value goes through assignment, set, += and +, which must all format it alike.
        MString assigned;
        assigned = c.value;
        EXPECT_STREQ(c.text, assigned.asChar());
        MString set;
        EXPECT_STREQ(c.text, set.set(c.value).asChar());
        MString appended("x=");
        appended += c.value;
        EXPECT_EQ(std::string("x=") + c.text, appended.asChar());
        EXPECT_EQ(std::string("x=") + c.text, (MString("x=") + c.value).asChar());
    }
}

TEST(MStringTest, IntegersBecomeDecimalText) {
    MString text;
    text = -42;
    EXPECT_STREQ("-42", text.asChar());
    // Larger than a signed 32-bit int can hold, so the unsigned value must not pass through int on
    // its way to text.
    text = 4000000000u;
    EXPECT_STREQ("4000000000", text.asChar());
    text = 7;
    // Appending a number adds its digits and does no arithmetic: 7, 8 and 9 give "789".
    text += 8;
    text += 9u;
    EXPECT_STREQ("789", text.asChar());
}

TEST(MStringTest, FixedPrecisionGivesThatManyDecimals) {
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // 2.5 and -1.25 are exact in binary, so they are true ties and round to the even digit, giving
    // "2" and "-1.2". A precision of -3 acts as 0, and 40 is capped at 17 decimals.
    const Case cases[] = {
        {3.14159, 2, "3.14"}, {2.0, 3, "2.000"}, {2.5, 0, "2"},
        {-1.25, 1, "-1.2"},   {0.5, -3, "0"},    {1.0, 40, "1.00000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MString text;
        EXPECT_STREQ(c.text, text.set(c.value, c.precision).asChar());
    }
}

// The command text built the way the subdivision conversion builds it.
TEST(MStringTest, ConcatenationBuildsCommandText) {
    // Whole doubles are written without a decimal point, so 2.0 enters the command as "2".
    MString format;
    format = 2.0;
    MString sampleCount;
    sampleCount = 1.0;
    MString depth;
    depth = 3.0;
    MString command =
        "subdToPoly -f " + format + " -sc " + sampleCount + " -d " + depth + " -ch off";
    EXPECT_STREQ("subdToPoly -f 2 -sc 1 -d 3 -ch off", command.asChar());

    MString text("a");
    text += MString("b");
    text += "c";
    // Appending a null pointer leaves the text as it was. The cast picks the pointer overload.
    text += static_cast<const char*>(nullptr);
    EXPECT_STREQ("abc", text.asChar());
    // The + operator builds a new string; the next check confirms that its left operand is
    // unchanged.
    EXPECT_STREQ("abcd", (text + "d").asChar());
    EXPECT_STREQ("abc", text.asChar());
}

TEST(MStringTest, ConstructionFromPointerAndLength) {
    EXPECT_STREQ("", MString(static_cast<const char*>(nullptr)).asChar());
    // The length counts bytes, so 5 cuts off the final "1". A negative length gives no text, and a
    // null pointer is not read even when the length is positive.
    EXPECT_STREQ("pCube", MString("pCube1", 5).asChar());
    EXPECT_STREQ("", MString("pCube1", -1).asChar());
    EXPECT_STREQ("", MString(nullptr, 4).asChar());
    int length = 0;
    MString("pCube1").asChar(length);
    EXPECT_EQ(6, length);
}

TEST(MStringTest, ComparesBytewiseWithStringsAndPointers) {
    MString name("lambert1");
    EXPECT_TRUE(name == "lambert1");
    // With a pointer on the left, the comparison cannot be a member of the string class, so both
    // operand orders are tested.
    EXPECT_TRUE("lambert1" == name);
    EXPECT_TRUE(name != "lambert2");
    EXPECT_TRUE("lambert2" != name);
    EXPECT_TRUE(name == MString("lambert1"));
    // Order is decided at the first differing byte, here '1' against '2'; an equal string is not
    // less.
    EXPECT_TRUE(name < MString("lambert2"));
    EXPECT_TRUE(name < "m");
    EXPECT_FALSE(name < "lambert1");
    EXPECT_TRUE(MString() == static_cast<const char*>(nullptr));
}

TEST(MStringTest, SubstringIncludesEndAndClampsToText) {
    struct Case {
        const char* text;
        int start;
        int end;
        const char* result;
    };
    // The text has 11 bytes, indices 0 to 10, and the end is inclusive, so 0..4 gives five
    // characters. A start of -3 becomes 0 and an end of 99 becomes 10; a start beyond the end or
    // the text gives nothing.
    const Case cases[] = {
        {"pCubeShape1", 0, 4, "pCube"}, {"pCubeShape1", 5, 9, "Shape"},
        {"pCubeShape1", 10, 10, "1"},   {"pCubeShape1", 5, 99, "Shape1"},
        {"pCubeShape1", -3, 1, "pC"},   {"pCubeShape1", 4, 3, ""},
        {"pCubeShape1", 11, 20, ""},    {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + ".." +
                     std::to_string(c.end));
        EXPECT_STREQ(c.result, MString(c.text).substring(c.start, c.end).asChar());
    }
}

TEST(MStringTest, SplitDropsEmptyPiecesAndClearsTheArray) {
    struct Case {
        const char* text;
        std::vector<std::string> result;
    };
    const Case cases[] = {
        {"|group1|pCube1|pCubeShape1", {"group1", "pCube1", "pCubeShape1"}},
        {"a||b|", {"a", "b"}},
        {"abc", {"abc"}},
        {"|||", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MStringArray array;
        // The old entry must disappear even when the split yields no pieces, as with "|||".
        array.append("left over");
        EXPECT_TRUE(MString(c.text).split('|', array));
        EXPECT_EQ(c.result, pieces(array));
    }
}

TEST(MStringTest, IndexAndRindexFindFirstAndLast) {
    MString path("|group1|pCube1");
    // Positions count from 0: the second bar follows the seven bytes of "|group1", so rindex gives
    // 7. A missing character gives -1.
    EXPECT_EQ(0, path.index('|'));
    EXPECT_EQ(7, path.rindex('|'));
    EXPECT_EQ(-1, path.index('x'));
    EXPECT_EQ(-1, path.rindex('x'));
    EXPECT_EQ(-1, MString().index('|'));
}

TEST(MStringTest, SubstituteReplacesEveryOccurrenceOnce) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // The scan runs left to right and resumes after each match, so "aaa" becomes "b" plus the
    // left-over "a". Inserted text is not searched again; otherwise replacing "a" by "aa" would
    // never end.
    const Case cases[] = {
        {"a.b.c", ".", "|", "a|b|c"}, {"aaa", "aa", "b", "ba"},
        {"ab", "a", "aa", "aab"},     {"strokeShape1", "Shape", "", "stroke1"},
        {"abc", "x", "y", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MString text(c.text);
        // Succeeds even when nothing matches, as in the last case.
        EXPECT_TRUE(text.substitute(c.from, c.to));
        EXPECT_STREQ(c.result, text.asChar());
    }
    MString text("abc");
    EXPECT_EQ(MS::kInvalidParameter, text.substitute("", "x").statusCode());
    EXPECT_STREQ("abc", text.asChar());
}

TEST(MStringTest, CaseChangesTouchOnlyAsciiLetters) {
    MString text("Été pCube_1");
    // The accented letters are multi-byte and keep their bytes, while the plain t between them
    // changes. Working on a temporary copy leaves text unchanged for the lower-case check.
    EXPECT_STREQ("ÉTé PCUBE_1", MString(text).toUpperCase().asChar());
    EXPECT_STREQ("Été pcube_1", MString(text).toLowerCase().asChar());
}

TEST(MStringTest, LengthCountsBytesAndNumCharsCountsCharacters) {
    MString text("héllo");
    // The é takes two bytes in UTF-8, so five characters make six bytes.
    EXPECT_EQ(6u, text.length());
    EXPECT_EQ(5u, text.numChars());
    EXPECT_EQ(0u, MString().numChars());
}

TEST(MStringTest, IntegerParsing) {
    struct Case {
        const char* text;
        bool isInt;
        int value;
    };
    // Spaces around the number and one leading sign are allowed, but the rest must be digits.
    // 99999999999 does not fit a 32-bit int, so it counts as no integer at all and is not clamped.
    const Case cases[] = {
        {"12", true, 12},    {" -7 ", true, -7},
        {"+3", true, 3},     {"0", true, 0},
        {"1.5", false, 0},   {"", false, 0},
        {"  ", false, 0},    {"abc", false, 0},
        {"12abc", false, 0}, {"99999999999", false, 0},
        {"+-1", false, 0},   {"+", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        MString text(c.text);
        EXPECT_EQ(c.isInt, text.isInt());
        MStatus status;
        // A failed parse returns 0, the same value as for "0", so only the status tells them
        // apart.
        EXPECT_EQ(c.value, text.asInt(&status));
        EXPECT_EQ(c.isInt, static_cast<bool>(status));
    }
}

TEST(MStringTest, DoubleParsing) {
    struct Case {
        const char* text;
        bool isDouble;
        bool isFloat;
        double value;
    };
    // 1e300 fits a double but exceeds the float maximum of about 3.4e38, so the two answers
    // differ; 1e400 overflows both. "inf", "nan" and hexadecimal text, which strtod accepts, are
    // rejected here.
    const Case cases[] = {
        {"1.5", true, true, 1.5},     {"-2e3", true, true, -2000.0}, {".5", true, true, 0.5},
        {" 3 ", true, true, 3.0},     {"+0.25", true, true, 0.25},   {"1e300", true, false, 1e300},
        {"1e400", false, false, 0.0}, {"inf", false, false, 0.0},    {"nan", false, false, 0.0},
        {"1.5x", false, false, 0.0},  {"", false, false, 0.0},       {"0x10", false, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        MString text(c.text);
        EXPECT_EQ(c.isDouble, text.isDouble());
        EXPECT_EQ(c.isFloat, text.isFloat());
        MStatus status;
        EXPECT_EQ(c.value, text.asDouble(&status));
        EXPECT_EQ(c.isDouble, static_cast<bool>(status));
        // The same status object is reused, so for 1e300 asFloat must overwrite the earlier
        // success with a failure.
        EXPECT_EQ(c.isFloat ? static_cast<float>(c.value) : 0.0f, text.asFloat(&status));
        EXPECT_EQ(c.isFloat, static_cast<bool>(status));
    }
}

TEST(MStringTest, StreamsTheTextUnchanged) {
    std::ostringstream os;
    // A default string adds nothing to the stream, and the trailing space of the first must
    // survive.
    os << MString("renderCallback : ") << MString();
    EXPECT_EQ("renderCallback : ", os.str());
}

}  // namespace
