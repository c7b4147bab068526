/*
 * Finds the lines of a polygon mesh as seen from a view, sorted by kind and by whether something
 * hides them. The constructor does the preparation: it welds points, computes face normals,
 * gathers edges with their faces, cuts faces into triangles and builds a tree of boxes over those.
 * linesSeenFrom then classifies each edge, samples it, and asks visibleFrom about each sample in
 * the picture, which sends a ray through the tree with hitBefore. These queries are const and rely
 * on the face numbering and triangle order fixed during construction.
 */
#include "bench/lineQuality/meshTruth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace inkline::quality {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Something nearer the eye than a point by less than this share of the mesh's size does not
// hide it: the faces around a contour meet the ray there.
constexpr double kHidingDepth = 1e-3;
// Points closer than this share of the mesh's size are one.
constexpr double kWeldDistance = 1e-6;
// Normals closer than this cosine (about 0.8 degrees) are one: files round what they store.
constexpr double kSameNormal = 0.9999;

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec3& a) { return std::sqrt(dot(a, a)); }
double component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The smaller id goes first, so both directions along an edge give one key: (5, 2) and (2, 5) both
// become 2 in the high half and 5 in the low.
std::uint64_t edgeKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return std::uint64_t(low) << 32 | high;
}

// Point ids made one where points lie within `reach` of each other, found on a grid of that
// cell size.
std::vector<int> weldedIds(const std::vector<Vec3>& points, double reach,
                           std::vector<Vec3>& welded) {
    struct CellHash {
        size_t operator()(const std::array<long long, 3>& c) const {
            return std::hash<long long>()(c[0] * 73856093LL ^ c[1] * 19349663LL ^
                                          c[2] * 83492791LL);
        }
    };
    std::unordered_map<std::array<long long, 3>, std::vector<int>, CellHash> cells;
    std::vector<int> ids(points.size());
    const auto cellOf = [&](const Vec3& p) {
        return std::array<long long, 3>{static_cast<long long>(std::floor(p.x / reach)),
                                        static_cast<long long>(std::floor(p.y / reach)),
                                        static_cast<long long>(std::floor(p.z / reach))};
    };
    // Each point is compared with the kept points, not with those merged into them, so merging
    // doesn't chain and depends on input order. With reach 1, points at 0, 0.8 and 1.6 give two
    // ids: 0.8 joins 0, but 1.6 is too far from 0 and starts its own.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        const auto cell = cellOf(p);
        int found = -1;
        // The break below leaves just the innermost search; the tests on found end the three outer
        // loops.
        for (long long dx = -1; dx <= 1 && found < 0; ++dx)
            for (long long dy = -1; dy <= 1 && found < 0; ++dy)
                for (long long dz = -1; dz <= 1 && found < 0; ++dz) {
                    const auto near = cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (near == cells.end()) continue;
                    for (const int id : near->second)
                        if (length(welded[size_t(id)] - p) <= reach) {
                            found = id;
                            break;
                        }
                }
        if (found < 0) {
            found = static_cast<int>(welded.size());
            welded.push_back(p);
            cells[cell].push_back(found);
        }
        ids[i] = found;
    }
    return ids;
}

}  // namespace

// The order matters: the size sets the weld distance, welded ids define the edges, and the angles
// need each edge's complete face list. polygonPoints must hold valid point indices, and
// pointNormals must be either empty or have an entry for each point used.
TruthMesh::TruthMesh(const MeshPolygons& mesh) {
    const std::vector<Vec3>& points = mesh.points;
    Vec3 low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::max()};
    Vec3 high = low * -1.0;
    for (const Vec3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    size_ = points.empty() ? 0.0 : length(high - low);
    // The lower bound keeps the cell size above zero for an empty mesh or one whose points all
    // coincide.
    const std::vector<int> weld =
        weldedIds(points, std::max(size_ * kWeldDistance, 1e-12), points_);

    std::unordered_map<std::uint64_t, int> edgeOf;
    // Each face's walk direction along each of its edges, to tell consistent neighbours.
    std::unordered_map<std::uint64_t, int> firstWalkFrom;
    // Split points on a seam whose normals differ make a hard edge.
    const auto normalsDiffer = [&](int p, int q) {
        if (p == q || mesh.pointNormals.empty()) return false;
        // The dot product is the cosine of the angle only for normals of unit length.
        return dot(mesh.pointNormals[size_t(p)], mesh.pointNormals[size_t(q)]) < kSameNormal;
    };
    size_t at = 0;
    for (const int size : mesh.polygonSizes) {
        // The two lists stay in step: loop holds welded ids, which join faces across a seam, and
        // original holds the mesh's own point indices, which still have separate normals there.
        std::vector<int> loop, original;
        for (int k = 0; k < size; ++k) {
            const int point = mesh.polygonPoints[at + size_t(k)];
            const int id = weld[size_t(point)];
            // Corners welded together would make an edge of no length, so a repeat of the previous
            // corner is dropped.
            if (!loop.empty() && loop.back() == id) continue;
            loop.push_back(id);
            original.push_back(point);
        }
        // Advances by the stored size, not by the corners kept, or the next polygon would start in
        // the wrong place.
        at += size_t(size);
        while (loop.size() > 1 && loop.front() == loop.back()) {
            loop.pop_back();
            original.pop_back();
        }
        const int face = static_cast<int>(normals_.size());
        Vec3 normal, centroid;
        for (size_t k = 0; k < loop.size(); ++k) {
            const Vec3& p = points_[size_t(loop[k])];
            const Vec3& q = points_[size_t(loop[(k + 1) % loop.size()])];
            // Newell's sum: its length is twice the polygon's area, and it tolerates corners that
            // are not quite in one plane. The unit square (0,0), (1,0), (1,1), (0,1) at z = 0
            // gives (0, 0, 2), so a counterclockwise face points towards the viewer.
            normal = normal + Vec3{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x),
                                   (p.x - q.x) * (p.y + q.y)};
            centroid = centroid + p;
        }
        const double area = length(normal);
        // A face without area keeps a zero normal, which linesSeenFrom reads as facing neither
        // way.
        normals_.push_back(area > 0.0 ? normal * (1.0 / area) : Vec3{});
        centroids_.push_back(loop.empty() ? Vec3{} : centroid * (1.0 / double(loop.size())));
        // A collapsed face has already taken its slot in normals_ and centroids_, which keeps face
        // numbers and indices equal, but it adds no edges or triangles.
        if (loop.size() < 3) continue;
        for (size_t k = 0; k < loop.size(); ++k) {
            const size_t next = (k + 1) % loop.size();
            const int a = loop[k], b = loop[next];
            const std::uint64_t key = edgeKey(a, b);
            // emplace leaves an existing entry alone, so the index offered here counts only when
            // the edge is new.
            auto [entry, added] = edgeOf.emplace(key, static_cast<int>(edges_.size()));
            if (added) {
                Edge edge;
                edge.a = a;
                edge.b = b;
                edge.firstA = original[k];
                edge.firstB = original[next];
                edges_.push_back(edge);
                firstWalkFrom[key] = a;
            } else {
                Edge& edge = edges_[size_t(entry->second)];
                // Neighbours wound alike walk their shared edge in opposite directions. If the
                // first goes 2 to 5 and the second 5 to 2, the starts differ and the pair is
                // consistent. Only the second face decides this.
                if (edge.faces.size() == 1) edge.consistent = firstWalkFrom[key] != a;
                // This face may walk the edge from its other end, so its points are swapped where
                // needed to compare normals at the same welded point.
                const bool same = edge.a == a;
                edge.hard = edge.hard ||
                            normalsDiffer(edge.firstA, same ? original[k] : original[next]) ||
                            normalsDiffer(edge.firstB, same ? original[next] : original[k]);
            }
            edges_[size_t(entry->second)].faces.push_back(face);
        }
        // A fan from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. Each triangle
        // remembers its face, so a ray can ignore the whole polygon.
        for (size_t k = 1; k + 1 < loop.size(); ++k)
            triangles_.push_back({face, {loop[0], loop[k], loop[k + 1]}});
    }
    for (const auto& [a, b] : mesh.hardEdges) {
        if (a < 0 || b < 0 || size_t(a) >= weld.size() || size_t(b) >= weld.size()) continue;
        // Hard edges name points as the mesh stores them, so they pass through the weld first. A
        // pair that is no polygon's edge is ignored.
        const auto found = edgeOf.find(edgeKey(weld[size_t(a)], weld[size_t(b)]));
        if (found != edgeOf.end()) edges_[size_t(found->second)].hard = true;
    }
    for (Edge& edge : edges_) {
        if (edge.faces.size() != 2) continue;
        const Vec3& n0 = normals_[size_t(edge.faces[0])];
        // Turning the second normal round for an inconsistent pair makes two flat neighbours
        // measure 0 degrees instead of 180.
        const Vec3 n1 = normals_[size_t(edge.faces[1])] * (edge.consistent ? 1.0 : -1.0);
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN.
        edge.faceAngle = std::acos(std::clamp(dot(n0, n1), -1.0, 1.0)) * 180.0 / kPi;
    }
    if (!triangles_.empty()) buildNode(0, static_cast<int>(triangles_.size()));
}

// Builds the subtree over count triangles starting at first and returns its index. It reorders
// triangles_ within that range, so each leaf can name its triangles by a start and a count.
int TruthMesh::buildNode(int first, int count) {
    const int id = static_cast<int>(nodes_.size());
    // The slot is claimed before the children are built, which puts the root at index 0, where
    // hitBefore starts. The node is filled in a local copy because the recursion grows nodes_ and
    // could invalidate a reference into it.
    nodes_.emplace_back();
    Node node;
    node.low = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                std::numeric_limits<double>::max()};
    node.high = node.low * -1.0;
    for (int t = first; t < first + count; ++t)
        for (const int corner : triangles_[size_t(t)].corners) {
            const Vec3& p = points_[size_t(corner)];
            node.low = {std::min(node.low.x, p.x), std::min(node.low.y, p.y),
                        std::min(node.low.z, p.z)};
            node.high = {std::max(node.high.x, p.x), std::max(node.high.y, p.y),
                         std::max(node.high.z, p.z)};
        }
    node.first = first;
    node.count = count;
    if (count > 4) {
        const Vec3 extent = node.high - node.low;
        const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0
                         : extent.y >= extent.z                       ? 1
                                                                      : 2;
        const auto centreOf = [&](const Triangle& t) {
            // The sum of the corners orders triangles just as their mean would, without the
            // division.
            return component(points_[size_t(t.corners[0])], axis) +
                   component(points_[size_t(t.corners[1])], axis) +
                   component(points_[size_t(t.corners[2])], axis);
        };
        // Splitting by count leaves both halves non-empty even when all centres coincide, so the
        // recursion ends: 9 triangles become 4 and 5, and the 5 become 2 and 3.
        const int half = count / 2;
        std::nth_element(
            triangles_.begin() + first, triangles_.begin() + first + half,
            triangles_.begin() + first + count,
            [&](const Triangle& a, const Triangle& b) { return centreOf(a) < centreOf(b); });
        node.left = buildNode(first, half);
        node.right = buildNode(first + half, count - half);
        node.count = 0;
    }
    nodes_[size_t(id)] = node;
    return id;
}

// Tells whether any triangle outside the two ignored faces meets origin + t * direction for a t
// above 0 and below limit. It stops at the first hit found, which need not be the nearest. As
// direction is not normalised, t is a share of its length.
bool TruthMesh::hitBefore(const Vec3& origin, const Vec3& direction, double limit, int ignoredA,
                          int ignoredB) const {
    if (nodes_.empty()) return false;
    // A zero component gives an infinite inverse. With the origin between a box's two planes the
    // crossings become minus and plus infinity and don't narrow the range; with it outside them
    // both have the same sign and empty it.
    const Vec3 inverse{1.0 / direction.x, 1.0 / direction.y, 1.0 / direction.z};
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes_[size_t(stack.back())];
        stack.pop_back();
        // Starting from 0 to limit discards boxes behind the origin or wholly past the limit.
        double enter = 0.0, leave = limit;
        for (int axis = 0; axis < 3; ++axis) {
            const double o = component(origin, axis), inv = component(inverse, axis);
            double t0 = (component(node.low, axis) - o) * inv;
            double t1 = (component(node.high, axis) - o) * inv;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        // Equality must pass, since a box around a flat, axis-aligned wall has no thickness and is
        // entered and left at the same t.
        if (!(enter <= leave)) continue;
        if (node.left >= 0) {
            stack.push_back(node.left);
            stack.push_back(node.right);
            continue;
        }
        for (int t = node.first; t < node.first + node.count; ++t) {
            const Triangle& triangle = triangles_[size_t(t)];
            if (triangle.face == ignoredA || triangle.face == ignoredB) continue;
            const Vec3& p0 = points_[size_t(triangle.corners[0])];
            const Vec3 e1 = points_[size_t(triangle.corners[1])] - p0;
            const Vec3 e2 = points_[size_t(triangle.corners[2])] - p0;
            const Vec3 h = cross(direction, e2);
            const double det = dot(e1, h);
            // A determinant near zero means the ray runs parallel to the triangle or the triangle
            // has no area, and the division below would fail.
            if (std::abs(det) < 1e-300) continue;
            const double f = 1.0 / det;
            const Vec3 s = origin - p0;
            // u and v are the hit's barycentric coordinates; it lies inside the triangle when
            // neither is negative and their sum is at most 1.
            const double u = f * dot(s, h);
            if (u < 0.0 || u > 1.0) continue;
            const Vec3 q = cross(s, e1);
            const double v = f * dot(direction, q);
            if (v < 0.0 || u + v > 1.0) continue;
            const double hit = f * dot(e2, q);
            if (hit > 0.0 && hit < limit) return true;
        }
    }
    return false;
}

bool TruthMesh::visibleFrom(const Vec3& eye, const Vec3& point, int ignoredFaceA,
                            int ignoredFaceB) const {
    // Left at full length, so t = 1 in hitBefore is the point itself.
    const Vec3 direction = point - eye;
    const double reach = length(direction);
    // A point at the eye has no direction to test and counts as not visible; the negated test also
    // catches NaN.
    if (!(reach > 0.0)) return false;
    // Converts the hiding depth into a share of the ray: with size 2 and distance 10, limit is 1 -
    // 0.002 / 10 = 0.9998. Closer to the eye than the hiding depth, limit drops to zero or below
    // and nothing hides the point.
    const double limit = 1.0 - kHidingDepth * size_ / reach;
    return !hitBefore(eye, direction, limit, ignoredFaceA, ignoredFaceB);
}

Vec3 TruthMesh::boxCentre() const {
    if (points_.empty()) return {};
    Vec3 low = points_.front(), high = points_.front();
    for (const Vec3& p : points_) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return (low + high) * 0.5;
}

// spacing is in picture pixels and creaseDegrees is compared with the angle between the two face
// normals, 0 for a flat pair. Samples come out in edge order within each kind.
TrueLines TruthMesh::linesSeenFrom(const View& view, double creaseDegrees, double spacing) const {
    std::vector<signed char> facing(normals_.size(), 0);  // 1 towards the eye, -1 away, 0 none
    for (size_t f = 0; f < normals_.size(); ++f) {
        // A negative value means the normal points against the line of sight: with the eye at (0,
        // 0, 10), a face at the origin with normal (0, 0, 1) gives -10 and faces the eye.
        const double side = dot(normals_[f], centroids_[f] - view.eye);
        facing[f] = side < 0.0 ? 1 : side > 0.0 ? -1 : 0;
    }
    TrueLines lines;
    const auto inPicture = [&](const Vec3& p) {
        return p.z > 0.0 && p.x >= 0.0 && p.y >= 0.0 && p.x <= view.width && p.y <= view.height;
    };
    for (const Edge& edge : edges_) {
        // An edge can be of several kinds at once, such as contour and crease, and its samples
        // then go into each, so adding up the kinds counts that length more than once.
        std::vector<LineKind> kinds;
        if (edge.faces.size() == 1) kinds.push_back(LineKind::Border);
        if (edge.faces.size() >= 2) {
            bool towards = false, away = false;
            for (size_t k = 0; k < edge.faces.size(); ++k) {
                // A neighbour walking the edge the same way faces the other way round.
                const int side = facing[size_t(edge.faces[k])] *
                                 (k == 1 && edge.faces.size() == 2 && !edge.consistent ? -1 : 1);
                towards = towards || side > 0;
                away = away || side < 0;
            }
            if (towards && away) kinds.push_back(LineKind::Contour);
        }
        if (edge.faces.size() == 2 && edge.faceAngle > creaseDegrees)
            kinds.push_back(LineKind::Crease);
        if (edge.hard && edge.faces.size() >= 2) kinds.push_back(LineKind::Hard);
        if (kinds.empty()) continue;

        const Vec3& a = points_[size_t(edge.a)];
        const Vec3& b = points_[size_t(edge.b)];
        const Vec3 pa = view.toPicture(a), pb = view.toPicture(b);
        // An edge is left out entirely unless both ends have positive depth; it is not clipped.
        if (!(pa.z > 0.0) || !(pb.z > 0.0)) continue;
        const double pictureLength = std::hypot(pb.x - pa.x, pb.y - pa.y);
        const int pieces = std::max(1, static_cast<int>(std::ceil(pictureLength / spacing)));
        const int faceA = edge.faces[0];
        // The ray ends on the edge, where its own faces would be met. Face numbers start at 0, so
        // -1 ignores nothing; an edge's third and later faces are left to the depth margin in
        // visibleFrom.
        const int faceB = edge.faces.size() > 1 ? edge.faces[1] : -1;
        for (int k = 0; k < pieces; ++k) {
            // Pieces are equal along the edge in space, while each sample takes an equal share of
            // the picture length.
            const Vec3 world = a + (b - a) * ((k + 0.5) / pieces);
            const Vec3 picture = view.toPicture(world);
            // Samples outside the picture are dropped with their weight, so a kind's total covers
            // just the part inside.
            if (!inPicture(picture)) continue;
            const LineSample sample{{picture.x, picture.y}, pictureLength / pieces};
            const bool visible = visibleFrom(view.eye, world, faceA, faceB);
            for (const LineKind kind : kinds) {
                KindSamples& samples = lines.kinds[static_cast<int>(kind)];
                (visible ? samples.visible : samples.hidden).push_back(sample);
            }
        }
    }
    return lines;
}

}  // namespace inkline::quality
