#include "modelScene.h"

#include "outlineLook.h"
#include "scriptText.h"

#include <host/modelFiles.h>

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace inkline {

namespace {

// Runs a command and gives its text result; false when it fails.
bool run(const std::string& command, MString& result) {
    return MGlobal::executeCommand(command.c_str(), result);
}

bool run(const std::string& command) { return MGlobal::executeCommand(command.c_str()); }

struct Framing {
    std::string cameraShape;
};

// Puts a camera into the scene that looks at everything imported from a little above and to
// the side, far enough back to see all of it.
bool frameImportedModel(const MStringArray& transforms, Framing& framing, std::string& error) {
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
    // Back off so that the bounding sphere fits the view of a new camera's lens (35 mm focal
    // length, 36 mm film across, about 54 degrees).
    const double distance = radius / std::sin(0.42) * 1.1;
    const double dx = 0.55, dy = 0.4, dz = 0.73;  // unit direction from the model to the eye
    const double eye[3] = {centre.x + dx * distance, centre.y + dy * distance,
                           centre.z + dz * distance};
    // The camera looks down its -z: tilt down by the elevation, turn by the azimuth.
    const double pitch = -std::asin(dy) * 180.0 / M_PI;
    const double yaw = std::atan2(dx, dz) * 180.0 / M_PI;
    // The names the host gives, which differ when the model has nodes of these names already.
    MString transform, shape;
    bool made =
        run("createNode transform -n inklineRenderCamera", transform) &&
        run("createNode camera -n inklineRenderCameraShape -p " + scriptString(transform.asChar()),
            shape);
    if (made) {
        const std::string plug = transform.asChar();
        std::ostringstream place;
        place << std::setprecision(9) << "setAttr " << scriptString(plug + ".translate") << " "
              << eye[0] << " " << eye[1] << " " << eye[2] << ";\n"
              << "setAttr " << scriptString(plug + ".rotate") << " " << pitch << " " << yaw
              << " 0;\n";
        made = run(place.str());
    }
    if (!made) {
        error = "cannot make a camera for the model";
        return false;
    }
    framing.cameraShape = shape.asChar();
    return true;
}

// Gives the imported model the outline shader of the look through a shading group of its own,
// so that it renders flat in the shader's colour. False, with the reason, when the loaded
// plug-in has no outline shader type.
bool addFlatOutlineShader(const MStringArray& transforms, std::string& error) {
    OutlineLook look;
    look.boundaries = false;
    std::string shader;
    if (!makeOutlineShader(look, shader, error)) return false;
    MString group;
    run("sets -renderable true -noSurfaceShader true -empty -name inklineOutlineSG", group);
    std::ostringstream script;
    script << "connectAttr " << scriptString(shader + ".outColor") << " "
           << scriptString(std::string(group.asChar()) + ".surfaceShader") << ";\n"
           << "sets -e -forceElement " << scriptString(group.asChar());
    for (unsigned i = 0; i < transforms.length(); ++i)
        script << " " << scriptString(transforms[i].asChar());
    script << ";\n";
    return run(script.str());
}

}  // namespace

bool isModelFile(const std::string& path) { return host::isModelFile(path); }

bool makeModelScene(const std::string& path, ModelLook look, std::string& cameraName,
                    std::string& error) {
    std::vector<std::string> transforms;
    if (!host::importModel(path, transforms, error)) return false;
    MStringArray created;
    for (const std::string& transform : transforms) created.append(transform.c_str());
    Framing framing;
    if (!frameImportedModel(created, framing, error)) {
        error = path + ": " + error;
        return false;
    }
    cameraName = framing.cameraShape;
    std::string lookError;
    if (look == ModelLook::FlatOutlineShader && !addFlatOutlineShader(created, lookError))
        MGlobal::displayWarning(
            (path + ": " + lookError + "; the model renders without outlines").c_str());
    return true;
}

}  // namespace inkline
