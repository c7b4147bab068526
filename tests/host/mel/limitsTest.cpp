// What stops a runaway script: the memory budget of the variables and the interrupt check.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace host::mel {
namespace {

// The shift is done on a std::size_t, giving 1,048,576 bytes. It matches the unit in which the
// messages print this budget as "1 MiB".
constexpr std::size_t mebibyte = std::size_t{1} << 20;

// One script run under a given budget. Rows are sized to fall clearly on one side: in
// "LongStringsInArray" ten characters doubled ten times make 10,240, and 200 copies need over
// 2,000,000 bytes. In "JoinedTextNoVariableCouldHold" six doublings make 640 characters, which fit
// in 1000 bytes, but joining two of them needs 1280, so even a temporary value is refused.
struct BudgetCase {
    const char* name;
    std::size_t budget;
    const char* code;
    const char* error;  // the first error, or empty when the script fits
};

class MemoryBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// Checks both outcomes with one body: a script that fits must succeed, and one that doesn't must
// fail with the exact message and line. Rows that give memory back, by clear, by reassignment or
// by leaving a procedure, would fail here if the old array were still counted.
TEST_P(MemoryBudgetTest, RefusesWhatGoesOver) {
    const BudgetCase& budgetCase = GetParam();
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // Set before the script runs, so the first declaration is already measured against it.
    interpreter.setMemoryBudget(budgetCase.budget);
    RunResult result = interpreter.execute(budgetCase.code, "budget.mel");
    // An empty expected error marks a row that has to fit.
    if (*budgetCase.error == '\0') {
        // A failed run might have recorded no error, and front() on an empty vector is undefined,
        // hence the choice.
        EXPECT_TRUE(result.ok) << (sink.errors.empty() ? "" : sink.errors.front());
    } else {
        EXPECT_FALSE(result.ok);
        // ASSERT leaves the test here if no error was recorded, before front() is called below.
        ASSERT_FALSE(sink.errors.empty());
        EXPECT_EQ(sink.errors.front(), budgetCase.error);
        EXPECT_EQ(sink.printed.find("after"), std::string::npos) << "the script went on";
    }
    // Holds for both outcomes: a refused growth must not be left in the count.
    EXPECT_LE(interpreter.memoryInUse(), budgetCase.budget);
}

// 30,000 vectors take 720,000 bytes: one fits in 1 MiB, two do not.
const BudgetCase budgetCases[] = {
    {"OneArrayFits", mebibyte, "vector $a[]; $a[29999] = <<1, 1, 1>>;", ""},
    {"SecondArrayGoesOver", mebibyte,
     "vector $a[]; $a[29999] = <<1, 1, 1>>;\nvector $b[]; $b[29999] = <<1, 1, 1>>; print "
     "\"after\";",
     "budget.mel:2: out of script memory: the variables would hold more than 1 MiB"},
    {"CopyCountsToo", mebibyte, "vector $a[]; $a[29999] = <<1, 1, 1>>;\nvector $b[] = $a;",
     "budget.mel:2: out of script memory: the variables would hold more than 1 MiB"},
    {"FixedSizeDeclaration", mebibyte, "float $a[200000];",
     "budget.mel:1: out of script memory: the variables would hold more than 1 MiB"},
    {"GrowingString", mebibyte, "string $s = \"x\";\nwhile (1) $s += $s;",
     "budget.mel:2: out of script memory: the variables would hold more than 1 MiB"},
    {"LongStringsInArray", mebibyte,
     "string $line = \"0123456789\"; for ($i = 0; $i < 10; $i++) $line += $line;\n"
     "string $lines[]; for ($i = 0; $i < 200; $i++) $lines[$i] = $line;",
     "budget.mel:2: out of script memory: the variables would hold more than 1 MiB"},
    {"Matrix", mebibyte, "matrix $m[1000][1000];",
     "budget.mel:1: out of script memory: the variables would hold more than 1 MiB"},
    {"GlobalsCount", mebibyte,
     "global vector $gA[]; $gA[29999] = <<1, 1, 1>>;\nglobal vector $gB[]; $gB[29999] = 1;",
     "budget.mel:2: out of script memory: the variables would hold more than 1 MiB"},
    {"ProcLocalsAreGivenBack", mebibyte,
     "proc fill() { vector $v[]; $v[29999] = <<1, 1, 1>>; } fill(); fill(); fill();", ""},
    {"ClearGivesBack", mebibyte,
     "vector $a[]; $a[29999] = <<1, 1, 1>>; clear($a); vector $b[]; $b[29999] = 1;", ""},
    {"ReassignGivesBack", mebibyte,
     "vector $a[]; $a[29999] = <<1, 1, 1>>; $a = {}; vector $b[]; $b[29999] = 1;", ""},
    {"JoinedTextNoVariableCouldHold", 1000,
     "string $s = \"0123456789\"; for ($i = 0; $i < 6; $i++) $s += $s;\nprint ($s + $s);",
     "budget.mel:2: out of script memory: the variables would hold more than 1000 bytes"},
    {"ByteBudgetNamedInBytes", 1000, "int $a[300];",
     "budget.mel:1: out of script memory: the variables would hold more than 1000 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MemoryBudgetTest, ::testing::ValuesIn(budgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets no budget, so the default applies, which the message gives as 1024 MiB. An index of
// 67108863 asks for 2^26 vectors of 24 bytes, or 1.5 GiB, so each array alone is too large and
// each line is refused. As a plain TEST it belongs to a suite without the "Cases/" prefix, so it
// doesn't mix with the parameterised tests of the same name.
TEST(MemoryBudgetTest, TinySceneOfHugeArraysFailsWithoutTakingTheMemory) {
    // Three arrays of 2^26 vectors would take 4.5 GiB; each is within the array size limit.
    const std::string scene =
        "vector $a[]; $a[67108863] = <<1, 1, 1>>;\n"
        "vector $b[]; $b[67108863] = <<1, 1, 1>>;\n"
        "vector $c[]; $c[67108863] = <<1, 1, 1>>;\n";
    RecordingSink sink;
    Interpreter interpreter(&sink);
    ReadOptions options;
    // Without this, reading would end at the first refused array and the count of three could not
    // be reached.
    options.continueAfterErrors = true;
    RunResult result = interpreter.read(scene, "huge.ma", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCount, 3);
    // Exactly one message for each refused line, with no added line about reading having stopped.
    ASSERT_EQ(sink.errors.size(), 3u);
    EXPECT_EQ(sink.errors[0],
              "huge.ma:1: out of script memory: the variables would hold more than 1024 MiB");
    // Below 1 MiB after three refusals, so none of the arrays was kept.
    EXPECT_LT(interpreter.memoryInUse(), mebibyte);
}

// An interrupt check that asks to stop from its `stopAt`-th call on, counting its calls.
struct CountingCheck {
    int calls = 0;
    int stopAt = 0;
    // Counts first and compares after, so with stopAt at 1000 the calls 1 to 999 return false and
    // call 1000 returns true. It goes on returning true from then on, so an outer script that asks
    // again after a nested one has stopped gets the same answer.
    bool operator()() { return ++calls >= stopAt; }
};

struct InterruptCase {
    const char* name;
    const char* code;
};

class InterruptTest : public ::testing::TestWithParam<InterruptCase> {};

// An interrupt has to end the whole read, even in the mode that carries on after ordinary errors.
// The line that prints "after" is appended to each script to show whether reading moved on to the
// next statement.
TEST_P(InterruptTest, StopsAnEndlessScript) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    CountingCheck check{0, 1000};
    // The lambda refers to the local object instead of copying it, so the calls made by the
    // interpreter can be counted below.
    interpreter.setInterruptCheck([&check] { return check(); });
    ReadOptions options;
    options.continueAfterErrors = true;
    RunResult result =
        interpreter.read(std::string(GetParam().code) + "\nprint \"after\";", "loop.ma", options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.interrupted);
    // At the first check that asked; a caller of a nested eval stops at its own next check.
    EXPECT_GE(check.calls, 1000);
    // In the row with catch, the loop inside eval can stop at call 1000 and the script around it
    // at call 1001.
    EXPECT_LE(check.calls, 1001);
    ASSERT_FALSE(sink.errors.empty());
    EXPECT_NE(sink.errors.front().find(": interrupted"), std::string::npos) << sink.errors.front();
    EXPECT_EQ(sink.printed.find("after"), std::string::npos) << "reading went on";
}

// The loops have empty bodies or very small ones, so the check must be made by the loop itself and
// not just by the commands in it. The array row is finite, but its 100,001 elements give far more
// than the 1000 turns needed. In the catch row, the short loop after the catch gives the outer
// script a point at which to ask again.
const InterruptCase interruptCases[] = {
    {"EmptyWhile", "while (1);"},
    {"EmptyFor", "for (;;);"},
    {"DoWhile", "int $i; do { $i++; } while (1);"},
    {"ForInOverLongArray", "int $a[]; $a[100000] = 1; for ($x in $a) ;"},
    {"InProcedure", "proc spin() { while (1) {} } spin();"},
    {"CatchDoesNotStopIt", "catch(`eval \"while (1);\"`); while (0);"},
    {"EvalInsideLoop", "while (1) eval \"int $x = 1;\";"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InterruptTest, ::testing::ValuesIn(interruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The request comes from a command that the script itself calls, so the test can tell exactly at
// which statement it takes effect.
TEST(InterruptTest, CommandInsideTheLoopRaisesIt) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    bool raised = false;
    int ticks = 0;
    interpreter.registerCommand("tick", [&](const CommandArgs&, CommandContext&) {
        // The comparison is made first and its result stored, so the flag becomes true on the
        // fifth call.
        raised = ++ticks == 5;
        return true;
    });
    interpreter.setInterruptCheck([&raised] { return raised; });
    RunResult result =
        interpreter.execute("int $turns = 0; while (1) { $turns++; tick; print $turns; }");
    EXPECT_TRUE(result.interrupted);
    // The fifth turn's print was the statement after the request.
    EXPECT_EQ(sink.printed, "1234");
}

// The interpreter must not remember an earlier interrupt: once the check returns false, the same
// object runs scripts normally. As the flag is set from the start, the first script is stopped
// before its only statement prints, and the output is just "yes".
TEST(InterruptTest, ScriptsRunAgainOnceTheRequestIsGone) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    bool raised = true;
    interpreter.setInterruptCheck([&raised] { return raised; });
    EXPECT_TRUE(interpreter.execute("print \"no\";").interrupted);
    raised = false;
    RunResult result = interpreter.execute("print \"yes\";");
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.interrupted);
    EXPECT_EQ(sink.printed, "yes");
}

}  // namespace
}  // namespace host::mel
