// The command line of inkline-render as users write it: the usual conventions, and an error
// for each way it can be wrong that says what is wanted.
#include "apps/renderOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using inkline::CommandLine;
using inkline::RenderOptions;

// Hands argument lists to parseRenderOptions() and checks the action it returns, then the filled
// RenderOptions or the text that goes with it. parse() passes the list just as given, scene
// included and with no program name in front, so an empty list arrives as a count of 0. The
// pointers in argv refer to the strings in args, which live until the call is over. Each case
// starts from fresh options, so nothing carries over from the one before.
CommandLine parse(const std::vector<std::string>& args, RenderOptions& options) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return inkline::parseRenderOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// Every spelling of a value gives the same options.
TEST(RenderOptionsTest, AcceptsTheUsualSpellings) {
    struct Case {
        std::vector<std::string> args;
        int width;
        std::string output;
        std::string scene;
    } cases[] = {
        {{"-x", "320", "-o", "b.png", "s.ma"}, 320, "b.png", "s.ma"},
        {{"-x320", "-ob.png", "s.ma"}, 320, "b.png", "s.ma"},
        {{"--width=320", "--output=b.png", "s.ma"}, 320, "b.png", "s.ma"},
        {{"--width", "320", "--output", "b.png", "s.ma"}, 320, "b.png", "s.ma"},
        {{"s.ma", "-x", "320", "-o", "b.png"}, 320, "b.png", "s.ma"},
        {{"-x", "320", "-o", "b.png", "--", "-s.ma"}, 320, "b.png", "-s.ma"},
        {{"-vx320", "-ob.png", "s.ma"}, 320, "b.png", "s.ma"},
        {{"-x", "16", "-oa.png", "s.ma", "--width=320", "-o", "b.png"}, 320, "b.png", "s.ma"},
    };
    // Some spellings need care. In "-vx320" the v takes no value, so x follows in the same word
    // and takes the rest, 320. After "--" nothing is an option, so "-s.ma" is the scene and not -s
    // with the value ".ma". When an option is repeated the last one wins, whichever way it is
    // spelled: 16 gives way to 320.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        RenderOptions options;
        const CommandLine line = parse(c.args, options);
        ASSERT_EQ(line.action, CommandLine::Action::Render) << line.text;
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.output, c.output);
        EXPECT_EQ(options.scene, c.scene);
    }
}

// Each option lands in its field, negative and fractional frames included.
TEST(RenderOptionsTest, FillsEveryOption) {
    RenderOptions options;
    // The values "-2.5" and "-1" begin with a dash and must still be read as values of -s and -e.
    // The set is chosen to be valid as a whole: the start comes before the end, --svg-only has its
    // --svg, and --plugin stands without --no-plugin, which is why noPlugin is expected to stay
    // false.
    const CommandLine line = parse({"-c",         "shotCam", "-y",          "24",
                                    "-s",         "-2.5",    "-e",          "-1",
                                    "-b",         "0.5",     "--bits",      "16",
                                    "--exr-type", "float",   "--strict",    "--skip-existing",
                                    "--plugin",   "p.so",    "--svg",       "f.#.svg",
                                    "--svg-only", "-v",      "--samples",   "8",
                                    "--log",      "r.log",   "--threads=3", "s.ma"},
                                   options);
    ASSERT_EQ(line.action, CommandLine::Action::Render) << line.text;
    EXPECT_EQ(options.camera, "shotCam");
    EXPECT_EQ(options.height, 24);
    // Exact comparison works here because -2.5, -1 and 0.5 have exact binary values.
    EXPECT_EQ(options.start, -2.5);
    EXPECT_EQ(options.end, -1.0);
    EXPECT_EQ(options.by, 0.5);
    // The option counts bits and the field bytes: 16 becomes 2.
    EXPECT_EQ(options.bytesPerChannel, 2);
    EXPECT_TRUE(options.exrFloat);
    EXPECT_TRUE(options.strict);
    EXPECT_TRUE(options.skipExisting);
    EXPECT_EQ(options.plugin, "p.so");
    EXPECT_EQ(options.svg, "f.#.svg");
    EXPECT_TRUE(options.svgOnly);
    EXPECT_TRUE(options.verbose);
    EXPECT_FALSE(options.noPlugin);
    EXPECT_EQ(options.shadingSamples, 8);
    EXPECT_EQ(options.threads, 3);
    EXPECT_EQ(options.log, "r.log");
}

// Help and version answer whatever else is given, even what would be an error.
TEST(RenderOptionsTest, HelpAndVersionComeFirst) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Action action;
        // Only a part of the answer. "--skip-existing" comes from the list of options, so finding
        // it shows that -h printed the help although the unknown "--colour" follows.
        std::string text;
    } cases[] = {
        {{"--help"}, CommandLine::Action::ShowHelp, "usage: inkline-render"},
        {{"-h", "--colour"}, CommandLine::Action::ShowHelp, "--skip-existing"},
        {{"--version"}, CommandLine::Action::ShowVersion, "inkline-render " INKLINE_VERSION "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        RenderOptions options;
        const CommandLine line = parse(c.args, options);
        EXPECT_EQ(line.action, c.action);
        EXPECT_NE(line.text.find(c.text), std::string::npos) << line.text;
    }
}

// A usage error is one line that names the option as the user may have written it and says
// what it needs.
TEST(RenderOptionsTest, UsageErrorsSayWhatIsWanted) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message, often with the rejected value in quotes, so the case also checks
        // that the user's own text is repeated.
        std::string problem;
    } cases[] = {
        {{}, "no scene given"},
        {{"--colour", "s.ma"}, "unknown option '--colour'"},
        {{"-q", "s.ma"}, "unknown option '-q'"},
        {{"a.ma", "b.ma"}, "more than one scene given ('a.ma' and 'b.ma')"},
        {{"s.ma", "-x"}, "-x/--width needs a value"},
        {{"s.ma", "--svg"}, "--svg needs a value"},
        {{"--output=", "s.ma"}, "-o/--output needs a value"},
        {{"-x", "0", "s.ma"}, "-x/--width needs a whole number of pixels from 1 to 65535, not '0'"},
        {{"-y65536", "s.ma"}, "-y/--height needs a whole number of pixels"},
        {{"--width=12a", "s.ma"}, "not '12a'"},
        {{"-s", "one", "s.ma"}, "-s/--start needs a frame number, not 'one'"},
        {{"-e", "nan", "s.ma"}, "-e/--end needs a frame number"},
        {{"-b", "0", "s.ma"}, "the frame step (-b) must be positive"},
        {{"-s", "5", "-e", "2", "s.ma"}, "comes before"},
        {{"--bits", "12", "s.ma"}, "--bits must be 8 or 16"},
        {{"--exr-type", "double", "s.ma"}, "--exr-type must be half or float"},
        {{"--samples", "65", "s.ma"}, "--samples needs a whole number from 1 to 64, not '65'"},
        {{"--samples=0", "s.ma"}, "--samples needs a whole number from 1 to 64"},
        {{"--threads", "-2", "s.ma"}, "--threads needs a whole number from 1 to 1024"},
        {{"--plugin", "p.so", "--no-plugin", "s.ma"}, "contradict"},
        {{"--svg-only", "s.ma"}, "--svg-only needs --svg"},
        {{"--svg", "a.svg", "--no-plugin", "s.ma"}, "--svg needs the plug-in"},
    };
    // The numbers sit at the edges of their ranges: 0 and 65536 lie just outside 1 to 65535, and 0
    // and 65 just outside 1 to 64. "12a" must fail as a whole and not pass as 12, and "nan" is
    // refused although the usual conversions read it as a number. Other cases hold options that
    // are fine alone and wrong together, such as --svg with --no-plugin.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Only the returned line is checked below; what a failed parse leaves in options is not
        // tested.
        RenderOptions options;
        const CommandLine line = parse(c.args, options);
        EXPECT_EQ(line.action, CommandLine::Action::UsageError);
        EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;
        // The message must be a single line without even a newline at its end, so whoever prints
        // it has to add one.
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }
}

}  // namespace
