/*
 * Simplifies a mesh by splitting it into triangles and collapsing edges, cheapest first, until a
 * triangle or vertex target is met. The Reduction constructor gathers the triangles and a distance
 * measure for each vertex; run then fills a queue with priced collapses and works through it.
 * allowed refuses a collapse that would damage the surface, and apply carries one out and prices
 * the edges around the vertex that remains. Queue entries are not updated in place: version
 * numbers show which have gone stale.
 */
#include "history/polyReduce.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"
#include "history/polyTriangulate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <queue>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

// The sum of squared distances to a set of weighted planes, as a symmetric 4 x 4 matrix.
struct Quadric {
    // The upper half of the matrix, row by row: xx, xy, xz, xd, yy, yz, yd, zz, zd, dd.
    std::array<double, 10> q{};

    // Expects a unit normal and a d for which dot(n, p) + d is 0 on the plane, or the error is no
    // longer a squared distance.
    void addPlane(const Vec3& n, double d, double weight) {
        const double row[4] = {n.x, n.y, n.z, d};
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) q[static_cast<size_t>(k++)] += weight * row[i] * row[j];
    }
    void add(const Quadric& other) {
        for (size_t k = 0; k < q.size(); ++k) q[k] += other.q[k];
    }
    // Entries off the diagonal count twice because only one half is stored. For the plane z = 2
    // with weight 1 (n = 0,0,1 and d = -2), a point at z = 5 gives 25 - 20 + 4 = 9, the square of
    // its distance 3.
    double error(const Vec3& p) const {
        const double v[4] = {p.x, p.y, p.z, 1.0};
        double sum = 0;
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) sum += (i == j ? 1.0 : 2.0) * q[static_cast<size_t>(k++)] * v[i] * v[j];
        return sum;
    }
};

// Moving the vertex `from` onto `to`, at the cost of the shape it changes.
struct Collapse {
    double cost;
    int from, to;
    // The versions of both vertices when the cost was worked out; a mismatch later means the price
    // is out of date.
    int fromVersion, toVersion;
    // Used through std::greater, this puts the lowest cost on top of the queue.
    bool operator>(const Collapse& other) const { return cost > other.cost; }
};

// Reduction goes on only while both counts are above their targets, so a target left at 0 leaves
// the other one in charge.
struct Targets {
    long long triangles = 0;
    long long vertices = 0;
    bool keepBorder = true;
};

// Triangle data (triangles_, origin_, alive_) is indexed by triangle and the rest by input vertex
// id, apart from the border_ list and the queue. run uses up this state, so an object serves for
// one run.
class Reduction {
public:
    explicit Reduction(const Mesh& input) : points_(input.points()) {
        const size_t n = points_.size();
        quadrics_.resize(n);
        around_.resize(n);
        locked_.assign(n, false);
        removed_.assign(n, false);
        version_.assign(n, 0);
        for (int f = 0; f < input.faceCount(); ++f)
            for (const auto& t : faceTriangles(input, f)) {
                triangles_.push_back(t);
                origin_.push_back(f);
            }
        alive_.assign(triangles_.size(), true);
        aliveCount_ = static_cast<long long>(triangles_.size());
        for (size_t t = 0; t < triangles_.size(); ++t) {
            const auto& c = triangles_[t];
            const Vec3 area = geometry::cross(points_[static_cast<size_t>(c[1])] - points_[static_cast<size_t>(c[0])],
                                              points_[static_cast<size_t>(c[2])] - points_[static_cast<size_t>(c[0])]);
            const double twice = geometry::length(area);
            for (int v : c) around_[static_cast<size_t>(v)].push_back(static_cast<int>(t));
            // A triangle without area has no normal and would cause a division by zero; it stays
            // listed around its corners but adds no plane.
            if (twice <= 0) continue;
            const Vec3 normal = area * (1.0 / twice);
            const double d = -geometry::dot(normal, points_[static_cast<size_t>(c[0])]);
            // The weight is the triangle's area, so a flat region counts the same whether it is
            // cut into few triangles or many.
            for (int v : c) quadrics_[static_cast<size_t>(v)].addPlane(normal, d, twice / 2);
        }
        // Points that no triangle uses are not counted, as no collapse could ever remove them.
        for (size_t v = 0; v < n; ++v) vertexCount_ += around_[v].empty() ? 0 : 1;
        // Edges on one face or on more than two are the mesh's outline: what is collapsed
        // there would tear or pinch it.
        for (int e = 0; e < input.edgeCount(); ++e)
            if (input.edgeFaces(e).size() != 2) {
                border_.push_back(input.edge(e).v0);
                border_.push_back(input.edge(e).v1);
            }
    }

    std::optional<geometry::EditedMesh> run(const Mesh& input, const Targets& targets,
                                            std::string& error) {
        if (targets.keepBorder)
            for (int v : border_) locked_[static_cast<size_t>(v)] = true;
        // An edge between two triangles is queued from both sides. The spare entry does no harm:
        // once the collapse is done, its from vertex is marked removed and the entry is skipped.
        for (const auto& t : triangles_)
            for (int i = 0; i < 3; ++i) consider(t[static_cast<size_t>(i)], t[static_cast<size_t>((i + 1) % 3)]);
        // Can stop above the target when no permitted collapse is left, or just below it, since
        // one collapse inside the surface takes away two triangles.
        while (aliveCount_ > targets.triangles && vertexCount_ > targets.vertices && !queue_.empty()) {
            const Collapse c = queue_.top();
            queue_.pop();
            if (removed_[static_cast<size_t>(c.from)] || removed_[static_cast<size_t>(c.to)] ||
                version_[static_cast<size_t>(c.from)] != c.fromVersion ||
                version_[static_cast<size_t>(c.to)] != c.toVersion)
                continue;
            // A refused collapse is dropped, but comes up again if a later collapse next to it
            // queues the same edge anew.
            if (allowed(c.from, c.to)) apply(c.from, c.to);
        }
        PolygonSoup soup(input);
        // Points are never moved or renumbered, only left unused, so vertex ids still match the
        // input's.
        soup.points = points_;
        soup.faces.clear();
        soup.faceOrigin.clear();
        for (size_t t = 0; t < triangles_.size(); ++t)
            if (alive_[t]) {
                const auto& c = triangles_[t];
                soup.addFace({c[0], c[1], c[2]}, origin_[t]);
            }
        return soup.build(true, error);
    }

private:
    // Prices both directions, each at the point where the joined vertex would stand. A locked
    // vertex is never moved away, but others may still collapse onto it.
    void consider(int a, int b) {
        if (a == b) return;
        Quadric sum = quadrics_[static_cast<size_t>(a)];
        sum.add(quadrics_[static_cast<size_t>(b)]);
        const int va = version_[static_cast<size_t>(a)], vb = version_[static_cast<size_t>(b)];
        if (!locked_[static_cast<size_t>(a)])
            queue_.push({sum.error(points_[static_cast<size_t>(b)]), a, b, va, vb});
        if (!locked_[static_cast<size_t>(b)])
            queue_.push({sum.error(points_[static_cast<size_t>(a)]), b, a, vb, va});
    }

    bool holds(int t, int v) const {
        const auto& c = triangles_[static_cast<size_t>(t)];
        return c[0] == v || c[1] == v || c[2] == v;
    }

    // The result must be sorted and free of repeats, because allowed hands it to
    // std::set_intersection.
    std::vector<int> neighbours(int v) const {
        std::vector<int> found;
        for (int t : around_[static_cast<size_t>(v)])
            if (alive_[static_cast<size_t>(t)])
                for (int u : triangles_[static_cast<size_t>(t)])
                    if (u != v) found.push_back(u);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    // Whether the collapse keeps the surface a manifold and turns no triangle over.
    bool allowed(int from, int to) const {
        // Counts the live triangles on the edge; none means that the two vertices are no longer
        // joined by one.
        int shared = 0;
        for (int t : around_[static_cast<size_t>(from)])
            if (alive_[static_cast<size_t>(t)] && holds(t, to)) ++shared;
        if (shared == 0) return false;
        const auto a = neighbours(from), b = neighbours(to);
        std::vector<int> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        // Each shared triangle accounts for one common neighbour. With 2 shared triangles and 3
        // common neighbours, the extra one closes a ring of three edges that is no triangle on
        // this edge, and collapsing would pinch the surface there.
        if (static_cast<int>(common.size()) != shared) return false;
        for (int t : around_[static_cast<size_t>(from)]) {
            if (!alive_[static_cast<size_t>(t)] || holds(t, to)) continue;
            const auto& c = triangles_[static_cast<size_t>(t)];
            auto at = [&](int v, bool moved) {
                return points_[static_cast<size_t>(moved && v == from ? to : v)];
            };
            auto normal = [&](bool moved) {
                return geometry::cross(at(c[1], moved) - at(c[0], moved), at(c[2], moved) - at(c[0], moved));
            };
            const Vec3 after = normal(true);
            // Rejects a triangle whose normal would turn by 90 degrees or more, or whose area
            // would vanish.
            if (geometry::dot(normal(false), after) <= 0 || geometry::length(after) <= 0) return false;
        }
        return true;
    }

    // Expects a pair that allowed has accepted. Triangles holding both vertices die; the others
    // swap from for to and join the list around to, which cannot already contain them.
    void apply(int from, int to) {
        for (int t : around_[static_cast<size_t>(from)]) {
            if (!alive_[static_cast<size_t>(t)]) continue;
            if (holds(t, to)) {
                alive_[static_cast<size_t>(t)] = false;
                --aliveCount_;
                continue;
            }
            for (int& v : triangles_[static_cast<size_t>(t)])
                if (v == from) v = to;
            around_[static_cast<size_t>(to)].push_back(t);
        }
        around_[static_cast<size_t>(from)].clear();
        removed_[static_cast<size_t>(from)] = true;
        --vertexCount_;
        // The kept vertex inherits the planes of the removed one, so later costs still measure the
        // distance from the input surface.
        quadrics_[static_cast<size_t>(to)].add(quadrics_[static_cast<size_t>(from)]);
        // Must come before the edges are priced again: entries queued with the old number would be
        // taken for stale and skipped.
        ++version_[static_cast<size_t>(to)];
        for (int u : neighbours(to)) consider(to, u);
    }

    std::vector<Vec3> points_;
    std::vector<std::array<int, 3>> triangles_;
    std::vector<int> origin_;
    std::vector<bool> alive_;
    long long aliveCount_ = 0;
    long long vertexCount_ = 0;
    std::vector<Quadric> quadrics_;
    // Triangles that touch each vertex. Dead ones are not taken out, so readers must check alive_.
    std::vector<std::vector<int>> around_;
    std::vector<int> border_;
    std::vector<bool> locked_, removed_;
    std::vector<int> version_;
    std::priority_queue<Collapse, std::vector<Collapse>, std::greater<Collapse>> queue_;
};

void computeReduce(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error)
               -> std::optional<geometry::EditedMesh> {
        Reduction reduction(input);
        long long triangles = 0;
        // A face of n corners makes n - 2 triangles, so a cube of 6 quads counts 12.
        for (int f = 0; f < input.faceCount(); ++f)
            triangles += static_cast<long long>(input.faceVertices(f).size()) - 2;
        Targets targets;
        targets.keepBorder = readNumber(node, "keepBorder", 1) != 0;
        switch (static_cast<int>(readNumber(node, "termination", 0))) {
            case 0: {
                const double percentage = std::clamp(readNumber(node, "percentage", 0), 0.0, 100.0);
                // The percentage is the share to remove: 50 on 12 triangles gives a target of 6.
                // At 0 the target equals the count and nothing collapses, yet the output is still
                // made of triangles.
                targets.triangles = std::llround(static_cast<double>(triangles) * (1 - percentage / 100));
                break;
            }
            case 1: targets.vertices = static_cast<long long>(readNumber(node, "vertexCount", 0)); break;
            case 2: targets.triangles = static_cast<long long>(readNumber(node, "triangleCount", 0)); break;
            // Returning no result makes writeResult hand the input mesh on unchanged and report
            // this message.
            default: error = "termination must be 0 (percentage), 1 (vertices) or 2 (triangles)"; return std::nullopt;
        }
        return reduction.run(input, targets, error);
    });
}

}  // namespace

void registerPolyReduce(Scene& scene) {
    using namespace builtin;
    // With these defaults the node removes nothing and only triangulates, as termination 0 selects
    // a percentage of 0.
    defineModifier(scene, "polyReduce", computeReduce,
                   {number("percentage", "p", NumericType::Double, 0),
                    number("termination", "trm", NumericType::Int, 0),
                    number("vertexCount", "vct", NumericType::Int, 0),
                    number("triangleCount", "tct", NumericType::Int, 0),
                    number("keepBorder", "kb", NumericType::Boolean, 1),
                    number("keepQuadsWeight", "kqw", NumericType::Double, 0),
                    number("keepMapBorder", "kmb", NumericType::Boolean, 1),
                    number("keepHardEdge", "khe", NumericType::Boolean, 1),
                    number("version", "ver", NumericType::Int, 0)});
}

}  // namespace host::history
