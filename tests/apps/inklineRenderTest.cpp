// The inkline-render command run as a user runs it: the built program on the bundled examples,
// a model file and bad input, checked by exit status, messages and the pictures it writes.
#include "commandRun.h"

#include "tests/host/render/referencePicture.h"

#include <host/render.h>

#include <gtest/gtest.h>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfInputFile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using inkline::test::CommandResult;

class InklineRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = inkline::test::makeScratchFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    CommandResult render(std::vector<std::string> args,
                         const std::vector<std::string>& environment = {}, long fileSizeLimit = 0) {
        args.insert(args.begin(), INKLINE_RENDER_COMMAND);
        return inkline::test::runCommand(args, folder_, environment, fileSizeLimit);
    }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // The files the command left in the scratch folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    host::Image picture(const std::string& name) const {
        host::Image image;
        std::string error;
        EXPECT_TRUE(host::readPng(path(name), image, &error)) << error;
        return image;
    }

    std::string folder_;
};

size_t coveredPixels(const host::Image& image) {
    size_t covered = 0;
    for (size_t p = 3; p < image.channels.size(); p += 4) covered += image.channels[p] > 0;
    return covered;
}

size_t lineCount(const std::string& text, const std::string& containing) {
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start).find(containing) != std::string::npos) ++count;
        start = end + 1;
    }
    return count;
}

// Each bundled example renders at once with the plug-in and matches its small reference.
TEST_F(InklineRenderTest, ExamplesRenderAndMatchTheirReferences) {
    for (const char* example : {"shapes", "nurbsSphere", "twoMaterials"}) {
        SCOPED_TRACE(example);
        const std::string output = std::string(example) + ".png";
        const CommandResult result = render({"-x", "80", "-y", "60", "-o", output,
                                             std::string(EXAMPLES_DIR "/") + example + ".ma"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(files(), std::vector<std::string>{output}) << "no temporary file is left";
        const host::Image image = picture(output);
        EXPECT_EQ(image.width, 80u);
        EXPECT_EQ(image.height, 60u);
        EXPECT_EQ(image.bytesPerChannel, 1);
        EXPECT_GT(coveredPixels(image), 500u);
        EXPECT_TRUE(rendertest::matchesReferencePicture(image, APP_REFERENCE_DIR, example, 2));
        fs::remove(path(output));
    }
}

// The turntable example's frames follow its keys: each frame of a range is its own picture.
TEST_F(InklineRenderTest, AnimatedExampleRendersEachFrameAsItIsPosed) {
    const CommandResult result = render({"-x", "80", "-y", "60", "-s", "1", "-e", "25", "-b", "12",
                                         "-o", "turntable.####.png", EXAMPLES_DIR "/turntable.ma"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"turntable.0001.png", "turntable.0013.png",
                                                 "turntable.0025.png"}));
    const host::Image first = picture("turntable.0001.png");
    const host::Image quarter = picture("turntable.0013.png");
    const host::Image half = picture("turntable.0025.png");
    for (const host::Image* image : {&first, &quarter, &half})
        EXPECT_GT(coveredPixels(*image), 500u);
    EXPECT_NE(first.channels, quarter.channels);
    EXPECT_NE(quarter.channels, half.channels);
}

// A model file gets a default scene and renders one frame to NAME.png in the current folder.
TEST_F(InklineRenderTest, ModelFileRendersOneFrameByDefault) {
    const CommandResult result = render({"-x", "64", "-y", "48", TESTDATA_DIR "/models/bunny.obj"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(files(), std::vector<std::string>{"bunny.png"});
    // Standard output names the picture alone: the plug-in's log is on standard error.
    EXPECT_EQ(result.out, "bunny.png\n");
    const host::Image image = picture("bunny.png");
    // The camera frames the whole model: covered, but not up to the picture's edges.
    EXPECT_GT(coveredPixels(image), 300u);
    for (unsigned x = 0; x < image.width; ++x)
        EXPECT_EQ(image.channels[x * 4 + 3], 0) << "top row, column " << x;
}

// With the plug-in a model file is drawn in its own material with black ink along its
// outlines; without it, in its own material alone.
TEST_F(InklineRenderTest, ModelFileGetsTheOutlineLookOnlyWithThePlugin) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        bool outlined;
    };
    const std::vector<Case> cases = {{"plug-in loaded", {}, true},
                                     {"no plug-in", {"--no-plugin"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-x", "160", "-y", "120", "-o", "model.png",
                                 TESTDATA_DIR "/models/bunny.obj"});
        const CommandResult result = render(args);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const host::Image image = picture("model.png");
        size_t covered = 0, flatWhite = 0, ink = 0;
        for (size_t p = 0; p < image.channels.size(); p += 4) {
            const uint16_t* pixel = &image.channels[p];
            if (pixel[3] == 0) continue;
            ++covered;
            flatWhite += pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
            ink += std::max({pixel[0], pixel[1], pixel[2]}) < 60;
        }
        if (c.outlined) {
            EXPECT_EQ(flatWhite, 0u) << "its own material, not a flat outline shader";
            EXPECT_GT(ink, 100u) << "black outlines";
            // Two pixels wide at this picture size too: a band along the outline, far fewer ink
            // pixels than the surface has.
            EXPECT_LT(ink, covered / 3);
        } else {
            EXPECT_EQ(flatWhite, 0u) << "no flat outline shader";
        }
        fs::remove(path("model.png"));
    }
}

// -c renders through the named camera, which the plug-in then finds too; without it a scene
// with several renderable cameras renders the first and says so once, naming the others. The
// scene file is never written.
TEST_F(InklineRenderTest, RendersThroughTheCameraThePluginFinds) {
    fs::copy_file(EXAMPLES_DIR "/shapes.ma", path("shapes.ma"));
    {
        std::ofstream both(path("twoCameras.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        both << original.rdbuf() << "setAttr \"perspShape.rnd\" yes;\n";
    }
    const std::string sceneBefore = inkline::test::fileContents(path("shapes.ma"));
    const auto timeBefore = fs::last_write_time(path("shapes.ma"));
    const std::vector<std::string> size = {"-x", "64", "-y", "48"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), size.begin(), size.end());
        return render(args);
    };

    const CommandResult shot = run({"-o", "shot.png", "shapes.ma"});
    const CommandResult persp = run({"-c", "persp", "-o", "persp.png", "shapes.ma"});
    const CommandResult first = run({"-o", "first.png", "twoCameras.ma"});
    const CommandResult chosen = run({"-c", "shotCam", "-o", "chosen.png", "twoCameras.ma"});
    for (const CommandResult* result : {&shot, &persp, &first, &chosen})
        ASSERT_EQ(result->exitStatus, 0) << result->err;

    EXPECT_EQ(inkline::test::fileContents(path("shapes.ma")), sceneBefore);
    EXPECT_EQ(fs::last_write_time(path("shapes.ma")), timeBefore);
    EXPECT_NE(picture("persp.png").channels, picture("shot.png").channels);
    // persp is made before shotCam, so a batch render takes it.
    EXPECT_EQ(picture("first.png").channels, picture("persp.png").channels);
    EXPECT_EQ(picture("chosen.png").channels, picture("shot.png").channels);

    const std::string warning = "several cameras are renderable";
    EXPECT_EQ(lineCount(first.err, warning), 1u) << first.err;
    EXPECT_EQ(lineCount(first.err, "rendering perspShape, the first, not shotCamShape"), 1u)
        << first.err;
    for (const CommandResult* result : {&shot, &persp, &chosen})
        EXPECT_EQ(lineCount(result->err, warning), 0u) << result->err;
}

// A frame range with '#' padding writes one picture per frame, 16 bits deep when asked, and off
// a terminal the progress is one line per frame.
TEST_F(InklineRenderTest, FrameRangeFillsThePaddedPattern) {
    const CommandResult result = render({"-x", "32", "-y", "24", "-s", "2", "-e", "4", "--bits",
                                         "16", "-o", "shot.###.png", EXAMPLES_DIR "/shapes.ma"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(files(), (std::vector<std::string>{"shot.002.png", "shot.003.png", "shot.004.png"}));
    EXPECT_EQ(picture("shot.003.png").bytesPerChannel, 2);
    EXPECT_EQ(lineCount(result.err, "written to"), 3u);
    EXPECT_EQ(result.err.find('\r'), std::string::npos);
}

// The plug-in's verbose log arrives on standard output, as the host prints it.
TEST_F(InklineRenderTest, VerbosePutsThePluginLogOnStandardOutput) {
    const CommandResult quiet =
        render({"-x", "32", "-y", "24", "-o", "q.png", EXAMPLES_DIR "/shapes.ma"});
    const CommandResult verbose =
        render({"-v", "-x", "32", "-y", "24", "-o", "v.png", EXAMPLES_DIR "/shapes.ma"});
    ASSERT_EQ(quiet.exitStatus, 0) << quiet.err;
    ASSERT_EQ(verbose.exitStatus, 0) << verbose.err;
    EXPECT_EQ(lineCount(quiet.out, "beforeSoftwareRender"), 0u);
    EXPECT_EQ(lineCount(verbose.out, "###### beforeSoftwareRender callback ######"), 1u);
    EXPECT_EQ(lineCount(verbose.out, "###### afterSoftwareFrameRender ######"), 1u);
}

// Usage errors give 2, scene and render errors 1, each with one line naming what is wrong,
// said once; nothing is written.
TEST_F(InklineRenderTest, ErrorsGiveTheirStatusAndOneLine) {
    {
        std::ofstream bad(path("broken.ma"));
        bad << "createNode transform -n \"a\";\nsetAttr \".t\" -type \"double3\" 0 0;\n"
               "this is not a command;\n";
    }
    {
        std::ofstream bad(path("bad.stl"));
        bad << "solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0\n";
    }
    {
        // Its SVG file is to go to a folder that is not there, which the command cannot see.
        std::ofstream scene(path("lostSvg.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "createNode inklineRenderGlobals;\n"
              << "setAttr -type \"string\" \".vectorOutput\" \"gone/lost.svg\";\n";
    }
    {
        std::ofstream scene(path("noRenderable.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "setAttr \"shotCamShape.rnd\" no;\n";
    }
    fs::create_directory(path("folder.ma"));
    fs::create_directory(path("taken.png"));
    ASSERT_EQ(mkfifo(path("pipe.ma").c_str(), 0644), 0);
    const std::vector<std::string> fixtures = {"bad.stl",    "broken.ma",       "folder.ma",
                                               "lostSvg.ma", "noRenderable.ma", "pipe.ma",
                                               "taken.png"};
    const std::string broken = path("broken.ma");
    const std::string shapes = EXAMPLES_DIR "/shapes.ma";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {"no scene", {}, 2, "no scene given"},
        {"unknown option", {"--colour", shapes}, 2, "unknown option '--colour'"},
        {"mistyped option",
         {"--skip-exsiting", shapes},
         2,
         "unknown option '--skip-exsiting'; did you mean '--skip-existing'?"},
        {"bad width", {"-x", "0", shapes}, 2, "-x/--width needs a whole number"},
        {"bad bits", {"--bits", "12", shapes}, 2, "--bits must be 8 or 16"},
        {"backwards range", {"-s", "5", "-e", "2", shapes}, 2, "comes before"},
        {"several frames, one file",
         {"-s", "1", "-e", "2", "-o", "one.png", shapes},
         2,
         "has no '#'"},
        {"unknown picture type", {"-o", "out.jpg", shapes}, 2, "neither a PNG (.png) nor"},
        {"no picture type", {"-o", "out", shapes}, 2, "the output out is neither"},
        {"not a scene", {TESTDATA_DIR "/scenes/SOURCES.md"}, 2, "not a scene"},
        {"missing scene", {"nowhere.ma"}, 1, "nowhere.ma: no such scene file"},
        {"folder as the scene", {"folder.ma"}, 1, "folder.ma: is a folder, not a scene file"},
        {"FIFO as the scene", {"pipe.ma"}, 1, "pipe.ma: not a regular file"},
        {"malformed scene, strict", {"--strict", broken}, 1, "broken.ma: 2 error(s)"},
        {"malformed model", {"bad.stl"}, 1, "inkline-render: bad.stl: cannot read model"},
        {"unknown camera",
         {"-c", "nobody", shapes},
         1,
         "-c nobody: the scene has no camera of that name; its cameras are persp, top, front, "
         "side, shotCam; choose one with -c NAME"},
        {"mistyped camera",
         {"-c", "shotcam", shapes},
         1,
         "-c shotcam: the scene has no camera of that name; did you mean 'shotCam'?"},
        {"no renderable camera",
         {"noRenderable.ma"},
         1,
         "the scene has no renderable camera; its cameras are persp, top, front, side, shotCam; "
         "choose one with -c NAME"},
        {"SVG only without a pattern", {"--svg-only", shapes}, 2, "--svg-only needs --svg"},
        {"SVG without the plug-in",
         {"--svg", "a.svg", "--no-plugin", shapes},
         2,
         "--svg needs the plug-in"},
        {"several frames, one SVG file",
         {"-s", "1", "-e", "2", "-o", "f.#.png", "--svg", "one.svg", shapes},
         2,
         "has no '#'"},
        {"missing plug-in", {"--plugin", "/nowhere/plugin.so", shapes}, 1, "/nowhere/plugin.so"},
        {"SVG of another type", {"--svg", "out.png", shapes}, 2, "out.png is not an SVG (.svg)"},
        {"output is a folder",
         {"-x", "16", "-y", "12", "-o", "taken.png", shapes},
         3,
         "taken.png: cannot write: it is a folder"},
        {"output folder missing",
         {"-x", "16", "-y", "12", "-o", "gone/f.png", shapes},
         3,
         "gone/f.png: cannot write: the folder gone does not exist"},
        {"SVG folder missing",
         {"-x", "16", "-y", "12", "--svg", "gone/f.svg", "--svg-only", shapes},
         3,
         "gone/f.svg: cannot write: the folder gone does not exist"},
        {"SVG folder missing, found while rendering",
         {"-x", "16", "-y", "12", "-o", "f.png", "lostSvg.ma"},
         3,
         "the plug-in's vector outlines could not be written"},
        {"log folder missing", {"--log", "gone/log.txt", shapes}, 3, "gone/log.txt: cannot write"},
        {"log over the scene",
         {"--log", "broken.ma", broken},
         1,
         "broken.ma: the log would overwrite the scene file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandResult result = render(c.args);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        EXPECT_EQ(lineCount(result.err, "inkline-render: "), 1u) << result.err;
        EXPECT_EQ(lineCount(result.err, c.message), 1u) << result.err;
        EXPECT_EQ(result.out, "") << "no file is named as written";
        // The messages are the user's: no place in a command the command ran itself.
        EXPECT_EQ(result.err.find("command:"), std::string::npos) << result.err;
        EXPECT_EQ(files(), fixtures);
    }
}

// A picture that does not fit on the disk fails the render with the write status: the frame is
// not named as written and leaves no temporary file, and the render stops there.
TEST_F(InklineRenderTest, AFullDiskFailsTheRenderWithTheWriteStatus) {
    const CommandResult result = render({"-x", "160", "-y", "120", "-s", "1", "-e", "2", "-o",
                                         "f.#.exr", EXAMPLES_DIR "/shapes.ma"},
                                        {}, 8192);
    EXPECT_EQ(result.exitStatus, 3) << result.err;
    EXPECT_EQ(lineCount(result.err, "inkline-render: f.1.exr: cannot write: File too large"), 1u)
        << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(files().empty()) << testing::PrintToString(files());
}

// Reading goes on past a failed command, as the host opens a file: each error is listed with
// its file and line, the frame renders from what was read, and the command succeeds; --strict
// (in the error table) stops instead.
TEST_F(InklineRenderTest, SceneErrorsAreListedAndWhatWasReadRenders) {
    {
        std::ofstream scene(path("flawed.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "bogusCommand 1 2;\nsetAttr \"cube.tx\" (1 +;\n";
    }
    const CommandResult flawed = render({"-x", "64", "-y", "48", "-o", "flawed.png", "flawed.ma"});
    const CommandResult clean =
        render({"-x", "64", "-y", "48", "-o", "clean.png", EXAMPLES_DIR "/shapes.ma"});
    ASSERT_EQ(flawed.exitStatus, 0) << flawed.err;
    ASSERT_EQ(clean.exitStatus, 0) << clean.err;
    EXPECT_EQ(lineCount(flawed.err, "flawed.ma:"), 3u) << flawed.err;
    EXPECT_EQ(lineCount(flawed.err, "unknown command or procedure 'bogusCommand'"), 1u)
        << flawed.err;
    EXPECT_EQ(lineCount(flawed.err, "2 error(s) while reading it"), 1u) << flawed.err;
    EXPECT_EQ(picture("flawed.png").channels, picture("clean.png").channels);
}

// --svg writes each frame's outlines beside (or, with --svg-only, instead of) its picture,
// and leaves the scene file as it was.
TEST_F(InklineRenderTest, SvgWritesEachFramesOutlines) {
    fs::copy_file(EXAMPLES_DIR "/shapes.ma", path("shapes.ma"));
    const CommandResult both = render({"-x", "64", "-y", "48", "-s", "1", "-e", "2", "-o",
                                       "f.#.png", "--svg", "f.#.svg", "shapes.ma"});
    ASSERT_EQ(both.exitStatus, 0) << both.err;
    EXPECT_EQ(files(),
              (std::vector<std::string>{"f.1.png", "f.1.svg", "f.2.png", "f.2.svg", "shapes.ma"}));
    std::ifstream svg(path("f.1.svg"));
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(text.find("<polyline"), std::string::npos);
    std::ifstream copy(path("shapes.ma")), original(EXAMPLES_DIR "/shapes.ma");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copy)), {}),
              std::string((std::istreambuf_iterator<char>(original)), {}));

    fs::remove(path("f.1.svg"));
    const CommandResult only = render(
        {"-x", "64", "-y", "48", "-o", "g.png", "--svg", "g.svg", "--svg-only", "shapes.ma"});
    ASSERT_EQ(only.exitStatus, 0) << only.err;
    EXPECT_TRUE(fs::exists(path("g.svg")));
    EXPECT_FALSE(fs::exists(path("g.png")));
    EXPECT_NE(only.out.find("g.svg"), std::string::npos) << "the file written is named";
}

// An output that is the scene file itself, under another name, is refused and the scene is
// left as it was.
TEST_F(InklineRenderTest, NeverWritesOverTheScene) {
    fs::copy_file(EXAMPLES_DIR "/shapes.ma", path("shapes.ma"));
    fs::create_hard_link(path("shapes.ma"), path("shot.png"));
    const CommandResult result = render({"-o", "shot.png", "shapes.ma"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("overwrite the scene"), std::string::npos) << result.err;
    EXPECT_EQ(inkline::test::fileContents(path("shapes.ma")), inkline::test::fileContents(EXAMPLES_DIR "/shapes.ma"));
}

// An .exr output is an OpenEXR file of the same frame as the PNG: the colours of a 16-bit
// render in half (or, asked, float) channels, the lines in it as the composite layer, and the
// depth as Z where a surface was hit.
TEST_F(InklineRenderTest, ExrOutputHoldsTheFrameAndItsDepth) {
    const std::vector<std::string> common = {"-x", "40", "-y", "30", EXAMPLES_DIR "/shapes.ma"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        const CommandResult result = render(args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
    };
    run({"--bits", "16", "-o", "frame.png"});
    run({"-o", "half.exr"});
    run({"--exr-type", "float", "-o", "float.exr"});
    const host::Image png = picture("frame.png");
    ASSERT_EQ(png.bytesPerChannel, 2);
    for (const auto& [name, type, tolerance] :
         {std::tuple{"half.exr", Imf::HALF, 1e-3f}, std::tuple{"float.exr", Imf::FLOAT, 1e-6f}}) {
        SCOPED_TRACE(name);
        Imf::InputFile file(path(name).c_str());
        const Imf::ChannelList& channels = file.header().channels();
        for (const char* channel : {"R", "G", "B", "A"}) {
            ASSERT_NE(channels.findChannel(channel), nullptr) << channel;
            EXPECT_EQ(channels.findChannel(channel)->type, type) << channel;
        }
        ASSERT_NE(channels.findChannel("Z"), nullptr);
        EXPECT_EQ(channels.findChannel("Z")->type, Imf::FLOAT);
        const Imath::Box2i window = file.header().dataWindow();
        ASSERT_EQ(window.max.x - window.min.x + 1, 40);
        ASSERT_EQ(window.max.y - window.min.y + 1, 30);
        std::vector<float> rgba(40 * 30 * 4), depth(40 * 30);
        Imf::FrameBuffer frame;
        const char* const names[4] = {"composite.R", "composite.G", "composite.B", "composite.A"};
        for (int c = 0; c < 4; ++c)
            frame.insert(names[c], Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(&rgba[c]),
                                              sizeof(float) * 4, sizeof(float) * 4 * 40));
        frame.insert("Z", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(depth.data()),
                                     sizeof(float), sizeof(float) * 40));
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
        size_t hit = 0;
        for (size_t p = 0; p < depth.size(); ++p) {
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(rgba[p * 4 + c], png.channels[p * 4 + c] / 65535.0f, tolerance)
                    << "pixel " << p << " channel " << names[c];
            if (std::isfinite(depth[p])) {
                ++hit;
                EXPECT_GT(depth[p], 0.0f) << "pixel " << p;
                EXPECT_GT(rgba[p * 4 + 3], 0.0f) << "a surface covers pixel " << p;
            }
        }
        EXPECT_GT(hit, 40u * 30u / 3) << "the floor and the shapes fill much of the frame";
        EXPECT_LT(hit, 40u * 30u) << "the sky has no depth";
    }
}

// Ctrl-C, a farm's SIGTERM or a SIGHUP stops the render wherever it arrives in a frame, up to
// the moment the frame's file would be renamed into place: that frame and the ones after it are
// not written, no temporary file stays, and the status is that of an interrupt. The frames
// before it are kept. A second signal ends the command at once, and it too leaves no staged
// file.
TEST_F(InklineRenderTest, InterruptWritesNothingForTheFrame) {
    struct Case {
        const char* point;
        const char* signal;
        int count;
        const char* pattern;
        const char* firstFrame;
        bool svg = false;  // with --svg f.#.svg
    } cases[] = {
        {"start:2", "INT", 1, "f.#.png", "f.1.png"},
        {"done:2", "INT", 1, "f.#.png", "f.1.png"},
        {"written:2", "INT", 1, "f.#.png", "f.1.png"},
        {"written:2", "INT", 1, "f.#.exr", "f.1.exr"},
        {"start:2", "TERM", 1, "f.#.png", "f.1.png"},
        {"written:2", "TERM", 1, "f.#.png", "f.1.png"},
        {"written:2", "HUP", 1, "f.#.exr", "f.1.exr"},
        {"written:2", "INT", 2, "f.#.png", "f.1.png"},
        {"written:2", "TERM", 2, "f.#.exr", "f.1.exr"},
        {"done:2", "INT", 2, "f.#.png", "f.1.png"},
        {"done:2", "INT", 1, "f.#.png", "f.1.png", true},
        {"written:2", "TERM", 1, "f.#.exr", "f.1.exr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " SIG" + c.signal + " x" + std::to_string(c.count) +
                     " " + c.pattern);
        const std::string scene = EXAMPLES_DIR "/shapes.ma";
        std::vector<std::string> args = {"-x", "32", "-y", "24",      "-s", "1",
                                         "-e", "3",  "-o", c.pattern, scene};
        std::vector<std::string> expected = {c.firstFrame};
        if (c.svg) {
            args.insert(args.begin(), {"--svg", "f.#.svg"});
            expected.push_back("f.1.svg");
        }
        const CommandResult result =
            render(args, {std::string("INKLINE_RENDER_TEST_INTERRUPT=") + c.point,
                          std::string("INKLINE_RENDER_TEST_SIGNAL=") + c.signal,
                          "INKLINE_RENDER_TEST_SIGNAL_COUNT=" + std::to_string(c.count)});
        EXPECT_EQ(result.exitStatus, 130) << result.err;
        if (c.count == 1) {
            EXPECT_EQ(lineCount(result.err, "interrupted; 1 frame(s) written"), 1u) << result.err;
        }
        EXPECT_EQ(files(), expected);
        EXPECT_EQ(result.out, "") << "an interrupted render names no file";
        for (const std::string& name : expected) fs::remove(path(name));
    }
}

// The staged file that a killed run left for a frame is removed when the frame is rendered
// again; one that a running writer holds, and files that only look alike, are left alone.
TEST_F(InklineRenderTest, RenderingAFrameAgainSweepsItsStagedLeftovers) {
    const std::vector<std::string> leftovers = {".f.1.png.Ab3dE6g8", ".f.1.svg.zz99ZZ00"};
    const std::vector<std::string> others = {".f.1.png.held0001", ".f.1.png.short",
                                             "f.1.png.Ab3dE6g8", ".f.2.png.Ab3dE6g8"};
    for (const std::string& name : leftovers) std::ofstream(path(name)) << "half";
    for (const std::string& name : others) std::ofstream(path(name)) << "other";
    // This test process writes the held one: it keeps its lock for the length of the render.
    const int held = open(path(".f.1.png.held0001").c_str(), O_WRONLY);
    ASSERT_GE(held, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(held, F_SETLK, &lock), 0);
    const CommandResult result = render({"-x", "32", "-y", "24", "-s", "1", "-e", "1", "-o",
                                         "f.#.png", "--svg", "f.#.svg", EXAMPLES_DIR "/shapes.ma"});
    close(held);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"f.1.png", "f.1.svg"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files(), expected);
}

// Standard output names the files written, pictures and SVG files, one a line and nothing
// else: the plug-in's log goes to standard error, or whole to the --log file.
TEST_F(InklineRenderTest, StandardOutputNamesOnlyTheWrittenFiles) {
    const std::string scene = EXAMPLES_DIR "/shapes.ma";
    const std::vector<std::string> common = {"-x", "32", "-y",      "24",    "-s",      "1",  "-e",
                                             "2",  "-o", "f.#.png", "--svg", "f.#.svg", scene};
    const std::string named = "f.1.png\nf.1.svg\nf.2.png\nf.2.svg\n";
    const CommandResult quiet = render(common);
    ASSERT_EQ(quiet.exitStatus, 0) << quiet.err;
    EXPECT_EQ(quiet.out, named);
    EXPECT_EQ(lineCount(quiet.err, "QUAREL INKLINE SHADER V"), 2u) << "the banner, once a frame";

    std::vector<std::string> logged = {"--log", "render.log"};
    logged.insert(logged.end(), common.begin(), common.end());
    const CommandResult withLog = render(logged);
    ASSERT_EQ(withLog.exitStatus, 0) << withLog.err;
    EXPECT_EQ(withLog.out, named);
    EXPECT_EQ(lineCount(withLog.err, "QUAREL INKLINE SHADER"), 0u) << withLog.err;
    const std::string log = inkline::test::fileContents(path("render.log"));
    EXPECT_EQ(lineCount(log, "###### beforeSoftwareRender callback ######"), 1u) << log;
    EXPECT_EQ(lineCount(log, "QUAREL INKLINE SHADER V"), 2u) << log;
    EXPECT_EQ(files(),
              (std::vector<std::string>{"f.1.png", "f.1.svg", "f.2.png", "f.2.svg", "render.log"}));
}

// Ctrl-C while the scene is read stops its scripts, a loop that never ends among them: the
// command renders nothing and ends as interrupted instead of hanging.
TEST_F(InklineRenderTest, InterruptStopsAScriptThatLoopsWhileTheSceneIsRead) {
    {
        std::ofstream scene(path("loops.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "while (1) ;\n";
    }
    const CommandResult result = render({"-x", "32", "-y", "24", "-o", "f.png", "loops.ma"},
                                        {"INKLINE_RENDER_TEST_INTERRUPT=read"});
    EXPECT_EQ(result.exitStatus, 130) << result.err;
    EXPECT_EQ(lineCount(result.err, "interrupted while reading the scene; nothing rendered"), 1u)
        << result.err;
    EXPECT_EQ(files(), std::vector<std::string>{"loops.ma"});
}

// A render split into chunks, as a render farm splits a sequence across machines, writes the
// same files, byte for byte, as one render of the whole range (of a scene whose cube moves with
// the frame); --skip-existing then leaves
// the frames that are there and renders only the missing ones.
TEST_F(InklineRenderTest, ChunksAndSkippedFramesMatchOneRun) {
    {
        std::ofstream scene(path("moving.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "connectAttr \"time1.outTime\" \"cube.tx\";\n";
    }
    const std::vector<std::string> common = {"-x", "48", "-y", "36", "moving.ma"};
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), common.begin(), common.end());
        const CommandResult result = render(args);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        return result;
    };
    run({"-s", "1", "-e", "6", "-o", "whole.#.png"});
    run({"-s", "1", "-e", "3", "-o", "chunk.#.png"});
    run({"-s", "4", "-e", "6", "-o", "chunk.#.png"});
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        const std::string whole = inkline::test::fileContents(path("whole." + std::to_string(frame) + ".png"));
        EXPECT_FALSE(whole.empty());
        EXPECT_TRUE(whole == inkline::test::fileContents(path("chunk." + std::to_string(frame) + ".png")));
    }
    EXPECT_TRUE(inkline::test::fileContents(path("whole.1.png")) != inkline::test::fileContents(path("whole.6.png"))) << "the cube moves";

    // Only whole pictures of the frame's size are skipped: frame 2 is missing, 3 is empty (as
    // a machine that died before the data reached the disk leaves it), 4 is no picture, 5 is
    // cut short and 6 is a picture of another size.
    fs::remove(path("chunk.2.png"));
    { std::ofstream(path("chunk.3.png")); }
    { std::ofstream(path("chunk.4.png")) << "kept"; }
    const std::string five = inkline::test::fileContents(path("chunk.5.png"));
    { std::ofstream(path("chunk.5.png"), std::ios::binary) << five.substr(0, five.size() / 2); }
    ASSERT_EQ(
        render({"-x", "24", "-y", "18", "-s", "6", "-e", "6", "-o", "chunk.#.png", "moving.ma"})
            .exitStatus,
        0);
    const CommandResult skipping =
        run({"--skip-existing", "-s", "1", "-e", "6", "-o", "chunk.#.png"});
    EXPECT_EQ(skipping.out, "chunk.2.png\nchunk.3.png\nchunk.4.png\nchunk.5.png\nchunk.6.png\n");
    EXPECT_EQ(lineCount(skipping.err, "skipped"), 1u) << skipping.err;
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_TRUE(inkline::test::fileContents(path("chunk." + std::to_string(frame) + ".png")) ==
                    inkline::test::fileContents(path("whole." + std::to_string(frame) + ".png")))
            << frame;
}

// A range given on the command line is numbered even when it holds one frame, as a farm's
// chunks of one frame are: each chunk writes its own file, and a later chunk with
// --skip-existing is not taken for one written already.
TEST_F(InklineRenderTest, OneFrameChunksWriteNumberedFiles) {
    {
        std::ofstream scene(path("moving.ma"));
        std::ifstream original(EXAMPLES_DIR "/shapes.ma");
        scene << original.rdbuf() << "connectAttr \"time1.outTime\" \"cube.tx\";\n";
    }
    for (const char* frame : {"4", "5"}) {
        const CommandResult result = render(
            {"--skip-existing", "-x", "32", "-y", "24", "-s", frame, "-e", frame, "moving.ma"});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, std::string("moving.000") + frame + ".png\n");
    }
    EXPECT_EQ(files(),
              (std::vector<std::string>{"moving.0004.png", "moving.0005.png", "moving.ma"}));
    EXPECT_TRUE(inkline::test::fileContents(path("moving.0004.png")) != inkline::test::fileContents(path("moving.0005.png")));
}

}  // namespace
