#include "history/polyMergeVert.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <numeric>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

std::optional<geometry::EditedMesh> mergeVertices(Node& node, const Mesh& input,
                                                  std::string& error) {
    const auto listed =
        listedIds(node, "inputComponents", MFn::kMeshVertComponent, input.vertexCount(), true);
    // Points that a tweak put on one another differ by float rounding.
    const double distance = readNumber(node, "distance", 0.0) + 1e-6;
    const bool alwaysTwo = readNumber(node, "alwaysMergeTwoVertices", 0) != 0;
    // Clusters by union-find over the listed vertices sorted along x, so near pairs are found
    // without comparing every pair.
    std::vector<int> parent(static_cast<size_t>(input.vertexCount()));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        while (parent[static_cast<size_t>(v)] != v)
            v = parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        return v;
    };
    auto join = [&](int a, int b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    };
    if (alwaysTwo && listed.size() == 2) {
        join(listed[0], listed[1]);
    } else {
        std::vector<int> order = listed;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return input.point(a).x < input.point(b).x; });
        for (size_t i = 0; i < order.size(); ++i)
            for (size_t j = i + 1; j < order.size(); ++j) {
                const Vec3 d = input.point(order[j]) - input.point(order[i]);
                if (d.x > distance) break;
                if (geometry::length(d) <= distance) join(order[i], order[j]);
            }
    }
    PolygonSoup soup(input);
    std::vector<Vec3> sum(soup.points.size());
    std::vector<int> count(soup.points.size(), 0);
    for (int v = 0; v < input.vertexCount(); ++v) {
        sum[static_cast<size_t>(root(v))] += input.point(v);
        ++count[static_cast<size_t>(root(v))];
    }
    for (size_t v = 0; v < soup.points.size(); ++v)
        if (count[v] > 1) soup.points[v] = sum[v] * (1.0 / count[v]);
    for (auto& loop : soup.faces)
        for (int& v : loop) v = root(v);
    PolygonSoup merged = soup;
    for (const auto& edge : input.edges())
        if (!edge.smooth) merged.setHard(root(edge.v0), root(edge.v1), true);
    return merged.build(true, error);
}

void computeMerge(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return mergeVertices(node, input, error);
    });
}

}  // namespace

void registerPolyMergeVert(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyMergeVert", computeMerge,
                   {number("distance", "d", NumericType::Double, 0),
                    number("alwaysMergeTwoVertices", "am", NumericType::Boolean, 0),
                    number("mergeToComponents", "mtc", NumericType::Boolean, 0),
                    number("texture", "tx", NumericType::Boolean, 1)});
}

}  // namespace host::history
