/*
 * Registers the polygon primitive creators and the groupId and groupParts nodes, together with the
 * functions that compute them. A primitive's function reads its settings from the node into an
 * options struct, asks the geometry code for a mesh and hands the outcome to storePrimitive, which
 * writes it to the requested plug. primitiveType ties such a function to its node type and
 * declares which settings affect the output. groupParts works on geometry already made, recording
 * on a copy which faces belong to a numbered group, while groupId nodes take their numbers when
 * they are created.
 */
#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "geometry/primitives.h"
#include "geometry/solidPrimitives.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeData.h"

#include <maya/MGlobal.h>

#include <algorithm>
#include <optional>

namespace host {

namespace {

using namespace builtin;
using geometry::Vec3;

// The triple is made with a single default of 0 for its children, so Y is raised to 1 afterwards,
// which makes the default axis (0, 1, 0).
std::shared_ptr<Attribute> axis() {
    auto attribute =
        triple("axis", "ax", NumericType::Double3, 0, {"X", "Y", "Z"}, {"x", "y", "z"});
    attribute->children[1]->defaultValue = 1.0;
    return attribute;
}

// The value arrives as a double and the cast drops its fraction toward zero, so 3.9 reads as 3.
int readInt(Node& node, const char* name, int fallback) {
    return static_cast<int>(readNumber(node, name, fallback));
}

// Stores the primitive a creation node builds from its settings; a bad setting is reported
// with the node's name and gives empty mesh data.
void storePrimitive(Node& node, const PlugRef& plug, std::optional<geometry::Mesh> mesh,
                    const std::string& error) {
    // Data is written on failure as well, because writeData is what marks the plug up to date.
    auto data = std::make_shared<MeshData>();
    if (mesh)
        data->mesh = std::make_shared<const geometry::Mesh>(std::move(*mesh));
    else
        MGlobal::displayError(MString((node.name + ": " + error).c_str()));
    writeData(plug, data);
}

// Each read passes the option's current value as its fallback, so a setting the node lacks keeps
// the default of the options struct. The other primitive functions below work the same way.
void computeCube(Node& node, const PlugRef& plug) {
    geometry::CubeOptions options;
    options.width = readNumber(node, "width", options.width);
    options.height = readNumber(node, "height", options.height);
    options.depth = readNumber(node, "depth", options.depth);
    options.subdivisionsWidth = readInt(node, "subdivisionsWidth", options.subdivisionsWidth);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.subdivisionsDepth = readInt(node, "subdivisionsDepth", options.subdivisionsDepth);
    // The axis is declared on the polyPrimitive base type, not among the cube's own settings.
    options.axis = readVector(node, "axis", options.axis);
    // The text is handed on whether or not a mesh came back; storePrimitive uses it only when
    // there is none.
    std::string error;
    auto mesh = geometry::polyCube(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The defaults that normally arrive here are the node's, such as 10 subdivisions each way; those
// in PlaneOptions count only when the node has no such attribute or no data for it.
void computePlane(Node& node, const PlugRef& plug) {
    geometry::PlaneOptions options;
    options.width = readNumber(node, "width", options.width);
    options.height = readNumber(node, "height", options.height);
    options.subdivisionsWidth = readInt(node, "subdivisionsWidth", options.subdivisionsWidth);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyPlane(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The counts are passed on as read, so judging their range is left to polySphere, and a refusal
// reaches the user through storePrimitive.
void computeSphere(Node& node, const PlugRef& plug) {
    geometry::SphereOptions options;
    options.radius = readNumber(node, "radius", options.radius);
    options.subdivisionsAxis = readInt(node, "subdivisionsAxis", options.subdivisionsAxis);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polySphere(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The cap setting is subdivisionsCaps here and on the pipe and prism, but subdivisionsCap on the
// cone. Mixing them up raises no error, since an unknown name simply gives the fallback.
void computeCylinder(Node& node, const PlugRef& plug) {
    geometry::CylinderOptions options;
    options.radius = readNumber(node, "radius", options.radius);
    options.height = readNumber(node, "height", options.height);
    options.subdivisionsAxis = readInt(node, "subdivisionsAxis", options.subdivisionsAxis);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.subdivisionsCaps = readInt(node, "subdivisionsCaps", options.subdivisionsCaps);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyCylinder(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The twist goes through as the plain number the plug holds, with no unit conversion on the way.
void computeTorus(Node& node, const PlugRef& plug) {
    geometry::TorusOptions options;
    options.radius = readNumber(node, "radius", options.radius);
    options.sectionRadius = readNumber(node, "sectionRadius", options.sectionRadius);
    options.twist = readNumber(node, "twist", options.twist);
    options.subdivisionsAxis = readInt(node, "subdivisionsAxis", options.subdivisionsAxis);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyTorus(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The node's default for subdivisionsCap is 0, where the cylinder's cap count is 1, so zero is an
// ordinary value here and must not be treated as a missing setting.
void computeCone(Node& node, const PlugRef& plug) {
    geometry::ConeOptions options;
    options.radius = readNumber(node, "radius", options.radius);
    options.height = readNumber(node, "height", options.height);
    options.subdivisionsAxis = readInt(node, "subdivisionsAxis", options.subdivisionsAxis);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.subdivisionsCap = readInt(node, "subdivisionsCap", options.subdivisionsCap);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyCone(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// How thickness relates to radius is for polyPipe to judge; the two are read independently.
void computePipe(Node& node, const PlugRef& plug) {
    geometry::PipeOptions options;
    options.radius = readNumber(node, "radius", options.radius);
    options.height = readNumber(node, "height", options.height);
    options.thickness = readNumber(node, "thickness", options.thickness);
    options.subdivisionsAxis = readInt(node, "subdivisionsAxis", options.subdivisionsAxis);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.subdivisionsCaps = readInt(node, "subdivisionsCaps", options.subdivisionsCaps);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyPipe(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// The prism's extent is called length, not height, although its subdivisions still go by
// subdivisionsHeight. With the node's default of 3 sides it is triangular.
void computePrism(Node& node, const PlugRef& plug) {
    geometry::PrismOptions options;
    options.length = readNumber(node, "length", options.length);
    options.sideLength = readNumber(node, "sideLength", options.sideLength);
    options.numberOfSides = readInt(node, "numberOfSides", options.numberOfSides);
    options.subdivisionsHeight = readInt(node, "subdivisionsHeight", options.subdivisionsHeight);
    options.subdivisionsCaps = readInt(node, "subdivisionsCaps", options.subdivisionsCaps);
    options.axis = readVector(node, "axis", options.axis);
    std::string error;
    auto mesh = geometry::polyPrism(options, error);
    storePrimitive(node, plug, std::move(mesh), error);
}

// Faces named by a component list (mesh faces only).
std::vector<int> listedFaces(const std::shared_ptr<Object>& data, int faceCount) {
    std::vector<int> faces;
    // The cast gives null for absent data as well as for data of another type, so an unconnected
    // input names no faces.
    auto list = std::dynamic_pointer_cast<ComponentListData>(data);
    if (!list) return faces;
    for (const auto& component : list->components) {
        if (component->type != MFn::kMeshPolygonComponent) continue;
        const auto ids = component->elementsWithin(faceCount);
        faces.insert(faces.end(), ids.begin(), ids.end());
    }
    // Components may overlap: faces 3 5 from one and 5 7 from another come back as 3 5 7. The
    // sorted order also matters to computeGroupParts, whose set_difference needs it of the removal
    // list.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

// groupParts passes its geometry on, tagging the listed faces with its group id (minus the
// faces listed for removal), so that the shape downstream knows each object group's faces.
void computeGroupParts(Node& node, const PlugRef& plug) {
    auto input = readData(node, "inputGeometry");
    auto mesh = std::dynamic_pointer_cast<MeshData>(input);
    // Whatever is not mesh data, null included, is passed on untagged.
    if (!mesh) {
        writeData(plug, input);
        return;
    }
    // The tags go onto a copy, because the input object is still held by the plug it was read from
    // and other readers of it must not see this group.
    auto result = std::make_shared<MeshData>(*mesh);
    const int group = static_cast<int>(readNumber(node, "groupId", 0));
    const int faceCount = mesh->faceCount();
    // Faces that already carry this group id on the incoming mesh are the starting set; the listed
    // ones add to them.
    std::vector<int> faces = result->faceGroups[group];
    const auto added = listedFaces(readData(node, "inputComponents"), faceCount);
    const auto removed = listedFaces(readData(node, "inputRemoveComponent"), faceCount);
    // Appending one sorted list to another breaks the order, so the result is sorted again before
    // duplicates are dropped; unique only removes equal neighbours, and set_difference needs
    // sorted ranges. With 1 4 already tagged, 2 4 added and 1 removed, faces becomes 1 2 4 and
    // kept becomes 2 4.
    faces.insert(faces.end(), added.begin(), added.end());
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    std::vector<int> kept;
    // Removal comes last, so a face listed both for adding and for removal ends up outside the
    // group.
    std::set_difference(faces.begin(), faces.end(), removed.begin(), removed.end(),
                        std::back_inserter(kept));
    result->faceGroups[group] = std::move(kept);
    writeData(plug, result);
}

// Each groupId node gets an id of its own when it is made, as the host numbers them.
void numberGroupId(Node& node) {
    // The counter lives as long as the process and only moves up, so the number of a deleted node
    // is not handed out again by it.
    static int nextGroupId = 1;
    int largest = 0;
    // Ids can also be set other than by this function, so the scan looks for the largest one in
    // use. The new node is left out, as are nodes no longer alive.
    for (const auto& other : scene().nodes())
        if (other.get() != &node && other->alive && other->type->name == "groupId")
            largest = std::max(largest, static_cast<int>(readNumber(*other, "groupId", 0)));
    // With the counter at 3 and a node already holding 7, the new node gets 8 and the counter
    // moves on to 9. As largest starts at 0 and the counter at 1, the first id given is at least
    // 1.
    nextGroupId = std::max(nextGroupId, largest + 1);
    setPlugNumber(makePlugRef(node.self(), node.findAttribute("groupId")), nextGroupId++);
}

// Defines one concrete primitive beneath polyPrimitive. The settings list holds just what the type
// adds, since the output and the axis are declared on the base.
std::shared_ptr<NodeType> primitiveType(
    Scene& scene, const std::string& name, MFn::Type apiType, BuiltInCompute::Compute compute,
    std::initializer_list<std::shared_ptr<Attribute>> settings) {
    auto type = defineType(scene, name, apiType, "polyPrimitive");
    type->creator = builtInCompute(compute);
    add(*type, settings);
    // The output belongs to polyPrimitive, so this lookup relies on the derived type finding
    // inherited attributes.
    auto out = type->findAttribute("output");
    // Links writable numeric attributes to the output so that changing one marks the mesh for
    // recomputing; without the link, a new width would leave the old cube in place. This has to
    // follow the add call, or the type's own settings would be missed.
    for (const auto& setting : type->attributes)
        if (setting->writable && setting.get() != out.get() && setting->ownerType != nullptr &&
            setting->kind == AttributeKind::Numeric)
            type->addAffects(setting.get(), out.get());
    return type;
}

}  // namespace

void registerPolyCreatorTypes(Scene& scene) {
    // Parents come before children, as each type names its parent by string. The base's attributes
    // are also added before the first primitiveType call, which looks up the output by name.
    defineType(scene, "polyCreator", MFn::kPolyCreator, "dependNode", true);
    auto primitive = defineType(scene, "polyPrimitive", MFn::kPolyPrimitive, "polyCreator", true);
    add(*primitive, {output(typed("output", "out", MFn::kMeshData)), axis(),
                     number("createUVs", "cuv", NumericType::Int, 1),
                     number("texture", "tx", NumericType::Int, 1)});

    // The long names here are the very strings the compute functions read by, so renaming a
    // setting means changing both places.
    primitiveType(scene, "polyCube", MFn::kPolyCube, computeCube,
                  {number("width", "w", NumericType::Double, 1),
                   number("height", "h", NumericType::Double, 1),
                   number("depth", "d", NumericType::Double, 1),
                   number("subdivisionsWidth", "sw", NumericType::Int, 1),
                   number("subdivisionsHeight", "sh", NumericType::Int, 1),
                   number("subdivisionsDepth", "sd", NumericType::Int, 1)});
    primitiveType(scene, "polyPlane", MFn::kPolyPlane, computePlane,
                  {number("width", "w", NumericType::Double, 1),
                   number("height", "h", NumericType::Double, 1),
                   number("subdivisionsWidth", "sw", NumericType::Int, 10),
                   number("subdivisionsHeight", "sh", NumericType::Int, 10)});
    primitiveType(scene, "polySphere", MFn::kPolySphere, computeSphere,
                  {number("radius", "r", NumericType::Double, 1),
                   number("subdivisionsAxis", "sa", NumericType::Int, 20),
                   number("subdivisionsHeight", "sh", NumericType::Int, 20)});
    primitiveType(scene, "polyCylinder", MFn::kPolyCylinder, computeCylinder,
                  {number("radius", "r", NumericType::Double, 1),
                   number("height", "h", NumericType::Double, 2),
                   number("subdivisionsAxis", "sa", NumericType::Int, 20),
                   number("subdivisionsHeight", "sh", NumericType::Int, 1),
                   number("subdivisionsCaps", "sc", NumericType::Int, 1),
                   number("roundCap", "rcp", NumericType::Boolean, 0),
                   number("heightBaseline", "hbl", NumericType::Double, 0)});
    primitiveType(scene, "polyTorus", MFn::kPolyTorus, computeTorus,
                  {number("radius", "r", NumericType::Double, 1),
                   number("sectionRadius", "sr", NumericType::Double, 0.5),
                   number("twist", "tw", NumericType::Double, 0),
                   number("subdivisionsAxis", "sa", NumericType::Int, 20),
                   number("subdivisionsHeight", "sh", NumericType::Int, 20)});

    // The cone, pipe and prism carry the general kPolyPrimitive API type, so a test on the API
    // type cannot tell them apart; their type names can.
    primitiveType(scene, "polyCone", MFn::kPolyPrimitive, computeCone,
                  {number("radius", "r", NumericType::Double, 1),
                   number("height", "h", NumericType::Double, 2),
                   number("subdivisionsAxis", "sa", NumericType::Int, 20),
                   number("subdivisionsHeight", "sh", NumericType::Int, 1),
                   number("subdivisionsCap", "sc", NumericType::Int, 0),
                   number("roundCap", "rcp", NumericType::Boolean, 0),
                   number("heightBaseline", "hbl", NumericType::Double, 0)});
    primitiveType(scene, "polyPipe", MFn::kPolyPrimitive, computePipe,
                  {number("radius", "r", NumericType::Double, 1),
                   number("height", "h", NumericType::Double, 2),
                   number("thickness", "t", NumericType::Double, 0.5),
                   number("subdivisionsAxis", "sa", NumericType::Int, 20),
                   number("subdivisionsHeight", "sh", NumericType::Int, 1),
                   number("subdivisionsCaps", "sc", NumericType::Int, 1),
                   number("roundCap", "rcp", NumericType::Boolean, 0)});
    // The short name of sideLength is w, which on polyCube stands for width.
    primitiveType(scene, "polyPrism", MFn::kPolyPrimitive, computePrism,
                  {number("length", "l", NumericType::Double, 2),
                   number("sideLength", "w", NumericType::Double, 2),
                   number("numberOfSides", "ns", NumericType::Int, 3),
                   number("subdivisionsHeight", "sh", NumericType::Int, 1),
                   number("subdivisionsCaps", "sc", NumericType::Int, 0)});

    auto groupId = defineType(scene, "groupId", MFn::kGroupId, "dependNode");
    // With no compute function, the node simply keeps the number that numberGroupId wrote when it
    // was created.
    groupId->creator = builtInCompute(nullptr, numberGroupId);
    // The default of 0 is replaced at creation, so it does not clash with the ids given out, which
    // start at 1.
    add(*groupId, {number("groupId", "id", NumericType::Int, 0)});

    auto groupParts = defineType(scene, "groupParts", MFn::kGroupParts, "dependNode");
    groupParts->creator = builtInCompute(computeGroupParts);
    // Geometry goes in and out under kInvalid instead of a mesh type, in keeping with
    // computeGroupParts, which also passes on data that is not a mesh.
    auto inputGeometry = typed("inputGeometry", "ig", MFn::kInvalid);
    auto inputComponents = typed("inputComponents", "ic", MFn::kComponentListData);
    auto inputRemove = typed("inputRemoveComponent", "irc", MFn::kComponentListData);
    auto group = number("groupId", "gi", NumericType::Int, 0);
    auto outputGeometry = output(typed("outputGeometry", "og", MFn::kInvalid));
    add(*groupParts, {inputGeometry, inputComponents, inputRemove, group, outputGeometry});
    // All four inputs shape the result. Leaving one out would keep the old face tags on the output
    // when that input changes.
    for (const auto& input : {inputGeometry, inputComponents, inputRemove, group})
        groupParts->addAffects(input.get(), outputGeometry.get());
}

}  // namespace host
