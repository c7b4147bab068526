/*
 * Gives the modelling nodes their common ground: base types and attributes, reading of inputs,
 * face geometry in a chosen space, and storing of the output. Registration comes first and links
 * the inputs to the output they affect. During a compute, inputMesh and listedIds fetch what to
 * edit, the edit yields a mesh with the origins of its faces, and writeResult stores it, or passes
 * the input on when there is none.
 */
#include "history/historyNode.h"

#include "commands/commandState.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "dg/scene.h"

#include <maya/MGlobal.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace host::history {

using namespace builtin;

// Types from defineModifier name polyModifierWorld as their parent, and that names polyModifier,
// so the two are defined in this order and ahead of them.
void registerModifierBase(Scene& scene) {
    auto modifier = defineType(scene, "polyModifier", MFn::kPolyModifier, "polyCreator", true);
    add(*modifier, {typed("inputComponents", "ics", MFn::kComponentListData),
                    typed("cachedInMesh", "cin", MFn::kMeshData),
                    number("useOldPolyArchitecture", "uopa", NumericType::Boolean, 0),
                    number("useInputComp", "uic", NumericType::Boolean, 1)});
    auto world = defineType(scene, "polyModifierWorld", MFn::kPolyModifier, "polyModifier", true);
    add(*world, {matrix("inputMatrix", "ix"), number("worldSpace", "ws", NumericType::Boolean, 0),
                 matrix("manipMatrix", "mp")});
}

std::shared_ptr<NodeType> defineModifier(Scene& scene, const std::string& name,
                                         BuiltInCompute::Compute compute,
                                         const std::vector<std::shared_ptr<Attribute>>& settings,
                                         const MeshPlugs& plugs) {
    auto type = defineType(scene, name, MFn::kPolyModifier, "polyModifierWorld");
    type->creator = builtInCompute(compute);
    for (const auto& setting : settings) add(*type, {setting});
    // A plug already found on the type is reused instead of adding a second attribute of the same
    // name.
    auto input = type->findAttribute(plugs.input);
    if (!input) {
        input = typed(plugs.input, plugs.inputShort, MFn::kMeshData);
        add(*type, {input});
    }
    auto out = type->findAttribute(plugs.output);
    if (!out) {
        out = output(typed(plugs.output, plugs.outputShort, MFn::kMeshData));
        add(*type, {out});
    }
    // The output is left out so that it does not affect itself, and message attributes because
    // they carry no value to compute from. This must follow the adding of settings and input, or
    // those would not be linked.
    for (const auto& attribute : type->attributes)
        if (attribute->writable && attribute.get() != out.get() &&
            attribute->kind != AttributeKind::Message)
            type->addAffects(attribute.get(), out.get());
    return type;
}

std::shared_ptr<Attribute> vector3(const std::string& name, const std::string& shortName,
                                   double value) {
    return triple(name, shortName, NumericType::Double3, value, {"X", "Y", "Z"}, {"x", "y", "z"});
}

std::vector<std::shared_ptr<Attribute>> extrusionSettings() {
    // Moves and turns start at 0, scales and taper at 1, so none of them alters the shape until
    // set. pivot is float3, unlike the double3 vectors around it.
    return {vector3("localTranslate", "lt", 0), vector3("localScale", "ls", 1),
            vector3("localRotate", "lr", 0), vector3("translate", "t", 0),
            vector3("rotate", "ro", 0), vector3("scale", "s", 1),
            triple("pivot", "pvt", NumericType::Float3, 0, {"X", "Y", "Z"}, {"x", "y", "z"}),
            vector3("compBoundingBoxMin", "cbn", 0), vector3("compBoundingBoxMax", "cbx", 0),
            number("randomSeed", "rs", NumericType::Int, 0),
            number("offset", "off", NumericType::Double, 0),
            number("divisions", "d", NumericType::Int, 1),
            number("keepFacesTogether", "kft", NumericType::Boolean, 1),
            number("smoothingAngle", "sma", NumericType::Double, 30),
            number("twist", "twt", NumericType::Double, 0),
            number("taper", "tp", NumericType::Double, 1),
            arrayOf(triple("taperCurve", "c", NumericType::Float3, 0,
                           {"_Position", "_FloatValue", "_Interp"}, {"p", "fv", "i"}))};
}

std::shared_ptr<const MeshData> inputMesh(Node& node, const char* attributeName) {
    // An unconnected plug counts as no mesh, whatever it holds. Data of another type also gives
    // null, and a MeshData may still have a null mesh, which modify tests for.
    if (!isConnected(node, attributeName)) return nullptr;
    return std::dynamic_pointer_cast<MeshData>(readData(node, attributeName));
}

namespace {

std::shared_ptr<ComponentListData> componentList(Node& node, const char* attributeName) {
    return std::dynamic_pointer_cast<ComponentListData>(readData(node, attributeName));
}

}  // namespace

bool hasComponents(Node& node, const char* attributeName) {
    auto list = componentList(node, attributeName);
    return list && !list->components.empty();
}

std::vector<int> listedIds(Node& node, const char* attributeName, MFn::Type kind, int count,
                           bool allWhenUnlisted) {
    std::vector<int> ids;
    auto list = componentList(node, attributeName);
    // Only an absent or empty list counts as unlisted. One that names just edges gives no ids when
    // faces are asked for, even with allWhenUnlisted.
    if (!list || list->components.empty()) {
        if (allWhenUnlisted)
            for (int id = 0; id < count; ++id) ids.push_back(id);
        return ids;
    }
    for (const auto& component : list->components) {
        if (component->type != kind) continue;
        const auto within = component->elementsWithin(count);
        ids.insert(ids.end(), within.begin(), within.end());
    }
    // Components may overlap: 3, 4 and 4, 5 become 3, 4, 5. unique drops only neighbouring
    // repeats, so the sort must come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

MMatrix readMatrix(Node& node, const char* attributeName) {
    auto value = std::dynamic_pointer_cast<MatrixData>(readData(node, attributeName));
    return value ? value->matrix : MMatrix();
}

MMatrix settingsSpace(Node& node) {
    return readNumber(node, "worldSpace", 0) != 0 ? readMatrix(node, "inputMatrix") : MMatrix();
}

void setHardnessByAngle(geometry::Mesh& mesh, int firstNewVertex, double degrees,
                        bool bothEnds) {
    // Cosines fall as angles grow, so a dot product at or above the limit means an angle within
    // it. At 30 degrees the limit is about 0.866; faces at a right angle give 0 and get a hard
    // edge.
    const double limit = std::cos(degrees * geometry::kPi / 180.0);
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        const auto& edge = mesh.edge(e);
        // With firstNewVertex 8, edge 3-9 has one new end: it is set by default and left alone
        // with bothEnds.
        const int newEnds = (edge.v0 >= firstNewVertex) + (edge.v1 >= firstNewVertex);
        if (newEnds < (bothEnds ? 2 : 1)) continue;
        const auto around = mesh.edgeFaces(e);
        bool smooth = true;
        // The 1e-12 keeps an edge that lies exactly at the limit smooth despite rounding.
        if (around.size() == 2)
            smooth = geometry::dot(mesh.polygonNormal(around[0]), mesh.polygonNormal(around[1])) >=
                     limit - 1e-12;
        mesh.setEdgeSmooth(e, smooth);
    }
}

geometry::Vec3 transformPoint(const MMatrix& matrix, const geometry::Vec3& p) {
    const MPoint moved = MPoint(p.x, p.y, p.z) * matrix;
    return {moved.x, moved.y, moved.z};
}

namespace {

// Face groups moved onto the faces made from their faces.
std::map<int, std::vector<int>> carriedGroups(const std::map<int, std::vector<int>>& groups,
                                              int inputFaces, const std::vector<int>& faceOrigin) {
    if (groups.empty() || faceOrigin.empty()) return groups;
    std::map<int, std::vector<int>> carried;
    // The groups turned round, to list those of each input face. With group 5 on faces 0 and 2 and
    // origins 0, 0, 1, 2, new faces 0, 1 and 3 end up in group 5.
    std::vector<std::vector<int>> groupsOfFace(static_cast<size_t>(inputFaces));
    for (const auto& [group, faces] : groups) {
        // Makes the entry even if no face follows, so a group that loses all its faces stays,
        // empty.
        carried[group];
        for (int face : faces)
            if (face >= 0 && face < inputFaces) groupsOfFace[static_cast<size_t>(face)].push_back(group);
    }
    for (size_t face = 0; face < faceOrigin.size(); ++face) {
        const int origin = faceOrigin[face];
        if (origin < 0 || origin >= inputFaces) continue;
        for (int group : groupsOfFace[static_cast<size_t>(origin)])
            carried[group].push_back(static_cast<int>(face));
    }
    return carried;
}

}  // namespace

geometry::Vec3 turnedByEuler(geometry::Vec3 v, const geometry::Vec3& degrees) {
    const double k = geometry::kPi / 180.0;
    auto turn = [](double& a, double& b, double angle) {
        const double c = std::cos(angle), s = std::sin(angle);
        const double na = a * c - b * s;
        b = a * s + b * c;
        a = na;
    };
    // Each pair is in cyclic order, hence z before x for the y turn, so positive angles turn
    // right-handed: 90 degrees about z takes (1,0,0) to (0,1,0), about y to (0,0,-1).
    turn(v.y, v.z, degrees.x * k);
    turn(v.z, v.x, degrees.y * k);
    turn(v.x, v.y, degrees.z * k);
    return v;
}

geometry::Vec3 faceAreaVectorIn(const geometry::Mesh& mesh, int face, const MMatrix& space) {
    geometry::Vec3 area;
    const auto loop = mesh.faceVertices(face);
    for (size_t i = 0; i < loop.size(); ++i) {
        // Points are moved before the normal is taken, so uneven scale needs no inverse transpose;
        // a mirroring matrix flips the result. With the identity, a counterclockwise unit square
        // in x and y gives (0,0,2).
        const geometry::Vec3 a = transformPoint(space, mesh.point(loop[i]));
        const geometry::Vec3 b = transformPoint(space, mesh.point(loop[(i + 1) % loop.size()]));
        area += geometry::Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                               (a.x - b.x) * (a.y + b.y)};
    }
    return area;
}

geometry::Vec3 faceNormalIn(const geometry::Mesh& mesh, int face, const MMatrix& space) {
    return geometry::normalized(faceAreaVectorIn(mesh, face, space));
}

void reportUnevaluated(Node& node, const std::string& error) {
    const std::string type = node.type->name;
    // Keyed by type, not node: later failures of that type are silent, even for another reason.
    if (commands::firstTime("history:" + type))
        MGlobal::displayWarning(MString(
            (node.name + ": " + (error.empty() ? "cannot be evaluated" : error) + "; meshes after " +
             type + " nodes that cannot be evaluated keep the geometry from before them")
                .c_str()));
}

void writeResult(Node& node, const PlugRef& plug, const std::shared_ptr<const MeshData>& input,
                 std::optional<geometry::EditedMesh> result, const std::string& error) {
    if (!result) {
        // No warning when no mesh arrived, as there is no geometry to pass on unedited.
        if (input && input->mesh) reportUnevaluated(node, error);
        // The plug is written even without an input, with an empty MeshData, so a reader
        // downstream finds data with no mesh in it.
        writeData(plug, input ? std::make_shared<MeshData>(*input) : std::make_shared<MeshData>());
        return;
    }
    auto data = std::make_shared<MeshData>();
    if (input) data->faceGroups = carriedGroups(input->faceGroups, input->faceCount(), result->faceOrigin);
    data->mesh = std::make_shared<const geometry::Mesh>(std::move(result->mesh));
    writeData(plug, data);
}

}  // namespace host::history
