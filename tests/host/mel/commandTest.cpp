// Calling registered commands: command syntax, function syntax, back quotes, the scene-file value
// forms, flag tables and results.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::mel {
namespace {

// Renders the words a command got: "-flag", "s:text", "i:1", "f:0.5", "v:1 2 3", "s[]:a,b".
std::string render(const CommandArgs& args) {
    std::string out;
    for (const Word& word : args.words()) {
        // The space goes in once something has been written, so a call with no words renders as ""
        // and the NoWords case can expect exactly that.
        if (!out.empty()) out += " ";
        const Value& value = word.value;
        // A flag word holds its name without the dash, so the dash is put back here. Testing this
        // before the type keeps a real flag apart from a string that looks like one: "record -x"
        // gives "-x", while record("-flag") gives "s:-flag".
        if (word.isFlag) {
            out += "-" + value.string();
            continue;
        }
        // Numbers and vectors go through asString, so the expected texts in the table also pin how
        // the interpreter writes them: 0x1F becomes "i:31" and -1e-05 stays "f:-1e-05".
        switch (value.type()) {
            case ValueType::String:
                out += "s:" + value.string();
                break;
            case ValueType::Int:
                out += "i:" + value.asString();
                break;
            case ValueType::Float:
                out += "f:" + value.asString();
                break;
            case ValueType::Vector:
                out += "v:" + value.asString();
                break;
            // What is left is treated as an array: the type name, a colon, then the elements
            // joined by commas, so an int[] holding 4 and 5 becomes "int[]:4,5".
            default: {
                out += std::string(Value::typeName(value.type())) + ":";
                for (std::size_t i = 0; i < value.size(); ++i)
                    out += (i ? "," : "") + value.element(i).asString();
            }
        }
    }
    return out;
}

// An interpreter with a command "record" that keeps the words of each call.
struct Recorder {
    // The handler keeps this Recorder's address, so the object must stay where it was built for as
    // long as scripts can call "record".
    Recorder() : interpreter(&sink) {
        interpreter.registerCommand("record",
                                    [this](const CommandArgs& args, CommandContext& context) {
                                        calls.push_back(render(args));
                                        lines.push_back(context.line());
                                        // The result is the number of words, flags included, so
                                        // `record x y z` is worth 3. The tests on results rely on
                                        // this count.
                                        context.setResult(static_cast<int>(args.size()));
                                        return true;
                                    });
    }
    // Declared before the interpreter because members are built in declaration order and destroyed
    // in reverse: the sink exists before its address is handed over and outlives the interpreter
    // that holds it.
    RecordingSink sink;
    Interpreter interpreter;
    std::vector<std::string> calls;
    std::vector<int> lines;
};

// One script with the words it should deliver, written in render's notation. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct WordsCase {
    const char* name;
    const char* code;
    const char* words;
};

class CommandWordsTest : public ::testing::TestWithParam<WordsCase> {};

// Runs one table row in a fresh Recorder, so no variables or calls carry over between rows.
TEST_P(CommandWordsTest, HandlerGetsWordsInOrder) {
    const WordsCase& wordsCase = GetParam();
    Recorder recorder;
    RunResult result = recorder.interpreter.execute(wordsCase.code, "words.mel");
    // A run can fail without a recorded error, so the message checks the list before indexing it.
    ASSERT_TRUE(result.ok) << (recorder.sink.errors.empty() ? "" : recorder.sink.errors[0]);
    // Exactly one call is required, which also catches a command wrongly cut in two at a line
    // break or a comment. It stops the test here if calls[0] would not exist.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], wordsCase.words);
}

// Escapes are read twice, by C++ and then by the script: "\\n" reaches the interpreter as a
// backslash and n, and becomes a line break in the word, while "\n\t\t" is real white space
// between words. A dash before a digit or a point starts a number, so "-min -1" is a flag and then
// i:-1. Words that merely begin like numbers, such as 1abc and 2.5.3, stay strings. In function
// syntax "-flag" is a plain string, because no bare flags are written there.
const WordsCase wordsCases[] = {
    {"NoWords", "record;", ""},
    {"FlagsAndValues", "record -n \"pCube1\" -p pCube1;", "-n s:pCube1 -p s:pCube1"},
    {"TypedAttribute", "record \".tx\" -type \"double3\" 1 2 3 ;",
     "s:.tx -type s:double3 i:1 i:2 i:3"},
    {"NegativeNumbersAreValues", "record -min -1 -max -0.5 -.25 -1e-05;",
     "-min i:-1 -max f:-0.5 f:-0.25 f:-1e-05"},
    {"MultiLineValueList", "record -s 8 \".vt[0:7]\"  -0.5 0.5\n\t\t0.5 -0.5;",
     "-s i:8 s:.vt[0:7] f:-0.5 f:0.5 f:0.5 f:-0.5"},
    {"PolyFaces",
     "record -s 2 \".fc[0:1]\" -type \"polyFaces\"\n\t\tf 4 0 5 -2 -5\n\t\tmu 0 4 0 1 3 2 ;",
     "-s i:2 s:.fc[0:1] -type s:polyFaces s:f i:4 i:0 i:5 i:-2 i:-5 s:mu i:0 i:4 i:0 i:1 i:3 i:2"},
    {"UnquotedWords", "record -ne :time1 |p1trans|p1 f[0:2] .. yes no Index_Data;",
     "-ne s::time1 s:|p1trans|p1 s:f[0:2] s:.. s:yes s:no s:Index_Data"},
    {"WordsNotNumbers", "record 1abc 0x1F 2.5.3 - +;", "s:1abc i:31 s:2.5.3 s:- s:+"},
    {"RelationshipLine", "record \"link\" \":lightLinker1\" \":initialShadingGroup.message\";",
     "s:link s::lightLinker1 s::initialShadingGroup.message"},
    {"ConnectAttrNextAvailable", "record \"a.b\" \"c.d\" -na;", "s:a.b s:c.d -na"},
    {"ParenthesisedExpression", "record -type \"string\" (\n\t\t\"abc\"\n\t\t+ \"def\");",
     "-type s:string s:abcdef"},
    {"Variables", "string $s = \"v\"; int $a[] = {4, 5}; record $s $a[1] $a;", "s:v i:5 int[]:4,5"},
    {"BackQuotedWord", "record -l `toupper \"ab\"` x;", "-l s:AB s:x"},
    {"ArrayAndVectorLiterals", "record {\"a\", \"b\"} <<1, 2, 3>>;", "string[]:a,b v:1 2 3"},
    {"CallsInWords", "record size(\"ab\") -l (size(\"abc\") + 1);", "i:2 -l i:4"},
    {"FunctionSyntax", "record(\"arg\", 1, 2.5, -3);", "s:arg i:1 f:2.5 i:-3"},
    {"FunctionSyntaxFlagsAreStrings", "record(\"-flag\", \"x\");", "s:-flag s:x"},
    {"FunctionSyntaxInExpression", "int $n = record(1, 2) + 1;", "i:1 i:2"},
    {"EmptyString", "record \"\" -x \"\";", "s: -x s:"},
    {"LongMultilineString", "record \"a\\nb\";", "s:a\nb"},
    {"CommentInsideCommand", "record a // comment ; not a word\n b;", "s:a s:b"},
    {"LastStatementWithoutSemicolon", "record last", "s:last"},
};

INSTANTIATE_TEST_SUITE_P(Forms, CommandWordsTest, ::testing::ValuesIn(wordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The back-quoted call has three words and gives 3; the function call has one argument and gives
// 1, times 10 is 10; the sum printed is 13.
TEST(CommandTest, ResultsFlowIntoExpressionsAndBackQuotes) {
    Recorder recorder;
    ASSERT_TRUE(recorder.interpreter
                    .execute("int $a = `record x y z`;\nint $b = record(1) * 10;\nprint ($a + $b);",
                             "r.mel")
                    .ok);
    EXPECT_EQ(recorder.sink.printed, "13");
    EXPECT_EQ(recorder.lines, (std::vector<int>{1, 2}));
}

TEST(CommandTest, ExecuteGivesTheLastValue) {
    Recorder recorder;
    RunResult result = recorder.interpreter.execute("record a b;", "r.mel");
    EXPECT_EQ(result.value, Value(2));
}

TEST(CommandTest, HandlerFailureStopsWithItsMessage) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // Accepts exactly one word. On any other count it sets its own message and returns false,
    // which is what makes the call fail.
    interpreter.registerCommand("picky", [](const CommandArgs& args, CommandContext& context) {
        if (args.size() == 1) return true;
        context.error("wants one word");
        return false;
    });
    // Returns false without giving a message, so the interpreter has to supply the text "failed"
    // itself.
    interpreter.registerCommand("silent",
                                [](const CommandArgs&, CommandContext&) { return false; });
    EXPECT_FALSE(interpreter.execute("picky a;\npicky a b;\nprint \"after\";", "p.mel").ok);
    EXPECT_FALSE(interpreter.execute("\nsilent;", "s.mel").ok);
    EXPECT_EQ(sink.errors, (std::vector<std::string>{"p.mel:2: picky: wants one word",
                                                     "s.mel:2: silent: failed"}));
    EXPECT_EQ(sink.printed, "");
}

TEST(CommandTest, HandlerExceptionBecomesAnError) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // The return type is spelled out because the body has no return statement; it would otherwise
    // be deduced as void, which does not fit a handler that returns bool.
    interpreter.registerCommand("throws", [](const CommandArgs&, CommandContext&) -> bool {
        throw std::runtime_error("boom");
    });
    // The exception must not leave execute: it ends the script like any other failure, and its
    // what() text is kept after "internal error".
    EXPECT_FALSE(interpreter.execute("throws;", "t.mel").ok);
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], "t.mel:1: throws: internal error: boom");
}

TEST(CommandTest, UnknownCommandHandlerTakesUnknownNames) {
    Recorder recorder;
    std::vector<std::string> names;
    // Takes the calls whose name has no registered command. Returning true makes such a call
    // succeed, where an interpreter without this handler reports an unknown command and stops.
    recorder.interpreter.setUnknownCommandHandler([&](const CommandArgs&, CommandContext& context) {
        names.push_back(context.command());
        return true;
    });
    ASSERT_TRUE(recorder.interpreter.execute("createNode mesh -n m;\nrecord;\nfoo();", "u.mel").ok);
    // createNode arrives through command syntax and foo through function syntax, so both routes
    // reach the handler. The registered "record" between them goes to its own handler and is
    // missing from this list.
    EXPECT_EQ(names, (std::vector<std::string>{"createNode", "foo"}));
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(CommandTest, AssignArgumentWritesCallerVariables) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // The argument index counts from 0 here, while the error text counts from 1. The outcome of
    // the assignment is returned as the command's own, so a refused assignment fails the command.
    interpreter.registerCommand("fillTwo", [](const CommandArgs&, CommandContext& context) {
        return context.assignArgument(0, Value(Value::StringArray{"p", "q"}));
    });
    ASSERT_TRUE(interpreter.execute("string $out[];\nfillTwo $out;\nprint $out;", "a.mel").ok);
    // Printing a string array puts a line break after each element, the last one included.
    EXPECT_EQ(sink.printed, "p\nq\n");
    EXPECT_FALSE(interpreter.execute("int $n;\nfillTwo($n);", "b.mel").ok);
    // A single error shows that the refusal has already given its message, and that returning
    // false afterwards does not add a general "failed" line.
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], "b.mel:2: fillTwo: cannot assign a string[] to argument 1 (int)");
}

// A command reading its words through a flag table.
struct FlagsCase {
    const char* name;
    const char* code;
    const char* result;  // what the command saw, or the error
};

class FlagTableTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(FlagTableTest, SortsWordsByTable) {
    const FlagsCase& flagsCase = GetParam();
    RecordingSink sink;
    Interpreter interpreter(&sink);
    // Filled in by the handler once its words have been parsed, so it stays empty when the table
    // refuses them.
    std::string seen;
    interpreter.registerCommand("setThing", [&](const CommandArgs& args, CommandContext& context) {
        // A row gives the short name, the long name and how many values one use of the flag takes.
        // The lookups below use the long name whichever form the script wrote, so "-typ" is found
        // as "type".
        static const std::vector<FlagSpec> specs{{"s", "size", 1},
                                                 {"typ", "type", 1},
                                                 {"cl", "clamp", 0},
                                                 {"q", "query", 0},
                                                 {"r", "range", 2}};
        Flags flags;
        // The parser reports the problem through the context itself, so the handler just passes
        // the failure on.
        if (!args.parse(specs, flags, context)) return false;
        // A flag without a value shows as "-". That covers a flag that was not given and also one
        // named in a query: "-q -size obj" leaves size without a value and obj as a positional
        // word.
        seen = "size=" + (flags.value("size") ? flags.value("size")->asString() : "-") +
               " type=" + (flags.value("type") ? flags.value("type")->asString() : "-") +
               " clamp=" + std::to_string(flags.has("clamp")) +
               " query=" + std::to_string(flags.has("query")) +
               " ranges=" + std::to_string(flags.allUses("range").size()) + " positional=";
        for (const Value& value : flags.positionals()) seen += value.asString() + ",";
        return true;
    });
    RunResult result = interpreter.execute(flagsCase.code, "f.mel");
    // One column serves both outcomes: what the command saw on success, the first error on
    // failure. at(0) throws if a run fails without reporting anything, where plain indexing would
    // read past the end.
    EXPECT_EQ(result.ok ? seen : sink.errors.at(0), flagsCase.result);
}

// In "a -cl b -s -3 c" clamp takes no value, so b stays positional, and -3 counts as the value of
// -s because it is a number. Ranges counts uses, not values: "-r 0 1 -range 2 3" gives 2. A flag
// cannot stand in for a missing value, so "-size -clamp" is refused.
const FlagsCase flagsCases[] = {
    {"LongAndShortNames", "setThing -size 8 -typ \"double3\" a 1 2;",
     "size=8 type=double3 clamp=0 query=0 ranges=0 positional=a,1,2,"},
    {"FlagBetweenPositionals", "setThing a -cl b -s -3 c;",
     "size=-3 type=- clamp=1 query=0 ranges=0 positional=a,b,c,"},
    {"RepeatedFlag", "setThing -r 0 1 -range 2 3;",
     "size=- type=- clamp=0 query=0 ranges=2 positional="},
    {"QueryTakesNoValues", "setThing -q -size obj;",
     "size=- type=- clamp=0 query=1 ranges=0 positional=obj,"},
    {"UnknownFlag", "setThing -bogus 1;", "f.mel:1: setThing: unknown flag -bogus"},
    {"MissingValue", "setThing -range 1;", "f.mel:1: setThing: flag -range needs 2 values"},
    {"FlagWhereValueExpected", "setThing -size -clamp;",
     "f.mel:1: setThing: flag -size needs 1 value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FlagTableTest, ::testing::ValuesIn(flagsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::mel
