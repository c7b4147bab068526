/*
 * Defines the mesh node type: its attributes, the computation of its outputs and its bounding box.
 * meshDataOf evaluates outMesh, for which computeMesh calls buildMesh; that takes the geometry
 * from inMesh, from the stored vrts, edge and face arrays or from cachedInMesh, and withTweaks
 * adds the pnts offsets. worldMesh starts from the same local mesh and moves its points by the
 * matrix of one instance. Finished meshes are shared as const, so a change is made on a copy that
 * is then wrapped in new MeshData.
 */
#include "shapes/shapeTypes.h"

#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/packedElements.h"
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

// The stored elements of one of the node's arrays, a packed run left as it is: the mesh reads
// the run directly. Brought up to date through the graph when anything feeds the array.
const PlugData* storedArray(Node& node, const char* attributeName) {
    const PlugRef plug = makePlugRef(node.self(), node.findAttribute(attributeName));
    if (plug.isNull()) return nullptr;
    // When nothing feeds the node at all, the search for connections below the plug is skipped and
    // the stored values are returned without evaluation.
    if (!node.incoming.empty() && !connectionsBelow(plug, true, false).empty())
        return evaluatePlug(plug);
    return arrayStorage(plug);
}

// Fills the list with the triples of a stored numeric array by index; false, with the reason,
// for an index too large to be a real mesh's.
template <class Triple, class Make>
bool readTriples(const PlugData& array, const char* what, std::vector<Triple>& out,
                 std::string& reason, Make make) {
    unsigned int last = 0;
    // An array without elements is not an error: the list stays as it was and the caller carries
    // on.
    if (!lastElementIndex(array, last)) return true;
    // The limit itself, 268435456, is already refused. The test comes before the resize, so one
    // damaged index cannot decide the size of the allocation, and last + 1 cannot overflow.
    if (last >= kMaxStoredIndex) {
        reason = std::string(what) + " index " + std::to_string(last) + " is too large";
        return false;
    }
    // The size follows the highest index and not the number of elements, so ids survive gaps:
    // elements 0 and 5 give six entries, with 1 to 4 left at their defaults.
    out.resize(last + 1);
    forEachNumericElement(array, [&](unsigned int index, const double* leaves, size_t count) {
        // An element without exactly three values is passed over, and its entry keeps the default.
        if (count == 3) out[index] = make(leaves);
    });
    return true;
}

// The faces of a stored polyFaces array, in order; false, with the reason, for a missing face or
// one without polyFaces data.
bool readFaces(const PlugData& array, PolyFacesData& faces, std::string& reason) {
    if (const auto* run = dynamic_cast<const PackedFaces*>(packedElementsOf(array))) {
        // For a packed run only the start is checked, and its faces are then taken over in one
        // assignment.
        if (run->first != 0) {
            reason = "face 0 is missing";
            return false;
        }
        faces = run->faces;
        return true;
    }
    unsigned int expected = 0;
    for (const auto& [index, element] : array.elements) {
        // The indices have to be visited in ascending order without a gap: 0, 1, 3 stops at 3 and
        // reports that face 2 is missing.
        if (index != expected) {
            reason = "face " + std::to_string(expected) + " is missing";
            return false;
        }
        auto polyFaces = std::dynamic_pointer_cast<PolyFacesData>(element.data);
        if (!polyFaces) {
            reason = "face " + std::to_string(index) + " has no polyFaces data";
            return false;
        }
        faces.faceCounts.insert(faces.faceCounts.end(), polyFaces->faceCounts.begin(),
                                polyFaces->faceCounts.end());
        // The three lists are joined face by face, so that the counts, uv ids and edge references
        // of all faces stay in the same order.
        appendUvIds(faces, *polyFaces);
        faces.edgeRefs.insert(faces.edgeRefs.end(), polyFaces->edgeRefs.begin(),
                              polyFaces->edgeRefs.end());
        ++expected;
    }
    return true;
}

// The points of the first uv set (.uvst[0].uvsp), u and v for each, by index.
std::vector<float> storedUvPoints(Node& node) {
    std::vector<float> uvs;
    const PlugData* sets = storedArray(node, "uvst");
    if (!sets) return uvs;
    // Only set 0 is looked up. If it is absent, the mesh is built with no uv points.
    auto first = sets->elements.find(0);
    if (first == sets->elements.end() || first->second.children.size() < 2) return uvs;
    // Child 1 is uvsp because registerMeshType lists it second in the uvst compound. Reordering
    // the members there would make this read another attribute.
    const PlugData& points = first->second.children[1];
    unsigned int last = 0;
    if (!lastElementIndex(points, last) || last >= kMaxStoredIndex) return uvs;
    // Each uv takes two floats, so a highest index of 3 gives 8 floats, with uv 3 at positions 6
    // and 7. Indices that are not stored stay at 0, 0.
    uvs.assign((static_cast<size_t>(last) + 1) * 2, 0.0f);
    forEachNumericElement(points, [&](unsigned int index, const double* leaves, size_t count) {
        if (count != 2) return;
        uvs[static_cast<size_t>(index) * 2] = static_cast<float>(leaves[0]);
        uvs[static_cast<size_t>(index) * 2 + 1] = static_cast<float>(leaves[1]);
    });
    return uvs;
}

bool hasStoredElements(const PlugData* array) {
    unsigned int last = 0;
    // The index itself is not needed; the return value tells whether the array holds any element.
    return array && lastElementIndex(*array, last);
}

// The mesh a scene file stores on the node (.vt, .ed, .fc); `present` tells whether there is
// any. An error names the node and leaves the mesh empty.
std::shared_ptr<MeshData> storedMesh(Node& node, bool& present) {
    const PlugData* vertices = storedArray(node, "vrts");
    const PlugData* edges = storedArray(node, "edge");
    const PlugData* faces = storedArray(node, "face");
    auto result = std::make_shared<MeshData>();
    // One filled array is enough, so a node that stores only vertices counts as having a stored
    // mesh.
    present = hasStoredElements(vertices) || hasStoredElements(edges) || hasStoredElements(faces);
    if (!present) return result;

    // On failure the result has no mesh while present stays true. buildMesh therefore does not go
    // on to cachedInMesh, and damaged stored data shows up as an empty mesh with an error message.
    auto fail = [&](const std::string& reason) {
        MGlobal::displayError(MString(("mesh " + node.name + ": " + reason).c_str()));
        return result;
    };
    std::string reason;
    std::vector<Vec3> points;
    if (vertices && !readTriples(*vertices, "vertex", points, reason, [](const double* v) {
            return Vec3{v[0], v[1], v[2]};
        }))
        return fail(reason);
    std::vector<geometry::MeshEdge> edgeList;
    if (edges && !readTriples(*edges, "edge", edgeList, reason, [](const double* e) {
            // Stored values arrive as doubles, so the vertex ids are cast back to int, and any
            // non-zero third value becomes true.
            return geometry::MeshEdge{static_cast<int>(e[0]), static_cast<int>(e[1]), e[2] != 0.0};
        }))
        return fail(reason);
    PolyFacesData faceList;
    if (faces && !readFaces(*faces, faceList, reason)) return fail(reason);
    std::string error;
    // The points and edges are moved away here and must not be read afterwards. The face list is
    // only read, as its edge references and uv ids are still needed below.
    auto mesh = Mesh::fromSceneForm(std::move(points), std::move(edgeList), faceList.faceCounts,
                                    faceList.edgeRefs, error);
    if (!mesh) return fail(error);
    if (!faceList.uvIds.empty()) {
        // The uv ids run parallel to the edge references, so a list that is too short is filled up
        // with -1 to the same length.
        faceList.uvIds.resize(faceList.edgeRefs.size(), -1);
        // Uvs that do not fit the faces are left out rather than failing the mesh.
        mesh->setUvs(storedUvPoints(node), std::move(faceList.uvIds));
    }
    result->mesh = std::make_shared<const Mesh>(std::move(*mesh));
    return result;
}

// Moves the points by the node's tweaks (.pt), sharing the data when there are none.
std::shared_ptr<MeshData> withTweaks(Node& node, std::shared_ptr<MeshData> data) {
    const PlugData* tweaks = storedArray(node, "pnts");
    if (!data->mesh || !hasStoredElements(tweaks)) return data;
    // The incoming mesh may be shared, for example with the node that feeds inMesh, so the points
    // are moved in a copy.
    Mesh moved = *data->mesh;
    forEachNumericElement(*tweaks, [&](unsigned int index, const double* offset, size_t count) {
        // Tweaks for vertices that the mesh does not have are ignored, which matters when the
        // geometry now has fewer points than when the tweaks were stored.
        if (static_cast<int>(index) >= moved.vertexCount() || count != 3) return;
        const int vertex = static_cast<int>(index);
        // Tweaks are offsets and not positions: a vertex at (1, 2, 3) with the tweak (0, 0.5, 0)
        // ends up at (1, 2.5, 3).
        moved.setPoint(vertex, moved.point(vertex) + Vec3{offset[0], offset[1], offset[2]});
    });
    // Copying the old data first keeps its other fields, such as placement; only the mesh is then
    // replaced.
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
        // An input without a mesh leaves base null, so the stored data is tried next even though
        // inMesh is connected.
        if (input && input->mesh) base = input;
    }
    if (!base) {
        bool present = false;
        // storedMesh returns an object even when nothing is stored, so base is non-null from here
        // on, as withTweaks needs to dereference it.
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
    // The last index of a worldMesh plug is the instance number. A plug without a usable index
    // names no instance, so nothing is written for it.
    if (plug.attribute->name != "worldMesh" || plug.indices.empty() || plug.indices.back() < 0)
        return;
    // This evaluates outMesh, so the points already include the tweaks.
    auto local = meshDataOf(node.self());
    const auto paths = allPathsTo(node.self());
    const size_t instance = static_cast<size_t>(plug.indices.back());
    // With two paths to the shape, worldMesh[0] and worldMesh[1] are computed, while worldMesh[2]
    // receives empty data, so that the plug still gets a value.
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
    // The points already include this matrix, and placement records it beside them. accessMesh
    // gives data objects an identity world matrix, so the iterators do not apply it a second time.
    result->placement = matrix;
    writeData(plug, result);
}

// The box is in object space, as it comes from the local mesh. False means that there is nothing
// to bound, and box is then left unchanged.
bool meshBox(Node& node, MBoundingBox& box) {
    auto data = meshDataOf(node.self());
    if (!data || !data->mesh || data->mesh->vertexCount() == 0) return false;
    const geometry::BoundingBox bounds = data->mesh->boundingBox();
    box = MBoundingBox(MPoint(bounds.min.x, bounds.min.y, bounds.min.z),
                       MPoint(bounds.max.x, bounds.max.y, bounds.max.z));
    return true;
}

}  // namespace

// Attributes are created first and kept in locals where they are needed twice: once to add them to
// the type and once to declare which inputs affect which outputs.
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

    // The members become children by position: uvSetName is 0, uvSetPoints 1 and
    // uvSetTweakLocation 2.
    auto uvSet =
        compound("uvSet", "uvst",
                 {typed("uvSetName", "uvsn", MFn::kStringData),
                  arrayOf(namedTriple("uvSetPoints", "uvsp", NumericType::Float2,
                                      {{"uvSetPointsU", "uvspu"}, {"uvSetPointsV", "uvspv"}})),
                  arrayOf(namedTriple(
                      "uvSetTweakLocation", "uvtw", NumericType::Float2,
                      {{"uvSetTweakLocationU", "uvtwu"}, {"uvSetTweakLocationV", "uvtwv"}}))});
    auto colorSet =
        compound("colorSet", "clst",
                 {typed("colorName", "clsn", MFn::kStringData),
                  number("clamped", "clmp", NumericType::Boolean, 0),
                  number("representation", "rprt", NumericType::Int, 3),
                  arrayOf(compound("colorSetPoints", "clsp",
                                   {number("colorSetPointsR", "clpr", NumericType::Float),
                                    number("colorSetPointsG", "clpg", NumericType::Float),
                                    number("colorSetPointsB", "clpb", NumericType::Float),
                                    number("colorSetPointsA", "clpa", NumericType::Float)}))});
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

    // worldMesh is derived from the local mesh, so these six inputs are declared for it as well as
    // for outMesh. With only the first declared, moving a tweak would not mark the world mesh out
    // of date.
    for (const auto& input : {inMesh, cachedInMesh, vertices, edges, faces, tweaks}) {
        mesh->addAffects(input.get(), outMesh.get());
        mesh->addAffects(input.get(), worldMesh.get());
    }
    // The world mesh moves with the transforms above the shape.
    mesh->addAffects(mesh->findAttribute("parentMatrix").get(), worldMesh.get());
}

// Null and empty results differ. Null means that the object is neither mesh data nor a live mesh
// node; a live mesh node gives non-null data whose mesh may be null. Callers therefore test both,
// as meshBox does.
std::shared_ptr<const MeshData> meshDataOf(const std::shared_ptr<Object>& object) {
    if (auto data = std::dynamic_pointer_cast<MeshData>(object)) return data;
    auto node = std::dynamic_pointer_cast<Node>(object);
    if (!node || !node->alive || !node->type->isA("mesh")) return nullptr;
    // Evaluating the plug, instead of reading its stored value, is what brings history, stored
    // arrays and tweaks together before the data is returned.
    const PlugData* out = evaluatePlug(makePlugRef(node, node->findAttribute("outMesh")));
    auto data = out ? std::dynamic_pointer_cast<MeshData>(out->data) : nullptr;
    return data ? data : std::make_shared<MeshData>();
}

// The geometry goes to cachedInMesh, the last source buildMesh tries. It shows only while inMesh
// brings no mesh and no vertices, edges or faces are stored on the node, and any pnts offsets are
// added on top of it.
void setMeshGeometry(Node& meshNode, Mesh mesh) {
    auto data = std::make_shared<MeshData>();
    data->mesh = std::make_shared<const Mesh>(std::move(mesh));
    setPlugData(makePlugRef(meshNode.self(), meshNode.findAttribute("cachedInMesh")), data);
}

}  // namespace host
