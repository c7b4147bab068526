#ifndef INKLINE_HOST_RENDER_RENDERCAMERA_H
#define INKLINE_HOST_RENDER_RENDERCAMERA_H

#include "render/nodeValues.h"

#include <host/render.h>
#include <host/renderFrame.h>

#include <memory>
#include <string>
#include <utility>

namespace host::renderer {

// The camera shape a name stands for: the name or DAG path of a camera shape, or of a
// transform with a camera shape below it. Gives the shape's DAG path, or false with a one-line
// reason naming the camera.
bool resolveCamera(const std::string& name, NodePath& shapePath, std::string& error);

// The camera shapes whose renderable is on, in node order: the order in which a batch render's
// plug-ins meet them, so the first is the one they take.
std::vector<std::shared_ptr<Node>> renderableCameraShapes();

// The camera a render of this kind looks through, found as the host's plug-ins find it: in a
// batch render the first renderable camera in node order; in an interactive render the render
// view window's camera while the window is open, otherwise the active view's. Gives its world
// matrix and lens and its name (and, when asked, its shape's DAG path), or false with a
// one-line reason.
bool findRenderCamera(RenderKind kind, CameraDescription& camera, std::string& cameraName,
                      std::string& error, NodePath* shapePath = nullptr);

// Makes the named camera the one a render of this kind finds, for the life of the object: in a
// batch render the only renderable camera, in an interactive render the render view window's
// camera. Whatever it changed is put back when it goes, however the render ended.
class RenderCameraChoice {
public:
    RenderCameraChoice(RenderKind kind, const std::string& cameraName);
    ~RenderCameraChoice();
    RenderCameraChoice(const RenderCameraChoice&) = delete;
    RenderCameraChoice& operator=(const RenderCameraChoice&) = delete;

    // False when the camera could not be made the render's; `error` says why in one line.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::vector<std::pair<std::shared_ptr<Node>, double>> savedRenderable_;
    bool windowChanged_ = false;
    bool windowWasOpen_ = false;
    std::string windowCamera_;
    std::string error_;
};

}  // namespace host::renderer

#endif
