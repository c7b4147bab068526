// Scene files and scripts read and run piece by piece: whatever the block size, a file runs as
// its whole text does.
#include "mel/fileBatches.h"
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace host::mel {
namespace {

// A file holding the given text for the life of the object.
struct TextFile {
    // The name holds the process id, so test processes running at once don't share a file. Two of
    // these alive in one process would write the same path, and the first destroyed would remove
    // it under the other.
    explicit TextFile(const std::string& text)
        : path((std::filesystem::temp_directory_path() /
                ("inklinePieceRead" + std::to_string(::getpid()) + ".mel"))
                   .string()) {
        // Binary mode keeps "\r\n", the byte order mark and a zero byte as given. The stream is a
        // temporary, closed at the end of this statement, so the text is on disk before a test
        // opens the path.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~TextFile() { std::filesystem::remove(path); }
    std::string path;
};

// What a run shows: its printed output and its messages.
struct Shown {
    std::string printed;
    std::vector<std::string> errors;
    bool ok = false;
};

// An interpreter with a scene-file command that prints its words, as setAttr lines are read.
struct Reader {
    // The lambda keeps `this`, so a Reader has to stay where it was built; a copy's command would
    // still print into the first one's sink.
    Reader() : interpreter(&sink) {
        interpreter.registerCommand("setAttr", [this](const CommandArgs& args, CommandContext&) {
            // A bar ends each argument and a line end each call, so a word cut or joined at a
            // block edge changes the printed text.
            for (size_t i = 0; i < args.size(); ++i) sink.printed += args[i].value.asString() + "|";
            sink.printed += "\n";
            return true;
        });
    }
    // Copies all the sink has gathered so far, hence one Reader per run. The run is passed as the
    // argument, so it has finished before the sink is read.
    Shown shown(const RunResult& result) const { return {sink.printed, sink.errors, result.ok}; }
    // Declared before the interpreter, which takes its address: built first, destroyed last.
    RecordingSink sink;
    Interpreter interpreter;
};

struct SplitCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores only.
    const char* name;
    std::string text;
};

const SplitCase splitCases[] = {
    {"StringWithSemicolonsAndEscapedQuotes",
     "print \"a;b \\\"q;\\\"\\n c\\\\\";\nprint \"x \\\";\n y\\n\";\nprint \"next;\\n\";\n"},
    {"LineComments", "print \"1\\n\"; // x; \"y\n// all; of \"it\nprint \"2\\n\";\n"},
    {"BlockComments", "/* a; \"b\n c; */ print \"3\\n\";\nprint \"4\\n\"; /* ;\n; */\nprint \"5\\n\";\n"},
    {"ProcBodyCalledLater",
     "global proc p(string $s) {\n    print ($s + \";\");\n    print \"\\n\";\n}\np(\"x\");\n"
     "p(\"y\");\n"},
    {"MultiLineArray", "string $a[] = {\"x;\",\n    \"y\",\n    \"z\"};\nprint (size($a));\n"
                       "print $a;\n"},
    {"MultiLineSetAttr",
     "setAttr \".vt[0:2]\" -type \"float3\"\n    0 1 2\n    3 4 5 ;\nsetAttr \".n\" -type "
     "\"string\" \"a;\nb\";\n"},
    {"IfElseOnTheNextLine",
     "int $i = 1;\nif ($i) print \"yes\\n\";\nelse print \"no\\n\";\nprint \"after\\n\";\n"},
    {"DoWhileOnTheNextLine", "int $j = 0;\ndo print $j;\nwhile (++$j < 3);\nprint \"\\n\";\n"},
    {"LocalVariablesAcrossPieces",
     "string $s = \"kept\";\nprint \"-\";\nprint \"-\";\nprint ($s + \"\\n\");\n"},
    {"RuntimeErrorOnALaterLine",
     "print \"a\\n\";\nprint \"b\\n\";\nprint \"c\\n\";\nprint (1/0);\nprint \"d\\n\";\n"},
    {"SyntaxErrorOnALaterLine",
     "print \"a\\n\";\nprint \"b\\n\";\nprint \"c\\n\";\nprint (;\nprint \"d\\n\";\n"},
    {"SyntaxErrorInAProcOnALaterLine",
     "print \"a\\n\";\nglobal proc q() {\n    print \"q\";\n    print (;\n}\nprint \"b\\n\";\n"},
    {"UnterminatedString", "print \"a\\n\";\nprint \"b\\n\";\nprint \"c;\nprint \"d\\n\";\n"},
    {"ByteOrderMarkAndWindowsLineEnds", "\xEF\xBB\xBFprint \"a\\n\";\r\nprint (1/0);\r\n"},
    {"NoLastLineEnd", "print \"a\\n\";\nprint \"b\""},
};

struct PieceReadTest : ::testing::TestWithParam<SplitCase> {};

// The text as the file reading gives it to the interpreter.
std::string withoutByteOrderMark(const std::string& text) {
    // A text shorter than three bytes just compares unequal. The file itself keeps the mark; only
    // the expected side loses it.
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
}

TEST_P(PieceReadTest, EveryBlockSizeRunsAsTheWholeText) {
    const std::string& text = GetParam().text;
    const TextFile file(text);
    const std::string whole = withoutByteOrderMark(text);
    for (bool continueAfterErrors : {true, false}) {
        Reader expected;
        // The file's path is passed along with the text, so messages that name their source can
        // match those of the run from the file.
        const Shown read = expected.shown(
            expected.interpreter.read(whole, file.path, ReadOptions{continueAfterErrors}));
        // Block size 1 puts a block edge between every two bytes, even inside the byte order mark,
        // "\r\n" or an escape; the last size takes the whole file in one block.
        for (size_t block = 1; block <= text.size(); ++block) {
            // A new interpreter for each size, or variables, procs and output of the run before
            // would carry over.
            Reader pieces;
            pieces.interpreter.setFileBlockSize(block);
            const Shown shown = pieces.shown(
                pieces.interpreter.readFile(file.path, ReadOptions{continueAfterErrors}));
            EXPECT_EQ(shown.printed, read.printed) << "block " << block;
            EXPECT_EQ(shown.errors, read.errors) << "block " << block;
            EXPECT_EQ(shown.ok, read.ok) << "block " << block;
        }
    }
    // Sourced, a script runs as execute runs its text: a syntax error anywhere runs nothing.
    Reader expected;
    const Shown executed = expected.shown(expected.interpreter.execute(whole, file.path));
    for (size_t block = 1; block <= text.size(); ++block) {
        Reader pieces;
        pieces.interpreter.setFileBlockSize(block);
        const Shown shown = pieces.shown(pieces.interpreter.sourceFile(file.path));
        EXPECT_EQ(shown.printed, executed.printed) << "block " << block;
        EXPECT_EQ(shown.errors, executed.errors) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceReadTest, ::testing::ValuesIn(splitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileBatchesTest, PiecesAreWholeStatementsThatMakeTheText) {
    const std::string text =
        "print \"a;\";\nif (1) print 1;\nelse print 2;\nprint /* ; */ 3; // ;\nprint 4;\n";
    const TextFile file(text);
    for (size_t block : {1, 5, 13, 1000}) {
        std::vector<std::string> pieces;
        std::string joined, error;
        ASSERT_TRUE(forEachBatch(file.path, block,
                                 [&](std::string_view piece, int firstLine) {
                                     EXPECT_EQ(firstLine,
                                               1 + std::count(joined.begin(), joined.end(), '\n'));
                                     joined += piece;
                                     // Copied, since the view need not outlive the callback.
                                     pieces.emplace_back(piece);
                                     return true;
                                 },
                                 error))
            << error;
        // No byte may be lost, doubled or moved, comments and blank space between statements
        // included.
        EXPECT_EQ(joined, text);
        // The semicolon after `print 1` ends no piece, because an `else` may follow. Those in the
        // string and the comments end none either, and the last line end stays with the last
        // statement.
        if (block == 1) {
            EXPECT_EQ(pieces, (std::vector<std::string>{"print \"a;\";",
                                                         "\nif (1) print 1;\nelse print 2;",
                                                         "\nprint /* ; */ 3;",
                                                         " // ;\nprint 4;\n"}));
        }
        // The text is far shorter than 1000 bytes, so its four statements arrive as a single
        // piece: pieces follow the blocks, not the statement count.
        if (block == 1000) {
            EXPECT_EQ(pieces.size(), 1u);
        }
    }
}

// A zero byte far into a file refuses all of it before any of it runs, as when it is first.
TEST(FileBatchesTest, AZeroByteInALaterBlockRunsNothing) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "print \"line " + std::to_string(i) + "\\n\";\n";
    // Built by count, as a literal starting with a zero byte would be taken as empty. The 40 lines
    // before it make 750 bytes (10 of 18, 30 of 19), so with blocks of 16 it lies in the 47th.
    text += std::string(1, '\0') + "\nprint \"after\";\n";
    const TextFile file(text);
    for (bool sourced : {false, true}) {
        Reader reader;
        reader.interpreter.setFileBlockSize(16);
        const RunResult result = sourced ? reader.interpreter.sourceFile(file.path)
                                         : reader.interpreter.readFile(file.path, {true});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(reader.sink.printed, "");
        EXPECT_EQ(reader.sink.errors,
                  std::vector<std::string>{file.path + ": cannot read the file: is not a text file"});
    }
}

}  // namespace
}  // namespace host::mel
