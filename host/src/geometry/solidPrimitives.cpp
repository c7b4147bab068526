/*
 * Builds a cone, a pipe and a prism by stacking rings of points and joining them with faces. Each
 * builder checks its options, then fills a Layout in a fixed order, since the order of adding
 * points sets the indices faces use for them. Neighbouring parts share points by passing index
 * lists around: ring makes them, band joins two of them and cap closes an end. finish comes last,
 * turning the points to the axis, building the mesh and marking edges hard or smooth. Winding
 * depends on argument order, so swapping the rings given to band flips its faces.
 */
#include "geometry/solidPrimitives.h"

#include "geometry/primitiveSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host::geometry {

namespace {

// In degrees; an edge whose faces bend by exactly this much still counts as smooth.
constexpr double kHardAngle = 30.0;

// Mesh data under construction: counts has one entry per face, and ids holds the faces' point
// indices end to end. A quad followed by a triangle gives counts {4, 3} and seven ids, so the two
// lists must grow together.
struct Layout {
    std::vector<Vec3> points;
    std::vector<int> counts;
    std::vector<int> ids;

    // Returns the new point's index. Equal positions are not merged, so faces that are to share a
    // corner must reuse its index.
    int add(const Vec3& p) {
        points.push_back(p);
        return static_cast<int>(points.size()) - 1;
    }
    void face(std::initializer_list<int> loop) {
        counts.push_back(static_cast<int>(loop.size()));
        ids.insert(ids.end(), loop);
    }
    void face(const std::vector<int>& loop) {
        counts.push_back(static_cast<int>(loop.size()));
        ids.insert(ids.end(), loop.begin(), loop.end());
    }
};

// A ring of n points around +y, first at +x, counter-clockwise seen from above.
std::vector<int> ring(Layout& layout, double radius, double y, int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        // The negated sine gives the direction: n = 4 puts the points at +x, -z, -x and +z. The
        // product is already a double when it is divided by n, so nothing is truncated.
        const double angle = 2.0 * kPi * i / n;
        ids.push_back(layout.add({radius * std::cos(angle), y, -radius * std::sin(angle)}));
    }
    return ids;
}

// Quads between two rings; `lower` below (or outside) `upper`, walked so the quads face away
// from the axis when the rings go up, or up when they go inwards on a top end.
void band(Layout& layout, const std::vector<int>& lower, const std::vector<int>& upper) {
    // Both rings need the same number of points, starting at the same angle; the modulo joins the
    // last point back to the first.
    const size_t n = lower.size();
    for (size_t i = 0; i < n; ++i)
        layout.face({lower[i], lower[(i + 1) % n], upper[(i + 1) % n], upper[i]});
}

// Closes a ring at height y facing up (top) or down: one polygon, or rings of quads
// narrowing to a fan round a centre point.
void cap(Layout& layout, const std::vector<int>& rim, double radius, double y, int rings,
         bool top) {
    const int n = static_cast<int>(rim.size());
    if (rings == 0) {
        std::vector<int> loop;
        // The bottom walks the rim backwards yet still starts at point 0: n = 4 gives 0, 3, 2, 1,
        // which turns the face down.
        for (int i = 0; i < n; ++i) loop.push_back(rim[static_cast<size_t>(top ? i : (n - i) % n)]);
        layout.face(loop);
        return;
    }
    std::vector<int> outer = rim;
    for (int c = 1; c < rings; ++c) {
        // Radii shrink evenly: radius 1 with 3 rings adds rings at 2/3 and 1/3, and the fan fills
        // the rest. With 1 ring this loop is skipped and the fan meets the rim itself.
        std::vector<int> inner = ring(layout, radius * (rings - c) / rings, y, n);
        top ? band(layout, outer, inner) : band(layout, inner, outer);
        outer = std::move(inner);
    }
    const int centre = layout.add({0, y, 0});
    for (int i = 0; i < n; ++i) {
        const int a = outer[static_cast<size_t>(i)];
        const int b = outer[static_cast<size_t>((i + 1) % n)];
        top ? layout.face({a, b, centre}) : layout.face({b, a, centre});
    }
}

std::optional<Mesh> finish(Layout layout, const Vec3& axis, const char* command,
                           std::string& error) {
    // Has to come before the points are moved into the mesh on the next line.
    if (!orientToAxis(layout.points, axis, command, error)) return std::nullopt;
    auto mesh = Mesh::fromPolygons(std::move(layout.points), layout.counts, layout.ids, error);
    if (!mesh) return mesh;
    // Cosines fall as angles grow, so smooth means a dot product at or above this limit. The small
    // slack below keeps a 12-sided wall, which bends by exactly 30 degrees, smooth despite
    // rounding; a wall meeting a flat cap at 90 degrees is hard.
    const double limit = std::cos(kHardAngle * kPi / 180.0);
    for (int e = 0; e < mesh->edgeCount(); ++e) {
        const auto faces = mesh->edgeFaces(e);
        if (faces.size() == 2)
            mesh->setEdgeSmooth(e, dot(mesh->polygonNormal(faces[0]),
                                       mesh->polygonNormal(faces[1])) >= limit - 1e-12);
    }
    return mesh;
}

}  // namespace

std::optional<Mesh> polyCone(const ConeOptions& options, std::string& error) {
    const char* command = "polyCone";
    if (!checkPositive(options.radius, command, "radius", error) ||
        !checkPositive(options.height, command, "height", error) ||
        !checkAtLeast(options.subdivisionsAxis, 3, command, "subdivisionsAxis", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error) ||
        !checkAtLeast(options.subdivisionsCap, 0, command, "subdivisionsCap", error))
        return std::nullopt;
    Layout layout;
    const int n = options.subdivisionsAxis;
    const int rows = options.subdivisionsHeight;
    const double bottom = -options.height / 2;
    std::vector<std::vector<int>> rings;
    // The rings stop short of the tip, where a ring of radius 0 would pile n points on one spot.
    // Radius 1, height 2 and 2 rows give radius 1 at y = -1 and 0.5 at y = 0, then the apex at y =
    // 1.
    for (int j = 0; j < rows; ++j)
        rings.push_back(ring(layout, options.radius * (rows - j) / rows,
                             bottom + options.height * j / rows, n));
    for (int j = 0; j + 1 < rows; ++j) band(layout, rings[static_cast<size_t>(j)], rings[static_cast<size_t>(j + 1)]);
    const int apex = layout.add({0, options.height / 2, 0});
    // The check for at least one row ensures a last ring; with one row it is also the base rim,
    // and the side is just this fan.
    const auto& last = rings.back();
    for (int i = 0; i < n; ++i)
        layout.face({last[static_cast<size_t>(i)], last[static_cast<size_t>((i + 1) % n)], apex});
    cap(layout, rings.front(), options.radius, bottom, options.subdivisionsCap, false);
    return finish(std::move(layout), options.axis, command, error);
}

std::optional<Mesh> polyPipe(const PipeOptions& options, std::string& error) {
    const char* command = "polyPipe";
    if (!checkPositive(options.radius, command, "radius", error) ||
        !checkPositive(options.height, command, "height", error) ||
        !checkPositive(options.thickness, command, "thickness", error) ||
        !checkAtLeast(options.subdivisionsAxis, 3, command, "subdivisionsAxis", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error) ||
        !checkAtLeast(options.subdivisionsCaps, 0, command, "subdivisionsCaps", error))
        return std::nullopt;
    // At equality the bore would shrink to a line on the axis; beyond it the inner radius would be
    // negative.
    if (options.thickness >= options.radius) {
        error = "polyPipe: thickness must be less than the radius";
        return std::nullopt;
    }
    Layout layout;
    const int n = options.subdivisionsAxis;
    const int rows = options.subdivisionsHeight;
    // Files keep 0 caps subdivisions: the ends are then one band from rim to rim, as with 1.
    const int across = std::max(1, options.subdivisionsCaps);
    const double outerRadius = options.radius;
    const double innerRadius = options.radius - options.thickness;
    const double bottom = -options.height / 2;
    auto wall = [&](double radius) {
        std::vector<std::vector<int>> rings;
        for (int j = 0; j <= rows; ++j)
            rings.push_back(ring(layout, radius, bottom + options.height * j / rows, n));
        return rings;
    };
    const auto outer = wall(outerRadius);
    const auto inner = wall(innerRadius);
    for (int j = 0; j < rows; ++j) {
        band(layout, outer[static_cast<size_t>(j)], outer[static_cast<size_t>(j + 1)]);
        // The upper ring goes first, so these quads face the axis, which is outwards for the
        // bore's wall.
        band(layout, inner[static_cast<size_t>(j + 1)], inner[static_cast<size_t>(j)]);
    }
    // Each end: rings from the outer rim to the inner one.
    for (const bool top : {false, true}) {
        const double y = top ? -bottom : bottom;
        std::vector<int> from = top ? outer.back() : outer.front();
        // The last step takes the inner wall's own rim instead of a new ring, which joins the end
        // to the bore. Thickness 0.5 on radius 1 with across = 2 adds a ring at 0.75; across = 1
        // adds no points.
        for (int c = 1; c <= across; ++c) {
            std::vector<int> to = c == across ? (top ? inner.back() : inner.front())
                                              : ring(layout,
                                                     outerRadius - options.thickness * c / across,
                                                     y, n);
            top ? band(layout, from, to) : band(layout, to, from);
            from = std::move(to);
        }
    }
    return finish(std::move(layout), options.axis, command, error);
}

std::optional<Mesh> polyPrism(const PrismOptions& options, std::string& error) {
    const char* command = "polyPrism";
    if (!checkPositive(options.length, command, "length", error) ||
        !checkPositive(options.sideLength, command, "sideLength", error) ||
        !checkAtLeast(options.numberOfSides, 3, command, "numberOfSides", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error) ||
        !checkAtLeast(options.subdivisionsCaps, 0, command, "subdivisionsCaps", error))
        return std::nullopt;
    Layout layout;
    const int n = options.numberOfSides;
    // The circle through the corners, with each side as a chord: side 2 gives about 1.155 for 3
    // sides and 1.414 for 4.
    const double radius = options.sideLength / (2.0 * std::sin(kPi / n));
    const double bottom = -options.length / 2;
    std::vector<std::vector<int>> rings;
    for (int j = 0; j <= options.subdivisionsHeight; ++j)
        rings.push_back(
            ring(layout, radius, bottom + options.length * j / options.subdivisionsHeight, n));
    for (size_t j = 0; j + 1 < rings.size(); ++j) band(layout, rings[j], rings[j + 1]);
    cap(layout, rings.front(), radius, bottom, options.subdivisionsCaps, false);
    cap(layout, rings.back(), radius, -bottom, options.subdivisionsCaps, true);
    return finish(std::move(layout), options.axis, command, error);
}

}  // namespace host::geometry
