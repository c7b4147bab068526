#include "history/polySewEdge.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"
#include "history/polyMergeVert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace host::history {

namespace {

using geometry::Mesh;

// How far apart two ends may be, in the mesh's own space: the tolerance is given in world
// space when the node works there, and the input matrix's mean scale brings it back.
double objectTolerance(Node& node) {
    const double tolerance = std::max(readNumber(node, "tolerance", 0.01), 0.0);
    if (readNumber(node, "worldSpace", 1) == 0) return tolerance;
    const MMatrix space = readMatrix(node, "inputMatrix");
    double scale = 0.0;
    for (int row = 0; row < 3; ++row)
        scale += std::sqrt(space[row][0] * space[row][0] + space[row][1] * space[row][1] +
                           space[row][2] * space[row][2]) /
                 3.0;
    return scale > 0.0 ? tolerance / scale : tolerance;
}

std::optional<geometry::EditedMesh> sew(Node& node, const Mesh& input, std::string& error) {
    std::vector<int> borders;
    for (int e : listedIds(node, "inputComponents", MFn::kMeshEdgeComponent, input.edgeCount(),
                           true))
        if (input.onBoundary(e)) borders.push_back(e);
    const double tolerance = objectTolerance(node);
    std::vector<int> parent(static_cast<size_t>(input.vertexCount()));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        while (parent[static_cast<size_t>(v)] != v) v = parent[static_cast<size_t>(v)];
        return v;
    };
    auto join = [&](int a, int b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    };
    auto distance = [&](int a, int b) { return geometry::length(input.point(a) - input.point(b)); };
    // Each border edge sews to the nearest other one whose ends (either way round) both lie
    // within the tolerance; an edge sharing an end with it is its neighbour, not a partner.
    for (size_t i = 0; i < borders.size(); ++i) {
        const auto& edge = input.edges()[static_cast<size_t>(borders[i])];
        double best = std::numeric_limits<double>::infinity();
        int partnerV0 = -1, partnerV1 = -1;
        for (size_t j = 0; j < borders.size(); ++j) {
            if (j == i) continue;
            const auto& other = input.edges()[static_cast<size_t>(borders[j])];
            if (other.v0 == edge.v0 || other.v0 == edge.v1 || other.v1 == edge.v0 ||
                other.v1 == edge.v1)
                continue;
            for (const bool crossed : {false, true}) {
                const int a = crossed ? other.v1 : other.v0;
                const int b = crossed ? other.v0 : other.v1;
                const double first = distance(edge.v0, a), second = distance(edge.v1, b);
                if (first <= tolerance && second <= tolerance && first + second < best) {
                    best = first + second;
                    partnerV0 = a;
                    partnerV1 = b;
                }
            }
        }
        if (partnerV0 < 0) continue;
        join(edge.v0, partnerV0);
        join(edge.v1, partnerV1);
    }
    return mergeClusters(input, root, error);
}

void computeSew(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return sew(node, input, error);
    });
}

}  // namespace

void registerPolySewEdge(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polySewEdge", computeSew,
                   {number("tolerance", "t", NumericType::Double, 0.01),
                    number("texture", "tx", NumericType::Boolean, 1)});
}

}  // namespace host::history
