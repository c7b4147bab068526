#include "tests/plugin/pluginFixture.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/script.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

constexpr unsigned kWidth = 160;
constexpr unsigned kHeight = 120;

// Outline-shaded shapes in front of the persp camera, rendered with the vector output on.
class VectorOutlinesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        if (HasFatalFailure()) return;
        // A folder of its own: the modules' tests run side by side.
        std::string name = (fs::temp_directory_path() / "vectorOutlinesXXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer it is given, so name must be
        // writable and is read again only after the call succeeded.
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
        // The shading group has no members yet: each test puts its own shapes into inkSG. The
        // brush colour is chosen to give whole bytes, 0.2, 0.4 and 0.6 times 255 being 51, 102 and
        // 153.
        for (const char* line :
             {"createNode inklineRenderGlobals -n inkGlobals", "setAttr persp.translate 0 0 12",
              "setAttr persp.rotate 0 0 0", "createNode inklineShader -n ink",
              "sets -renderable true -noSurfaceShader true -empty -name inkSG",
              "connectAttr ink.outColor inkSG.surfaceShader", "createNode brush -n inkBrush",
              "setAttr inkBrush.brushWidth 0.08", "setAttr inkBrush.color1 0.2 0.4 0.6",
              "connectAttr inkBrush.message ink.globalPen"})
            mel(line);
    }
    void TearDown() override {
        fs::remove_all(folder);
        PluginTest::TearDown();
    }

    // The pattern stays set on inkGlobals until it is replaced, so later renders in the same test
    // write to the same path again.
    void setVectorOutput(const std::string& pattern) {
        mel("setAttr -type \"string\" inkGlobals.vectorOutput \"" + pattern + "\"");
    }

    // Renders frame 1; gives the picture the frame made.
    host::Image render(double frame = 1.0) {
        host::RenderSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hasFrameRange = true;
        settings.start = settings.end = frame;
        host::Image picture;
        settings.frameDone = [&](double, const MRenderData& data, std::string*) {
            picture = host::frameImage(data);
            return true;
        };
        captureOutput([&] { outcome = host::render(settings); });
        return picture;
    }

    // The last render's outcome.
    host::RenderOutcome outcome;

    // The SVG file drawn by a real SVG renderer at the frame's size.
    host::Image rasterised(const fs::path& svg) {
        const fs::path png = folder / "rasterised.png";
        // The paths are put in single quotes because the command goes through a shell. Width and
        // height are forced to the frame's size so that both pictures can be compared by the same
        // pixel index.
        const std::string command = "rsvg-convert -w " + std::to_string(kWidth) + " -h " +
                                    std::to_string(kHeight) + " '" + svg.string() + "' -o '" +
                                    png.string() + "'";
        // EXPECT is used here because the ASSERT macros can't be used in a function that returns a
        // value. After a failure the function still goes on and returns whatever image it has.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        host::Image image;
        std::string error;
        EXPECT_TRUE(host::readPng(png.string(), image, &error)) << error;
        return image;
    }

    fs::path folder;
};

// Pixels covered more than half, from a picture's alpha.
std::vector<bool> coverage(const host::Image& image) {
    std::vector<bool> covered(static_cast<size_t>(image.width) * image.height, false);
    // The comparison stays in whole numbers by doubling the alpha. With 8 bits, 128 gives 256,
    // which is above 255 and counts as covered, while 127 gives 254 and doesn't.
    const unsigned full = image.bytesPerChannel == 2 ? 65535 : 255;
    for (size_t p = 0; p < covered.size(); ++p) covered[p] = image.channels[p * 4 + 3] * 2 > full;
    return covered;
}

// The share of `a`'s covered pixels that have a covered pixel of `b` within one pixel.
double shareNear(const std::vector<bool>& a, const std::vector<bool>& b) {
    int total = 0, near = 0;
    for (unsigned y = 0; y < kHeight; ++y) {
        for (unsigned x = 0; x < kWidth; ++x) {
            if (!a[y * kWidth + x]) continue;
            ++total;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    // The coordinates are made signed first, so that column 0 minus 1 is -1 and
                    // fails the range test below instead of wrapping to a huge unsigned number.
                    const int nx = static_cast<int>(x) + dx, ny = static_cast<int>(y) + dy;
                    // The range tests come before the lookup and stop it for neighbours outside
                    // the picture. For pixel (0, 0) that leaves four of the nine positions.
                    found = nx >= 0 && ny >= 0 && nx < static_cast<int>(kWidth) &&
                            ny < static_cast<int>(kHeight) && b[ny * kWidth + nx];
                }
            near += found;
        }
    }
    // An empty a gives 0 rather than a perfect share, so a blank picture fails the 0.9 limit.
    return total == 0 ? 0.0 : static_cast<double>(near) / total;
}

TEST_F(VectorOutlinesTest, TheFileHoldsOneGroupPerShaderAndPenAndOneElementPerStroke) {
    mel("polyCube -n cube -w 3 -h 3 -d 3");
    mel("setAttr cube.rotate 30 40 0");
    mel("sets -e -forceElement inkSG cube");
    mel("setAttr ink.renderSmoothEdges 1");
    // The number sign stands for the frame number: frame 1 is expected in frame.1.svg.
    setVectorOutput((folder / "frame.#.svg").string());
    render();

    const fs::path file = folder / "frame.1.svg";
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(folder / "frame.1.svg.partial")) << "the temporary name is gone";
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(file.string().c_str()), tinyxml2::XML_SUCCESS)
        << document.ErrorStr();
    const tinyxml2::XMLElement* svg = document.RootElement();
    ASSERT_NE(svg, nullptr);
    EXPECT_STREQ(svg->Name(), "svg");
    EXPECT_STREQ(svg->Attribute("version"), "1.1");
    EXPECT_STREQ(svg->Attribute("viewBox"), "0 0 160 120");

    std::vector<std::string> groups;
    int strokes = 0, lines = 0;
    // Three levels are walked: a group for a shader and line kind, inside it a group for a stroke,
    // and inside that the polylines the stroke is made of.
    for (const auto* group = svg->FirstChildElement("g"); group;
         group = group->NextSiblingElement("g")) {
        groups.push_back(group->Attribute("id"));
        EXPECT_STREQ(group->Attribute("stroke"), "rgb(51,102,153)") << "the pen's brush colour";
        // SVG fills a polyline with black unless told otherwise, so without this the strokes would
        // turn into solid areas.
        EXPECT_STREQ(group->Attribute("fill"), "none");
        for (const auto* stroke = group->FirstChildElement("g"); stroke;
             stroke = stroke->NextSiblingElement("g")) {
            ++strokes;
            for (const auto* line = stroke->FirstChildElement("polyline"); line;
                 line = line->NextSiblingElement("polyline")) {
                ++lines;
                EXPECT_GT(line->DoubleAttribute("stroke-width"), 0.5);
                EXPECT_NE(std::string(line->Attribute("points")).find(' '), std::string::npos);
            }
        }
    }
    // Comparing the whole list fixes the order as well as the names. The smooth group is there
    // because renderSmoothEdges was switched on above.
    EXPECT_EQ(groups, (std::vector<std::string>{"ink.smooth", "ink.silhouette"}));
    EXPECT_GE(strokes, 2);
    // A stroke may be split into several polylines, so the totals are compared as a lower bound
    // and not as equal.
    EXPECT_GE(lines, strokes);
}

TEST_F(VectorOutlinesTest, DrawnByAnSvgRendererTheFileMatchesThePaintedStrokes) {
    mel("polySphere -n ball -r 2 -sx 48 -sy 24");
    mel("setAttr ball.translateX -1.5");
    mel("sets -e -forceElement inkSG ball");
    // A plain box in front of the ball hides part of its outline.
    mel("polyCube -n box -w 2 -h 2 -d 1");
    mel("setAttr box.translate 0.5 0 3");
    // coverage() looks at alpha alone, so the picture must hold nothing but strokes. Shaded
    // surfaces of the ball and the box would count as ink that the SVG lacks.
    mel("setAttr inkGlobals.renderStrokesOnly 1");
    mel("setAttr ink.usePressureClipping 1");
    setVectorOutput((folder / "frame.svg").string());
    // The render must come first, as it writes the file that the next line rasterises.
    const host::Image painted = render();
    const host::Image drawn = rasterised(folder / "frame.svg");
    ASSERT_EQ(drawn.width, kWidth);
    ASSERT_EQ(painted.width, kWidth);

    const std::vector<bool> paintedInk = coverage(painted);
    const std::vector<bool> drawnInk = coverage(drawn);
    EXPECT_GT(shareNear(paintedInk, drawnInk), 0.9) << "painted lines the SVG lacks";
    EXPECT_GT(shareNear(drawnInk, paintedInk), 0.9) << "SVG lines the picture lacks";

    // The box covers about columns 71..107 and rows 42..78 of the picture, and the ball's right
    // edge (near column 87) runs behind it: hidden in both, where it would show without the box.
    auto inkInsideBox = [](const std::vector<bool>& ink) {
        int count = 0;
        // The window is columns 78..99 and rows 48..71, at least six pixels inside the box on all
        // sides, so ink near the box's border isn't counted. Its rows lie evenly about the middle
        // of the 120 rows, which makes the count the same whichever way up the picture is stored.
        for (unsigned y = 48; y < 72; ++y)
            for (unsigned x = 78; x < 100; ++x) count += ink[y * kWidth + x];
        return count;
    };
    EXPECT_EQ(inkInsideBox(drawnInk), 0) << "a hidden part of the outline was written";
    EXPECT_EQ(inkInsideBox(paintedInk), 0);
    mel("delete box");
    // The same pattern is still set, so this replaces frame.svg. It is the control for the zeros
    // above: the window does lie on the ball's outline, and it was the box that hid it.
    render();
    EXPECT_GT(inkInsideBox(coverage(rasterised(folder / "frame.svg"))), 0)
        << "without the box the outline shows there";
}

TEST_F(VectorOutlinesTest, ALineBehindANearbySurfaceIsDrawnNeitherInThePictureNorInTheFile) {
    // A cube turned 10 degrees, seen from 6 units with a broad pen: the right edge of its front
    // face is a silhouette at z = 0.81, about column 115. A thin plate 0.12 units in front of
    // that edge hides it over rows 45 to 75 of the picture: nearer the line than the pen is
    // wide, so a painter that lets a line through a surface closer than the line's own width
    // would draw it over the plate.
    mel("setAttr persp.translate 0 0 6");
    mel("polyCube -n cube -w 2 -h 2 -d 2");
    mel("setAttr cube.rotateY 10");
    mel("sets -e -forceElement inkSG cube");
    mel("polyCube -n plate -w 0.7 -h 1 -d 0.02");
    mel("setAttr plate.translate 1.25 0 0.921");
    mel("setAttr inkBrush.brushWidth 0.3");
    mel("setAttr inkGlobals.renderStrokesOnly 1");
    // The pressure drives nothing, so only the plug-in's own decision keeps the ink off.
    mel("setAttr ink.pressuredAttribute 0");
    setVectorOutput((folder / "frame.svg").string());
    const std::vector<bool> painted = coverage(render());
    const std::vector<bool> drawn = coverage(rasterised(folder / "frame.svg"));

    auto inkIn = [](const std::vector<bool>& ink, unsigned firstRow, unsigned lastRow) {
        int count = 0;
        for (unsigned y = firstRow; y <= lastRow; ++y)
            for (unsigned x = 106; x <= 124; ++x) count += ink[y * kWidth + x];
        return count;
    };
    // Each part of the line ends just over the plate, its round end at most half the pen's
    // width (4.5 pixels) and a pixel and a half past the plate's edge.
    EXPECT_EQ(inkIn(painted, 52, 68), 0) << "the hidden line was painted";
    EXPECT_EQ(inkIn(drawn, 52, 68), 0) << "the hidden line was written";
    // Where the plate's top and bottom edges cross the silhouette, the line reaches them.
    for (const auto& [name, ink] : {std::pair{"picture", &painted}, std::pair{"file", &drawn}}) {
        EXPECT_GT(inkIn(*ink, 43, 44), 0) << "the " << name << "'s line stops short of the plate";
        EXPECT_GT(inkIn(*ink, 76, 77), 0) << "the " << name << "'s line stops short of the plate";
    }
}

// The width of the ink where a ball's outline crosses the row through its middle on its left,
// from the picture's alpha: the ink in one half of the picture (the left or the right), summed
// across that row and averaged over five rows.
double inkWidthAtLeftEdge(const host::Image& image, bool rightHalf) {
    const unsigned full = image.bytesPerChannel == 2 ? 65535 : 255;
    auto alpha = [&](unsigned x, unsigned y) {
        return static_cast<double>(image.channels[(y * image.width + x) * 4 + 3]) / full;
    };
    const unsigned begin = rightHalf ? image.width / 2 : 0;
    const unsigned end = rightHalf ? image.width : image.width / 2;
    unsigned left = end, right = begin, top = image.height, bottom = 0;
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = begin; x < end; ++x)
            if (alpha(x, y) > 0.5) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (left >= right || top >= bottom) return 0.0;
    const unsigned middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    double ink = 0.0;
    for (unsigned y = middleY - 2; y <= middleY + 2; ++y)
        for (unsigned x = left > begin + 3 ? left - 3 : begin; x < middleX; ++x) ink += alpha(x, y);
    return ink / 5.0;
}

// A ball 8 units from the eye and a larger one 28 units away: in scene units the same brush
// draws the far outline three and a half times thinner; in pixels both are as wide as the
// brush, in the picture and in the file.
TEST_F(VectorOutlinesTest, InPixelsNearAndFarLinesAreAsWideInThePictureAndTheFile) {
    mel("polySphere -n near -r 1 -sx 48 -sy 24");
    mel("setAttr near.translate -2.2 0 4");
    mel("polySphere -n far -r 2.5 -sx 48 -sy 24");
    mel("setAttr far.translate 5 0 -16");
    mel("sets -e -forceElement inkSG near far");
    mel("setAttr inkGlobals.renderStrokesOnly 1");
    setVectorOutput((folder / "frame.svg").string());

    mel("setAttr inkBrush.brushWidth 0.1");
    const host::Image inSceneUnits = render();
    const double nearInUnits = inkWidthAtLeftEdge(inSceneUnits, false);
    const double farInUnits = inkWidthAtLeftEdge(inSceneUnits, true);
    EXPECT_GT(nearInUnits, 1.5);
    EXPECT_LT(farInUnits, 0.6 * nearInUnits) << "the scene must tell the two apart";

    mel("setAttr inkBrush.brushWidth 2");
    mel("setAttr ink.widthInPixels 1");
    const host::Image inPixels = render();
    const double nearInPixels = inkWidthAtLeftEdge(inPixels, false);
    const double farInPixels = inkWidthAtLeftEdge(inPixels, true);
    EXPECT_NEAR(nearInPixels, 2.0, 0.3);
    EXPECT_NEAR(farInPixels, 2.0, 0.3);
    EXPECT_NEAR(nearInPixels, farInPixels, 0.2);

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((folder / "frame.svg").string().c_str()), tinyxml2::XML_SUCCESS);
    int nearLines = 0, farLines = 0;
    for (const auto* group = document.RootElement()->FirstChildElement("g"); group;
         group = group->NextSiblingElement("g"))
        for (const auto* stroke = group->FirstChildElement("g"); stroke;
             stroke = stroke->NextSiblingElement("g"))
            for (const auto* line = stroke->FirstChildElement("polyline"); line;
                 line = line->NextSiblingElement("polyline")) {
                const double x = std::atof(line->Attribute("points"));
                (x < kWidth / 2.0 ? nearLines : farLines) += 1;
                EXPECT_NEAR(line->DoubleAttribute("stroke-width"), 2.0, 0.1)
                    << "the line from " << line->Attribute("points");
            }
    EXPECT_GT(nearLines, 0);
    EXPECT_GT(farLines, 0);
}

// A file that was asked for and cannot be written fails the render at that frame, as a picture
// that cannot be written does: the frame is not handed on as done.
TEST_F(VectorOutlinesTest, AFileThatCannotBeWrittenIsOneErrorAndStopsTheRender) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    const fs::path file = folder / "missing" / "frame.svg";
    setVectorOutput(file.string());
    host::clearDisplayedMessages();
    const host::Image picture = render();
    EXPECT_EQ(picture.width, 0u) << "the frame is not handed on";
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Failed);
    EXPECT_TRUE(outcome.stoppedByCallback);
    std::vector<std::string> errors;
    for (const auto& message : host::displayedMessages())
        if (message.kind == host::MessageKind::Error) errors.push_back(message.text);
    EXPECT_EQ(errors, (std::vector<std::string>{file.string() +
                                                ": cannot be written: No such file or directory, "
                                                "vector outlines not written"}));
    EXPECT_FALSE(fs::exists(file));
}

// An interrupt that keeps the frame's time from being read stops the render: the outlines are
// not written under another frame's number (frame 0's, which the time would have fallen back
// to).
TEST_F(VectorOutlinesTest, AFrameWhoseTimeCannotBeReadIsNotWritten) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    setVectorOutput((folder / "frame.#.svg").string());
    host::interruptScripts();
    render(7.0);
    host::clearScriptInterrupt();
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Failed);
    EXPECT_TRUE(fs::is_empty(folder)) << "no file for frame 0, nor for frame 7";
    render(7.0);
    EXPECT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
    EXPECT_TRUE(fs::is_regular_file(folder / "frame.7.svg"));
}

// The temporary file is made under a new name each time, never through what is there: a link
// planted where a fixed temporary name would be leads nowhere, and its target is left alone.
TEST_F(VectorOutlinesTest, TheFileIsStagedUnderANameNoOneCanPlant) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    { std::ofstream(folder / "target.txt") << "precious"; }
    fs::create_symlink(folder / "target.txt", folder / "out.svg.partial");
    setVectorOutput((folder / "out.svg").string());
    render();
    ASSERT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "out.svg")));
    std::ifstream target(folder / "target.txt");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(target)), {}), "precious");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"out.svg", "out.svg.partial", "target.txt"}))
        << "no temporary file is left";
}

// With a render region the picture's strokes stop at the region, and so do the file's.
TEST_F(VectorOutlinesTest, TheFileFollowsTheRenderRegion) {
    mel("polySphere -n ball -r 3 -sx 48 -sy 24");
    mel("sets -e -forceElement inkSG ball");
    mel("setAttr inkGlobals.renderStrokesOnly 1");
    // The left half of the picture, rows 20 to 99 (counted from the bottom).
    for (const char* line : {"setAttr defaultRenderGlobals.useRenderRegion 1",
                             "setAttr defaultRenderGlobals.leftRegion 0",
                             "setAttr defaultRenderGlobals.rightRegion 79",
                             "setAttr defaultRenderGlobals.bottomRegion 20",
                             "setAttr defaultRenderGlobals.topRegion 99"})
        mel(line);
    setVectorOutput((folder / "frame.svg").string());
    const host::Image painted = render();
    ASSERT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
    const std::vector<bool> drawnInk = coverage(rasterised(folder / "frame.svg"));
    const std::vector<bool> paintedInk = coverage(painted);
    int inside = 0, outside = 0;
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x) {
            // Picture rows count from the top.
            const bool inRegion = x < 80 && y >= kHeight - 100 && y < kHeight - 20;
            (inRegion ? inside : outside) += drawnInk[y * kWidth + x];
        }
    EXPECT_GT(inside, 50) << "the outline inside the region is written";
    EXPECT_EQ(outside, 0) << "nothing is written outside the region";
    EXPECT_GT(shareNear(drawnInk, paintedInk), 0.9) << "SVG lines the picture lacks";
}

TEST_F(VectorOutlinesTest, OnlySvgFilesAreWrittenAndOnlyOverRegularFiles) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    // This directory has an accepted .svg name, so the third case gets past the suffix check and
    // meets the check for a regular file.
    fs::create_directories(folder / "taken.svg");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {(folder / "profile").string(), ": vector outlines are written only to .svg files"},
        {(folder / "frame.svg.sh").string(), ": vector outlines are written only to .svg files"},
        {(folder / "taken.svg").string(), ": not a regular file, vector outlines not written"},
    };
    // All cases run in one scene and replace the pattern each time. In frame.svg.sh the text .svg
    // is present but not at the end, which shows that the last suffix decides.
    for (const auto& c : cases) {
        setVectorOutput(c.path);
        host::clearDisplayedMessages();
        render();
        std::vector<std::string> errors;
        for (const auto& message : host::displayedMessages())
            if (message.kind == host::MessageKind::Error) errors.push_back(message.text);
        EXPECT_EQ(errors, std::vector<std::string>{c.path + c.error});
    }
    EXPECT_FALSE(fs::exists(folder / "profile"));
    EXPECT_FALSE(fs::exists(folder / "frame.svg.sh"));
    EXPECT_TRUE(fs::is_directory(folder / "taken.svg"));
}

TEST_F(VectorOutlinesTest, AStrokeWhosePenIsNoBrushIsLeftOut) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    // globalPen already has an incoming connection from the brush, so that one must go before
    // another node can be connected. The lambert can take its place because it has a message
    // attribute too, so the connection alone doesn't prove that the pen is a brush.
    mel("disconnectAttr inkBrush.message ink.globalPen");
    mel("shadingNode -asShader lambert -n notABrush");
    mel("connectAttr notABrush.message ink.globalPen");
    setVectorOutput((folder / "frame.svg").string());
    render();
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((folder / "frame.svg").string().c_str()), tinyxml2::XML_SUCCESS);
    // The file is still written and is valid XML with a root element; it simply holds no groups.
    EXPECT_EQ(document.RootElement()->FirstChildElement("g"), nullptr);
}

TEST_F(VectorOutlinesTest, NoPatternWritesNoFile) {
    mel("polySphere -n ball");
    mel("sets -e -forceElement inkSG ball");
    render();
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
