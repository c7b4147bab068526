#include "modelScene.h"

#include <host/messages.h>

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>

namespace inkline {

namespace {

// A script string literal holding the text exactly: quotes and backslashes escaped, so a file
// name cannot end the literal and run commands of its own.
std::string scriptString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Puts a camera into the scene that looks at everything imported from a little above and to
// the side, far enough back to see all of it.
bool frameImportedModel(const MStringArray& transforms, std::string& cameraName,
                        std::string& error) {
    MBoundingBox box;
    for (unsigned i = 0; i < transforms.length(); ++i) {
        MSelectionList list;
        MDagPath path;
        if (!list.add(transforms[i]) || !list.getDagPath(0, path)) continue;
        const unsigned shapes = path.childCount();
        for (unsigned s = 0; s < shapes; ++s) {
            MDagPath shape = path;
            if (!shape.push(path.child(s))) continue;
            MBoundingBox shapeBox = MFnDagNode(shape).boundingBox();
            shapeBox.transformUsing(shape.inclusiveMatrix());
            box.expand(shapeBox);
        }
    }
    if (box.width() == 0.0 && box.height() == 0.0 && box.depth() == 0.0) {
        error = "the model has no geometry to frame";
        return false;
    }
    const MPoint centre = box.center();
    const double radius = 0.5 * std::sqrt(box.width() * box.width() + box.height() * box.height() +
                                          box.depth() * box.depth());
    // The default lens sees about 54 degrees across; back off so the bounding sphere fits.
    const double distance = radius / std::sin(0.42) * 1.1;
    const double dx = 0.55, dy = 0.4, dz = 0.73;  // unit direction from the model to the eye
    const double eye[3] = {centre.x + dx * distance, centre.y + dy * distance,
                           centre.z + dz * distance};
    // The camera looks down its -z: tilt down by the elevation, turn by the azimuth.
    const double pitch = -std::asin(dy) * 180.0 / M_PI;
    const double yaw = std::atan2(dx, dz) * 180.0 / M_PI;
    std::ostringstream script;
    script << std::setprecision(9) << "createNode transform -n inklineRenderCamera;\n"
           << "createNode camera -n inklineRenderCameraShape -p inklineRenderCamera;\n"
           << "setAttr inklineRenderCamera.translate " << eye[0] << " " << eye[1] << " " << eye[2]
           << ";\n"
           << "setAttr inklineRenderCamera.rotate " << pitch << " " << yaw << " 0;\n";
    if (!MGlobal::executeCommand(script.str().c_str())) {
        error = "cannot make a camera for the model";
        return false;
    }
    cameraName = "inklineRenderCameraShape";
    return true;
}

}  // namespace

bool isModelFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".obj" || extension == ".ply" || extension == ".stl" ||
           extension == ".gltf" || extension == ".glb";
}

bool makeModelScene(const std::string& path, std::string& cameraName, std::string& error) {
    MStringArray created;
    host::clearDisplayedMessages();
    if (!MGlobal::executeCommand(("file -import " + scriptString(path)).c_str(), created)) {
        error = path + ": cannot import the model";
        for (const auto& message : host::displayedMessages())
            if (message.kind == host::MessageKind::Error) {
                error = message.text;
                break;
            }
        return false;
    }
    if (!frameImportedModel(created, cameraName, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace inkline
