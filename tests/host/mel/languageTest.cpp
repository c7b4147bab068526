// The language itself: values, variables, operators, statements and procedures, checked by what
// snippets print.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::mel {
namespace {

// One row of the table: a test name, the script to run and the exact text it must print. The
// fields are plain pointers to string literals, which live as long as the program, so rows can be
// copied freely by the test framework.
struct Snippet {
    const char* name;
    const char* code;
    // Compared as a whole with the collected output, so spaces, newlines and missing separators
    // count: printing 0, 1 and 2 in a loop must be written here as "012".
    const char* printed;
};

class LanguageTest : public ::testing::TestWithParam<Snippet> {};

// Runs one row in a fresh interpreter, so procedures and globals defined by one snippet cannot
// change the result of another. Three checks follow, because a script may print the right text and
// still fail or report an error.
TEST_P(LanguageTest, PrintsExpectedOutput) {
    const Snippet& snippet = GetParam();
    // Declared before the interpreter that is given its address, so it is destroyed after it.
    RecordingSink sink;
    Interpreter interpreter(&sink);
    RunResult result = interpreter.execute(snippet.code, "snippet.mel");
    // The snippet is streamed into the failure message, since the test name alone doesn't show
    // which script ran.
    EXPECT_TRUE(result.ok) << snippet.code;
    // The macro evaluates the streamed part only when the check fails, so front() is reached only
    // with at least one error in the list. Warnings are not looked at, which is what lets the row
    // that calls warning pass.
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front();
    // A std::string is compared with a C string here, so the contents are compared and not the
    // pointers.
    EXPECT_EQ(sink.printed, snippet.printed) << snippet.code;
}

// Expected texts follow from precedence and conversion rules. In the first row, 2 * 3 is 6, 4 / 3
// truncates to 1 and 7 % 4 is 3, so 1 + 6 - 1 + 3 gives 9. "NumberThenString" adds 1 + 2 before
// the string joins in, hence "3x", while "StringConcatenation" starts with a string and gives
// "a12.5". The short-circuit row would raise an error if boom() ran, so it depends on the empty
// error list too. Rows with catchQuiet also need the caught error to stay out of that list.
const Snippet snippets[] = {
    // Values and conversions.
    {"IntArithmetic", "print(1 + 2 * 3 - 4 / 3 + 7 % 4);", "9"},
    {"IntDivisionTruncates", "print(-7 / 2);", "-3"},
    {"FloatArithmetic", "print(1.5 * 2 + 0.25);", "3.25"},
    {"MixedIntFloat", "print(3 / 2.0);", "1.5"},
    {"IntOverflowWraps", "int $i = 2147483647; $i++; print $i;", "-2147483648"},
    {"StringConcatenation", "string $s = \"a\" + 1 + 2.5; print $s;", "a12.5"},
    {"NumberThenString", "print(1 + 2 + \"x\");", "3x"},
    {"StringToInt", "int $i = \"12abc\"; int $j = \"abc\"; print ($i + \",\" + $j);", "12,0"},
    {"StringToFloat", "float $f = \"2.5\"; print ($f * 2);", "5"},
    {"FloatToIntTruncates", "int $i = 3.9; int $j = -3.9; print ($i + \" \" + $j);", "3 -3"},
    {"FloatDeclaredFromInt", "float $f = 1; print ($f / 4);", "0.25"},
    {"VectorLiteral", "vector $v = <<1, 2, 3>>; print $v;", "1 2 3"},
    {"VectorArithmetic", "vector $v = <<1, 2, 3>> + <<1, 1, 1>> * 2; print $v;", "3 4 5"},
    {"VectorDotAndCross",
     "print(<<1, 2, 3>> * <<4, 5, 6>>); print(\" \"); print(<<1, 0, 0>> ^ <<0, 1, 0>>);",
     "32 0 0 1"},
    {"VectorComponents", "vector $v = <<1.5, 2, -3>>; print ($v.x + $v.z);", "-1.5"},
    {"VectorToFloatIsLength", "float $f = <<3, 4, 0>>; print $f;", "5"},
    {"EscapesInStrings", "print \"a\\tb\\n\\\"c\\\"\\\\\";", "a\tb\n\"c\"\\"},
    {"HexNumber", "print(0x1F);", "31"},
    {"BooleanWords", "print(true + yes + on + false + no + off);", "3"},
    // Arrays.
    {"ArrayLiteralAndIndex", "int $a[] = {1, 2, 3}; print ($a[0] + $a[2]);", "4"},
    {"ArrayGrowsOnAssign",
     "string $a[]; $a[2] = \"c\"; print (size($a) + \":\" + $a[0] + \":\" + $a[2]);", "3::c"},
    {"ArrayReadPastEndIsDefault", "int $a[] = {1}; print $a[5];", "0"},
    {"FixedSizeArray", "float $a[4]; print size($a);", "4"},
    {"ArrayConvertsElements", "float $f[] = {1, 2}; $f[0] = \"2.5\"; print ($f[0] + $f[1]);",
     "4.5"},
    {"PrintArrayOnePerLine", "string $a[] = {\"x\", \"y\"}; print $a;", "x\ny\n"},
    {"MixedLiteralBecomesString", "string $a[] = {1, \"b\"}; print ($a[0] + $a[1]);", "1b"},
    {"SizeOfString", "print size(\"hello\");", "5"},
    {"ClearArray", "int $a[] = {1, 2}; clear($a); print size($a);", "0"},
    // Operators.
    {"Comparisons", "print((1 < 2) + (2 <= 2) + (3 > 4) + (\"a\" == \"a\") + (\"a\" != \"b\"));",
     "4"},
    {"StringOrdering", "print(\"abc\" < \"abd\");", "1"},
    {"LogicalShortCircuit",
     "global proc int boom() { error \"evaluated\"; return 1; } print(0 && boom()); print(1 || "
     "boom());",
     "01"},
    {"NotAndTernary", "int $x = 0; print(!$x ? \"yes\" : \"no\");", "yes"},
    {"CompoundAssignment", "int $i = 10; $i += 5; $i -= 3; $i *= 2; $i /= 4; print $i;", "6"},
    {"StringAppend", "string $s = \"a\"; $s += \"b\"; $s += 1; print $s;", "ab1"},
    {"PreAndPostIncrement",
     "int $i = 1; int $a = $i++; int $b = ++$i; print ($a + \" \" + $b + \" \" + $i);", "1 3 3"},
    {"ArrayElementIncrement", "int $a[] = {5}; $a[0]++; $a[0] += 2; print $a[0];", "8"},
    {"UnaryMinusOnVariable", "int $i = 4; print(-$i + 1);", "-3"},
    {"Parentheses", "print((1 + 2) * 3);", "9"},
    {"FloatDivisionByZeroIsInfinite", "print(1.0 / 0);", "inf"},
    // Statements.
    {"IfElseChain",
     "int $x = 2; if ($x == 1) print \"one\"; else if ($x == 2) print \"two\"; else print "
     "\"many\";",
     "two"},
    {"StringCondition", "if (\"\") print \"a\"; if (\"x\") print \"b\";", "b"},
    {"ForLoop", "for ($i = 0; $i < 3; $i++) print $i;", "012"},
    {"ForLoopCommaSteps", "int $i, $j; for ($i = 0, $j = 10; $i < 2; $i++, $j--) print ($i + $j);",
     "1010"},
    {"ForIn",
     "string $items[] = {\"a\", \"b\", \"c\"}; string $item; for ($item in $items) print $item;",
     "abc"},
    {"ForInDeclaresVariable", "for ($n in {1, 2}) print ($n * 2);", "24"},
    {"WhileBreakContinue",
     "int $i = 0; while (1) { $i++; if ($i == 2) continue; if ($i > 4) break; print $i; }", "134"},
    {"DoWhileRunsOnce", "int $i = 5; do { print $i; $i++; } while ($i < 3);", "5"},
    {"NestedLoopBreakOnlyInner",
     "for ($i = 0; $i < 2; $i++) { for ($j = 0; $j < 5; $j++) { if ($j == 1) break; print ($i + "
     "\"\" + $j); } }",
     "0010"},
    {"SwitchWithFallThrough",
     "int $x = 2; switch ($x) { case 1: print \"one\"; break; case 2: print \"two\"; case 3: print "
     "\"three\"; break; default: print \"other\"; }",
     "twothree"},
    {"SwitchDefault", "switch (\"z\") { case \"a\": print \"a\"; break; default: print \"d\"; }",
     "d"},
    {"BlockScope", "int $x = 1; { int $x = 2; print $x; } print $x;", "21"},
    {"ImplicitDeclaration", "$n = 4; $s = \"t\"; print ($n + 1 + $s);", "5t"},
    {"Comments", "// line comment\nprint /* inline */ \"ok\"; /* multi\nline */", "ok"},
    // Procedures.
    {"ProcWithArguments",
     "proc string greet(string $who, int $times) { string $s; for ($i = 0; $i < $times; $i++) $s "
     "+= $who; return $s; } print(greet(\"ab\", 3));",
     "ababab"},
    {"ProcRecursion",
     "global proc int fact(int $n) { if ($n <= 1) return 1; return $n * fact($n - 1); } "
     "print(fact(10));",
     "3628800"},
    {"ProcReturningArray",
     "global proc string[] pair(string $a) { return {$a, $a + \"2\"}; } string $p[] = pair(\"x\"); "
     "print (size($p) + $p[1]);",
     "2x2"},
    {"ProcArrayArgumentByReference",
     "proc fill(int $a[]) { $a[size($a)] = 7; } int $v[] = {1}; fill($v); print (size($v) + \" \" "
     "+ $v[1]);",
     "2 7"},
    {"ProcArgumentsConverted", "proc float half(float $x) { return $x / 2; } print(half(3));",
     "1.5"},
    {"ProcInCommandSyntax",
     "proc show(string $a, int $b) { print ($a + ($b + 1)); } show hello 41;", "hello42"},
    {"ProcWithoutReturnType",
     "proc hello() { print \"hi\"; return; print \"not\"; } hello; hello();", "hihi"},
    {"GlobalVariableAcrossProcs",
     "global int $gCount = 0; proc bump() { global int $gCount; $gCount++; } bump(); bump(); print "
     "$gCount;",
     "2"},
    {"GlobalInitialisedOnce",
     "global int $gOnce = 1; $gOnce = 5; global int $gOnce = 1; print $gOnce;", "5"},
    {"LocalsInvisibleInProcs",
     "int $x = 1; proc int probe() { return catchQuiet(`print $x`); } print(probe());", "1"},
    // Built-in commands.
    {"BackQuoteSubstitution", "string $s = `toupper \"abc\"`; print $s;", "ABC"},
    {"Tokenize", "string $parts[]; int $n = tokenize(\"a b  c\", $parts); print ($n + $parts[2]);",
     "3c"},
    {"TokenizeSeparators", "string $parts[]; tokenize(\"a|b,c\", \"|,\", $parts); print $parts;",
     "a\nb\nc\n"},
    {"Substitute", "print(substitute(\"o+\", \"foo boo\", \"0\"));", "f0 boo"},
    {"Match", "print(match(\"[0-9]+\", \"ab123c\"));", "123"},
    {"Gmatch",
     "print(gmatch(\"pCube1\", \"pC*1\") + gmatch(\"pCube1\", \"p?ube[0-9]\") + gmatch(\"x\", "
     "\"y*\"));",
     "2"},
    {"Strcmp", "print(strcmp(\"a\", \"b\") + \" \" + strcmp(\"b\", \"b\"));", "-1 0"},
    {"Case", "print(tolower(\"AbC\") + toupper(\"dE\"));", "abcDE"},
    {"AbsAndFloor", "print(abs(-3) + abs(-1.5) + floor(2.7));", "6.5"},
    {"StringArrayContains", "print(stringArrayContains(\"b\", {\"a\", \"b\"}));", "1"},
    {"Exists", "global proc p() {} print(exists(\"p\") + exists(\"print\") + exists(\"nothing\"));",
     "2"},
    {"WhatIs", "print(whatIs(\"print\") + \"/\" + whatIs(\"nothing\"));", "Command/Unknown"},
    {"Eval", "int $r = eval(\"size(\\\"four\\\")\"); print $r;", "4"},
    {"EvalDefinesProcs", "eval \"global proc fromEval() { print \\\"e\\\"; }\"; fromEval;", "e"},
    {"CatchFailure", "print(catchQuiet(`error \"x\"`) + \" \" + catchQuiet(`print \"\"`));", "1 0"},
    {"WarningContinues", "warning \"careful\"; print \"after\";", "after"},
};

// The generator turns each row's name into the last part of the test name, as in
// Snippets/LanguageTest.PrintsExpectedOutput/HexNumber. Names must therefore be unique in the
// table and use only letters, digits and underscores, or the framework rejects them. Adding a row
// to the table is enough to add a test, because ValuesIn takes the whole array.
INSTANTIATE_TEST_SUITE_P(Snippets, LanguageTest, ::testing::ValuesIn(snippets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::mel
