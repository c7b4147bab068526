/*
 * Merges vertices that lie close together. mergeVertices groups the listed vertices with a
 * union-find, looking for near pairs through a grid, and passes the resulting root function to
 * mergeClusters. That step moves each cluster to its mean point, renames the face corners and hard
 * edges to the root ids, and builds the mesh. It is also open to other callers that bring their
 * own clusters.
 */
#include "history/polyMergeVert.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace host::history {

// Needs root to give the same id for each vertex of a cluster, and that id must belong to the
// cluster, since sums and counts are gathered at the root's index.
std::optional<geometry::EditedMesh> mergeClusters(const geometry::Mesh& input,
                                                  const std::function<int(int)>& root,
                                                  std::string& error) {
    geometry::PolygonSoup soup(input);
    std::vector<geometry::Vec3> sum(soup.points.size());
    std::vector<int> count(soup.points.size(), 0);
    for (int v = 0; v < input.vertexCount(); ++v) {
        sum[static_cast<size_t>(root(v))] += input.point(v);
        ++count[static_cast<size_t>(root(v))];
    }
    // Only roots of real clusters pass this test. Single vertices keep their exact position, and
    // merged ones that are not roots have a count of 0.
    for (size_t v = 0; v < soup.points.size(); ++v)
        if (count[v] > 1) soup.points[v] = sum[v] * (1.0 / count[v]);
    for (auto& loop : soup.faces)
        for (int& v : loop) v = root(v);
    geometry::PolygonSoup merged = soup;
    // Hard marks go by vertex pair, so they are entered again under the new ids: with 7 merged
    // into 2, hard edge 3-7 becomes 2-3.
    for (const auto& edge : input.edges())
        if (!edge.smooth) merged.setHard(root(edge.v0), root(edge.v1), true);
    return merged.build(true, error);
}

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

std::optional<geometry::EditedMesh> mergeVertices(Node& node, const Mesh& input,
                                                  std::string& error) {
    const auto listed =
        listedIds(node, "inputComponents", MFn::kMeshVertComponent, input.vertexCount(), true);
    // Points that a tweak put on one another differ by float rounding.
    const double distance = std::max(readNumber(node, "distance", 0.0), 0.0) + 1e-6;
    const bool alwaysTwo = readNumber(node, "alwaysMergeTwoVertices", 0) != 0;
    // Clusters by union-find; near pairs are found through a grid of cells the merge distance
    // wide, so only points in neighbouring cells are compared.
    std::vector<int> parent(static_cast<size_t>(input.vertexCount()));
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int v) {
        // Each step also points v at its grandparent, which shortens the chain for later lookups.
        while (parent[static_cast<size_t>(v)] != v)
            v = parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        return v;
    };
    auto join = [&](int a, int b) {
        a = root(a);
        b = root(b);
        // The lower id becomes the parent, so a root is the lowest id of its cluster.
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    };
    if (alwaysTwo && listed.size() == 2) {
        join(listed[0], listed[1]);
    } else {
        using Cell = std::array<long long, 3>;
        // Far points share the outermost cells rather than overflow them.
        auto index = [&](double x) {
            // Rounds down rather than towards zero: with distance 1, -0.5 falls in cell -1 and 0.5
            // in cell 0, so no cell is wider than the others.
            return static_cast<long long>(std::clamp(std::floor(x / distance), -1e15, 1e15));
        };
        auto cellOf = [&](const Vec3& p) { return Cell{index(p.x), index(p.y), index(p.z)}; };
        std::map<Cell, std::vector<int>> cells;
        for (int v : listed) cells[cellOf(input.point(v))].push_back(v);
        for (int v : listed) {
            const Cell home = cellOf(input.point(v));
            // Points within the distance differ by at most one cell on each axis, so these 27
            // cells hold every candidate. Joins chain: at distance 1, points at 0, 1 and 2 on a
            // line become one cluster at 1, though the outer two are 2 apart.
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy)
                    for (long long dz = -1; dz <= 1; ++dz) {
                        auto near = cells.find({home[0] + dx, home[1] + dy, home[2] + dz});
                        if (near == cells.end()) continue;
                        for (int other : near->second)
                            if (other > v &&
                                geometry::length(input.point(other) - input.point(v)) <= distance)
                                join(v, other);
                    }
        }
    }
    return mergeClusters(input, root, error);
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
