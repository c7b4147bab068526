/*
 * Finds the camera a render looks through and describes it by its matrix and lens values. A batch
 * render takes the first renderable camera in the scene; an interactive one takes the render view
 * window's camera or, without a window, the active view's. RenderCameraChoice makes a named camera
 * that choice for as long as the object lives, by changing the window or the renderable flags, and
 * its destructor puts them back. It must therefore be made before findRenderCamera is called and
 * outlive whatever depends on the choice.
 */
#include "render/renderCamera.h"

#include "dag/dagPathAccess.h"
#include "dg/scene.h"
#include "select/nameMatch.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFloatMatrix.h>
#include <maya/MMatrix.h>

namespace host::renderer {

namespace {

bool isCamera(const std::shared_ptr<Node>& node) {
    return node && node->alive && node->type->isA("camera");
}

// The camera shape a DAG path ends at, or the first one directly below the transform it ends
// at; the path is extended to it. False when there is none.
bool extendToCamera(NodePath& path) {
    if (path.empty()) return false;
    if (isCamera(path.back())) return true;
    // Only direct children are tried, so a camera below a nested transform is not found.
    for (const auto& child : path.back()->children) {
        if (isCamera(child)) {
            path.push_back(child);
            return true;
        }
    }
    return false;
}

void describeCamera(const NodePath& path, CameraDescription& camera) {
    const std::shared_ptr<Node>& shape = path.back();
    // The shape's inclusive matrix takes points from the camera's own space to world space, which
    // is what eyeToWorld holds.
    const MMatrix world = DagPathAccess::make(path).inclusiveMatrix();
    float rows[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[r][c] = floatWithin(world(r, c));
    camera.eyeToWorld = MFloatMatrix(rows);
    // A shape without the attribute counts as perspective.
    camera.perspective = numberOf(shape, "orthographic", 0.0) == 0.0;
    camera.focalLength = floatWithin(numberOf(shape, "focalLength", 35.0));
    camera.horizontalFilmAperture =
        floatWithin(numberOf(shape, "horizontalFilmAperture", 1.41732));
    camera.orthographicWidth = floatWithin(numberOf(shape, "orthographicWidth", 30.0));
}

// The camera of the active 3D view, as its path.
bool activeViewCamera(NodePath& path, std::string& error) {
    MStatus status;
    M3dView view = M3dView::active3dView(&status);
    MDagPath viewCamera;
    if (!status || !view.getCamera(viewCamera)) {
        error = "render: there is no active view to take the camera from";
        return false;
    }
    // The view may give the camera's transform or its shape; extendToCamera accepts both.
    path = DagPathAccess::nodes(viewCamera);
    if (!extendToCamera(path)) {
        error = "render: the active view has no camera";
        return false;
    }
    return true;
}

}  // namespace

bool resolveCamera(const std::string& name, NodePath& shapePath, std::string& error) {
    std::string why;
    const std::vector<NameMatch> matches = matchName(name, &why);
    if (matches.empty()) {
        error = "render: camera '" + name + "' does not exist";
        return false;
    }
    // Several matches are fine while they are paths to one node, as with an instanced camera; the
    // first path is then used. Different nodes make the name ambiguous.
    for (const NameMatch& match : matches) {
        if (match.node != matches.front().node) {
            error = "render: '" + name + "' names more than one node";
            return false;
        }
    }
    const NameMatch& match = matches.front();
    shapePath = match.path;
    // A name that matched a plug is refused even when its node is a camera. shapePath has been
    // overwritten by then, so callers must not use it after a failure.
    if (!match.plug.isNull() || !extendToCamera(shapePath)) {
        error = "render: '" + name + "' is not a camera";
        return false;
    }
    return true;
}

std::vector<std::shared_ptr<Node>> renderableCameraShapes() {
    std::vector<std::shared_ptr<Node>> cameras;
    for (const auto& node : scene().nodes())
        if (isCamera(node) && numberOf(node, "renderable", 0.0) != 0.0) cameras.push_back(node);
    return cameras;
}

bool findRenderCamera(RenderKind kind, CameraDescription& camera, std::string& cameraName,
                      std::string& error, NodePath* shapePath) {
    NodePath path;
    if (kind == RenderKind::Batch) {
        const auto renderable = renderableCameraShapes();
        if (renderable.empty()) {
            error = "render: the scene has no renderable camera";
            return false;
        }
        // An instanced camera has several paths, each with its own world matrix; the first one is
        // taken.
        const auto paths = allPathsTo(renderable.front());
        if (paths.empty()) {
            error = "render: camera '" + renderable.front()->name + "' is not in the scene";
            return false;
        }
        path = paths.front();
    } else if (renderViewWindowExists()) {
        if (!resolveCamera(renderViewCamera(), path, error)) return false;
    } else if (!activeViewCamera(path, error)) {
        return false;
    }
    // The name given back is the shape's, even when the camera was asked for by its transform. The
    // results are written only here, so a failed search leaves them untouched.
    cameraName = path.back()->name;
    describeCamera(path, camera);
    if (shapePath) *shapePath = path;
    return true;
}

RenderCameraChoice::RenderCameraChoice(RenderKind kind, const std::string& cameraName) {
    NodePath chosen;
    // An unknown or ambiguous name ends here with error_ set and nothing changed, so the
    // destructor has nothing to restore.
    if (!resolveCamera(cameraName, chosen, error_)) return;
    if (kind == RenderKind::Interactive) {
        windowChanged_ = true;
        // The window's state is saved before setRenderViewWindow replaces it.
        windowWasOpen_ = renderViewWindowExists();
        windowCamera_ = renderViewCamera();
        setRenderViewWindow(true, cameraName);
        return;
    }
    for (const auto& node : scene().nodes()) {
        if (!isCamera(node)) continue;
        const double was = numberOf(node, "renderable", 0.0);
        const double wanted = node == chosen.back() ? 1.0 : 0.0;
        // Only flags that must flip are saved and set. Any nonzero value counts as on, so a chosen
        // camera with the value 2 keeps it.
        if ((was != 0.0) == (wanted != 0.0)) continue;
        savedRenderable_.emplace_back(node, was);
        setNumber(node, "renderable", wanted);
    }
    // A renderable flag driven by a connection does not follow; the render would then look
    // through another camera than the one asked for.
    const auto renderable = renderableCameraShapes();
    for (const auto& other : renderable) {
        if (other != chosen.back()) {
            error_ = "render: camera '" + other->name + "' stays renderable, so '" + cameraName +
                     "' cannot be the only one";
            return;
        }
    }
    if (renderable.empty())
        error_ = "render: camera '" + cameraName + "' cannot be made renderable";
}

RenderCameraChoice::~RenderCameraChoice() {
    // Cameras deleted in the meantime are skipped; the others get back their exact old value, not
    // just on or off.
    for (const auto& [node, value] : savedRenderable_)
        if (node->alive) setNumber(node, "renderable", value);
    if (windowChanged_) setRenderViewWindow(windowWasOpen_, windowCamera_);
}

}  // namespace host::renderer
