// Sourcing scripts through the script path.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::mel {
namespace {

const std::string fixtures = std::string(MEL_FIXTURE_DIR) + "/sourceTest";

// Gives each test its own interpreter with a two-folder script path. The order matters: both
// folders hold a greet.mel, and the first one must win.
struct SourceTest : ::testing::Test {
    SourceTest() : interpreter(&sink) {
        interpreter.setScriptPath({fixtures + "/first", fixtures + "/second"});
    }
    // Gives back the value of the script's last expression as text, or "failed" after an error.
    // The name "caller.mel" is what the expected messages use for the calling script.
    std::string run(const std::string& code) {
        RunResult result = interpreter.execute(code, "caller.mel");
        return result.ok ? result.value.asString() : "failed";
    }
    // Comes before the interpreter so that it is destroyed after it.
    RecordingSink sink;
    Interpreter interpreter;
};

TEST_F(SourceTest, DefinesGlobalProcsOfTheFile) {
    EXPECT_EQ(run("source greet;\ngreet(\"you\");"), "hello you");
    EXPECT_TRUE(interpreter.procExists("greet"));
    EXPECT_TRUE(sink.errors.empty());
}

// A name works with or without its extension and may include a subfolder. A script missing from
// the first folder is looked for in the second, and findScript returns an empty string when
// neither has it.
TEST_F(SourceTest, FindsNamesThroughThePathInOrder) {
    EXPECT_EQ(run("source \"greet.mel\"; greet(\"x\");"), "hello x");
    EXPECT_EQ(run("source onlySecond; fromSecond();"), "second");
    EXPECT_EQ(run("source \"sub/nested.mel\"; nested();"), "nested");
    EXPECT_EQ(interpreter.findScript("greet"), fixtures + "/first/greet.mel");
    EXPECT_EQ(interpreter.findScript("absent"), "");
}

// With the path emptied, only the full path can find the file. The answer "shadowed y" shows it is
// the second folder's version, which a search by name would not reach.
TEST_F(SourceTest, TakesAbsolutePathsAsGiven) {
    interpreter.setScriptPath({});
    EXPECT_EQ(run("source \"" + fixtures + "/second/greet.mel\"; greet(\"y\");"), "shadowed y");
}

// callA() and callB() work from outside and give "AB", while a direct call of helper() fails.
TEST_F(SourceTest, LocalProcsBelongToTheirFile) {
    EXPECT_EQ(run("source helperA; source helperB; callA() + callB();"), "AB");
    EXPECT_EQ(run("helper();"), "failed");
}

// The leading line break puts the source command on the second line, so the message must carry
// that line and not just the first.
TEST_F(SourceTest, MissingScriptNamesCaller) {
    EXPECT_EQ(run("\nsource nowhere;"), "failed");
    EXPECT_EQ(sink.errors, (std::vector<std::string>{
                               "caller.mel:2: source: cannot find the script \"nowhere\" on the "
                               "script path"}));
}

// Errors are reported from the inside out: first the line in the sourced script, then the line
// that sourced it. What the script printed before failing stays, but the caller doesn't continue.
TEST_F(SourceTest, ErrorInsideNamesTheScriptAndTheCaller) {
    EXPECT_EQ(run("source broken;\nprint \"after\";"), "failed");
    EXPECT_EQ(sink.printed, "start ");
    EXPECT_EQ(sink.errors,
              (std::vector<std::string>{fixtures + "/first/broken.mel:3: division by zero",
                                        "caller.mel:1: source: the script \"broken\" stopped "
                                        "after an error"}));
}

TEST_F(SourceTest, SyntaxErrorRunsNothingOfTheScript) {
    EXPECT_FALSE(interpreter.sourceFile("syntax").ok);
    EXPECT_EQ(sink.printed, "");
    EXPECT_FALSE(interpreter.procExists("half"));
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], fixtures +
                                  "/first/syntax.mel:4: syntax error: expected ';' after "
                                  "the command 'print', found '}'");
}

// A limit on nesting ends the recursion with an error. The innermost report comes first, so it is
// the one checked.
TEST_F(SourceTest, SelfSourcingStopsWithAnError) {
    EXPECT_FALSE(interpreter.sourceFile("loop").ok);
    ASSERT_FALSE(sink.errors.empty());
    EXPECT_NE(sink.errors[0].find("scripts source each other too deeply"), std::string::npos)
        << sink.errors[0];
}

// No script is calling here, so the message starts with the requested name in place of a file and
// line.
TEST_F(SourceTest, HostSourcingOfMissingScriptSaysSo) {
    EXPECT_FALSE(interpreter.sourceFile("inklineShader.mel").ok);
    EXPECT_EQ(sink.errors,
              (std::vector<std::string>{"inklineShader.mel: no such script on the script path"}));
}

}  // namespace
}  // namespace host::mel
