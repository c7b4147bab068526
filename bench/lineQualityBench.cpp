// The line-quality benchmark: how good the outlines are, measured on real models in the
// renderer command's default look at 640x480 against the lines the meshes truly have (their
// contour, borders and creases, visible where a ray from the eye meets nothing else first):
// ink on hidden lines, sharp turns, recall and precision, widths and SVG size per model, and on
// a slow orbit of the bunny the ink that pops in and out from frame to frame. Each figure is a
// counter of its benchmark, and all of them are printed as one table at the end.
//
//   lineQualityBench [--set ATTRIBUTE=VALUE]... [--new-options] [--keep FOLDER]
//                    [benchmark options]
//
// --set sets an attribute of the outline shader (brush.NAME: of its global pen's brush) to a
// number (or true or false) before rendering; one the shader lacks is reported, not set.
// --new-options sets clean chains, creases at 40 degrees and 2 px widths. --keep writes into
// FOLDER, to look at, each model's picture and SVG file with a picture of what the measures found,
// and the orbit's frames.
#include "bench/lineQuality/flicker.h"
#include "bench/lineQuality/frameMeasures.h"
#include "bench/qualityScene.h"

#include <host/render.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace inkline::quality;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Crease recall counts inner edges whose faces' normals differ by more than this.
constexpr double kCreaseDegrees = 40.0;
constexpr int kOrbitFrames = 36;
constexpr double kOrbitDegreesPerFrame = 1.0;

struct Model {
    const char* name;
    const char* file;
};
const Model models[] = {
    {"bunny", "bunny.obj"}, {"suzanne", "suzanne.obj"}, {"car", "mazda_rx7_stylised.glb"}};
const Model& orbitModel = models[0];

struct Configuration {
    std::vector<LookOption> options;
    std::string keepFolder;
    std::string workFolder;
    std::vector<std::string> notes;  // options the look does not have, once each
};
Configuration configuration;

const Tolerances tolerances;
const FlickerTolerances flickerTolerances;

std::map<std::string, FrameFigures> frameResults;
bool orbitMeasured = false;
Flicker orbitResult;

std::string modelPath(const Model& model) {
    return std::string(INKLINE_TESTDATA_DIR) + "/models/" + model.file;
}

void note(const std::vector<std::string>& notes) {
    for (const std::string& line : notes) {
        bool known = false;
        for (const std::string& seen : configuration.notes) known = known || seen == line;
        if (!known) configuration.notes.push_back(line);
    }
}

// Opens the model in the measured look, or ends the benchmark with the reason.
bool openModel(benchmark::State& state, const Model& model, const std::string& svgPath,
               QualityScene& scene) {
    std::vector<std::string> notes;
    std::string error;
    if (!scene.open(modelPath(model), svgPath, configuration.options, notes, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    note(notes);
    return true;
}

// The true lines of a view at the crease angle measured, and at the shader's own.
struct ViewTruth {
    TrueLines measured;
    TrueLines drawn;
};
ViewTruth truthOf(const QualityScene& scene, const View& view) {
    ViewTruth truth;
    truth.measured = scene.truth().linesSeenFrom(view, kCreaseDegrees, tolerances.sampleSpacing);
    const double shaderAngle = scene.creaseAngle();
    truth.drawn = scene.drawnKinds().creases && shaderAngle != kCreaseDegrees
                      ? scene.truth().linesSeenFrom(view, shaderAngle, tolerances.sampleSpacing)
                      : truth.measured;
    return truth;
}

// A picture to look at the measure with, twice the frame's size: the ink in grey, hidden ink in
// magenta, stray ink in orange, the visible true lines the shader draws as green dots, the
// hidden ones as red dots.
bool writeOverlay(const std::string& path, const InkCoverage& ink, const TrueLines& truth,
                  const DrawnKinds& drawn, std::string& error) {
    constexpr int scale = 2;
    host::Image picture;
    picture.width = static_cast<unsigned>(ink.width * scale);
    picture.height = static_cast<unsigned>(ink.height * scale);
    picture.channels.assign(size_t(picture.width) * picture.height * 4, 255);
    const auto paint = [&](int x, int y, int r, int g, int b) {
        if (x < 0 || y < 0 || x >= int(picture.width) || y >= int(picture.height)) return;
        uint16_t* pixel = &picture.channels[(size_t(y) * picture.width + size_t(x)) * 4];
        pixel[0] = uint16_t(r);
        pixel[1] = uint16_t(g);
        pixel[2] = uint16_t(b);
    };
    const std::vector<LineSample> visible = drawnTrueLines(truth, drawn, Seen::Visible);
    const std::vector<LineSample> hidden = drawnTrueLines(truth, drawn, Seen::Hidden);
    const PixelGrid<InkPlace> places = placeInk(ink, visible, hidden, tolerances.inkToLine);
    for (int row = 0; row < ink.height; ++row) {
        for (int column = 0; column < ink.width; ++column) {
            const int grey = static_cast<int>(255.0 * (1.0 - 0.6 * ink.at(column, row)));
            const InkPlace place = places.at(column, row);
            for (int k = 0; k < scale * scale; ++k) {
                const int x = column * scale + k % scale, y = row * scale + k / scale;
                if (place == InkPlace::OnHiddenLine)
                    paint(x, y, 230, 0, 230);
                else if (place == InkPlace::Stray)
                    paint(x, y, 255, 140, 0);
                else
                    paint(x, y, grey, grey, grey);
            }
        }
    }
    for (const LineSample& s : hidden) paint(int(s.at.x * scale), int(s.at.y * scale), 220, 0, 0);
    for (const LineSample& s : visible) paint(int(s.at.x * scale), int(s.at.y * scale), 0, 160, 0);
    return host::writePng(path, picture, &error);
}

void modelFrame(benchmark::State& state, const Model& model) {
    const std::string keep = configuration.keepFolder.empty()
                                 ? std::string()
                                 : configuration.keepFolder + "/" + model.name;
    const std::string svgPath =
        keep.empty() ? configuration.workFolder + "/" + model.name + ".svg" : keep + ".svg";
    FrameFigures figures;
    for (auto _ : state) {
        QualityScene scene;
        if (!openModel(state, model, svgPath, scene)) return;
        QualityScene::Frame frame;
        std::string error;
        if (!scene.render(kWidth, kHeight, keep.empty() ? std::string() : keep + ".png", frame,
                          error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const ViewTruth truth = truthOf(scene, frame.view);
        figures = measureFrame(frame.drawing, frame.ink, truth.measured, truth.drawn,
                               scene.drawnKinds(), tolerances);
        if (!keep.empty() &&
            !writeOverlay(keep + ".truth.png", frame.ink, truth.drawn, scene.drawnKinds(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    frameResults[model.name] = figures;
    state.counters["hiddenInkPng"] = figures.hiddenInkPicture;
    state.counters["hiddenInkSvg"] = figures.hiddenInkDrawing;
    state.counters["strayInkPng"] = figures.strayInkPicture;
    state.counters["sharpTurns"] = figures.sharpTurns;
    state.counters["creaseRecall"] = figures.creaseRecall;
    state.counters["silRecall"] = figures.contourRecall;
    state.counters["silPrecision"] = figures.precision;
    state.counters["widthMin"] = figures.longestRunWidthMin;
    state.counters["widthMax"] = figures.longestRunWidthMax;
    state.counters["frameWidthMin"] = figures.widthMin;
    state.counters["frameWidthMax"] = figures.widthMax;
    state.counters["svgPoints"] = static_cast<double>(figures.drawingPoints);
}

std::string twoDigits(int number) { return std::to_string(100 + number).substr(1); }

// A frame pair to look at the flicker measure with, twice the frame's size: the first frame's
// ink in blue, the second's in grey over it, the ink that popped in or out in red.
bool writePairPicture(const std::string& path, const InkCoverage& first, const InkCoverage& second,
                      const PixelGrid<unsigned char>& popped, std::string& error) {
    constexpr int scale = 2;
    host::Image picture;
    picture.width = static_cast<unsigned>(first.width * scale);
    picture.height = static_cast<unsigned>(first.height * scale);
    picture.channels.assign(size_t(picture.width) * picture.height * 4, 255);
    for (unsigned y = 0; y < picture.height; ++y) {
        for (unsigned x = 0; x < picture.width; ++x) {
            const int column = int(x) / scale, row = int(y) / scale;
            const double a = first.at(column, row), b = second.at(column, row);
            uint16_t* pixel = &picture.channels[(size_t(y) * picture.width + x) * 4];
            if (popped.at(column, row)) {
                pixel[0] = 230;
                pixel[1] = pixel[2] = 0;
                continue;
            }
            const double grey = 255.0 * (1.0 - 0.7 * b);
            pixel[0] = uint16_t(grey * (1.0 - 0.6 * a));
            pixel[1] = uint16_t(grey * (1.0 - 0.3 * a));
            pixel[2] = uint16_t(grey);
        }
    }
    return host::writePng(path, picture, &error);
}

void orbitFlicker(benchmark::State& state) {
    const std::string svgPath = configuration.workFolder + "/orbit.svg";
    for (auto _ : state) {
        QualityScene scene;
        if (!openModel(state, orbitModel, svgPath, scene)) return;
        std::vector<MotionFrame> frames;
        for (int i = 0; i < kOrbitFrames; ++i) {
            QualityScene::Frame frame;
            std::string error;
            const std::string picture =
                configuration.keepFolder.empty()
                    ? std::string()
                    : configuration.keepFolder + "/orbit." + twoDigits(i) + ".png";
            if (!scene.orbit(i * kOrbitDegreesPerFrame) ||
                !scene.render(kWidth, kHeight, picture, frame, error)) {
                state.SkipWithError(("orbit frame " + std::to_string(i) + ": " + error).c_str());
                return;
            }
            const ViewTruth truth = truthOf(scene, frame.view);
            frames.push_back({std::move(frame.ink),
                              drawnTrueLines(truth.drawn, scene.drawnKinds(), Seen::Visible),
                              runEnds(frame.drawing)});
        }
        orbitResult = measureFlicker(frames, flickerTolerances);
        std::string error;
        for (size_t i = 0; i + 1 < frames.size() && !configuration.keepFolder.empty(); ++i) {
            if (!writePairPicture(configuration.keepFolder + "/orbit." + twoDigits(int(i)) + "-" +
                                      twoDigits(int(i) + 1) + ".png",
                                  frames[i].ink, frames[i + 1].ink, orbitResult.pairs[i].popped,
                                  error)) {
                state.SkipWithError(error.c_str());
                return;
            }
        }
    }
    if (!configuration.keepFolder.empty()) {
        std::ofstream pairs(configuration.keepFolder + "/orbit.txt");
        pairs << "# frames, popped ink (px), mean ink (px), pop events, largest pop (px), "
                 "jumped ends, ends\n";
        for (size_t i = 0; i < orbitResult.pairs.size(); ++i) {
            const PairFlicker& pair = orbitResult.pairs[i];
            pairs << i << "-" << i + 1 << " " << pair.poppedInk << " " << pair.meanInk << " "
                  << pair.events << " " << pair.largestPop << " " << pair.jumpedEnds << " "
                  << pair.ends << "\n";
        }
    }
    orbitMeasured = true;
    state.counters["poppedInkMedianPct"] = orbitResult.medianPoppedPercent;
    state.counters["popEvents"] = orbitResult.events;
    state.counters["largestPopPx"] = orbitResult.largestPop;
    state.counters["jumpedEndsPct"] = orbitResult.jumpedEndPercent;
}

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void printTable(std::ostream& out) {
    out << "\nLine quality at " << kWidth << "x" << kHeight << ", the default model look";
    if (configuration.options.empty()) out << "\n";
    for (size_t i = 0; i < configuration.options.size(); ++i)
        out << (i == 0 ? " with " : ", ") << configuration.options[i].attribute << "="
            << configuration.options[i].value
            << (i + 1 == configuration.options.size() ? "\n" : "");
    for (const std::string& line : configuration.notes) out << "  note: " << line << "\n";
    if (!frameResults.empty()) {
        out << std::left << std::setw(44) << "";
        for (const auto& model : models)
            if (frameResults.count(model.name)) out << std::right << std::setw(11) << model.name;
        out << "\n";
        const auto row = [&](const char* title, auto value) {
            out << std::left << std::setw(44) << title;
            for (const auto& model : models) {
                const auto found = frameResults.find(model.name);
                if (found != frameResults.end())
                    out << std::right << std::setw(11) << value(found->second);
            }
            out << "\n";
        };
        row("ink on hidden lines, picture (px)",
            [](const FrameFigures& f) { return fixed(f.hiddenInkPicture, 0); });
        row("ink on hidden lines, SVG (px)",
            [](const FrameFigures& f) { return fixed(f.hiddenInkDrawing, 0); });
        row("ink on no true line, picture / SVG (px)", [](const FrameFigures& f) {
            return fixed(f.strayInkPicture, 0) + "/" + fixed(f.strayInkDrawing, 0);
        });
        row("ink in all, picture (px)",
            [](const FrameFigures& f) { return fixed(f.inkPicture, 0); });
        row("turns sharper than 120 degrees (SVG)",
            [](const FrameFigures& f) { return std::to_string(f.sharpTurns); });
        row("crease recall (40 degrees, visible)",
            [](const FrameFigures& f) { return fixed(f.creaseRecall, 3); });
        row("silhouette recall (ray-cast contour)",
            [](const FrameFigures& f) { return fixed(f.contourRecall, 3); });
        row("silhouette precision (drawn on a true line)",
            [](const FrameFigures& f) { return fixed(f.precision, 3); });
        row("width along the longest line (px)", [](const FrameFigures& f) {
            return fixed(f.longestRunWidthMin, 1) + "-" + fixed(f.longestRunWidthMax, 1);
        });
        row("width over the frame (px)", [](const FrameFigures& f) {
            return fixed(f.widthMin, 1) + "-" + fixed(f.widthMax, 1);
        });
        row("SVG points", [](const FrameFigures& f) { return std::to_string(f.drawingPoints); });
        row("strokes / unbroken lines (SVG)", [](const FrameFigures& f) {
            return std::to_string(f.strokes) + "/" + std::to_string(f.runs);
        });
    }
    if (!orbitMeasured) return;
    out << "orbit of the " << orbitModel.name << ", " << kOrbitFrames << " frames, "
        << kOrbitDegreesPerFrame << " degree a frame\n"
        << std::left << std::setw(66) << "  ink popping in or out per frame pair, median"
        << fixed(orbitResult.medianPoppedPercent, 2) << "% of the ink\n"
        << std::setw(66) << "  pop events (10 px or more of popped ink in one place)"
        << orbitResult.events << " (largest " << fixed(orbitResult.largestPop, 1) << " px)\n"
        << std::setw(66) << "  line ends that jump (no end of the other frame within 4 px)"
        << fixed(orbitResult.jumpedEndPercent, 1) << "%\n";
}

// Takes this program's own options out of the arguments, leaving the benchmark library's.
bool takeOwnOptions(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* flag) -> const char* {
            return i + 1 < argc ? argv[++i]
                                : (std::fprintf(stderr, "%s needs a value\n", flag), nullptr);
        };
        if (argument == "--set") {
            const char* setting = value("--set");
            if (!setting) return false;
            const std::string text = setting;
            const size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                std::fprintf(stderr, "--set %s: give ATTRIBUTE=VALUE\n", setting);
                return false;
            }
            configuration.options.push_back({text.substr(0, equals), text.substr(equals + 1), ""});
        } else if (argument == "--new-options") {
            // Creases are drawn with the hard edges' switch; a brush width of 2 means 2 px only
            // where the shader measures widths in pixels.
            for (const LookOption& option :
                 std::vector<LookOption>{{"cleanChains", "1", ""},
                                         {"creaseAngle", "40", ""},
                                         {"renderSmoothEdges", "1", ""},
                                         {"widthInPixels", "1", ""},
                                         {"brush.brushWidth", "2", "widthInPixels"}})
                configuration.options.push_back(option);
        } else if (argument == "--keep") {
            const char* folder = value("--keep");
            if (!folder) return false;
            configuration.keepFolder = std::filesystem::absolute(folder).string();
            std::filesystem::create_directories(configuration.keepFolder);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!takeOwnOptions(argc, argv)) return 2;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    std::string error;
    // The plug-in writes its log to standard output on every frame: it is not the measurement.
    std::ofstream nowhere("/dev/null");
    std::streambuf* const log = std::cout.rdbuf(nowhere.rdbuf());
    if (!loadPlugin(INKLINE_PLUGIN_MODULE, INKLINE_SCRIPTS_DIR, error)) {
        std::cout.rdbuf(log);
        std::cerr << "lineQualityBench: " << error << std::endl;
        return 1;
    }
    // The frames' SVG files, when they are not kept.
    char work[] = "/tmp/lineQualityBench.XXXXXX";
    if (!mkdtemp(work)) {
        std::cout.rdbuf(log);
        std::perror("lineQualityBench: temporary folder");
        return 1;
    }
    configuration.workFolder = work;
    for (const Model& model : models)
        benchmark::RegisterBenchmark(
            (std::string("lineQuality/") + model.name).c_str(),
            [&model](benchmark::State& state) { modelFrame(state, model); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("orbitFlicker/") + orbitModel.name).c_str(),
                                 orbitFlicker)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::ConsoleReporter report;
    report.SetOutputStream(&std::cerr);
    report.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&report);
    std::cout.rdbuf(log);
    printTable(std::cout);
    std::filesystem::remove_all(configuration.workFolder);
    benchmark::Shutdown();
    return 0;
}
