/*
 * Turns a NURBS surface with trims into a polygon mesh of the kept regions. Trim curves are first
 * chained into closed loops, and each locator is recorded as the set of loops that hold it. The
 * surface's sample grid is then cut cell by cell along the loop segments, and each piece is kept
 * or dropped by testing its centroid against every trim. Kept corners get their ids from one
 * shared VertexTable. Only when all pieces are in the table are the faces written out, since a
 * later cell can still add a vertex to an earlier face's edge.
 */
#include "geometry/trimRegions.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace host::geometry {

namespace {

// Measured in parameter units, not along the surface, so the tolerances compared with it are
// parameter distances too.
double distanceBetween(const UvPoint& a, const UvPoint& b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

// Even-odd test of a point against a closed polyline.
bool insideLoop(const std::vector<UvPoint>& loop, const UvPoint& p) {
    bool inside = false;
    const size_t n = loop.size();
    // j trails i by one and starts at the last point, which covers the closing edge.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto& [ui, vi] = loop[i];
        const auto& [uj, vj] = loop[j];
        // Counts edges crossed to the right of the point. An end exactly at the point's height
        // counts as below, so a corner shared by two edges is not counted twice, and a level edge
        // fails the first test before the division by vj - vi.
        if ((vi > p.second) != (vj > p.second) &&
            p.first < ui + (p.second - vi) * (uj - ui) / (vj - vi))
            inside = !inside;
    }
    return inside;
}

// A trim ready for classifying points: its boundaries and which side of each the regions
// it picks lie on.
struct TrimClassifier {
    std::vector<std::vector<UvPoint>> loops;
    // One entry per locator, in the form sides gives: a flag per loop, in loop order. With two
    // nested loops, a locator between them gives {true, false} if the outer loop comes first.
    std::vector<std::vector<bool>> locatedSides;
    bool keepLocated = true;

    std::vector<bool> sides(const UvPoint& p) const {
        std::vector<bool> result(loops.size());
        for (size_t i = 0; i < loops.size(); ++i) result[i] = insideLoop(loops[i], p);
        return result;
    }
    // Closed boundaries that do not cross split the surface into regions that differ in
    // which boundaries hold them, so a point shares a locator's region when it lies inside
    // the same boundaries.
    bool keeps(const UvPoint& p) const {
        // With no locators nothing matches, so the trim keeps nothing when keepLocated is true and
        // everything when it is false.
        const std::vector<bool> own = sides(p);
        const bool located =
            std::find(locatedSides.begin(), locatedSides.end(), own) != locatedSides.end();
        return located == keepLocated;
    }
};

// The ends decide which cells receive the segment; inside a cell the cut follows the whole line
// through them.
struct Segment {
    UvPoint a;
    UvPoint b;
};

using Polygon = std::vector<UvPoint>;

// Cuts a convex polygon along the line through a segment; pieces of no extent are left out.
void cutAlong(const Polygon& polygon, const Segment& line, std::vector<Polygon>& pieces) {
    const double du = line.b.first - line.a.first;
    const double dv = line.b.second - line.a.second;
    auto side = [&](const UvPoint& p) {
        // Cross product with the line's direction: positive to the left, negative to the right,
        // zero on the line. It is scaled by the segment's length, so only signs and ratios mean
        // anything.
        return du * (p.second - line.a.second) - dv * (p.first - line.a.first);
    };
    std::vector<double> d(polygon.size());
    bool left = false;
    bool right = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        d[i] = side(polygon[i]);
        left = left || d[i] > 0;
        right = right || d[i] < 0;
    }
    // The line misses the polygon or only touches its border, so it stays whole. A segment of no
    // length also ends here, as all its values are 0.
    if (!left || !right) {
        pieces.push_back(polygon);
        return;
    }
    Polygon front;
    Polygon back;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const size_t next = (i + 1) % polygon.size();
        const UvPoint& p = polygon[i];
        const UvPoint& q = polygon[next];
        // Corners on the line go to both pieces. Both keep the input's order of points, so the
        // winding survives the cut.
        if (d[i] >= 0) front.push_back(p);
        if (d[i] <= 0) back.push_back(p);
        if ((d[i] > 0 && d[next] < 0) || (d[i] < 0 && d[next] > 0)) {
            // The fraction of the way from p to q where the value reaches 0: 2 at p and -1 at q
            // give 2/3. The signs differ strictly, so the divisor is not 0.
            const double t = d[i] / (d[i] - d[next]);
            // Points on a cell edge keep the edge's exact parameter, so the neighbouring
            // cell finds them at the same spot.
            UvPoint cut{p.first == q.first ? p.first : p.first + t * (q.first - p.first),
                        p.second == q.second ? p.second : p.second + t * (q.second - p.second)};
            front.push_back(cut);
            back.push_back(cut);
        }
    }
    if (front.size() >= 3) pieces.push_back(std::move(front));
    if (back.size() >= 3) pieces.push_back(std::move(back));
}

// Plain average of the corners, which lies inside a convex piece and so can stand for all of it.
UvPoint centroid(const Polygon& polygon) {
    UvPoint sum{0, 0};
    for (const auto& [u, v] : polygon) {
        sum.first += u;
        sum.second += v;
    }
    const double n = static_cast<double>(polygon.size());
    return {sum.first / n, sum.second / n};
}

// The index of the sample interval holding a parameter.
int intervalOf(const std::vector<double>& samples, double value) {
    // Samples must rise and number at least two. With {0, 0.5, 1}, the value 0.5 falls in interval
    // 1, while 1 would give 2 and is clamped to 1; values outside the range go to the nearest end
    // interval.
    const auto it = std::upper_bound(samples.begin(), samples.end(), value);
    const int index = static_cast<int>(it - samples.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(samples.size()) - 2);
}

// Vertices of the trimmed mesh, one per parameter-space spot, and those on each grid line.
class VertexTable {
public:
    VertexTable(const std::vector<double>& us, const std::vector<double>& vs, double tolerance)
        : tolerance_(tolerance), onU_(us.size()), onV_(vs.size()) {
        // Grid lines are looked up by exact value, which works because cell corners copy the
        // samples and cutAlong leaves a constant coordinate untouched.
        for (size_t i = 0; i < us.size(); ++i) gridU_[us[i]] = static_cast<int>(i);
        for (size_t j = 0; j < vs.size(); ++j) gridV_[vs[j]] = static_cast<int>(j);
    }

    int idOf(const UvPoint& p) {
        // Snaps the spot to a grid of tolerance-sized steps, so that cuts computed from either
        // side of an edge, differing by rounding, can share an id.
        const std::pair<long long, long long> key{std::llround(p.first / tolerance_),
                                                  std::llround(p.second / tolerance_)};
        // The id is the vertex's place in uvs_, which gains an entry only for a new key; the first
        // position seen is the one kept.
        auto [it, isNew] = ids_.emplace(key, static_cast<int>(uvs_.size()));
        if (!isNew) return it->second;
        uvs_.push_back(p);
        // Records the vertex under its u line and, below, its v line; a cell corner goes under
        // both.
        if (auto line = gridU_.find(p.first); line != gridU_.end())
            onU_[line->second].emplace_back(p.second, it->second);
        if (auto line = gridV_.find(p.second); line != gridV_.end())
            onV_[line->second].emplace_back(p.first, it->second);
        return it->second;
    }

    // A face's vertex loop with the vertices that other faces placed on its grid-line edges
    // put in, so neighbouring faces meet vertex to vertex.
    std::vector<int> conformingLoop(const std::vector<int>& loop) const {
        // Call only after every face has passed through idOf, or vertices placed later would be
        // left out.
        std::vector<int> result;
        for (size_t k = 0; k < loop.size(); ++k) {
            const int from = loop[k];
            const int to = loop[(k + 1) % loop.size()];
            result.push_back(from);
            const UvPoint& a = uvs_[from];
            const UvPoint& b = uvs_[to];
            if (a.first == b.first) insertBetween(gridU_, onU_, a.first, a.second, b.second, result);
            else if (a.second == b.second)
                insertBetween(gridV_, onV_, a.second, a.first, b.first, result);
        }
        return result;
    }

    const std::vector<UvPoint>& uvs() const { return uvs_; }

private:
    using Line = std::vector<std::pair<double, int>>;

    static void insertBetween(const std::map<double, int>& grid, const std::vector<Line>& lines,
                              double at, double from, double to, std::vector<int>& out) {
        const auto line = grid.find(at);
        // The edge runs straight along u or v but off the grid, as a cut inside a cell can, so no
        // neighbouring cell borders it.
        if (line == grid.end()) return;
        Line between;
        // Strict bounds leave out the edge's own two ends, which the loop already holds.
        for (const auto& entry : lines[line->second])
            if (entry.first > std::min(from, to) && entry.first < std::max(from, to))
                between.push_back(entry);
        std::sort(between.begin(), between.end());
        // Follows the direction of the edge: going from 1 down to 0.5 with vertices at 0.6 and 0.8
        // puts in 0.8, then 0.6.
        if (from > to) std::reverse(between.begin(), between.end());
        for (const auto& entry : between) out.push_back(entry.second);
    }

    double tolerance_;
    std::map<std::pair<long long, long long>, int> ids_;
    std::vector<UvPoint> uvs_;
    std::map<double, int> gridU_;
    std::map<double, int> gridV_;
    // For each grid line, the vertices on it as pairs of the other coordinate and the id, unsorted
    // until insertBetween picks from them.
    std::vector<Line> onU_;
    std::vector<Line> onV_;
};

}  // namespace

std::vector<std::vector<UvPoint>> trimBoundaries(const std::vector<std::vector<UvPoint>>& curves,
                                                 double tolerance) {
    std::vector<bool> used(curves.size(), false);
    std::vector<std::vector<UvPoint>> loops;
    for (size_t first = 0; first < curves.size(); ++first) {
        // Pieces already in a chain are skipped, and so are curves of fewer than two points, which
        // have no direction to follow.
        if (used[first] || curves[first].size() < 2) continue;
        used[first] = true;
        std::vector<UvPoint> chain = curves[first];
        // Grow the chain at its end, then turn it round and grow it at the other end.
        for (int pass = 0; pass < 2; ++pass) {
            bool grown = true;
            // Stops once the chain closes on itself or a full scan finds no piece to add. Each
            // addition restarts the scan, since the chain then has a new end.
            while (grown && distanceBetween(chain.front(), chain.back()) > tolerance) {
                grown = false;
                for (size_t other = 0; other < curves.size() && !grown; ++other) {
                    if (used[other] || curves[other].size() < 2) continue;
                    std::vector<UvPoint> piece = curves[other];
                    // A piece that touches with its far end is turned round. After (0,0), (1,0),
                    // (1,1), the piece (0,0), (0,1), (1,1) is added backwards and closes the loop.
                    if (distanceBetween(piece.back(), chain.back()) <= tolerance)
                        std::reverse(piece.begin(), piece.end());
                    if (distanceBetween(piece.front(), chain.back()) > tolerance) continue;
                    // Leaves out the piece's first point, which the chain's end already stands
                    // for.
                    chain.insert(chain.end(), piece.begin() + 1, piece.end());
                    used[other] = true;
                    grown = true;
                }
            }
            // Turned in both passes, so the chain ends up in its first direction.
            std::reverse(chain.begin(), chain.end());
        }
        // A closed chain would otherwise hold its meeting point twice; an open one keeps both
        // ends, and the wrap-around in later code supplies the straight closing line.
        if (distanceBetween(chain.front(), chain.back()) <= tolerance) chain.pop_back();
        // Fewer than three points enclose no area.
        if (chain.size() >= 3) loops.push_back(std::move(chain));
    }
    return loops;
}

std::optional<Mesh> tessellateTrimmed(const NurbsSurface& surface,
                                      const std::vector<SurfaceTrim>& trims, int stepsPerSpanU,
                                      int stepsPerSpanV, std::string& error) {
    if (stepsPerSpanU < 1 || stepsPerSpanV < 1) {
        error = "tessellation needs at least one step per span, not " +
                std::to_string(std::min(stepsPerSpanU, stepsPerSpanV));
        return std::nullopt;
    }
    const std::vector<double> us = surface.samples(0, stepsPerSpanU);
    const std::vector<double> vs = surface.samples(1, stepsPerSpanV);
    const int cellsU = static_cast<int>(us.size()) - 1;
    const int cellsV = static_cast<int>(vs.size()) - 1;
    // The longer parameter range sets both tolerances: a range of 4 joins curve ends up to 0.004
    // apart.
    const double extent = std::max(us.back() - us.front(), vs.back() - vs.front());
    const double joinTolerance = 1e-3 * extent;

    std::vector<TrimClassifier> classifiers;
    // Cell (i, j) is at i * cellsV + j, so with 3 cells along v, cell (2, 1) is entry 7.
    std::vector<std::vector<Segment>> cellSegments(static_cast<size_t>(cellsU) * cellsV);
    for (const SurfaceTrim& trim : trims) {
        TrimClassifier classifier;
        classifier.loops = trimBoundaries(trim.curves, joinTolerance);
        classifier.keepLocated = trim.keepLocated;
        // Needs the loops filled in already, as each locator is tested against them here.
        for (const UvPoint& locator : trim.locators)
            classifier.locatedSides.push_back(classifier.sides(locator));
        // Each boundary segment goes to the cells its box overlaps.
        for (const auto& loop : classifier.loops) {
            for (size_t k = 0; k < loop.size(); ++k) {
                const Segment segment{loop[k], loop[(k + 1) % loop.size()]};
                // The box can take in cells the segment never enters. The extra cuts there only
                // split faces further, since each piece is still judged by itself.
                const int i0 = intervalOf(us, std::min(segment.a.first, segment.b.first));
                const int i1 = intervalOf(us, std::max(segment.a.first, segment.b.first));
                const int j0 = intervalOf(vs, std::min(segment.a.second, segment.b.second));
                const int j1 = intervalOf(vs, std::max(segment.a.second, segment.b.second));
                for (int i = i0; i <= i1; ++i)
                    for (int j = j0; j <= j1; ++j) cellSegments[i * cellsV + j].push_back(segment);
            }
        }
        classifiers.push_back(std::move(classifier));
    }
    // A point must pass every trim; with no trims, everything is kept.
    auto kept = [&](const UvPoint& p) {
        return std::all_of(classifiers.begin(), classifiers.end(),
                           [&](const TrimClassifier& c) { return c.keeps(p); });
    };

    // Far finer than the join tolerance, as it only has to absorb rounding in the cuts.
    VertexTable vertices(us, vs, 1e-10 * extent);
    std::vector<std::vector<int>> faces;
    for (int i = 0; i < cellsU; ++i) {
        for (int j = 0; j < cellsV; ++j) {
            // Wound along u then v, as the untrimmed tessellation winds its faces.
            std::vector<Polygon> pieces{
                {{us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}}};
            // No boundary segment crosses the inside of a piece cut along all of them, so
            // each piece is kept or dropped whole.
            for (const Segment& segment : cellSegments[i * cellsV + j]) {
                std::vector<Polygon> cut;
                // Each segment cuts all the pieces left by those before it, so pieces on both
                // sides of an earlier cut gain the new vertex.
                for (const Polygon& piece : pieces) cutAlong(piece, segment, cut);
                pieces = std::move(cut);
            }
            for (const Polygon& piece : pieces) {
                // Dropped pieces never reach idOf, so they add no vertices to the mesh or to their
                // neighbours' edges.
                if (!kept(centroid(piece))) continue;
                std::vector<int> loop;
                for (const UvPoint& p : piece) {
                    const int id = vertices.idOf(p);
                    // Corners closer than the tolerance can share an id; repeats are removed here
                    // and at the wrap-around below, and a piece left with fewer than three corners
                    // is skipped.
                    if (loop.empty() || loop.back() != id) loop.push_back(id);
                }
                if (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
                if (loop.size() >= 3) faces.push_back(std::move(loop));
            }
        }
    }

    std::vector<int> counts;
    std::vector<int> ids;
    for (const auto& face : faces) {
        // A second pass, because the table is complete only now.
        const std::vector<int> loop = vertices.conformingLoop(face);
        counts.push_back(static_cast<int>(loop.size()));
        ids.insert(ids.end(), loop.begin(), loop.end());
    }
    std::vector<Vec3> points;
    points.reserve(vertices.uvs().size());
    // Evaluated in id order, so the ids in the faces index these points directly.
    for (const auto& [u, v] : vertices.uvs()) points.push_back(surface.evaluate(u, v));
    return Mesh::fromPolygons(std::move(points), counts, ids, error);
}

}  // namespace host::geometry
