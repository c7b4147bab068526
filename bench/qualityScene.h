#ifndef INKLINE_BENCH_QUALITYSCENE_H
#define INKLINE_BENCH_QUALITYSCENE_H

#include "bench/lineQuality/drawnLines.h"
#include "bench/lineQuality/frameMeasures.h"
#include "bench/lineQuality/inkImage.h"
#include "bench/lineQuality/meshTruth.h"

#include <memory>
#include <string>
#include <vector>

// A model in the renderer command's default outline look, rendered through the stand-in host
// with the plug-in loaded as the host loads it, for the line-quality measures.
namespace inkline::quality {

// An attribute to set on the outline shader, or on its global pen's brush ("brush.NAME").
struct LookOption {
    std::string attribute;
    std::string value;
    // Set only when the outline shader has this attribute too (empty: always).
    std::string onlyWith;
};

// Loads the plug-in module once, with its script found in `scriptFolder`.
bool loadPlugin(const std::string& module, const std::string& scriptFolder, std::string& error);

class QualityScene {
public:
    // A new scene holding the model file in the default look, on a white ground (surfaces and
    // background), writing its outlines to `svgPath`; `options` set where the shader or brush
    // has them, and each one that it has not named in `notes`. False with a reason.
    bool open(const std::string& modelPath, const std::string& svgPath,
              const std::vector<LookOption>& options, std::vector<std::string>& notes,
              std::string& error);

    // Turns the camera about the vertical line through the model's centre, by `degrees` from
    // where the default look put it.
    bool orbit(double degrees);

    struct Frame {
        InkCoverage ink;  // the picture's ink
        Drawing drawing;  // the SVG file's lines
        View view;        // the camera the frame was rendered through
    };
    // Renders the current frame at the size given; `picturePath`, when not empty, keeps the
    // picture.
    bool render(int width, int height, const std::string& picturePath, Frame& frame,
                std::string& error);

    const TruthMesh& truth() const { return *truth_; }
    const DrawnKinds& drawnKinds() const { return drawnKinds_; }
    // The shader's crease angle in degrees; 0 without one.
    double creaseAngle() const { return creaseAngle_; }

private:
    std::string cameraShape_;
    std::string cameraTransform_;
    std::string svgPath_;
    double eye_[3] = {0.0, 0.0, 0.0};
    double rotation_[3] = {0.0, 0.0, 0.0};
    std::unique_ptr<TruthMesh> truth_;
    DrawnKinds drawnKinds_;
    double creaseAngle_ = 0.0;
};

}  // namespace inkline::quality

#endif
