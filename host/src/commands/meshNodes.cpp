/*
 * Turns mesh data into scene nodes, a transform with a mesh shape under it, and puts such shapes
 * into shading groups. A model import checks the path, lets the geometry importer read it, then
 * makes the nodes of each mesh before assigning its materials, because the assignment looks for
 * the shape under the finished transform. Shading groups made on the way are kept in one list that
 * the meshes of the import share. Whole shapes join a group by a direct connection to a free
 * member element, while imported ones go through assignShadingEngine, which can take a list of
 * faces.
 */
#include "commands/meshNodes.h"

#include "commands/attributePaths.h"
#include "commands/setFaceMembers.h"
#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "dg/evaluation.h"
#include "geometry/modelImport.h"
#include "shading/shadingAssignment.h"
#include "mel/regularFile.h"
#include "shapes/shapeGeometry.h"

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <set>

namespace host::commands {

namespace {

// Looks at direct children only and gives the first shape, or null when there is none, so callers
// have to test the result.
std::shared_ptr<Node> shapeUnder(const std::shared_ptr<Node>& transform) {
    for (const auto& child : transform->children)
        if (child->type->isShape) return child;
    return nullptr;
}

// Gives the lowest member index with nothing connected. Gaps are filled: with elements 0, 1 and 3
// in use the result is 2, and a set without members gives 0.
int firstFreeMember(const std::shared_ptr<Node>& set) {
    PlugRef list = plugAt(set, "dagSetMembers", {-1});
    std::set<int> used;
    for (const auto& [own, other] : connectionsBelow(list, true, false)) used.insert(own.indices[0]);
    int index = 0;
    while (used.count(index)) ++index;
    return index;
}

bool connectMember(const std::shared_ptr<Node>& shape, const std::shared_ptr<Node>& set,
                   std::string& error) {
    // The index is looked up afresh for each connection, so existing members keep their elements.
    return connectPlugs(plugAt(shape, "instObjGroups", {0}),
                        plugAt(set, "dagSetMembers", {firstFreeMember(set)}), false, &error);
}

// The base name with a suffix made from the import's node name, when that is a valid name.
std::string importedName(const std::string& name) {
    std::string cleaned;
    // The cast is needed because isalnum is undefined for negative char values. Each byte that is
    // no letter or digit becomes one underscore, so "leg.L" turns into "leg_L".
    for (char c : name) cleaned += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // The prefix keeps the name from being empty or starting with a digit: "2x4" becomes
    // "imported_2x4".
    if (cleaned.empty() || std::isdigit(static_cast<unsigned char>(cleaned.front())))
        cleaned = "imported_" + cleaned;
    return isValidAttributeName(cleaned) ? cleaned : "importedMesh";
}

}  // namespace

std::shared_ptr<Node> createMeshNodes(const std::string& baseName, geometry::Mesh mesh,
                                      const std::vector<std::shared_ptr<Node>>& sourcePath,
                                      std::string& error) {
    if (!sourcePath.empty()) {
        const MMatrix world = DagPathAccess::make(sourcePath).inclusiveMatrix();
        for (int vertex = 0; vertex < mesh.vertexCount(); ++vertex) {
            const geometry::Vec3& p = mesh.point(vertex);
            // Multiplying an MPoint applies the matrix's translation too, which a vector would not
            // get. Points are replaced one by one under the same index, so the faces stay as they
            // are.
            const MPoint moved = MPoint(p.x, p.y, p.z) * world;
            mesh.setPoint(vertex, {moved.x, moved.y, moved.z});
        }
    }
    Scene& current = scene();
    const std::string transformName = current.uniqueName(baseName + "1");
    // The shape takes over the transform's number so that the pair matches: "polySurface3" made
    // from "polySurface" leaves "3" and gives "polySurfaceShape3". This needs uniqueName to keep
    // the base name at the front.
    std::string number = transformName.substr(baseName.size());
    auto transform = current.createNode("transform", transformName, nullptr, &error);
    if (!transform) return nullptr;
    auto shape = current.createNode("mesh", baseName + "Shape" + number, transform, &error);
    // Without its shape the transform would stay behind as an empty node, so it is removed before
    // failing.
    if (!shape) {
        current.deleteNode(transform);
        return nullptr;
    }
    setMeshGeometry(*shape, std::move(mesh));
    return transform;
}

bool joinShadingGroup(const std::shared_ptr<Node>& transform, const std::string& groupName,
                      std::string& error) {
    auto groups = scene().nodesNamed(groupName);
    auto shape = shapeUnder(transform);
    if (groups.empty() || !shape) {
        error = "no shading group " + groupName;
        return false;
    }
    return connectMember(shape, groups.front(), error);
}

void assignLikeSource(const std::shared_ptr<Node>& transform,
                      const std::vector<std::shared_ptr<Node>>& sourcePath) {
    auto shape = shapeUnder(transform);
    if (!shape || sourcePath.empty()) return;
    // The position of the source path among all paths to the node is its instance number, which
    // picks the instObjGroups element: the second of two paths reads element 1. Without a match it
    // stays 0.
    const auto paths = allPathsTo(sourcePath.back());
    int instance = 0;
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == sourcePath) instance = static_cast<int>(i);
    std::set<Node*> joined;
    PlugRef groups = plugAt(sourcePath.back(), "instObjGroups", {instance});
    if (groups.isNull()) return;
    // Several face groups of the source can lead to the same shading group. The insert into joined
    // fails for a repeat, so the new shape is connected to each group once.
    for (const auto& [own, other] : connectionsBelow(groups, false, true)) {
        if (!other.node->type->isA("shadingEngine") || !joined.insert(other.node.get()).second)
            continue;
        // A refused connection is dropped on purpose of the signature, which reports nothing; the
        // remaining groups are still tried.
        std::string ignored;
        connectMember(shape, other.node, ignored);
    }
}

namespace {

// The shading group of an imported material: a new lambert of the material's diffuse colour
// feeding a new shading group, both named after the material; the initial shading group for
// the importer's stand-in for no material.
std::shared_ptr<Node> materialGroup(const geometry::ModelMaterial& material, std::string& error) {
    if (material.isDefault) {
        auto groups = scene().nodesNamed("initialShadingGroup");
        if (groups.empty()) error = "no shading group initialShadingGroup";
        return groups.empty() ? nullptr : groups.front();
    }
    Scene& current = scene();
    // One base serves both nodes: a material "Steel" gives a lambert "Steel" and a group
    // "SteelSG", each made unique on its own.
    const std::string base = importedName(material.name.empty() ? "material" : material.name);
    auto shader = current.createNode("lambert", current.uniqueName(base), nullptr, &error);
    if (!shader) return nullptr;
    auto group = current.createNode("shadingEngine", current.uniqueName(base + "SG"), nullptr,
                                    &error);
    if (!group) return nullptr;
    const char* channels[3] = {"colorR", "colorG", "colorB"};
    for (int c = 0; c < 3; ++c)
        setPlugNumber(makePlugRef(shader, shader->findAttribute(channels[c])),
                      material.diffuse[c]);
    if (!connectPlugs(makePlugRef(shader, shader->findAttribute("outColor")),
                      makePlugRef(group, group->findAttribute("surfaceShader")), false, &error))
        return nullptr;
    return group;
}

// Gives each face of the imported mesh's shape its material's shading group: the whole shape
// when it has one material, its faces by material otherwise. Groups are made once per
// material of an import.
bool assignImportedMaterials(const std::shared_ptr<Node>& transform,
                             const geometry::ImportedMesh& imported,
                             std::vector<std::shared_ptr<Node>>& groups, std::string& error) {
    auto shape = shapeUnder(transform);
    if (!shape) return false;
    // The list outlives this call and is indexed by material number, so a number has to mean the
    // same material in every mesh of the import.
    groups.resize(imported.materials.size());
    std::vector<std::vector<int>> facesOf(imported.materials.size());
    // Sorts face numbers by material. Materials {0, 2, 2} give face 0 to material 0 and faces 1
    // and 2 to material 2. The entries index facesOf directly, so each must be a valid material
    // number.
    for (size_t face = 0; face < imported.faceMaterials.size(); ++face)
        facesOf[static_cast<size_t>(imported.faceMaterials[face])].push_back(
            static_cast<int>(face));
    // Counts the materials that have faces, not those listed. When it is 1, a null face list below
    // assigns the whole shape.
    size_t used = 0;
    for (const auto& faces : facesOf) used += !faces.empty();
    for (size_t m = 0; m < facesOf.size(); ++m) {
        if (facesOf[m].empty()) continue;
        // Made on first use, so a material without faces gets no nodes, and a later mesh finds the
        // group already there.
        if (!groups[m]) groups[m] = materialGroup(imported.materials[m], error);
        if (!groups[m] ||
            !assignShadingEngine(groups[m], shape, 0, used == 1 ? nullptr : &facesOf[m], &error))
            return false;
    }
    return true;
}

}  // namespace

bool importModelFile(const std::string& path, mel::Value::StringArray& created,
                     std::string& error) {
    // The importer opens the path itself, and would wait for ever on a FIFO.
    std::string reason;
    if (!isRegularFile(path, reason)) {
        error = path + ": cannot read model: " + reason;
        return false;
    }
    auto meshes = geometry::importModel(path, error);
    if (!meshes) return false;
    std::vector<std::shared_ptr<Node>> groups;
    for (auto& imported : *meshes) {
        // The points come in world space already.
        auto transform = createMeshNodes(importedName(imported.name), std::move(imported.mesh), {},
                                         error);
        if (!transform) return false;
        // The mesh itself has been moved out of imported by now; this step reads just its
        // materials and face materials.
        if (!assignImportedMaterials(transform, imported, groups, error)) return false;
        created.push_back(transform->name);
    }
    return true;
}

}  // namespace host::commands
