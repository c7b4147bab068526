// Reading scene files: statement by statement, continuing after errors when asked, and every
// shared test scene read without an error.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace host::mel {
namespace {

// Accepts every command and counts them by name.
struct AcceptAll {
    // Installs a handler for commands the interpreter doesn't know, so a scene can be read without
    // implementing any of them. The handler keeps a pointer to this object, which must therefore
    // stay where it was built.
    AcceptAll() : interpreter(&sink) {
        interpreter.setUnknownCommandHandler(
            [this](const CommandArgs& args, CommandContext& context) {
                // A name seen for the first time starts at zero in the map, so it becomes 1 here.
                ++counts[context.command()];
                words += args.size();
                return true;
            });
    }
    // Members are built in the order they are declared and destroyed in reverse, so the sink
    // exists before the interpreter gets its address and outlasts it.
    RecordingSink sink;
    Interpreter interpreter;
    std::map<std::string, int> counts;
    std::size_t words = 0;
};

// Holds two faults of different kinds: the third line opens a parenthesis it never closes, a
// syntax error, and the fifth calls a command nobody registered. The createNode lines around them
// show how far reading got.
const char* brokenScene =
    "requires maya \"2020\";\n"
    "createNode transform -n \"a\";\n"
    "\tsetAttr \".t\" -type \"double3\" 1 2 (3 ;\n"
    "createNode mesh -n \"b\";\n"
    "frobnicate;\n"
    "createNode mesh -n \"c\";\n";

// All three nodes must be created, so reading has to pick up again after the faulty statement and
// not skip the valid one that follows it.
TEST(SceneReadTest, ContinuesAfterErrorsReportingEach) {
    AcceptAll reader;
    // An empty handler takes away the accept-everything behaviour, so "frobnicate" is reported as
    // unknown. The commands the scene does use then have to be registered one by one.
    reader.interpreter.setUnknownCommandHandler({});
    std::vector<std::string> created;
    reader.interpreter.registerCommand("requires",
                                       [](const CommandArgs&, CommandContext&) { return true; });
    reader.interpreter.registerCommand("setAttr",
                                       [](const CommandArgs&, CommandContext&) { return true; });
    reader.interpreter.registerCommand("createNode", [&](const CommandArgs& args, CommandContext&) {
        // The arguments don't include the command's own name: for the first node they are
        // transform, -n and "a", and the last one is the node name.
        created.push_back(args[args.size() - 1].value.asString());
        return true;
    });
    RunResult result = reader.interpreter.read(brokenScene, "broken.ma", {true});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCount, 2);
    EXPECT_EQ(created, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(
        reader.sink.errors,
        (std::vector<std::string>{
            "broken.ma:3: syntax error: expected ')' after the value in parentheses, found ';'",
            "broken.ma:5: unknown command or procedure 'frobnicate'"}));
}

// The default options stop at the first error. One node was created before it, so statements run
// as they are read and are not held back until the whole text has been parsed.
TEST(SceneReadTest, StopsAtTheFirstErrorSayingWhere) {
    AcceptAll reader;
    reader.interpreter.setUnknownCommandHandler({});
    int created = 0;
    for (const char* name : {"requires", "setAttr"})
        reader.interpreter.registerCommand(
            name, [](const CommandArgs&, CommandContext&) { return true; });
    reader.interpreter.registerCommand("createNode", [&](const CommandArgs&, CommandContext&) {
        ++created;
        return true;
    });
    RunResult result = reader.interpreter.read(brokenScene, "broken.ma");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(created, 1);
    // The syntax error comes first, then a closing line that says where reading stopped.
    ASSERT_EQ(reader.sink.errors.size(), 2u);
    EXPECT_EQ(reader.sink.errors[1], "broken.ma: stopped reading at line 3");
}

// There is no line number in this message, since the file could not be opened, and its end is the
// system's own error text.
TEST(SceneReadTest, MissingFileSaysSo) {
    AcceptAll reader;
    EXPECT_FALSE(reader.interpreter.readFile("/nonexistent/scene.ma").ok);
    EXPECT_EQ(reader.sink.errors,
              (std::vector<std::string>{
                  "/nonexistent/scene.ma: cannot read the file: No such file or directory"}));
}

TEST(SceneReadTest, EverySharedSceneReadsWithoutErrors) {
    const std::filesystem::path folder = std::filesystem::path(INKLINE_TESTDATA_DIR) / "scenes";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ma") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        // A new reader for each file, so the counts and errors belong to that file alone.
        AcceptAll reader;
        RunResult result = reader.interpreter.readFile(entry.path().string());
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(reader.sink.errors.empty()) << reader.sink.errors.front();
        // Every createNode line of the file reached the handler.
        std::ifstream stream(entry.path());
        std::string line;
        // Only lines that start with the word and a space are counted, because rfind with position
        // 0 can match nowhere but at the start. An indented createNode would be missed and make
        // the totals differ.
        int createNodeLines = 0;
        while (std::getline(stream, line)) createNodeLines += line.rfind("createNode ", 0) == 0;
        // Without this, a file with no nodes would pass the next check as 0 equal to 0.
        EXPECT_GT(createNodeLines, 0);
        EXPECT_EQ(reader.counts["createNode"], createNodeLines);
        EXPECT_GT(reader.counts["setAttr"], 0);
    }
    // Keeps the test from passing on an empty folder, where the loop body would not run.
    EXPECT_GE(files, 8);
}

// The two strings joined by + inside the parentheses must arrive as one argument. With .b, -type
// and "string" that makes four, so if the join were split, body would stay empty and the
// comparison fail. The back quotes and variables in the text are data and must not be evaluated.
TEST(SceneReadTest, ScriptNodeBodyIsOneStringWord) {
    AcceptAll reader;
    std::string body;
    reader.interpreter.registerCommand("setAttr", [&](const CommandArgs& args, CommandContext&) {
        if (args.size() == 4) body = args[3].value.asString();
        return true;
    });
    // Escaped twice: the C++ compiler turns \\n into \n, and the scripting language then turns
    // that into a line break.
    const char* scene =
        "setAttr \".b\" -type \"string\" (\n"
        "\t\t\"global string $gMainPane;\\nif (`paneLayout -exists $gMainPane`) {\\n\"\n"
        "\t\t+ \"\\tpanel -e -l $label;\\n}\\n\");\n";
    ASSERT_TRUE(reader.interpreter.read(scene, "s.ma").ok);
    EXPECT_EQ(body,
              "global string $gMainPane;\nif (`paneLayout -exists $gMainPane`) {\n"
              "\tpanel -e -l $label;\n}\n");
}

}  // namespace
}  // namespace host::mel
