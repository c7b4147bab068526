#include "plugin/vectorOutlines.h"

#include "base/hostCalls.h"
#include "base/pressureMap.h"
#include "base/stagedWrite.h"
#include "plugin/polylineReduction.h"
#include "strokes/screenSamples.h"

#include <maya/MFloatPoint.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>
#include <maya/MStatus.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

namespace {

// Pen slots by EdgeType, for the groups' names.
const char* const penNames[] = {"global", "boundary", "smooth", "material", "silhouette"};

struct tLineLook {
    double width = 0.0;  // world units
    int red = 0, green = 0, blue = 0;
    double opacity = 1.0;
};

double numberOf(const MFnDependencyNode& node, const char* attribute, double fallback) {
    MStatus status;
    const MPlug plug = findPlugOf(node, attribute, &status);
    double value = fallback;
    if (!status || !readPlug(plug, value)) return fallback;
    return value;
}

int channel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

tLineLook lineLook(MObject brush) {
    const MFnDependencyNode node(brush);
    tLineLook look;
    look.width = numberOf(node, "globalScale", 1.0) * numberOf(node, "brushWidth", 0.05);
    look.red = channel(numberOf(node, "color1R", 0.0));
    look.green = channel(numberOf(node, "color1G", 0.0));
    look.blue = channel(numberOf(node, "color1B", 0.0));
    const double transparency =
        (numberOf(node, "transparency1R", 0.0) + numberOf(node, "transparency1G", 0.0) +
         numberOf(node, "transparency1B", 0.0)) /
        3.0;
    look.opacity = std::clamp(1.0 - transparency, 0.0, 1.0);
    return look;
}

// The pressure at a fraction of the chain: the values spread evenly over it, 1 when none.
double pressureAt(const MDoubleArray& values, double fraction) {
    const unsigned int count = values.length();
    if (count == 0) return 1.0;
    if (count == 1) return values[0];
    const double position = std::clamp(fraction, 0.0, 1.0) * (count - 1);
    const unsigned int index = std::min(static_cast<unsigned int>(position), count - 2);
    const double t = position - index;
    return values[index] * (1.0 - t) + values[index + 1] * t;
}

// A point along the stroke in picture coordinates (y down) with the line width there.
struct tSample {
    double x = 0.0, y = 0.0;
    double width = 0.0;  // pixels
    bool shown = false;
};

// The stroke sampled as its clipping map was, `quality` samples per chain segment, and then at
// its last point, so the line reaches the chain's end.
std::vector<tSample> samplesOf(const tVectorStroke& stroke, const tLineLook& look,
                               const MRenderData& data) {
    std::vector<tSample> samples;
    const int pointCount = static_cast<int>(stroke.points.length());
    if (pointCount < 2) return samples;
    const int steps = std::max(stroke.quality, 1);
    const int total = static_cast<int>(chainSampleCount(pointCount, steps, true));
    const bool widthFollows = stroke.pressuredAttribute == pressureDrivesScale ||
                              stroke.pressuredAttribute == pressureDrivesWidth;
    samples.reserve(static_cast<size_t>(total));
    const auto pointAt = [&](int i) {
        return floatPointOf(stroke.points[static_cast<unsigned int>(i)]);
    };
    forEachSampleAlong(
        pointAt, data, pointCount, steps, true, [&](const MFloatPoint&, const MFloatPoint& screen) {
            const int j = static_cast<int>(samples.size());
            tSample sample;
            sample.shown = screen.z > 0.0f && std::isfinite(screen.x) && std::isfinite(screen.y);
            if (stroke.clipping.length() > 0) {
                const unsigned int clip =
                    std::min(static_cast<unsigned int>(j), stroke.clipping.length() - 1);
                sample.shown = sample.shown && stroke.clipping[clip] > 0.0;
            }
            if (sample.shown) {
                const double unit = worldPerPixel(data, screen);
                const double fraction = static_cast<double>(j) / (total - 1);
                const double pressure = widthFollows ? pressureAt(stroke.pressure, fraction) : 1.0;
                sample.width = unit > 0.0 ? look.width * pressure / unit : 0.0;
                sample.x = screen.x;
                sample.y = data.resY - screen.y;
            }
            samples.push_back(sample);
        });
    return samples;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Two decimals, written by hand: the standard formatting is most of a large file's cost.
void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0.0;
    long long hundredths = std::llround(std::clamp(value, -1e12, 1e12) * 100.0);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    out += std::to_string(hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    out += static_cast<char>('0' + fraction % 10);
}

// How far a written line may stray from the line through all its samples, in pixels. The
// samples inside one chain segment lie on the straight line between its ends, to a float's
// precision: they go first, so that the points kept are chosen among the chain's corners. The
// coordinates are written to hundredths, which moves a point by up to 0.005 x sqrt(2). The
// rest is what dropping corners may take.
constexpr double lineTolerance = 0.05;
constexpr double segmentSampleTolerance = 0.001;
constexpr double writtenRounding = 0.0071;
constexpr double cornerTolerance = lineTolerance - segmentSampleTolerance - writtenRounding;

// The points of `points` that `keep` gives, in order.
std::vector<tPicturePoint> pointsAt(const std::vector<tPicturePoint>& points,
                                    const std::vector<size_t>& keep) {
    std::vector<tPicturePoint> kept;
    kept.reserve(keep.size());
    for (const size_t i : keep) kept.push_back(points[i]);
    return kept;
}

// Appends one polyline of the given width through `run` (picture coordinates), with only the
// points it needs to stay within lineTolerance of the line through all of them.
void appendPolyline(std::string& out, double width, const std::vector<tPicturePoint>& run) {
    const std::vector<tPicturePoint> corners =
        pointsAt(run, turningPoints(run, segmentSampleTolerance));
    out += "      <polyline stroke-width=\"";
    appendNumber(out, width);
    out += "\" points=\"";
    bool first = true;
    for (const size_t i : pointsToKeep(corners, cornerTolerance)) {
        if (!first) out += ' ';
        first = false;
        appendNumber(out, corners[i].x);
        out += ',';
        appendNumber(out, corners[i].y);
    }
    out += "\"/>\n";
}

// Appends the stroke's visible runs, each cut where its width (to a tenth of a pixel) changes,
// as polylines of constant width, inside one element of the stroke's own. A width change ends
// one polyline and starts the next at the same sample, so both keep the point where it
// changes. Nothing for a stroke with nothing shown.
void appendStrokeElement(std::string& out, const std::vector<tSample>& samples) {
    const size_t start = out.size();
    out += "    <g>\n";
    bool any = false;
    std::vector<tPicturePoint> run;
    double runWidth = -1.0;
    auto close = [&] {
        if (!run.empty()) appendPolyline(out, runWidth, run);
        run.clear();
        runWidth = -1.0;
    };
    for (size_t j = 0; j + 1 < samples.size(); ++j) {
        const tSample& a = samples[j];
        const tSample& b = samples[j + 1];
        const double width = std::round((a.width + b.width) * 5.0) / 10.0;
        if (!a.shown || !b.shown || !(width > 0.0)) {
            close();
            continue;
        }
        if (width != runWidth) {
            close();
            runWidth = width;
            run.push_back({a.x, a.y});
            any = true;
        }
        run.push_back({b.x, b.y});
    }
    close();
    if (any)
        out += "    </g>\n";
    else
        out.resize(start);
}

std::string svgDocument(const std::vector<tVectorStroke>& strokes, const MRenderData& data) {
    // Groups by shader and pen, in the order the frame first built a stroke of each. A shader's
    // pen is one brush, so a group's look is read once.
    std::vector<std::pair<std::string, int>> groupOrder;
    std::map<std::pair<std::string, int>, std::vector<size_t>> groups;
    for (size_t s = 0; s < strokes.size(); ++s) {
        const std::pair<std::string, int> key(strokes[s].shader.asChar(), strokes[s].pen);
        auto& members = groups[key];
        if (members.empty()) groupOrder.push_back(key);
        members.push_back(s);
    }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    const std::string width = std::to_string(data.resX), height = std::to_string(data.resY);
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
           "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    // A render region limits the picture's strokes to it, so it limits the file's too.
    const bool region =
        data.left > 0 || data.bottom > 0 || data.right < data.resX || data.top < data.resY;
    std::string clip;
    if (region) {
        svg += "  <defs><clipPath id=\"renderRegion\"><rect x=\"" + std::to_string(data.left) +
               "\" y=\"" + std::to_string(data.resY - data.top) + "\" width=\"" +
               std::to_string(data.right - data.left) + "\" height=\"" +
               std::to_string(data.top - data.bottom) + "\"/></clipPath></defs>\n";
        clip = " clip-path=\"url(#renderRegion)\"";
    }
    for (const auto& key : groupOrder) {
        const std::vector<size_t>& members = groups[key];
        const tLineLook look = lineLook(strokes[members.front()].brush);
        const int pen = std::clamp(key.second, 0, 4);
        svg += "  <g id=\"" + escaped(key.first + "." + penNames[pen]) + "\"" + clip +
               " fill=\"none\"" + " stroke=\"rgb(" + std::to_string(look.red) + "," +
               std::to_string(look.green) + "," + std::to_string(look.blue) +
               ")\" stroke-opacity=\"";
        appendNumber(svg, look.opacity);
        svg += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const size_t s : members) appendStrokeElement(svg, samplesOf(strokes[s], look, data));
        svg += "  </g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace

bool writeVectorOutlines(const std::vector<tVectorStroke>& strokes, const tCameraInfo& info,
                         const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // The path comes from the scene: only SVG files are written, so a scene cannot make a
    // render replace a script, a configuration or any other kind of file.
    std::string extension = fs::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".svg") {
        error = path + ": vector outlines are written only to .svg files";
        return false;
    }
    if (!writeFileStaged(path, svgDocument(strokes, *info.renderData), error)) {
        error += ", vector outlines not written";
        return false;
    }
    return true;
}
