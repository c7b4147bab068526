/*
 * Defines the camera node type and fills a scene with its four start-up cameras.
 * registerCameraType declares the attributes with their defaults and hooks in a fixed bounding
 * box. createDefaultCameras then makes a transform and a camera shape for each row of a table and
 * writes the row's values onto their plugs. The type has to be registered first, because the
 * second step creates nodes by the type's name and finds attributes by the names declared here.
 */
#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <maya/MBoundingBox.h>
#include <maya/MPoint.h>

namespace host {

namespace {

using namespace builtin;

// Builds a compound of two doubles whose children carry names and defaults of their own. Both
// lists need at least two entries, matched by position: for cameraAperture, child 0 becomes
// horizontalFilmAperture at 1.41732 and child 1 verticalFilmAperture at 0.94488.
std::shared_ptr<Attribute> pair(const std::string& name, const std::string& shortName,
                                std::vector<std::pair<std::string, std::string>> names,
                                std::vector<double> defaults) {
    auto attribute = makeNumericAttribute(name, shortName, NumericType::Double2, 0.0);
    for (size_t i = 0; i < 2; ++i) {
        attribute->children[i]->name = names[i].first;
        attribute->children[i]->shortName = names[i].second;
        attribute->children[i]->defaultValue = defaults[i];
    }
    return attribute;
}

// A small box around the camera's eye, so that cameras take part in bounds like other shapes.
bool cameraBox(Node&, MBoundingBox& box) {
    // One unit on each side whatever the camera's attributes hold, which is why the node goes
    // unused.
    box = MBoundingBox(MPoint(-0.5, -0.5, -0.5), MPoint(0.5, 0.5, 0.5));
    return true;
}

// The node's type must declare the attribute, as the lookup result goes straight into the plug
// reference.
void setNumber(const std::shared_ptr<Node>& node, const char* attribute, double value) {
    setPlugNumber(makePlugRef(node, node->findAttribute(attribute)), value);
}

struct DefaultCamera {
    const char* name;
    double translate[3];
    double rotate[3];
    bool orthographic;
    double centerOfInterest;
    const char* home;
};

}  // namespace

void registerCameraType(Scene& scene) {
    auto camera = defineType(scene, "camera", MFn::kCamera, "shape");
    camera->boundingBox = cameraBox;
    auto tumblePivot =
        triple("tumblePivot", "tp", NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"});
    add(*camera, {number("focalLength", "fl", NumericType::Double, 35),
                  pair("cameraAperture", "cap",
                       {{"horizontalFilmAperture", "hfa"}, {"verticalFilmAperture", "vfa"}},
                       {1.41732, 0.94488}),
                  pair("filmOffset", "fio",
                       {{"horizontalFilmOffset", "hfo"}, {"verticalFilmOffset", "vfo"}}, {0, 0}),
                  number("lensSqueezeRatio", "lsr", NumericType::Double, 1),
                  enumeration("filmFit", "ff", 1,
                              {{"Fill", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Overscan", 3}}),
                  number("nearClipPlane", "ncp", NumericType::Double, 0.1),
                  number("farClipPlane", "fcp", NumericType::Double, 10000),
                  number("orthographic", "o", NumericType::Boolean, 0),
                  number("orthographicWidth", "ow", NumericType::Double, 10),
                  number("centerOfInterest", "coi", NumericType::Double, 5),
                  number("cameraScale", "cs", NumericType::Double, 1),
                  number("overscan", "ovr", NumericType::Double, 1),
                  number("renderable", "rnd", NumericType::Boolean, 1),
                  number("depthOfField", "dof", NumericType::Boolean, 0),
                  number("fStop", "fs", NumericType::Double, 5.6),
                  number("focusDistance", "fd", NumericType::Double, 5),
                  number("displayFilmGate", "dfg", NumericType::Boolean, 0),
                  number("displayGateMask", "dgm", NumericType::Boolean, 1),
                  number("displayResolution", "dr", NumericType::Boolean, 0),
                  typed("imageName", "imn", MFn::kStringData),
                  typed("depthName", "den", MFn::kStringData),
                  typed("maskName", "man", MFn::kStringData),
                  typed("homeCommand", "hc", MFn::kStringData),
                  tumblePivot,
                  triple("backgroundColor", "col", NumericType::Float3, 0, {"R", "G", "B"},
                         {"r", "g", "b"})});
}

// The persp numbers depend on each other. From (28, 21, 28) the distance to the origin is the
// square root of 784 + 441 + 784 = 2009, about 44.82, which is its centerOfInterest; after the 45
// degree turn, the pitch down to the origin is atan(21 / 39.6), about 27.94 degrees. The other
// three stand 100.1 from the origin with a centerOfInterest of 100.1. Moving a camera means
// working out its other values again.
void createDefaultCameras(Scene& scene) {
    // The host's start-up views: a perspective camera looking at the origin from above and
    // three orthographic ones along the axes, which are not rendered.
    const DefaultCamera cameras[] = {
        {"persp",
         {28, 21, 28},
         {-27.938352729602379, 45, 0},
         false,
         44.82186966202994,
         "viewSet -p %camera"},
        {"top", {0, 100.1, 0}, {-90, 0, 0}, true, 100.1, "viewSet -t %camera"},
        {"front", {0, 0, 100.1}, {0, 0, 0}, true, 100.1, "viewSet -f %camera"},
        {"side", {100.1, 0, 0}, {0, 90, 0}, true, 100.1, "viewSet -s %camera"},
    };
    for (const DefaultCamera& camera : cameras) {
        auto transform = scene.createNode("transform", camera.name, nullptr, nullptr);
        // A node that cannot be created ends only this camera's turn; the remaining ones are still
        // made.
        if (!transform) continue;
        auto shape =
            scene.createNode("camera", std::string(camera.name) + "Shape", transform, nullptr);
        if (!shape) continue;
        const char* translate[] = {"translateX", "translateY", "translateZ"};
        const char* rotate[] = {"rotateX", "rotateY", "rotateZ"};
        for (int i = 0; i < 3; ++i) {
            setNumber(transform, translate[i], camera.translate[i]);
            setNumber(transform, rotate[i], camera.rotate[i]);
        }
        // The cameras themselves are not drawn, in the views or in renders.
        setNumber(transform, "visibility", 0);
        setNumber(shape, "visibility", 0);
        // For persp the three image names become persp, persp_depth and persp_mask.
        const std::string name = camera.name;
        setPlugText(makePlugRef(shape, shape->findAttribute("imageName")), name);
        setPlugText(makePlugRef(shape, shape->findAttribute("depthName")), name + "_depth");
        setPlugText(makePlugRef(shape, shape->findAttribute("maskName")), name + "_mask");
        // The command is stored with its %camera marker as written; nothing here replaces it.
        setPlugText(makePlugRef(shape, shape->findAttribute("homeCommand")), camera.home);
        setNumber(shape, "orthographic", camera.orthographic ? 1 : 0);
        setNumber(shape, "renderable", camera.orthographic ? 0 : 1);
        setNumber(shape, "centerOfInterest", camera.centerOfInterest);
        // The perspective camera keeps the type's default width of 10.
        if (camera.orthographic) setNumber(shape, "orthographicWidth", 30);
    }
}

}  // namespace host
