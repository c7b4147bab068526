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
                                         std::initializer_list<std::shared_ptr<Attribute>> settings,
                                         const MeshPlugs& plugs) {
    auto type = defineType(scene, name, MFn::kPolyModifier, "polyModifierWorld");
    type->creator = builtInCompute(compute);
    add(*type, settings);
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
    for (const auto& attribute : type->attributes)
        if (attribute->writable && attribute.get() != out.get() &&
            attribute->kind != AttributeKind::Message)
            type->addAffects(attribute.get(), out.get());
    return type;
}

std::shared_ptr<const MeshData> inputMesh(Node& node, const char* attributeName) {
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
    const double limit = std::cos(degrees * geometry::kPi / 180.0);
    for (int e = 0; e < mesh.edgeCount(); ++e) {
        const auto& edge = mesh.edge(e);
        const int newEnds = (edge.v0 >= firstNewVertex) + (edge.v1 >= firstNewVertex);
        if (newEnds < (bothEnds ? 2 : 1)) continue;
        const auto around = mesh.edgeFaces(e);
        bool smooth = true;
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
    std::vector<std::vector<int>> groupsOfFace(static_cast<size_t>(inputFaces));
    for (const auto& [group, faces] : groups) {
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

void writeResult(Node& node, const PlugRef& plug, const std::shared_ptr<const MeshData>& input,
                 std::optional<geometry::EditedMesh> result, const std::string& error) {
    if (!result) {
        if (input && input->mesh) {
            const std::string type = node.type->name;
            if (commands::firstTime("history:" + type))
                MGlobal::displayWarning(MString(
                    (node.name + ": " + (error.empty() ? "cannot be evaluated" : error) +
                     "; meshes after " + type + " nodes that cannot be evaluated keep the "
                     "geometry from before them").c_str()));
        }
        writeData(plug, input ? std::make_shared<MeshData>(*input) : std::make_shared<MeshData>());
        return;
    }
    auto data = std::make_shared<MeshData>();
    if (input) data->faceGroups = carriedGroups(input->faceGroups, input->faceCount(), result->faceOrigin);
    data->mesh = std::make_shared<const geometry::Mesh>(std::move(result->mesh));
    writeData(plug, data);
}

}  // namespace host::history
