// The forms that hand-written scripts use: a value in parentheses as a command's first word,
// the math and string functions, random numbers and matrices; checked by what snippets print.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace host::mel {
namespace {

// A snippet and the exact text it should print, with no line break added at the end.
struct Idiom {
    const char* name;
    const char* code;
    const char* printed;
};

// "words a b" prints "a|b": what a command was given, word by word (flags with their dash).
bool printWords(const CommandArgs& args, CommandContext& context) {
    // The whole line is built first and sent to the sink in one piece.
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Word& word = args[i];
        // A flag gets its dash back, and other words carry their type name, so the table can tell
        // a number from a string: ("ball" + ".tx") followed by -5 gives "string:ball.tx|int:-5",
        // which shows that -5 was read as a second word and not as a subtraction.
        line +=
            (i > 0 ? "|" : "") + (word.isFlag ? "-" + word.value.string()
                                              : std::string(Value::typeName(word.value.type())) +
                                                    ":" + word.value.asString());
    }
    // The sink is reached through the context, so this can be a plain function without captures.
    // The text lands in the same output as print, which is what the test compares.
    context.interpreter().sink().output(line);
    return true;
}

class IdiomTest : public ::testing::TestWithParam<Idiom> {};

TEST_P(IdiomTest, PrintsExpectedOutput) {
    const Idiom& idiom = GetParam();
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // Commands belong to one interpreter, so "words" is registered again for each row.
    interpreter.registerCommand("words", printWords);
    RunResult result = interpreter.execute(idiom.code, "idiom.mel");
    EXPECT_TRUE(result.ok) << idiom.code;
    // The message after << is evaluated only when the check fails, which means the list is not
    // empty and front() is valid.
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front();
    EXPECT_EQ(sink.printed, idiom.printed) << idiom.code;
}

// Several rows pack more than one check into a single text. String positions count from 1 and
// include the end: substring("pCubeShape1", 2, 5) is "Cube", an end past the text is cut back to
// it, and an end before the start gives "". In stringToStringArray each character of the second
// argument separates and empty pieces are dropped, so "a,,b c" gives three parts and prints "3c".
// For MatrixSumAndScale, <<1, 2>> + <<3, 4>> is <<4, 6>>, doubled <<8, 12>>, less <<1, 2>> is <<7,
// 10>>, halved <<3.5, 5>>.
const Idiom idioms[] = {
    // A parenthesised value as the first word of a command.
    {"ParenthesisedFirstWord", "string $o = \"ball\"; words ($o + \".tx\") 5;",
     "string:ball.tx|int:5"},
    {"ParenthesisedFirstWordThenNegative", "string $o = \"ball\"; words ($o + \".tx\") -5;",
     "string:ball.tx|int:-5"},
    {"ParenthesisedFirstWordThenFlag", "words (1 + 2) -r \"x\";", "int:3|-r|string:x"},
    {"ParenthesisedWordsOnly", "words (\"a\") (\"b\");", "string:a|string:b"},
    {"CallWithBlankStaysACall", "print (\"a\" + \"b\");", "ab"},
    {"ProcCallWithBlank", "proc p(int $a, int $b) { print ($a * $b); } p (6, 7);", "42"},
    {"CallInLargerExpressionWithBlank", "proc int two() { return 2; } print (two () * 3);", "6"},
    // Math.
    {"Trigonometry", "print (sin(0) + cos(0) + tan(0));", "1"},
    {"InverseTrigonometry", "print (rad_to_deg(asin(1)) + \" \" + rad_to_deg(atan2(1, 1)));",
     "90 45"},
    {"DegreesRoundTrip", "print (rad_to_deg(deg_to_rad(30)));", "30"},
    {"PowersAndRoots", "print (sqrt(16) + \" \" + pow(2, 10) + \" \" + hypot(3, 4));", "4 1024 5"},
    {"Rounding", "print (ceil(1.2) + \" \" + floor(-1.2) + \" \" + trunc(-1.7));", "2 -2 -1"},
    {"MinMaxKeepInts", "int $i = max(3, 7); print ($i + \" \" + min(2.5, -1));", "7 -1"},
    {"Clamp", "print (clamp(0, 1, 1.5) + \" \" + clamp(0, 1, -2) + \" \" + clamp(0, 1, 0.25));",
     "1 0 0.25"},
    {"Steps", "print (linstep(0, 2, 1) + \" \" + smoothstep(0, 1, 0.5) + \" \" + sign(-3));",
     "0.5 0.5 -1"},
    {"MathInCommandSyntax", "words (sin(0)) `abs -2`;", "float:0|int:2"},
    // Random numbers: in range, and the same again after the same seed.
    {"RandInRange",
     "int $ok = 1; for ($i = 0; $i < 200; $i++) { float $r = rand(2, 3); "
     "if ($r < 2 || $r >= 3) $ok = 0; } print $ok;",
     "1"},
    {"RandVectorInBox",
     "vector $v = rand(<<1, 2, 3>>); print ($v.x < 1 && $v.y < 2 && $v.z < 3 "
     "&& $v.x >= 0);",
     "1"},
    {"SeedRepeats",
     "seed 7; float $a = rand(1); seed 7; float $b = rand(1); seed 8; "
     "float $c = rand(1); print (($a == $b) + \" \" + ($a != $c));",
     "1 1"},
    // Text.
    {"Strip", "print (\"[\" + strip(\"  a b \\t\\n\") + \"]\");", "[a b]"},
    {"StripBlankOnly", "print (\"[\" + strip(\" \\t \") + \"]\");", "[]"},
    {"Format", "print `format -s \"ball\" -stringArg 3 \"^1s has ^2s keys, ^1s!\"`;",
     "ball has 3 keys, ball!"},
    {"FormatLeavesOtherCarets", "print `format -s x \"a^b ^1s^\"`;", "a^b x^"},
    {"StringArrayToString",
     "string $a[] = {\"x\", \"y\", \"z\"}; "
     "print (stringArrayToString($a, \", \") + \"|\" + "
     "stringArrayToString({}, \",\"));",
     "x, y, z|"},
    {"StringToStringArray",
     "string $p[] = stringToStringArray(\"a,,b c\", \", \"); "
     "print (size($p) + $p[2]);",
     "3c"},
    {"StartsAndEndsWith",
     "print (startsWith(\"pCube1\", \"pCu\") + endsWith(\"pCube1\", \"e1\") "
     "+ endsWith(\"e1\", \"pCube1\"));",
     "2"},
    {"Substring",
     "print (substring(\"pCubeShape1\", 2, 5) + \"|\" + substring(\"abc\", 2, 9) + "
     "\"|\" + substring(\"abc\", 3, 1) + \"|\");",
     "Cube|bc||"},
    {"StartAndEndString",
     "print (startString(\"pCube1\", 2) + endString(\"pCube1\", 2) + "
     "endString(\"ab\", 5));",
     "pCe1ab"},
    {"Sort", "string $s[] = sort({\"b\", \"c\", \"a\"}); print (stringArrayToString($s, \"\"));",
     "abc"},
    {"Fmod", "print (fmod(7.5, 2));", "1.5"},
    // Matrices.
    {"MatrixDeclaredZero", "matrix $m[2][3]; print $m;", "<<0, 0, 0; 0, 0, 0>>"},
    {"MatrixLiteralAndCells",
     "matrix $m[2][2] = <<1, 2; 3, 4>>; $m[0][1] = 7; $m[1][0] += 1; "
     "print ($m[0][1] + \" \" + $m[1][0] + \" \" + $m[1][1]);",
     "7 4 4"},
    {"MatrixSizeFromValue", "matrix $m[][] = <<1; 2; 3>>; print $m;", "<<1; 2; 3>>"},
    {"MatrixProduct",
     "matrix $a[2][2] = <<1, 2; 3, 4>>; matrix $b[2][1] = <<1; 1>>; "
     "matrix $c[2][1] = $a * $b; print $c;",
     "<<3; 7>>"},
    {"MatrixSumAndScale",
     "matrix $a[1][2] = <<1, 2>>; matrix $b[1][2] = <<3, 4>>; "
     "print ((($a + $b) * 2 - $a) / 2);",
     "<<3.5, 5>>"},
    {"MatrixEquality",
     "matrix $a[1][2] = <<1, 2>>; print (($a == <<1, 2>>) + \"\" + "
     "($a != <<1, 3>>) + (-$a == <<-1, -2>>));",
     "111"},
    {"MatrixFromVector", "matrix $m[1][3] = <<4, 5, 6>>; print $m[0][2];", "6"},
    {"ThreeValuesAreAVector", "vector $v = <<1, 2, 3>>; print $v;", "1 2 3"},
    {"GlobalMatrixInProc",
     "global matrix $gm[1][1]; proc set() { global matrix $gm[1][1]; "
     "$gm[0][0] = 5; } set(); print $gm;",
     "<<5>>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdiomTest, ::testing::ValuesIn(idioms),
                         [](const auto& info) { return std::string(info.param.name); });

// A script that must fail, with the first error it should report.
struct IdiomError {
    const char* name;
    const char* code;
    const char* error;
};

class IdiomErrorTest : public ::testing::TestWithParam<IdiomError> {};

// Unlike the table above, this one registers no extra command, so the rows use what the
// interpreter brings along.
TEST_P(IdiomErrorTest, ReportsTheProblem) {
    const IdiomError& idiom = GetParam();
    RecordingSink sink;
    Interpreter interpreter(&sink);
    EXPECT_FALSE(interpreter.execute(idiom.code, "idiom.mel").ok) << idiom.code;
    // The text is compared with the first error, so the test has to end here if there is none.
    ASSERT_FALSE(sink.errors.empty()) << idiom.code;
    EXPECT_EQ(sink.errors.front(), idiom.error);
}

// Matrix indices count from 0, so in a 2x2 matrix row 2 is already outside. The size is fixed by
// the declaration: a later assignment must have the same shape, and so must an initial value when
// the sizes are written out. A product needs as many columns on the left as rows on the right,
// which a 1x2 matrix times itself does not have. Rows of unequal length are found while parsing,
// hence "syntax error". sin "x" 1 is refused for having two arguments, whatever their types.
const IdiomError idiomErrors[] = {
    {"MatrixCellOutside", "matrix $m[2][2];\n$m[2][0] = 1;",
     "idiom.mel:2: [2][0] is outside the matrix '$m' (2x2)"},
    {"MatrixReadOutside", "matrix $m[1][1];\nprint $m[0][1];",
     "idiom.mel:2: [0][1] is outside the matrix '$m' (1x1)"},
    {"MatrixNeedsTwoIndices", "matrix $m[2][2];\nprint $m[1];",
     "idiom.mel:2: a cell of the matrix '$m' needs two indices: [row][column]"},
    {"MatrixNeedsSize", "matrix $m[][];",
     "idiom.mel:1: the matrix '$m' needs its size: [rows][columns]"},
    {"MatrixShapeKept", "matrix $m[2][2];\n$m = <<1, 2>>;",
     "idiom.mel:2: cannot assign a 1x2 matrix to '$m' (2x2)"},
    {"MatrixInitialShape", "matrix $m[2][2] = <<1, 2, 3>>;",
     "idiom.mel:1: the matrix '$m' is 2x2, its initial value 1x3"},
    {"MatrixProductShapes", "matrix $a[1][2] = <<1, 2>>;\nprint ($a * $a);",
     "idiom.mel:2: cannot multiply a 1x2 matrix by a 1x2 one"},
    {"MatrixRowsDiffer", "print <<1, 2; 3>>;",
     "idiom.mel:1: syntax error: every row of a matrix needs 2 values"},
    {"MatrixTooLarge", "matrix $m[100000][100000];", "idiom.mel:1: the matrix '$m' is too large"},
    {"TwoIndicesOnAnArray", "int $a[];\nprint $a[0][1];",
     "idiom.mel:2: '$a' is a int[], not a matrix"},
    {"MathNeedsNumber", "sin \"x\" 1;", "idiom.mel:1: sin: takes 1 argument, not 2"},
    {"MathRefusesVector", "print (sqrt(<<1, 2, 3>>));",
     "idiom.mel:1: sqrt: argument 1 must be a number, not vector"},
    {"FormatMissingValue", "format -s a \"^2s\";",
     "idiom.mel:1: format: ^2s names no value (1 given)"},
    {"ParenthesisedWordUnknownCommand", "nosuch (1) 2;",
     "idiom.mel:1: unknown command or procedure 'nosuch'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IdiomErrorTest, ::testing::ValuesIn(idiomErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdiomTest, GetenvReadsTheEnvironment) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // The second value, 1, overwrites a variable that already exists. The test ends here if
    // setting fails, since the output would then say nothing about getenv.
    ASSERT_EQ(setenv("INKLINE_MEL_IDIOM_TEST", "from the environment", 1), 0);
    // Removed in case the surrounding environment defines it, because the test needs one name that
    // is certain to be unset.
    unsetenv("INKLINE_MEL_IDIOM_UNSET");
    EXPECT_TRUE(interpreter
                    .execute("print (getenv(\"INKLINE_MEL_IDIOM_TEST\") + \"|\" + "
                             "getenv(\"INKLINE_MEL_IDIOM_UNSET\"));")
                    .ok);
    // The unset variable reads as an empty string and not as an error, so nothing follows the bar.
    EXPECT_EQ(sink.printed, "from the environment|");
    // The environment belongs to the whole process, so the variable is removed again to keep it
    // from tests that run later.
    unsetenv("INKLINE_MEL_IDIOM_TEST");
}

TEST(IdiomTest, RandomSequenceIsTheSameInEveryInterpreter) {
    // Scenes that scatter with rand render alike on every machine of a farm.
    RecordingSink first, second;
    // Each interpreter writes to its own sink, which keeps the two outputs apart for the
    // comparison.
    Interpreter a(&first), b(&second);
    // The script sets no seed, so the numbers come from the state an interpreter starts with.
    const char* code = "print (rand(1000) + \" \" + rand(1000));";
    ASSERT_TRUE(a.execute(code).ok);
    // Runs after the first one has drawn its two numbers. With a generator shared between
    // interpreters this run would carry on from the third number and the outputs would differ.
    ASSERT_TRUE(b.execute(code).ok);
    // The outputs are compared with each other and not with fixed text, so the test asks for equal
    // sequences without settling which numbers they hold.
    EXPECT_EQ(first.printed, second.printed);
}

}  // namespace
}  // namespace host::mel
