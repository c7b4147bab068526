// The outline options of inkline-render's command line: the look they ask for, and an error
// for each way they can be wrong.
#include "apps/outlineLook.h"
#include "apps/renderOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using inkline::CommandLine;
using inkline::RenderOptions;

// Turns argument lists into RenderOptions through parse() and checks the returned action, the
// outline fields and the error text, without rendering anything. parse() adds a scene name at the
// end, so a case lists only the options it is about and a missing scene is never the error found.
// It takes args by value because it adds to it. argv holds pointers into those strings and is
// filled after the push_back, which could move them. No program name goes in front: the first
// element is already an option.
CommandLine parse(std::vector<std::string> args, RenderOptions& options) {
    args.push_back("s.ma");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return inkline::parseRenderOptions(static_cast<int>(argv.size()), argv.data(), options);
}

// The scale is chosen for the three numbers together: "1,0,0" is full red, but in "51,1,0" the 51
// makes them counts, so it gives 51/255 = 0.2 and the 1 beside it only 1/255. "White" checks that
// a capital letter does not matter.
TEST(OutlineOptionsTest, LineColoursInEveryNotation) {
    struct Case {
        const char* text;
        std::array<float, 3> color;
    } cases[] = {
        {"black", {0.0f, 0.0f, 0.0f}},
        {"White", {1.0f, 1.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f}},
        {"1,0,0", {1.0f, 0.0f, 0.0f}},
        {"0.2,0.4,0.6", {0.2f, 0.4f, 0.6f}},
        // One value above 1 makes them all counts of 255.
        {"255,0,0", {1.0f, 0.0f, 0.0f}},
        {"51,1,0", {0.2f, 1.0f / 255.0f, 0.0f}},
        {"#ff8000", {1.0f, 128.0f / 255.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts outside the range 0 to 1, so a channel the parser leaves unwritten fails the
        // comparison.
        std::array<float, 3> color = {-1.0f, -1.0f, -1.0f};
        ASSERT_TRUE(inkline::parseLineColor(c.text, color));
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(color[i], c.color[i], 1e-6f) << i;
    }
    // Near misses of each notation: too few or too many numbers, an empty one, a count past 255, a
    // short or non-hex code. "nan" needs its own refusal because it compares false with both ends
    // of a range, and the last comma of "1,0,0," must not be dropped silently.
    for (const char* bad : {"", "blak", "1,0", "1,0,0,0", "256,0,0", "-1,0,0", "1,,0", "#12345",
                            "#gg0000", "0.5,nan,0", "1,0,0,"}) {
        std::array<float, 3> color = {};
        EXPECT_FALSE(inkline::parseLineColor(bad, color)) << "'" << bad << "'";
    }
}

// Without options the look is the default one and nothing asks for it; any look option asks
// for the outline on every object.
TEST(OutlineOptionsTest, EachOptionSetsItsPartOfTheLook) {
    RenderOptions plain;
    ASSERT_EQ(parse({}, plain).action, CommandLine::Action::Render);
    EXPECT_FALSE(plain.outline.everyObject);
    EXPECT_EQ(plain.outline.look.widthPixels, 2.0);
    EXPECT_EQ(plain.outline.look.creaseAngle, 40.0);
    EXPECT_TRUE(plain.outline.look.silhouettes);
    EXPECT_TRUE(plain.outline.look.boundaries);
    EXPECT_FALSE(plain.outline.look.materialEdges);

    struct Case {
        std::vector<std::string> args;
        // A lambda that captures nothing converts to this plain function pointer; each one looks
        // at the single field its option should change.
        bool (*holds)(const inkline::OutlineLook&);
    } cases[] = {
        {{"--outline"}, [](const inkline::OutlineLook& l) { return l.widthPixels == 2.0; }},
        {{"--line-color", "red"}, [](const inkline::OutlineLook& l) { return l.color[0] == 1.0f; }},
        {{"--line-width=3.5"}, [](const inkline::OutlineLook& l) { return l.widthPixels == 3.5; }},
        {{"--crease-angle", "0"}, [](const inkline::OutlineLook& l) { return l.creaseAngle == 0; }},
        {{"--no-silhouettes"}, [](const inkline::OutlineLook& l) { return !l.silhouettes; }},
        {{"--no-boundaries"}, [](const inkline::OutlineLook& l) { return !l.boundaries; }},
        {{"--material-edges"}, [](const inkline::OutlineLook& l) { return l.materialEdges; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Fresh options for each case, so everyObject can only have been set by this case's
        // arguments.
        RenderOptions options;
        const CommandLine line = parse(c.args, options);
        ASSERT_EQ(line.action, CommandLine::Action::Render) << line.text;
        EXPECT_TRUE(options.outline.everyObject);
        EXPECT_TRUE(c.holds(options.outline.look));
    }
    RenderOptions pass;
    ASSERT_EQ(parse({"--lines-pass", "l.#.png"}, pass).action, CommandLine::Action::Render);
    EXPECT_EQ(pass.outline.linesPass, "l.#.png");
    EXPECT_FALSE(pass.outline.everyObject) << "a lines pass alone keeps the scene's own look";
}

TEST(OutlineOptionsTest, UsageErrorsSayWhatIsWanted) {
    struct Case {
        std::vector<std::string> args;
        // A part of the expected message, looked up with find(), so a case can leave out the
        // wording around it.
        const char* says;
    } cases[] = {
        {{"--line-color", "mauve"}, "--line-color needs R,G,B (0-1 or 0-255), #rrggbb or a colour"},
        {{"--line-width", "0"}, "--line-width needs a width in pixels above 0"},
        {{"--line-width", "2px"}, "--line-width needs a width in pixels"},
        {{"--line-width", "5000"}, "--line-width needs a width in pixels"},
        {{"--crease-angle", "-5"}, "--crease-angle needs an angle in degrees from 0 to 180"},
        {{"--crease-angle", "200"}, "--crease-angle needs an angle in degrees from 0 to 180"},
        {{"--lines-pass", "lines.exr"}, "the lines pass lines.exr is not a PNG (.png) file"},
        {{"--lines-pass", "lines"}, "is not a PNG (.png) file"},
        {{"--lines-pass="}, "needs a value"},
        {{"--svg", "a.svg", "--svg-only", "--lines-pass", "l.png"}, "which --svg-only leaves out"},
        {{"--no-plugin", "--outline"}, "--outline needs the plug-in"},
        {{"--no-plugin", "--line-width", "3"}, "--outline needs the plug-in"},
        {{"--no-plugin", "--lines-pass", "l.png"}, "--lines-pass needs the plug-in"},
    };
    // The option named is not always the one typed: "--line-width 3" asks for the outline too, so
    // together with --no-plugin it gets the message about --outline.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        RenderOptions options;
        const CommandLine line = parse(c.args, options);
        ASSERT_EQ(line.action, CommandLine::Action::UsageError);
        EXPECT_NE(line.text.find(c.says), std::string::npos) << line.text;
    }
}

}  // namespace
