#include "render/sceneGather.h"

#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "render/frameShading.h"
#include "render/nodeValues.h"
#include "render/tilePool.h"
#include "shading/shadingAssignment.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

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

// Faces a gathering task takes at a time: enough that handing them out costs nothing beside
// them.
constexpr int kFacesPerTask = 4096;

// Where a mesh instance's faces go in the soup: per face its first vertex and first triangle
// (counted from the instance's first), and its frame shading group and light-linking group;
// -1 as the shading group for a face that is not rendered.
struct FacePlaces {
    std::vector<int> firstVertex;
    std::vector<int> firstTriangle;
    std::vector<int> group;
    std::vector<int> linkGroup;
    int vertices = 0;
    int triangles = 0;
    int lastUvVertex = -1;  // the last vertex (counted likewise) with a uv, -1: none
};

// Lays the instance's faces out in face order, and adds the shading groups it meets to the
// frame in that order, as the faces meet them.
FacePlaces placeFaces(const geometry::Mesh& mesh, const InstanceShading& shading,
                      std::map<const Node*, int>& groupNumbers, FrameShading& frameShading,
                      const NodePath& path, SurfaceScene& out) {
    FacePlaces places;
    const size_t faces = static_cast<size_t>(mesh.faceCount());
    places.firstVertex.resize(faces);
    places.firstTriangle.resize(faces);
    places.group.assign(faces, -1);
    places.linkGroup.assign(faces, -1);
    // By the instance's engine index: the frame's group number and the light-linking group.
    std::vector<std::pair<int, int>> engineGroups(shading.engines.size(), {-1, -1});
    for (int face = 0; face < mesh.faceCount(); ++face) {
        const int engine = shading.faceEngines[static_cast<size_t>(face)];
        // A face in no shading group is not rendered.
        if (engine < 0) continue;
        auto& [groupNumber, linkGroup] = engineGroups[static_cast<size_t>(engine)];
        if (groupNumber < 0) {
            const auto& group = shading.engines[static_cast<size_t>(engine)];
            auto number = groupNumbers.find(group.get());
            if (number == groupNumbers.end()) {
                number =
                    groupNumbers.emplace(group.get(), static_cast<int>(out.shadingGroups.size()))
                        .first;
                out.shadingGroups.push_back(group);
                frameShading.addGroup(group, out);
            }
            groupNumber = number->second;
            linkGroup = frameShading.linkGroup(path, group, out);
        }
        const int corners = static_cast<int>(mesh.faceVertices(face).size());
        if (corners < 3) continue;
        places.group[static_cast<size_t>(face)] = groupNumber;
        places.linkGroup[static_cast<size_t>(face)] = linkGroup;
        places.firstVertex[static_cast<size_t>(face)] = places.vertices;
        places.firstTriangle[static_cast<size_t>(face)] = places.triangles;
        if (mesh.hasUvs()) {
            const auto uvIds = mesh.faceUvIds(face);
            for (int k = corners - 1; k >= 0; --k)
                if (uvIds[static_cast<size_t>(k)] >= 0) {
                    places.lastUvVertex = places.vertices + k;
                    break;
                }
        }
        places.vertices += corners;
        places.triangles += corners - 2;
    }
    return places;
}

// Adds one mesh instance to the soup in world space, its faces in order (each a fan of
// triangles with a vertex per corner), shared out over `threads` threads: each face has its
// place in the soup beforehand, so the soup is the same whatever the thread count.
void addMeshInstance(const geometry::Mesh& mesh, const MMatrix& toWorld,
                     const InstanceShading& shading, std::map<const Node*, int>& groupNumbers,
                     FrameShading& frameShading, const NodePath& path, int threads,
                     SurfaceScene& out) {
    const FacePlaces places = placeFaces(mesh, shading, groupNumbers, frameShading, path, out);
    if (places.vertices == 0) return;
    // Normals go to world space by the inverse transpose, which keeps them perpendicular
    // under scaling.
    const MMatrix normalMatrix = toWorld.inverse().transpose();
    auto worldNormal = [&](const geometry::Vec3& n) {
        const MVector w = MVector(n.x, n.y, n.z) * normalMatrix;
        return MVector(w.x, w.y, w.z);
    };
    const int vertexCount = mesh.vertexCount();
    std::vector<MPoint> worldPoints(static_cast<size_t>(vertexCount));
    std::vector<MVector> vertexNormals(static_cast<size_t>(vertexCount));
    const int vertexTasks = (vertexCount + kFacesPerTask - 1) / kFacesPerTask;
    runTiles(
        vertexTasks, threads,
        [&](int, int task) {
            const int end = std::min(vertexCount, (task + 1) * kFacesPerTask);
            for (int v = task * kFacesPerTask; v < end; ++v) {
                const geometry::Vec3& p = mesh.point(v);
                worldPoints[static_cast<size_t>(v)] = MPoint(p.x, p.y, p.z) * toWorld;
                vertexNormals[static_cast<size_t>(v)] = worldNormal(mesh.vertexNormal(v));
            }
        },
        nullptr, nullptr);

    TriangleSoup& soup = out.soup;
    const int firstVertex = static_cast<int>(soup.positions.size() / 3);
    const size_t firstTriangle = soup.shadingGroups.size();
    soup.positions.resize(soup.positions.size() + static_cast<size_t>(places.vertices) * 3);
    soup.normals.resize(soup.positions.size());
    soup.indices.resize(soup.indices.size() + static_cast<size_t>(places.triangles) * 3);
    soup.shadingGroups.resize(firstTriangle + static_cast<size_t>(places.triangles));
    const bool linked = !out.lights.empty();
    if (linked)
        out.triangleLinkGroups.resize(out.triangleLinkGroups.size() +
                                      static_cast<size_t>(places.triangles));
    // The uvs end at the last vertex that has one, as setUv leaves them.
    if (places.lastUvVertex >= 0)
        soup.uvs.resize(static_cast<size_t>(firstVertex + places.lastUvVertex + 1) * 2,
                        std::numeric_limits<float>::quiet_NaN());

    const int faceTasks = (mesh.faceCount() + kFacesPerTask - 1) / kFacesPerTask;
    runTiles(
        faceTasks, threads,
        [&](int, int task) {
            const int end = std::min(mesh.faceCount(), (task + 1) * kFacesPerTask);
            for (int face = task * kFacesPerTask; face < end; ++face) {
                const int group = places.group[static_cast<size_t>(face)];
                if (group < 0) continue;
                const auto vertices = mesh.faceVertices(face);
                const auto edges = mesh.faceEdges(face);
                const int corners = static_cast<int>(vertices.size());
                const MVector faceNormal = worldNormal(mesh.polygonNormal(face));
                const int first = firstVertex + places.firstVertex[static_cast<size_t>(face)];
                for (int k = 0; k < corners; ++k) {
                    const int vertex = vertices[static_cast<size_t>(k)];
                    // A corner between two smooth edges takes the vertex's smooth normal; a corner
                    // on a hard edge the face's own, so hard edges stay crisp.
                    const bool smooth =
                        mesh.edge(edges[static_cast<size_t>(k)]).smooth &&
                        mesh.edge(edges[static_cast<size_t>((k + corners - 1) % corners)]).smooth;
                    MVector normal =
                        smooth ? vertexNormals[static_cast<size_t>(vertex)] : faceNormal;
                    const MPoint& p = worldPoints[static_cast<size_t>(vertex)];
                    const size_t at = static_cast<size_t>(first + k) * 3;
                    // A huge object scale gives points and normals beyond a float's range.
                    soup.positions[at] = floatWithin(p.x);
                    soup.positions[at + 1] = floatWithin(p.y);
                    soup.positions[at + 2] = floatWithin(p.z);
                    const double length = normal.length();
                    if (length > 0.0 && std::isfinite(length)) normal /= length;
                    soup.normals[at] = floatWithin(normal.x);
                    soup.normals[at + 1] = floatWithin(normal.y);
                    soup.normals[at + 2] = floatWithin(normal.z);
                    if (mesh.hasUvs()) {
                        const int uv = mesh.faceUvIds(face)[static_cast<size_t>(k)];
                        if (uv >= 0) {
                            soup.uvs[static_cast<size_t>(first + k) * 2] = mesh.uvs()[uv * 2];
                            soup.uvs[static_cast<size_t>(first + k) * 2 + 1] =
                                mesh.uvs()[uv * 2 + 1];
                        }
                    }
                }
                size_t triangle = firstTriangle + places.firstTriangle[static_cast<size_t>(face)];
                for (int k = 1; k + 1 < corners; ++k, ++triangle) {
                    soup.indices[triangle * 3] = first;
                    soup.indices[triangle * 3 + 1] = first + k;
                    soup.indices[triangle * 3 + 2] = first + k + 1;
                    soup.shadingGroups[triangle] = group;
                    if (linked)
                        out.triangleLinkGroups[triangle] =
                            places.linkGroup[static_cast<size_t>(face)];
                }
            }
        },
        nullptr, nullptr);
}

}  // namespace

SurfaceScene gatherSurfaces(std::vector<std::string>& warnings, int threads) {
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
            addMeshInstance(*mesh, toWorld, shading, groupNumbers, frameShading, paths[instance],
                            threads, out);
        }
    }
    frameShading.finish(warnings);
    return out;
}

}  // namespace host::renderer
