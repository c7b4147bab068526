#include "render/sceneGather.h"

#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "render/frameShading.h"
#include "render/nodeValues.h"
#include "shading/shadingAssignment.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>
#include <map>
#include <optional>

namespace host::renderer {

namespace {

bool isOn(const std::shared_ptr<Node>& node, const char* attribute) {
    return numberOf(node, attribute, 1.0) != 0.0;
}

bool sourceIsA(const PlugRef& source, const char* typeName) {
    return !source.isNull() && source.node->alive && source.node->type->isA(typeName);
}

// Whether a layer the node itself belongs to hides it: the display layer connected into its
// draw override when that layer is invisible, or a render layer connected into its render
// layer information that is not renderable. Layers met further upstream (a constraint's
// target, a driver of one of its attributes) are other nodes' and do not count.
bool hiddenByOwnLayer(const std::shared_ptr<Node>& node) {
    const PlugRef displayLayer = sourceOf(plugOf(node, "drawOverride"));
    if (sourceIsA(displayLayer, "displayLayer") && !isOn(displayLayer.node, "visibility"))
        return true;
    const PlugRef layerInfo = plugOf(node, "renderLayerInfo");
    if (layerInfo.isNull()) return false;
    for (const auto& [element, source] : connectionsBelow(layerInfo, true, false))
        if (sourceIsA(source, "renderLayer") && !isOn(source.node, "renderable")) return true;
    return false;
}

// Whether one instance (the shape's DAG path) is rendered: every node on the path is visible,
// not an intermediate object and on no hidden layer of its own.
bool pathVisible(const NodePath& path) {
    for (const auto& node : path)
        if (!isOn(node, "visibility") || numberOf(node, "intermediateObject", 0.0) != 0.0 ||
            hiddenByOwnLayer(node))
            return false;
    return true;
}

void addMeshInstance(const geometry::Mesh& mesh, const MMatrix& toWorld,
                     const InstanceShading& shading, std::map<const Node*, int>& groupNumbers,
                     FrameShading& frameShading, const NodePath& path, SurfaceScene& out) {
    // Normals go to world space by the inverse transpose, which keeps them perpendicular
    // under scaling.
    const MMatrix normalMatrix = toWorld.inverse().transpose();
    std::vector<MPoint> worldPoints(static_cast<size_t>(mesh.vertexCount()));
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        const geometry::Vec3& p = mesh.point(v);
        worldPoints[static_cast<size_t>(v)] = MPoint(p.x, p.y, p.z) * toWorld;
    }
    auto worldNormal = [&](const geometry::Vec3& n) {
        const MVector w = MVector(n.x, n.y, n.z) * normalMatrix;
        return MVector(w.x, w.y, w.z);
    };
    std::vector<std::optional<MVector>> vertexNormals(static_cast<size_t>(mesh.vertexCount()));

    for (int face = 0; face < mesh.faceCount(); ++face) {
        const int engine = shading.faceEngines[static_cast<size_t>(face)];
        // A face in no shading group is not rendered.
        if (engine < 0) continue;
        const auto& group = shading.engines[static_cast<size_t>(engine)];
        auto number = groupNumbers.find(group.get());
        if (number == groupNumbers.end()) {
            number =
                groupNumbers.emplace(group.get(), static_cast<int>(out.shadingGroups.size())).first;
            out.shadingGroups.push_back(group);
            frameShading.addGroup(group, out);
        }
        const int linkGroup = frameShading.linkGroup(path, group, out);
        const auto vertices = mesh.faceVertices(face);
        const auto edges = mesh.faceEdges(face);
        const int corners = static_cast<int>(vertices.size());
        if (corners < 3) continue;
        const MVector faceNormal = worldNormal(mesh.polygonNormal(face));
        std::vector<int> ids(static_cast<size_t>(corners));
        for (int k = 0; k < corners; ++k) {
            const int vertex = vertices[static_cast<size_t>(k)];
            // A corner between two smooth edges takes the vertex's smooth normal; a corner on
            // a hard edge the face's own, so hard edges stay crisp.
            const bool smooth =
                mesh.edge(edges[static_cast<size_t>(k)]).smooth &&
                mesh.edge(edges[static_cast<size_t>((k + corners - 1) % corners)]).smooth;
            MVector normal = faceNormal;
            if (smooth) {
                auto& cached = vertexNormals[static_cast<size_t>(vertex)];
                if (!cached) cached = worldNormal(mesh.vertexNormal(vertex));
                normal = *cached;
            }
            const MPoint& p = worldPoints[static_cast<size_t>(vertex)];
            // A huge object scale gives points and normals beyond a float's range.
            const float position[3] = {floatWithin(p.x), floatWithin(p.y), floatWithin(p.z)};
            const double length = normal.length();
            if (length > 0.0 && std::isfinite(length)) normal /= length;
            const float n[3] = {floatWithin(normal.x), floatWithin(normal.y),
                                floatWithin(normal.z)};
            ids[static_cast<size_t>(k)] = out.soup.addVertex(position, n);
            if (mesh.hasUvs()) {
                const int uv = mesh.faceUvIds(face)[static_cast<size_t>(k)];
                if (uv >= 0) out.soup.setUv(ids[static_cast<size_t>(k)], &mesh.uvs()[uv * 2]);
            }
        }
        for (int k = 1; k + 1 < corners; ++k) {
            out.soup.addTriangle(ids[0], ids[static_cast<size_t>(k)],
                                 ids[static_cast<size_t>(k + 1)], number->second);
            frameShading.addTriangle(linkGroup, out);
        }
    }
}

}  // namespace

SurfaceScene gatherSurfaces(std::vector<std::string>& warnings) {
    SurfaceScene out;
    std::map<const Node*, int> groupNumbers;
    FrameShading frameShading(pathVisible, warnings, out);
    // The list is copied: evaluating geometry may create nodes of its own.
    const std::vector<std::shared_ptr<Node>> nodes = scene().nodes();
    for (const auto& node : nodes) {
        if (!node->alive) continue;
        const bool isMesh = node->type->isA("mesh");
        const bool isNurbs = node->type->isA("nurbsSurface");
        const bool isSubdiv = node->type->isA("subdiv");
        if (!isMesh && !isNurbs && !isSubdiv) continue;
        if (!isOn(node, "primaryVisibility")) continue;
        const auto paths = allPathsTo(node);
        bool anyVisible = false;
        for (const auto& path : paths) anyVisible = anyVisible || pathVisible(path);
        if (!anyVisible) continue;

        std::shared_ptr<const MeshData> meshData;
        std::shared_ptr<const geometry::Mesh> mesh;
        std::string error;
        if (isMesh) {
            meshData = meshDataOf(node);
            if (meshData) mesh = meshData->mesh;
        } else if (isNurbs) {
            if (auto tessellated = tessellateNurbsShape(*node, error))
                mesh = std::make_shared<const geometry::Mesh>(std::move(*tessellated));
        } else if (auto tessellated = tessellateSubdivShape(*node, error)) {
            mesh = std::make_shared<const geometry::Mesh>(std::move(*tessellated));
        }
        if (!mesh) {
            if (!error.empty()) warnings.push_back(error);
            continue;
        }
        for (size_t instance = 0; instance < paths.size(); ++instance) {
            if (!pathVisible(paths[instance])) continue;
            const MMatrix toWorld = DagPathAccess::make(paths[instance]).inclusiveMatrix();
            const auto shading = instanceShading(node, static_cast<unsigned int>(instance),
                                                 meshData.get(), mesh->faceCount());
            addMeshInstance(*mesh, toWorld, shading, groupNumbers, frameShading,
                            paths[instance], out);
        }
    }
    frameShading.finish(warnings);
    return out;
}

}  // namespace host::renderer
