// inkline-render's outline on every object and its lines pass, run as a user runs them: each
// option seen in the frame's SVG file or picture, and the layers against the composite.
#include "commandRun.h"

#include <host/render.h>

#include <gtest/gtest.h>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using inkline::test::CommandResult;

// Starts the inkline-render command in a scratch folder made for each test, then reads back what
// it left there: SVG text through svgGroups(), PNG pictures through picture() and EXR layers
// through exrLayer(). A test calls render() first, since the readers only open files already
// written. The results are compared with expected values or with one another, along with the exit
// status and the printed text. The scene's folder comes from a macro holding a string literal,
// joined to the file name at compile time.
const char* const kScene = OUTLINE_TEST_DIR "/ownMaterials.ma";

class OutlineRenderTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with an empty
    // folder_, which would turn path() into a path at the root.
    void SetUp() override {
        folder_ = inkline::test::makeScratchFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        // With an error_code remove_all reports a failure instead of throwing, so a leftover file
        // does not fail a test that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Puts the command itself in front of the arguments, in a copy of the list. The tests give
    // bare output names such as "f.png" and look for them under folder_, so they depend on the
    // command running there.
    CommandResult render(std::vector<std::string> args) {
        args.insert(args.begin(), INKLINE_RENDER_COMMAND);
        return inkline::test::runCommand(args, folder_);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // A failed read is recorded but does not stop the test, and the image is returned as it
    // stands; callers compare sizes before they index into it.
    host::Image picture(const std::string& name) const {
        host::Image image;
        std::string error;
        EXPECT_TRUE(host::readPng(path(name), image, &error)) << error;
        return image;
    }

    // Set in SetUp() and deleted with all it holds in TearDown(), so no test sees another one's
    // files.
    std::string folder_;
};

// One pen group of an SVG file (id "shader.edgeClass"): its colour and its lines' widths.
struct SvgGroup {
    // The attribute as the file writes it, such as "rgb(0,255,0)", and compared as text.
    std::string stroke;
    // One entry for each stroke-width in the group, so its size also serves as the number of
    // lines.
    std::vector<double> widths;
};

// Walks through the text group by group: it finds an opening tag, takes everything up to the next
// "<g id=" as that group's body, and goes on from there. This treats the groups as a flat list,
// not nested. If an id comes twice, the widths are gathered together and the later stroke stays.
std::map<std::string, SvgGroup> svgGroups(const std::string& svg) {
    std::map<std::string, SvgGroup> groups;
    // [^>]* keeps the match inside one tag, and the id has to come before the stroke; a group
    // without a stroke of its own is not listed.
    const std::regex groupStart(R"re(<g id="([^"]+)"[^>]* stroke="([^"]+)")re");
    const std::regex width(R"re(stroke-width="([0-9.]+)")re");
    std::smatch match;
    std::string rest = svg;
    while (std::regex_search(rest, match, groupStart)) {
        SvgGroup& group = groups[match[1]];
        group.stroke = match[2];
        // The match points into rest, so what is needed from it is copied out before rest is
        // assigned at the end of the loop.
        std::string body = match.suffix();
        const size_t end = body.find("<g id=");
        // For the last group end is npos, and substr then takes all the remaining text.
        const std::string inside = body.substr(0, end);
        for (std::sregex_iterator w(inside.begin(), inside.end(), width), none; w != none; ++w)
            group.widths.push_back(std::stod((*w)[1]));
        rest = end == std::string::npos ? std::string() : body.substr(end);
    }
    return groups;
}

// Takes the upper of the two middle values when the count is even: 1, 2, 3, 4 gives 3. A few odd
// widths do not move it as they would an average. An empty list gives 0, which fails any check
// against a width above 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each option of the look, seen in the pen groups of the frame's SVG file. The sphere that its
// own outline shader shades keeps its green silhouette whatever the options.
TEST_F(OutlineRenderTest, EachOptionShowsInTheOutlines) {
    struct Case {
        const char* label;
        std::vector<std::string> options;
        std::vector<const char*> classes;  // the default shader's edge classes drawn
        const char* stroke;
        double width;
    };
    // The first case expects no group of the default shader at all, so its empty stroke and zero
    // width are never compared.
    const std::vector<Case> cases = {
        {"no outline option", {}, {}, "", 0.0},
        {"--outline", {"--outline"}, {"silhouette", "smooth", "boundary"}, "rgb(0,0,0)", 2.0},
        {"colour by name",
         {"--line-color", "orange"},
         {"silhouette", "smooth", "boundary"},
         "rgb(255,128,0)",
         2.0},
        {"colour 0-255",
         {"--line-color", "0,0,255"},
         {"silhouette", "smooth", "boundary"},
         "rgb(0,0,255)",
         2.0},
        {"width", {"--line-width", "5"}, {"silhouette", "smooth", "boundary"}, "rgb(0,0,0)", 5.0},
        {"no silhouettes", {"--no-silhouettes"}, {"smooth", "boundary"}, "rgb(0,0,0)", 2.0},
        {"no boundaries", {"--no-boundaries"}, {"silhouette", "smooth"}, "rgb(0,0,0)", 2.0},
        {"material edges",
         {"--material-edges"},
         {"silhouette", "smooth", "boundary", "material"},
         "rgb(0,0,0)",
         2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = c.options;
        args.insert(args.end(),
                    {"-x", "160", "-y", "120", "--svg", "f.svg", "-o", "f.png", kScene});
        const CommandResult result = render(args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::map<std::string, SvgGroup> groups = svgGroups(inkline::test::fileContents(path("f.svg")));
        // Stops here when the group is missing, since at() below would throw.
        ASSERT_EQ(groups.count("ballInk.silhouette"), 1u);
        EXPECT_EQ(groups.at("ballInk.silhouette").stroke, "rgb(0,255,0)");
        std::vector<std::string> drawn;
        for (const auto& [id, group] : groups) {
            // rfind() from position 0 can only match at the very start, which makes this a test
            // for the prefix.
            if (id.rfind("inklineOutline.", 0) != 0) continue;
            drawn.push_back(id.substr(std::string("inklineOutline.").size()));
            EXPECT_EQ(group.stroke, c.stroke) << id;
            // A quarter of the width either way: 2 accepts 1.5 to 2.5 and 5 accepts 3.75 to 6.25,
            // so the two widths in the table cannot be taken for each other.
            EXPECT_NEAR(median(group.widths), c.width, 0.25 * c.width) << id;
        }
        std::vector<std::string> wanted(c.classes.begin(), c.classes.end());
        // The map hands out its ids in sorted order, so drawn is sorted already and the wanted
        // names must be too.
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(drawn, wanted);
        // Without this, a later run that wrote no SVG file would be judged by the one from this
        // run.
        fs::remove(path("f.svg"));
    }
}

// A model without hard-edge flags gets its folds from the crease angle: more of them at 40
// degrees than at 0 (hard edges alone), and fewer again at a steeper angle.
TEST_F(OutlineRenderTest, CreaseAngleChoosesTheFoldsDrawn) {
    std::map<std::string, size_t> creaseLines;
    for (const char* angle : {"0", "40", "80"}) {
        const CommandResult result =
            render({"--crease-angle", angle, "-x", "160", "-y", "120", "--svg", "m.svg", "-o",
                    "m.png", TESTDATA_DIR "/models/suzanne.obj"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const auto groups = svgGroups(inkline::test::fileContents(path("m.svg")));
        // A missing group means that no fold was drawn and counts as 0 lines, a proper result for
        // this comparison and not an error.
        const auto smooth = groups.find("inklineOutline.smooth");
        creaseLines[angle] = smooth == groups.end() ? 0 : smooth->second.widths.size();
    }
    EXPECT_GT(creaseLines["40"], creaseLines["0"]);
    EXPECT_GT(creaseLines["40"], creaseLines["80"]);
}

// A model file renders in its own materials with the outline over them: the picture differs
// from the one without the plug-in only along the lines, where it is dark.
TEST_F(OutlineRenderTest, AModelKeepsItsMaterialsUnderItsOutline) {
    for (const auto& [options, name] :
         {std::pair{std::vector<std::string>{}, "outlined.png"},
          std::pair{std::vector<std::string>{"--no-plugin"}, "plain.png"}}) {
        std::vector<std::string> args = options;
        args.insert(args.end(),
                    {"-x", "320", "-y", "240", "-o", name, TESTDATA_DIR "/models/bunny.obj"});
        const CommandResult result = render(args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
    }
    const host::Image outlined = picture("outlined.png");
    const host::Image plain = picture("plain.png");
    ASSERT_EQ(outlined.channels.size(), plain.channels.size());
    size_t covered = 0, changed = 0, darkened = 0;
    // Four values to a pixel, with p at its red one and p + 3 at its alpha.
    for (size_t p = 0; p < plain.channels.size(); p += 4) {
        covered += plain.channels[p + 3] > 0;
        // Differences of up to 2 levels are ignored; a larger one in any of the four channels
        // marks the pixel as changed.
        bool differs = false;
        for (size_t c = 0; c < 4; ++c)
            differs = differs || std::abs(outlined.channels[p + c] - plain.channels[p + c]) > 2;
        if (!differs) continue;
        ++changed;
        // Red alone stands for brightness here and must drop by more than 10 levels. A line
        // outside the model's shape falls on an empty pixel, where there is nothing to darken, so
        // that counts as well.
        darkened += outlined.channels[p] + 10 < plain.channels[p] || plain.channels[p + 3] == 0;
    }
    EXPECT_GT(changed, 100u) << "no outline";
    EXPECT_LT(changed, covered / 3) << "more than the lines changed: the materials are gone";
    EXPECT_GT(darkened, changed * 9 / 10) << "black ink darkens what it covers";
}

// Read from an EXR file: the channels of one layer ("" for R, G, B, A), as floats.
std::vector<float> exrLayer(const std::string& file, const std::string& layer, int& width,
                            int& height) {
    Imf::InputFile input(file.c_str());
    const Imath::Box2i window = input.header().dataWindow();
    // Both ends of the data window are inclusive: 0 to 79 is 80 pixels.
    width = window.max.x - window.min.x + 1;
    height = window.max.y - window.min.y + 1;
    std::vector<float> rgba(static_cast<size_t>(width) * height * 4);
    Imf::FrameBuffer frame;
    const char* const names[4] = {"R", "G", "B", "A"};
    // Layer "lines" gives channel names such as "lines.R"; the default layer has bare ones.
    const std::string prefix = layer.empty() ? "" : layer + ".";
    for (int c = 0; c < 4; ++c) {
        // OpenEXR fills a channel the file lacks with zeros instead of failing, so its absence has
        // to be checked by name.
        EXPECT_NE(input.header().channels().findChannel(prefix + names[c]), nullptr)
            << prefix + names[c];
        // The four channels are interleaved in one array: each starts at its own offset c, steps
        // four floats to the next pixel and a whole row to the next line. For 80 pixels of 4-byte
        // floats that is 16 and 1280 bytes. Asking for FLOAT makes the library convert stored half
        // values.
        frame.insert(prefix + names[c], Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(&rgba[c]),
                                                   sizeof(float) * 4, sizeof(float) * 4 * width));
    }
    input.setFrameBuffer(frame);
    input.readPixels(window.min.y, window.max.y);
    return rgba;
}

// One render gives the picture, the lines pass and the EXR layers: the picture is what a
// render without the pass gives, byte for byte; the EXR's composite is that picture; its lines
// laid over its picture without lines give the composite; the PNG lines pass is the EXR's
// line layer, unpremultiplied.
TEST_F(OutlineRenderTest, LayersAndLinesPassAddUpToTheComposite) {
    const std::vector<std::string> common = {"--outline", "--bits", "16", "-x",
                                             "80",        "-y",     "60", kScene};
    // Uses EXPECT because ASSERT returns without a value, which a lambda that returns a result
    // does not allow.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        const CommandResult result = render(args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        return result;
    };
    run({"-o", "baked.png"});
    const CommandResult withPass = run({"-o", "frame.png", "--lines-pass", "lines.png"});
    EXPECT_NE(withPass.out.find("lines.png\n"), std::string::npos) << withPass.out;
    run({"-o", "frame.exr"});

    const host::Image baked = picture("baked.png");
    const host::Image frame = picture("frame.png");
    const host::Image lines = picture("lines.png");
    EXPECT_EQ(frame.channels, baked.channels) << "the lines pass changed the picture";
    // The divisions by 65535 below hold only for two bytes per channel.
    ASSERT_EQ(lines.bytesPerChannel, 2);
    int width = 0, height = 0;
    const std::vector<float> clean = exrLayer(path("frame.exr"), "", width, height);
    const std::vector<float> layer = exrLayer(path("frame.exr"), "lines", width, height);
    const std::vector<float> composite = exrLayer(path("frame.exr"), "composite", width, height);
    ASSERT_EQ(width, 80);
    ASSERT_EQ(composite.size(), baked.channels.size());
    ASSERT_EQ(lines.channels.size(), baked.channels.size());
    size_t inked = 0;
    const float half = 2e-3f;  // half floats keep about three decimal digits
    for (size_t p = 0; p < composite.size(); p += 4) {
        const float alpha = layer[p + 3];
        inked += alpha > 0.5f;
        for (size_t c = 0; c < 4; ++c) {
            ASSERT_NEAR(composite[p + c], baked.channels[p + c] / 65535.0f, half)
                << "pixel " << p / 4 << " channel " << c;
            // The line layer is premultiplied, so its colour is added as it is and only the
            // picture beneath is dimmed. With clean 0.8, alpha 0.25 and layer 0.1 this gives 0.8 *
            // 0.75 + 0.1 = 0.7. Several rounded values enter the sum, hence the doubled tolerance.
            const float over = c < 3 ? clean[p + c] * (1.0f - alpha) + layer[p + c]
                                     : clean[p + 3] * (1.0f - alpha) + alpha;
            ASSERT_NEAR(over, composite[p + c], 2.0f * half)
                << "pixel " << p / 4 << " channel " << c;
        }
        ASSERT_NEAR(lines.channels[p + 3] / 65535.0f, alpha, half) << "pixel " << p / 4;
        // Dividing by alpha magnifies rounding errors; above 0.5 it at most doubles them, which
        // stays within the 1e-2 allowed.
        if (alpha > 0.5f) {
            for (size_t c = 0; c < 3; ++c)
                EXPECT_NEAR(lines.channels[p + c] / 65535.0f, layer[p + c] / alpha, 1e-2f)
                    << "the ink's own colour at pixel " << p / 4;
        }
    }
    // With an empty line layer the sums above would hold trivially, so some ink must be there.
    EXPECT_GT(inked, 50u);
}

// Pass paths that cannot work are refused before anything is rendered.
TEST_F(OutlineRenderTest, LinesPassPathsThatCannotWorkAreRefused) {
    // Works on a copy, because the last case aims its lines pass at the scene file itself.
    fs::copy_file(kScene, path("scene.ma"));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"-s", "1", "-e", "2", "-o", "f.#.png", "--lines-pass", "l.png", "scene.ma"},
         2,
         "has no '#' for the frame number"},
        {{"-o", "f.png", "--lines-pass", "f.png", "scene.ma"}, 2, "is the picture's own path"},
        {{"-o", "f.png", "--lines-pass", "linked.png", "scene.ma"},
         1,
         "the lines pass would overwrite the scene file"},
    };
    // A second name for the same file, ending in .png: neither the suffix nor the text of the path
    // gives it away, only a look at the files on disk.
    fs::create_hard_link(path("scene.ma"), path("linked.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args = {"-x", "40", "-y", "30"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult result = render(args);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // The refusal must come before any writing: the scene is unchanged and no picture or pass was
    // left behind.
    EXPECT_EQ(inkline::test::fileContents(path("scene.ma")), inkline::test::fileContents(kScene));
    EXPECT_FALSE(fs::exists(path("l.png")));
    EXPECT_FALSE(fs::exists(path("f.png")));
}

}  // namespace

namespace {

// --skip-existing leaves a frame only when its lines pass is there too.
TEST_F(OutlineRenderTest, SkipExistingRendersAFrameWhoseLinesPassIsMissing) {
    const std::vector<std::string> args = {
        "-x", "40",      "-y",           "30",      "-s",  "1", "-e", "2", "--skip-existing",
        "-o", "f.#.png", "--lines-pass", "l.#.png", kScene};
    ASSERT_EQ(render(args).exitStatus, 0);
    // Frame 2 keeps its picture and loses only its pass, so the second run must skip frame 1 and
    // render frame 2 again.
    fs::remove(path("l.2.png"));
    const CommandResult again = render(args);
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_NE(again.err.find("frame 1 (1/2) skipped"), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("frame 2 (2/2) skipped"), std::string::npos) << again.err;
    EXPECT_TRUE(fs::exists(path("l.2.png")));
}

}  // namespace
