/*
 * Registers the NURBS surface and curve shape types and the nodes that make spheres and planes,
 * and supplies their compute callbacks. A maker reads its settings, builds a surface and writes it
 * to the plug being computed; a shape passes its create input, or else its cached data, on to
 * local and worldSpace. nurbsSurfaceOf and tessellateNurbsShape both fetch a shape's result
 * through nurbsSurfaceDataOf, which evaluates local. A build that fails travels on as data with a
 * null surface, so readers test for missing data and for a missing surface.
 */
#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "geometry/nurbsPrimitives.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeGeometry.h"

#include <maya/MBoundingBox.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>

namespace host {

namespace {

using namespace builtin;
using geometry::Vec3;

// Builds a double3 whose children take the parent's names plus X, Y, Z (x, y, z for the short
// ones), then gives each child its own default. The defaults are set by index, so the suffix order
// must stay x, y, z.
std::shared_ptr<Attribute> xyz(const std::string& name, const std::string& shortName,
                               Vec3 defaults) {
    auto attribute =
        triple(name, shortName, NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"});
    attribute->children[0]->defaultValue = defaults.x;
    attribute->children[1]->defaultValue = defaults.y;
    attribute->children[2]->defaultValue = defaults.z;
    return attribute;
}

// A NURBS shape's own geometry: its create input when that brings some, else what is stored
// in cached (where scene files keep it).
template <class Data>
std::shared_ptr<Object> shapeInput(Node& node) {
    // A connection alone does not decide: if it delivers nothing, or data of another type, the
    // cached geometry is used instead.
    if (isConnected(node, "create")) {
        auto input = std::dynamic_pointer_cast<Data>(readData(node, "create"));
        if (input) return input;
    }
    auto cached = std::dynamic_pointer_cast<Data>(readData(node, "cached"));
    // Falls back to an empty data object, so callers can write the result to a plug without a null
    // check.
    return cached ? cached : std::make_shared<Data>();
}

// Both outputs receive the same untransformed geometry; no world matrix is applied for worldSpace.
// Other plugs are left alone.
void computeSurfaceShape(Node& node, const PlugRef& plug) {
    if (plug.attribute->name == "local" || plug.attribute->name == "worldSpace")
        writeData(plug, shapeInput<NurbsSurfaceData>(node));
}

void computeCurveShape(Node& node, const PlugRef& plug) {
    if (plug.attribute->name == "local" || plug.attribute->name == "worldSpace")
        writeData(plug, shapeInput<NurbsCurveData>(node));
}

// Writes a data object in either case. On failure its surface stays null and the error is
// displayed after the node's name, so nodes downstream receive empty data and not the result of an
// earlier compute.
void storeSurface(Node& node, const PlugRef& plug, std::optional<geometry::NurbsSurface> surface,
                  const std::string& error) {
    auto data = std::make_shared<NurbsSurfaceData>();
    if (surface)
        data->surface = std::make_shared<const geometry::NurbsSurface>(std::move(*surface));
    else
        MGlobal::displayError(MString((node.name + ": " + error).c_str()));
    writeData(plug, data);
}

void computeSphere(Node& node, const PlugRef& plug) {
    geometry::NurbsSphereOptions options;
    // Each read passes the option's current value as the fallback, which keeps the defaults in
    // NurbsSphereOptions. computePlane does the same with its own options.
    options.radius = readNumber(node, "radius", options.radius);
    options.sections = static_cast<int>(readNumber(node, "sections", options.sections));
    options.spans = static_cast<int>(readNumber(node, "spans", options.spans));
    options.degree = static_cast<int>(readNumber(node, "degree", options.degree));
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto surface = geometry::nurbsSphere(options, error);
    storeSurface(node, plug, std::move(surface), error);
}

void computePlane(Node& node, const PlugRef& plug) {
    geometry::NurbsPlaneOptions options;
    options.width = readNumber(node, "width", options.width);
    options.lengthRatio = readNumber(node, "lengthRatio", options.lengthRatio);
    options.patchesU = static_cast<int>(readNumber(node, "patchesU", options.patchesU));
    options.patchesV = static_cast<int>(readNumber(node, "patchesV", options.patchesV));
    options.degree = static_cast<int>(readNumber(node, "degree", options.degree));
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto surface = geometry::nurbsPlane(options, error);
    storeSurface(node, plug, std::move(surface), error);
}

// The box around the control vertices, which holds the whole surface.
bool surfaceBox(Node& node, MBoundingBox& box) {
    // Goes through the node's evaluated local output, so the box follows the create input as well
    // as cached data.
    auto surface = nurbsSurfaceOf(node.self());
    if (!surface) return false;
    MBoundingBox result;
    for (int u = 0; u < surface->cvCountU(); ++u) {
        for (int v = 0; v < surface->cvCountV(); ++v) {
            const Vec3& p = surface->cv(u, v);
            // The first CV sets both corners, so the box does not depend on what a default
            // MBoundingBox holds. CVs at x = 5 and x = 7 give 5..7, without reaching back to the
            // origin.
            if (u == 0 && v == 0)
                result = MBoundingBox(MPoint(p.x, p.y, p.z), MPoint(p.x, p.y, p.z));
            else
                result.expand(MPoint(p.x, p.y, p.z));
        }
    }
    // Assigned only here, so the caller's box is unchanged when there is no surface.
    box = result;
    return true;
}

// Defines a maker node on top of makeNurbsSurface, which must already be registered because
// outputSurface comes from that base type.
std::shared_ptr<NodeType> makerType(Scene& scene, const std::string& name, MFn::Type apiType,
                                    BuiltInCompute::Compute compute,
                                    std::initializer_list<std::shared_ptr<Attribute>> settings) {
    auto type = defineType(scene, name, apiType, "makeNurbsSurface");
    type->creator = builtInCompute(compute);
    add(*type, settings);
    auto out = type->findAttribute("outputSurface");
    // Links the writable numeric attributes in this list to outputSurface, so that changing one of
    // them causes the surface to be computed again. The output itself is skipped, as it must not
    // affect itself.
    for (const auto& setting : type->attributes)
        if (setting->writable && setting.get() != out.get() &&
            setting->kind == AttributeKind::Numeric)
            type->addAffects(setting.get(), out.get());
    return type;
}

// create/cached/local/worldSpace, as NURBS shapes have them, for the given data type.
void addShapeGeometry(NodeType& type, MFn::Type dataType) {
    auto create = typed("create", "cr", dataType);
    auto cached = typed("cached", "cc", dataType);
    auto local = output(typed("local", "l", dataType));
    auto worldSpace = output(arrayOf(typed("worldSpace", "ws", dataType)));
    add(type, {create, cached, local, worldSpace});
    // shapeInput may read either input, so both must affect both outputs; a missing link would
    // leave a stale shape after that input changes.
    for (const auto& input : {create, cached}) {
        type.addAffects(input.get(), local.get());
        type.addAffects(input.get(), worldSpace.get());
    }
}

}  // namespace

// Order matters here: a base type is defined before the types that name it, so curveShape precedes
// nurbsCurve, and makeNurbsSurface with its attributes precedes the two makers.
void registerNurbsTypes(Scene& scene) {
    auto surface = defineType(scene, "nurbsSurface", MFn::kNurbsSurface, "surfaceShape");
    surface->creator = builtInCompute(computeSurfaceShape);
    surface->boundingBox = surfaceBox;
    addShapeGeometry(*surface, MFn::kNurbsSurfaceData);
    add(*surface, {number("divisionsU", "dvu", NumericType::Int, 0),
                   number("divisionsV", "dvv", NumericType::Int, 0),
                   number("curvePrecision", "cpr", NumericType::Int, 4),
                   number("curvePrecisionShaded", "cps", NumericType::Int, 1),
                   arrayOf(typed("trimFace", "tf", MFn::kInvalid))});

    defineType(scene, "curveShape", MFn::kCurve, "shape", true);
    auto curve = defineType(scene, "nurbsCurve", MFn::kNurbsCurve, "curveShape");
    curve->creator = builtInCompute(computeCurveShape);
    addShapeGeometry(*curve, MFn::kNurbsCurveData);

    auto maker = defineType(scene, "makeNurbsSurface", MFn::kMakeNurbsSurface, "dependNode", true);
    add(*maker,
        {output(typed("outputSurface", "os", MFn::kNurbsSurfaceData)), xyz("axis", "ax", {0, 1, 0}),
         xyz("pivot", "p", {0, 0, 0}), number("degree", "d", NumericType::Int, 3)});
    makerType(
        scene, "makeNurbSphere", MFn::kMakeNurbsSphere, computeSphere,
        {number("radius", "r", NumericType::Double, 1),
         number("sections", "s", NumericType::Int, 8), number("spans", "nsp", NumericType::Int, 4),
         number("startSweep", "ssw", NumericType::Double, 0),
         number("endSweep", "esw", NumericType::Double, 360),
         number("heightRatio", "hr", NumericType::Double, 2)});
    makerType(scene, "makeNurbPlane", MFn::kMakeNurbsPlane, computePlane,
              {number("width", "w", NumericType::Double, 1),
               number("lengthRatio", "lr", NumericType::Double, 1),
               number("patchesU", "u", NumericType::Int, 1),
               number("patchesV", "v", NumericType::Int, 1)});
}

// Accepts a surface data object as it is, or a live nurbsSurface node, whose local plug is
// evaluated first. Gives null for other objects and for a deleted node. Non-null data may still
// hold a null surface.
std::shared_ptr<const NurbsSurfaceData> nurbsSurfaceDataOf(const std::shared_ptr<Object>& object) {
    if (auto data = std::dynamic_pointer_cast<NurbsSurfaceData>(object)) return data;
    auto node = std::dynamic_pointer_cast<Node>(object);
    if (!node || !node->alive || !node->type->isA("nurbsSurface")) return nullptr;
    const PlugData* local = evaluatePlug(makePlugRef(node, node->findAttribute("local")));
    return local ? std::dynamic_pointer_cast<NurbsSurfaceData>(local->data) : nullptr;
}

// Merges the two empty cases, no data and data without a surface, into one null result. The
// returned pointer shares ownership, so the surface outlives a later recompute of the node.
std::shared_ptr<const geometry::NurbsSurface> nurbsSurfaceOf(
    const std::shared_ptr<Object>& object) {
    auto data = nurbsSurfaceDataOf(object);
    return data ? data->surface : nullptr;
}

// Gives no mesh, and a reason naming the shape in error, when there is no surface or the
// tessellator fails.
std::optional<geometry::Mesh> tessellateNurbsShape(Node& shape, std::string& error,
                                                   int stepsPerSpan) {
    auto data = nurbsSurfaceDataOf(shape.self());
    if (!data || !data->surface) {
        error = "nurbsSurface " + shape.name + " has no surface to tessellate";
        return std::nullopt;
    }
    const geometry::NurbsSurface& surface = *data->surface;
    // A trim boundary needs cells to cut along even where the surface itself is flat.
    const bool trimmed = !data->trims.empty();
    // A degree 1 direction is straight within a span, so one step is enough there. With
    // stepsPerSpan 8, an untrimmed surface of degree 1 by 3 gets 1 by 8 steps per span; once
    // trimmed it gets 8 by 8.
    const int stepsU = surface.degreeU() == 1 && !trimmed ? 1 : stepsPerSpan;
    const int stepsV = surface.degreeV() == 1 && !trimmed ? 1 : stepsPerSpan;
    auto mesh = !trimmed
                    ? surface.tessellate(stepsU, stepsV, error)
                    : geometry::tessellateTrimmed(surface, data->trims, stepsU, stepsV, error);
    // The tessellator's own reason is kept and the shape's name put in front of it.
    if (!mesh) error = "nurbsSurface " + shape.name + ": " + error;
    return mesh;
}

}  // namespace host
