/*
 * Merges several input meshes into one. Matrices and meshes are first collected into maps keyed by
 * array index, so each mesh finds its matrix by index and the merge runs in ascending index order,
 * whatever order the connections come in. Points, faces, edges and face groups are then appended
 * with running offsets that turn each mesh's own numbering into the merged one. If the soup does
 * not build into a mesh with every face, the node reports that and writes data without a mesh.
 */
#include "history/polyUnite.h"

#include "dag/dagPathAccess.h"
#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "history/historyNode.h"

#include <map>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;

// The connected elements of an input array, by index.
std::vector<std::pair<int, PlugData*>> arrayInputs(Node& node, const char* attributeName) {
    std::vector<std::pair<int, PlugData*>> inputs;
    const PlugRef array = makePlugRef(node.self(), node.findAttribute(attributeName));
    if (array.isNull()) return inputs;
    for (const auto& [own, other] : connectionsBelow(array, true, false)) {
        // Without an element index there is nothing to pair the input with its matrix by.
        if (own.indices.empty()) continue;
        if (PlugData* value = evaluatePlug(own)) inputs.emplace_back(own.indices.back(), value);
    }
    return inputs;
}

// The matrices of the inputs by index: a DAG node's world matrix (.wm) is that of the instance
// connected, taken from its path; any other source gives its value.
std::map<int, MMatrix> inputMatrices(Node& node) {
    std::map<int, MMatrix> matrices;
    const PlugRef array = makePlugRef(node.self(), node.findAttribute("inputMat"));
    if (array.isNull()) return matrices;
    for (const auto& [own, other] : connectionsBelow(array, true, false)) {
        if (own.indices.empty()) continue;
        const int index = own.indices.back();
        if (other.node->isDag() && other.attribute->name == "worldMatrix") {
            const auto paths = allPathsTo(other.node);
            // A missing or negative instance index counts as the first path. An index past the
            // last path leaves the entry unset, and computeUnite then falls back to a default
            // matrix.
            const size_t instance = other.indices.empty() || other.indices.back() < 0
                                        ? 0
                                        : static_cast<size_t>(other.indices.back());
            if (instance < paths.size())
                matrices[index] = DagPathAccess::make(paths[instance]).inclusiveMatrix();
            continue;
        }
        if (PlugData* value = evaluatePlug(own))
            if (auto matrix = std::dynamic_pointer_cast<MatrixData>(value->data))
                matrices[index] = matrix->matrix;
    }
    return matrices;
}

void computeUnite(Node& node, const PlugRef& plug) {
    std::map<int, MMatrix> matrices = inputMatrices(node);
    std::map<int, std::shared_ptr<const MeshData>> meshes;
    for (const auto& [index, value] : arrayInputs(node, "inputPoly"))
        if (auto data = std::dynamic_pointer_cast<MeshData>(value->data); data && data->mesh)
            meshes[index] = data;
    PolygonSoup soup;
    std::shared_ptr<MeshData> result = std::make_shared<MeshData>();
    int firstFace = 0;
    for (const auto& [index, data] : meshes) {
        const Mesh& mesh = *data->mesh;
        // A default MMatrix is the identity, so an input without a matrix stays where it is.
        const MMatrix matrix = matrices.count(index) ? matrices[index] : MMatrix();
        // Taken before this mesh's points go in: after a first mesh of 8 points the offset is 8,
        // and vertex 3 of the second mesh becomes 11.
        const int offset = static_cast<int>(soup.points.size());
        for (const auto& p : mesh.points()) soup.addPoint(transformPoint(matrix, p));
        for (int f = 0; f < mesh.faceCount(); ++f) {
            std::vector<int> loop;
            for (int v : mesh.faceVertices(f)) loop.push_back(v + offset);
            soup.addFace(std::move(loop), f);
        }
        for (const auto& edge : mesh.edges()) {
            soup.addEdge(edge.v0 + offset, edge.v1 + offset);
            if (!edge.smooth) soup.setHard(edge.v0 + offset, edge.v1 + offset, true);
        }
        // Groups hold face numbers, so they shift by faces and not by points: after a mesh of 6
        // faces, face 2 of the next one becomes 8.
        for (const auto& [group, faces] : data->faceGroups)
            for (int face : faces) result->faceGroups[group].push_back(face + firstFace);
        firstFace += mesh.faceCount();
    }
    std::string error;
    auto built = soup.build(false, error);
    // A build that lost a face would leave the numbers in faceGroups pointing at the wrong faces,
    // so a differing count is a failure even when a mesh came out.
    if (built && built->mesh.faceCount() == firstFace) {
        result->mesh = std::make_shared<const Mesh>(std::move(built->mesh));
    } else {
        // Its inputs are not one mesh before it, so there is none to hand on.
        reportUnevaluated(node, error.empty() ? "some input faces have too few corners" : error);
        // Starting afresh also drops the face groups gathered above, which would otherwise refer
        // to a mesh that is not there.
        result = std::make_shared<MeshData>();
    }
    writeData(plug, result);
}

}  // namespace

void registerPolyUnite(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyUnite", computeUnite,
                   {arrayOf(typed("inputPoly", "ip", MFn::kMeshData)),
                    arrayOf(matrix("inputMat", "im")),
                    number("mergeUVSets", "muv", NumericType::Int, 1)},
                   {"inputPoly", "ip", "output", "out"});
}

}  // namespace host::history
