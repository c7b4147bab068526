/*
 * Builds the measured scene by host commands and turns each rendered frame into ink coverage, a
 * view and a drawing read back from the SVG file. A successful open has to come first: it stores
 * the camera's names and starting placement, the SVG path and the true mesh, which orbit and
 * render then use. The mesh is read once, after the options are applied, since orbiting moves only
 * the camera. Options that cannot be set become notes, while a scene that cannot be built or
 * rendered gives false.
 */
#include "bench/qualityScene.h"

#include "apps/modelScene.h"

#include <host/application.h>
#include <host/messages.h>
#include <host/pluginLoader.h>
#include <host/render.h>
#include <host/scene.h>
#include <host/script.h>

#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPointArray.h>
#include <maya/MRenderData.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace inkline::quality {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool run(const std::string& command) { return MGlobal::executeCommand(command.c_str()); }

std::string firstOfType(const char* type) {
    MStringArray names;
    MGlobal::executeCommand((std::string("ls -type ") + type).c_str(), names);
    return names.length() > 0 ? names[0].asChar() : std::string();
}

// The plug is meaningful only when this returns true. An empty node name is refused up front,
// which lets callers pass on the result of a search that found nothing.
bool findPlug(const std::string& node, const std::string& attribute, MPlug& plug) {
    MSelectionList list;
    MObject object;
    if (node.empty() || !list.add(node.c_str()) || !list.getDependNode(0, object)) return false;
    MStatus status;
    plug = MFnDependencyNode(object).findPlug(attribute.c_str(), &status);
    return status && !plug.isNull();
}

bool hasAttribute(const std::string& node, const std::string& attribute) {
    MPlug plug;
    return findPlug(node, attribute, plug);
}

// The value as a number written for a command, or false: only numbers reach the command.
// "true" and "false" are 1 and 0.
bool numberText(const std::string& value, std::string& text) {
    if (value == "true" || value == "false") {
        text = value == "true" ? "1" : "0";
        return true;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole text must be one finite number: "40px" stops at the p and is refused, and "inf"
    // parses but is not finite. The empty string needs its own test, because there the parse ends
    // on the terminator just as it does after a good number.
    if (value.empty() || *end != '\0' || !std::isfinite(number)) return false;
    std::ostringstream written;
    written.precision(12);
    // Written afresh from the parsed number, so the caller's own text never becomes part of a
    // script command.
    written << number;
    text = written.str();
    return true;
}

double numberOf(const std::string& plug, double fallback) {
    double value = fallback;
    return MGlobal::executeCommand(("getAttr " + plug).c_str(), value) ? value : fallback;
}

// The values are left untouched on failure, including when the attribute yields fewer than three
// numbers.
bool triple(const std::string& plug, double (&values)[3]) {
    MDoubleArray result;
    if (!MGlobal::executeCommand(("getAttr " + plug).c_str(), result) || result.length() < 3)
        return false;
    for (unsigned i = 0; i < 3; ++i) values[i] = result[i];
    return true;
}

// Every mesh of the scene in world space, with its hard edges.
std::unique_ptr<TruthMesh> sceneTruth() {
    MStringArray meshes;
    MGlobal::executeCommand("ls -type mesh", meshes);
    MeshPolygons polygons;
    for (unsigned m = 0; m < meshes.length(); ++m) {
        MSelectionList list;
        MDagPath path;
        if (!list.add(meshes[m]) || !list.getDagPath(0, path)) continue;
        MFnMesh mesh(path);
        MPointArray world;
        mesh.getPoints(world, MSpace::kWorld);
        // Each mesh numbers its points from 0, so its ids are shifted by the points already
        // gathered: after a mesh of 8 points, point 3 of the next one is 11. Taken before this
        // mesh's points are added.
        const int offset = static_cast<int>(polygons.points.size());
        for (unsigned i = 0; i < world.length(); ++i) {
            polygons.points.push_back({world[i].x, world[i].y, world[i].z});
            MVector normal;
            mesh.getVertexNormal(static_cast<int>(i), normal, MSpace::kWorld);
            // Exactly one normal per point, in the same order, as the two lists share their ids.
            polygons.pointNormals.push_back({normal.x, normal.y, normal.z});
        }
        for (int f = 0; f < mesh.numPolygons(); ++f) {
            MIntArray loop;
            mesh.getPolygonVertices(f, loop);
            // The loops lie end to end in one list, divided by these sizes: a quad and then a
            // triangle give sizes 4 and 3 and seven ids.
            polygons.polygonSizes.push_back(static_cast<int>(loop.length()));
            for (unsigned k = 0; k < loop.length(); ++k)
                polygons.polygonPoints.push_back(offset + loop[k]);
        }
        for (int e = 0; e < mesh.numEdges(); ++e) {
            if (mesh.isEdgeSmooth(e)) continue;
            int2 ends;
            mesh.getEdgeVertices(e, ends);
            polygons.hardEdges.push_back({offset + ends[0], offset + ends[1]});
        }
    }
    return std::make_unique<TruthMesh>(polygons);
}

View viewOf(const MRenderData& data) {
    // The view's function is called after the frame callback has returned, so it owns a copy of
    // the camera data. The pixel and depth pointers are cleared in that copy, as the projection
    // needs neither and the copy must not refer to the renderer's buffers.
    auto camera = std::make_shared<MRenderData>(data);
    camera->rgbaArr = nullptr;
    camera->depthArr = nullptr;
    View view;
    view.eye = {data.eyePoint.x, data.eyePoint.y, data.eyePoint.z};
    view.width = data.resX;
    view.height = data.resY;
    view.toPicture = [camera](const Vec3& world) {
        MFloatPoint screen;
        camera->worldToScreen(MFloatPoint(static_cast<float>(world.x), static_cast<float>(world.y),
                                          static_cast<float>(world.z)),
                              screen);
        // Turns y over: in a picture 480 high, a screen y of 470 becomes 10.
        return Vec3{screen.x, camera->resY - screen.y, screen.z};
    };
    return view;
}

// Ink is black on the white ground: its coverage is how dark a pixel is.
InkCoverage inkOf(const host::Image& picture) {
    InkCoverage ink(static_cast<int>(picture.width), static_cast<int>(picture.height), 0.0f);
    const double white = picture.bytesPerChannel == 2 ? 65535.0 : 255.0;
    for (size_t p = 0; p < ink.values.size(); ++p) {
        const uint16_t* rgb = &picture.channels[p * 4];
        // The mean of the three colours, with the fourth channel left out: an 8-bit pixel of 51,
        // 51, 51 has light 0.2 and so ink 0.8.
        const double light = (rgb[0] + rgb[1] + rgb[2]) / (3.0 * white);
        ink.values[p] = static_cast<float>(std::clamp(1.0 - light, 0.0, 1.0));
    }
    return ink;
}

}  // namespace

bool loadPlugin(const std::string& module, const std::string& scriptFolder, std::string& error) {
    host::setMayaState(MGlobal::kBatch);
    host::setDisplayEcho(false);
    host::addScriptFolder(scriptFolder);
    // The host returns an empty name on failure. Batch state, echo and script folder are set
    // before this, so they already hold while the module loads.
    return !host::loadPlugin(module, &error).empty();
}

bool QualityScene::open(const std::string& modelPath, const std::string& svgPath,
                        const std::vector<LookOption>& options, std::vector<std::string>& notes,
                        std::string& error) {
    host::newScene();
    if (!makeModelScene(modelPath, ModelLook::FlatOutlineShader, cameraShape_, error)) return false;
    const std::string shader = firstOfType("inklineShader");
    if (shader.empty()) {
        error = modelPath + ": the default look has no outline shader";
        return false;
    }
    MStringArray parents;
    MGlobal::executeCommand(("listRelatives -p " + cameraShape_).c_str(), parents);
    if (parents.length() == 0) {
        error = cameraShape_ + ": the camera has no transform";
        return false;
    }
    cameraTransform_ = parents[0].asChar();
    // Kept as the start of the orbit; orbit computes every placement from these values.
    if (!triple(cameraTransform_ + ".translate", eye_) ||
        !triple(cameraTransform_ + ".rotate", rotation_)) {
        error = cameraTransform_ + ": cannot read the camera's placement";
        return false;
    }
    MStringArray brushes;
    MGlobal::executeCommand(("listConnections " + shader + ".globalPen").c_str(), brushes);
    const std::string brush = brushes.length() > 0 ? brushes[0].asChar() : std::string();

    svgPath_ = svgPath;
    std::ostringstream look;
    // Surface and background are both made white because inkOf counts any darkness as ink, shading
    // included.
    look << "setAttr " << shader << ".color 1 1 1;\n"
         << "setAttr " << cameraShape_ << ".backgroundColor 1 1 1;\n";
    MString globals;
    MPlug vectorOutput;
    if (!run(look.str()) ||
        !MGlobal::executeCommand("createNode inklineRenderGlobals -n inklineQualityGlobals",
                                 globals) ||
        !findPlug(globals.asChar(), "vectorOutput", vectorOutput) ||
        !vectorOutput.setValue(svgPath.c_str())) {
        error = modelPath + ": cannot set the measuring look";
        return false;
    }
    for (const LookOption& option : options) {
        // "brush.brushWidth" sets brushWidth on the brush, but its onlyWith attribute is still
        // looked up on the shader. With no brush connected the node name is empty and the option
        // ends as a note.
        const bool onBrush = option.attribute.rfind("brush.", 0) == 0;
        const std::string node = onBrush ? brush : shader;
        const std::string attribute = onBrush ? option.attribute.substr(6) : option.attribute;
        if (!option.onlyWith.empty() && !hasAttribute(shader, option.onlyWith)) {
            notes.push_back(option.attribute + " not set: the outline shader has no " +
                            option.onlyWith);
            continue;
        }
        if (node.empty() || !hasAttribute(node, attribute)) {
            notes.push_back((onBrush ? "the brush" : "the outline shader") +
                            std::string(" has no attribute ") + attribute + ": not set");
            continue;
        }
        std::string number;
        if (!numberText(option.value, number)) {
            notes.push_back(option.attribute + "=" + option.value + ": not a number, not set");
            continue;
        }
        if (!run("setAttr " + node + "." + attribute + " " + number))
            notes.push_back("setAttr " + node + "." + attribute + " " + number + " failed");
    }
    // Read back from the shader after the options, so the true lines compared are those of the
    // kinds switched on now. An attribute that cannot be read counts as off.
    drawnKinds_.borders = numberOf(shader + ".renderBoundaryEdges", 0.0) != 0.0;
    drawnKinds_.hardEdges = numberOf(shader + ".renderSmoothEdges", 0.0) != 0.0;
    creaseAngle_ =
        hasAttribute(shader, "creaseAngle") ? numberOf(shader + ".creaseAngle", 0.0) : 0.0;
    // Creases are drawn as hard edges are, with their switch.
    drawnKinds_.creases = drawnKinds_.hardEdges && creaseAngle_ > 0.0;
    truth_ = sceneTruth();
    return true;
}

// Turns the eye about the vertical axis through the mesh's box centre, always from the starting
// placement, so calls do not add up. With the centre at the origin and the eye at x 0, z 5, 90
// degrees puts it at x 5, z 0, and the same 90 added to the Y rotation keeps the centre in the
// same place in view.
bool QualityScene::orbit(double degrees) {
    const Vec3 centre = truth_->boxCentre();
    const double angle = degrees * kPi / 180.0;
    const double x = eye_[0] - centre.x, z = eye_[2] - centre.z;
    std::ostringstream place;
    place.precision(12);
    place << "setAttr " << cameraTransform_ << ".translate "
          << centre.x + x * std::cos(angle) + z * std::sin(angle) << " " << eye_[1] << " "
          << centre.z - x * std::sin(angle) + z * std::cos(angle) << ";\n"
          << "setAttr " << cameraTransform_ << ".rotate " << rotation_[0] << " "
          << rotation_[1] + degrees << " " << rotation_[2] << ";\n";
    return run(place.str());
}

bool QualityScene::render(int width, int height, const std::string& picturePath, Frame& frame,
                          std::string& error) {
    // Every frame writes to the same path. Without this, a render that wrote no SVG would be
    // measured on the previous frame's drawing.
    std::remove(svgPath_.c_str());
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.camera = cameraShape_;
    settings.width = width;
    settings.height = height;
    settings.hasFrameRange = true;
    // Start and end are both the scene's current time, giving a single frame.
    settings.start = settings.end = numberOf("time1.outTime", 1.0);
    bool captured = false;
    settings.frameDone = [&](double, const MRenderData& data, std::string* why) {
        const host::Image picture = host::frameImage(data);
        if (!picturePath.empty() && !host::writePng(picturePath, picture, why)) return false;
        frame.ink = inkOf(picture);
        frame.view = viewOf(data);
        captured = true;
        return true;
    };
    const host::RenderOutcome outcome = host::render(settings);
    // A render can complete without the callback having filled the frame, so both are checked
    // before the frame is used.
    if (outcome.status != host::RenderOutcome::Status::Completed || !captured) {
        error = "render failed: " + outcome.error;
        return false;
    }
    return readDrawing(svgPath_, frame.drawing, error);
}

}  // namespace inkline::quality
