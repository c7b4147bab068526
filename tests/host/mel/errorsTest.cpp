// Errors: each is one line naming the file and line, and stops the script.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <string>

namespace host::mel {
namespace {

// A failing script and the exact text of its first error, prefix included.
struct ErrorCase {
    const char* name;
    const char* code;
    const char* error;  // the first error reported
};

class ErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Each script runs under the name "script.mel", which is why the expected texts begin with it.
TEST_P(ErrorTest, ReportsFileAndLine) {
    const ErrorCase& errorCase = GetParam();
    RecordingSink sink;
    Interpreter interpreter(&sink);
    RunResult result = interpreter.execute(errorCase.code, "script.mel");
    EXPECT_FALSE(result.ok);
    // Stops here when nothing was reported, since front() on an empty list is undefined.
    ASSERT_FALSE(sink.errors.empty()) << errorCase.code;
    EXPECT_EQ(sink.errors.front(), errorCase.error);
    // Scripts that can show it print "after" where execution must not reach: past the failing line
    // for runtime errors, ahead of it for syntax errors. The check searches for that word instead
    // of expecting no output, because UnknownCommand rightly prints "x" before it fails.
    EXPECT_EQ(sink.printed.find("after"), std::string::npos) << "the script went on";
}

const ErrorCase errorCases[] = {
    {"UnknownCommand", "print \"x\";\nfrobnicate -x 1;\nprint \"after\";",
     "script.mel:2: unknown command or procedure 'frobnicate'"},
    {"NoProgramRunning", "system \"ls\";", "script.mel:1: unknown command or procedure 'system'"},
    {"NoFileWriting", "\n\nfopen \"/tmp/x\" \"w\";",
     "script.mel:3: unknown command or procedure 'fopen'"},
    {"NoPython", "python \"import os\";", "script.mel:1: unknown command or procedure 'python'"},
    {"UndeclaredVariable", "int $a = 1;\nprint ($b + 1);\nprint \"after\";",
     "script.mel:2: undeclared variable '$b'"},
    {"IntDivisionByZero", "int $z = 0;\n\nprint (1 / $z);", "script.mel:3: division by zero"},
    {"ModuloByZero", "print (1 % 0);", "script.mel:1: division by zero"},
    {"StringMinus", "print (\"a\" - 1);", "script.mel:1: cannot apply '-' to a string"},
    {"ArrayInArithmetic", "int $a[] = {1};\nprint ($a + 1);",
     "script.mel:2: cannot apply '+' to an array (int[])"},
    {"ArrayToScalar", "int $a[] = {1};\nint $b = $a;",
     "script.mel:2: cannot initialise '$b' (int) with a int[]"},
    {"ScalarToArray", "string $a[];\n$a = \"x\";",
     "script.mel:2: cannot assign a string to '$a' (string[])"},
    {"IndexNonArray", "int $x = 1;\nprint $x[0];", "script.mel:2: '$x' is a int, not an array"},
    {"NegativeIndex", "int $a[];\n$a[-1] = 2;", "script.mel:2: negative index -1"},
    {"HugeIndex", "int $a[];\n$a[2000000000] = 2;", "script.mel:2: index 2000000000 is too large"},
    {"RedeclaredType", "int $x;\nstring $x;", "script.mel:2: '$x' is already declared as a int"},
    {"GlobalTypeMismatch", "global int $gX;\nglobal string $gX;",
     "script.mel:2: global variable '$gX' is a int, not a string"},
    {"WrongArgumentCount", "proc p(int $a) {}\np(1, 2);",
     "script.mel:2: 'p' takes 1 argument, not 2"},
    {"WrongArgumentType", "proc p(int $a[]) {}\np(\"x\");",
     "script.mel:2: argument 1 of 'p' must be a int[], not a string"},
    {"RunawayRecursion", "proc r() { r(); }\nr();",
     "script.mel:1: procedure calls nested too deeply (more than 256) calling 'r'"},
    {"MessageStaysOneLine", "error \"two\\nlines\";", "script.mel:1: error: two lines"},
    {"ErrorCommand", "\nerror \"broken here\";", "script.mel:2: error: broken here"},
    {"ErrorInsideProcNamesItsLine", "proc p() {\n  int $x = 1;\n  $x = $x / 0;\n}\np();",
     "script.mel:3: division by zero"},
    {"ArrayCondition", "string $a[];\nif ($a) print \"x\";",
     "script.mel:2: an array (string[]) cannot be a condition"},
    {"BreakOutsideLoop", "print \"\";\nbreak;", "script.mel:2: 'break' outside a loop"},
    {"BuiltinArgumentCount", "size(1, 2);", "script.mel:1: size: takes 1 argument, not 2"},
    {"ClearNeedsVariable", "clear({1, 2});", "script.mel:1: clear: argument 1 must be a variable"},
    {"BadRegex", "match(\"[\", \"x\");", "script.mel:1: match: bad regular expression \"[\""},
    {"EvalErrorNamesBoth", "\neval \"print 1; nothing\";",
     "script.mel:2: eval:1: unknown command or procedure 'nothing'"},
    // Syntax errors stop the text before anything runs.
    {"MissingSemicolon", "print \"after\";\nint $x = 1\nprint $x;",
     "script.mel:3: syntax error: expected ';' after the declaration, found 'print'"},
    {"UnterminatedString", "print \"after\";\nprint \"abc;\n",
     "script.mel:2: syntax error: unterminated string"},
    {"MissingBrace", "print \"after\";\nproc p() {\n  print 1;\n",
     "script.mel:4: syntax error: missing '}' for the block opened at line 2"},
    {"UnclosedBackquote", "print \"after\";\nstring $s = `ls -sl;",
     "script.mel:2: syntax error: expected '`' to close the command 'ls'"},
    {"BadCharacter", "print \"after\";\nint $x = 1 # 2;",
     "script.mel:2: syntax error: unexpected character '#'"},
    {"BareWordInExpression", "print \"after\";\nint $x = foo + 1;",
     "script.mel:2: syntax error: unexpected 'foo' (a command inside an expression needs back "
     "quotes)"},
    {"AssignToLiteral", "print \"after\";\n1 = 2;",
     "script.mel:2: syntax error: only a variable can be assigned with '='"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ErrorTest, ::testing::ValuesIn(errorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parser descends with the nesting of the text, so a limit on depth has to refuse the script
// with an ordinary error before the call stack runs out. Plain tests like this one are listed
// under ErrorTest, the table's rows under Cases/ErrorTest.
TEST(ErrorTest, DeepNestingIsRefusedNotCrashing) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // Wraps the number 1 in 5000 pairs of parentheses. They are balanced, so depth is the one
    // thing to complain about.
    std::string code = "int $x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";";
    EXPECT_FALSE(interpreter.execute(code, "deep.mel").ok);
    // One error is expected, not one for each level that is left on the way out.
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0],
              "deep.mel:1: syntax error: statements or expressions nested too deeply");
}

// catch turns the failure of the back-quoted command into the value 1 and lets the script go on to
// its next line.
TEST(ErrorTest, CatchReportsButContinues) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    RunResult result =
        interpreter.execute("int $failed = catch(`error \"inner\"`);\nprint $failed;", "c.mel");
    // The run counts as successful although an error was recorded, so result.ok and an empty error
    // list are not the same thing.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(sink.printed, "1");
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], "c.mel:1: error: inner");
}

TEST(ErrorTest, WarningNamesFileAndLine) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    EXPECT_TRUE(interpreter.execute("\nwarning \"mind\";", "w.mel").ok);
    ASSERT_EQ(sink.warnings.size(), 1u);
    EXPECT_EQ(sink.warnings[0], "w.mel:2: warning: mind");
}

}  // namespace
}  // namespace host::mel
