#include "shapes/shapeTypes.h"

#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "shapes/builtInCompute.h"
#include "shapes/shapeGeometry.h"

#include <maya/MBoundingBox.h>
#include <maya/MGlobal.h>
#include <maya/MPoint.h>

#include <utility>

namespace host {

namespace {

using namespace builtin;
using geometry::Mesh;
using geometry::Vec3;

// Indices above this in a stored vertex or edge list are taken as damaged data, not as a mesh
// to allocate.
constexpr unsigned int kMaxStoredIndex = 1u << 28;

std::shared_ptr<Attribute> namedTriple(const std::string& name, const std::string& shortName,
                                       NumericType type,
                                       std::vector<std::pair<std::string, std::string>> names) {
    auto attribute = makeNumericAttribute(name, shortName, type, 0.0);
    for (size_t i = 0; i < attribute->children.size() && i < names.size(); ++i) {
        attribute->children[i]->name = names[i].first;
        attribute->children[i]->shortName = names[i].second;
    }
    return attribute;
}

const PlugData* storedArray(Node& node, const char* attributeName) {
    return evaluatePlug(makePlugRef(node.self(), node.findAttribute(attributeName)));
}

// The mesh a scene file stores on the node (.vt, .ed, .fc); `present` tells whether there is
// any. An error names the node and leaves the mesh empty.
std::shared_ptr<MeshData> storedMesh(Node& node, bool& present) {
    const PlugData* vertices = storedArray(node, "vrts");
    const PlugData* edges = storedArray(node, "edge");
    const PlugData* faces = storedArray(node, "face");
    auto result = std::make_shared<MeshData>();
    present = (vertices && !vertices->elements.empty()) || (edges && !edges->elements.empty()) ||
              (faces && !faces->elements.empty());
    if (!present) return result;

    auto fail = [&](const std::string& reason) {
        MGlobal::displayError(MString(("mesh " + node.name + ": " + reason).c_str()));
        return result;
    };
    std::vector<Vec3> points;
    if (vertices && !vertices->elements.empty()) {
        const unsigned int last = vertices->elements.rbegin()->first;
        if (last >= kMaxStoredIndex)
            return fail("vertex index " + std::to_string(last) + " is too large");
        points.resize(last + 1);
        for (const auto& [index, element] : vertices->elements)
            if (element.children.size() == 3)
                points[index] = {element.children[0].number, element.children[1].number,
                                 element.children[2].number};
    }
    std::vector<geometry::MeshEdge> edgeList;
    if (edges && !edges->elements.empty()) {
        const unsigned int last = edges->elements.rbegin()->first;
        if (last >= kMaxStoredIndex)
            return fail("edge index " + std::to_string(last) + " is too large");
        edgeList.resize(last + 1);
        for (const auto& [index, element] : edges->elements) {
            if (element.children.size() != 3) continue;
            edgeList[index] = {static_cast<int>(element.children[0].number),
                               static_cast<int>(element.children[1].number),
                               element.children[2].number != 0.0};
        }
    }
    std::vector<int> counts;
    std::vector<int> refs;
    if (faces) {
        unsigned int expected = 0;
        for (const auto& [index, element] : faces->elements) {
            if (index != expected) return fail("face " + std::to_string(expected) + " is missing");
            auto polyFaces = std::dynamic_pointer_cast<PolyFacesData>(element.data);
            if (!polyFaces) return fail("face " + std::to_string(index) + " has no polyFaces data");
            counts.insert(counts.end(), polyFaces->faceCounts.begin(), polyFaces->faceCounts.end());
            refs.insert(refs.end(), polyFaces->edgeRefs.begin(), polyFaces->edgeRefs.end());
            ++expected;
        }
    }
    std::string error;
    auto mesh = Mesh::fromSceneForm(std::move(points), std::move(edgeList), counts, refs, error);
    if (!mesh) return fail(error);
    result->mesh = std::make_shared<const Mesh>(std::move(*mesh));
    return result;
}

// Moves the points by the node's tweaks (.pt), sharing the data when there are none.
std::shared_ptr<MeshData> withTweaks(Node& node, std::shared_ptr<MeshData> data) {
    const PlugData* tweaks = storedArray(node, "pnts");
    if (!data->mesh || !tweaks || tweaks->elements.empty()) return data;
    Mesh moved = *data->mesh;
    for (const auto& [index, element] : tweaks->elements) {
        if (static_cast<int>(index) >= moved.vertexCount() || element.children.size() != 3)
            continue;
        moved.setPoint(static_cast<int>(index),
                       moved.point(static_cast<int>(index)) + Vec3{element.children[0].number,
                                                                   element.children[1].number,
                                                                   element.children[2].number});
    }
    auto result = std::make_shared<MeshData>(*data);
    result->mesh = std::make_shared<const Mesh>(std::move(moved));
    return result;
}

// The node's mesh: from its history when inMesh brings a mesh, otherwise from the data stored
// on it (a history node the host does not model brings none), otherwise from geometry given
// through the API.
std::shared_ptr<MeshData> buildMesh(Node& node) {
    std::shared_ptr<MeshData> base;
    if (isConnected(node, "inMesh")) {
        auto input = std::dynamic_pointer_cast<MeshData>(readData(node, "inMesh"));
        if (input && input->mesh) base = input;
    }
    if (!base) {
        bool present = false;
        base = storedMesh(node, present);
        if (!present) {
            auto own = std::dynamic_pointer_cast<MeshData>(readData(node, "cachedInMesh"));
            if (own) base = own;
        }
    }
    return withTweaks(node, base);
}

void computeMesh(Node& node, const PlugRef& plug) {
    if (plug.attribute->name == "outMesh") {
        writeData(plug, buildMesh(node));
        return;
    }
    if (plug.attribute->name != "worldMesh" || plug.indices.empty() || plug.indices.back() < 0)
        return;
    auto local = meshDataOf(node.self());
    const auto paths = allPathsTo(node.self());
    const size_t instance = static_cast<size_t>(plug.indices.back());
    if (!local || !local->mesh || instance >= paths.size()) {
        writeData(plug, std::make_shared<MeshData>());
        return;
    }
    const MMatrix matrix = DagPathAccess::make(paths[instance]).inclusiveMatrix();
    Mesh world = *local->mesh;
    for (int v = 0; v < world.vertexCount(); ++v) {
        const Vec3& p = world.point(v);
        const MPoint moved = MPoint(p.x, p.y, p.z) * matrix;
        world.setPoint(v, {moved.x, moved.y, moved.z});
    }
    auto result = std::make_shared<MeshData>(*local);
    result->mesh = std::make_shared<const Mesh>(std::move(world));
    writeData(plug, result);
}

bool meshBox(Node& node, MBoundingBox& box) {
    auto data = meshDataOf(node.self());
    if (!data || !data->mesh || data->mesh->vertexCount() == 0) return false;
    const geometry::BoundingBox bounds = data->mesh->boundingBox();
    box = MBoundingBox(MPoint(bounds.min.x, bounds.min.y, bounds.min.z),
                       MPoint(bounds.max.x, bounds.max.y, bounds.max.z));
    return true;
}

}  // namespace

void registerMeshType(Scene& scene) {
    auto mesh = defineType(scene, "mesh", MFn::kMesh, "surfaceShape");
    mesh->creator = builtInCompute(computeMesh);
    mesh->boundingBox = meshBox;

    auto inMesh = typed("inMesh", "i", MFn::kMeshData);
    auto cachedInMesh = typed("cachedInMesh", "ci", MFn::kMeshData);
    cachedInMesh->hidden = true;
    auto vertices = arrayOf(namedTriple("vrts", "vt", NumericType::Float3,
                                        {{"vrtx", "vx"}, {"vrty", "vy"}, {"vrtz", "vz"}}));
    auto edges = arrayOf(namedTriple("edge", "ed", NumericType::Int3,
                                     {{"edg1", "e1"}, {"edg2", "e2"}, {"edgh", "eh"}}));
    auto faces = arrayOf(typed("face", "fc", MFn::kData));
    auto tweaks = arrayOf(namedTriple("pnts", "pt", NumericType::Float3,
                                      {{"pntx", "px"}, {"pnty", "py"}, {"pntz", "pz"}}));
    auto outMesh = output(typed("outMesh", "o", MFn::kMeshData));
    auto worldMesh = output(arrayOf(typed("worldMesh", "w", MFn::kMeshData)));

    auto uvSet =
        compound("uvSet", "uvst",
                 {typed("uvSetName", "uvsn", MFn::kStringData),
                  arrayOf(namedTriple("uvSetPoints", "uvsp", NumericType::Float2,
                                      {{"uvSetPointsU", "uvspu"}, {"uvSetPointsV", "uvspv"}})),
                  arrayOf(namedTriple(
                      "uvSetTweakLocation", "uvtw", NumericType::Float2,
                      {{"uvSetTweakLocationU", "uvtwu"}, {"uvSetTweakLocationV", "uvtwv"}}))});
    auto colorSet = compound("colorSet", "clst",
                             {typed("colorName", "clsn", MFn::kStringData),
                              number("clamped", "clmp", NumericType::Boolean, 0),
                              number("representation", "rprt", NumericType::Int, 3)});
    add(*mesh, {inMesh,
                cachedInMesh,
                vertices,
                edges,
                faces,
                tweaks,
                outMesh,
                worldMesh,
                arrayOf(uvSet),
                typed("currentUVSet", "cuvs", MFn::kStringData),
                arrayOf(colorSet),
                typed("currentColorSet", "ccls", MFn::kStringData),
                typed("displayColorChannel", "dcc", MFn::kStringData),
                number("displayColors", "dcol", NumericType::Boolean, 0),
                arrayOf(namedTriple("normals", "n", NumericType::Float3,
                                    {{"normalx", "nx"}, {"normaly", "ny"}, {"normalz", "nz"}})),
                typed("creaseData", "cd", MFn::kInvalid),
                typed("creaseVertexData", "cvd", MFn::kInvalid),
                typed("holeFaceData", "hfd", MFn::kInvalid),
                arrayOf(typed("pinData", "pd", MFn::kInvalid)),
                number("displaySmoothMesh", "dsm", NumericType::Int, 0),
                namedTriple("uvPivot", "pv", NumericType::Double2,
                            {{"uvPivotX", "pvx"}, {"uvPivotY", "pvy"}})});

    for (const auto& input : {inMesh, cachedInMesh, vertices, edges, faces, tweaks}) {
        mesh->addAffects(input.get(), outMesh.get());
        mesh->addAffects(input.get(), worldMesh.get());
    }
}

std::shared_ptr<const MeshData> meshDataOf(const std::shared_ptr<Object>& object) {
    if (auto data = std::dynamic_pointer_cast<MeshData>(object)) return data;
    auto node = std::dynamic_pointer_cast<Node>(object);
    if (!node || !node->alive || !node->type->isA("mesh")) return nullptr;
    const PlugData* out = evaluatePlug(makePlugRef(node, node->findAttribute("outMesh")));
    auto data = out ? std::dynamic_pointer_cast<MeshData>(out->data) : nullptr;
    return data ? data : std::make_shared<MeshData>();
}

void setMeshGeometry(Node& meshNode, Mesh mesh) {
    auto data = std::make_shared<MeshData>();
    data->mesh = std::make_shared<const Mesh>(std::move(mesh));
    setPlugData(makePlugRef(meshNode.self(), meshNode.findAttribute("cachedInMesh")), data);
}

}  // namespace host
