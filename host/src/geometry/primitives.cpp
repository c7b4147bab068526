/*
 * Builds polygon meshes for boxes, flat grids, spheres, cylinders and tori from a set of options.
 * The builders share one path: check the settings, check the size before allocating, lay out
 * points around +y, collect vertex loops, then turn the points to the requested axis and build the
 * mesh. Spheres and cylinders then go through a renumbering of their edges, which makes a new
 * mesh, so uvs and hard edges are set after it. The order in which points and faces are added
 * fixes their ids, so changing a loop order changes the numbering callers see. A failed step gives
 * no mesh and leaves the reason in error.
 */
#include "geometry/primitives.h"

#include "geometry/primitiveSettings.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

namespace host::geometry {

namespace {

// Vertex loops collected while a primitive is laid out.
struct Polygons {
    // Corners per polygon; ids holds the loops back to back in the same order. A quad followed by
    // a triangle gives counts {4, 3} and seven ids, so the sum of counts must equal the size of
    // ids.
    std::vector<int> counts;
    std::vector<int> ids;

    void add(std::initializer_list<int> loop) {
        counts.push_back(static_cast<int>(loop.size()));
        ids.insert(ids.end(), loop);
    }
};

// The common last step: turns the points to the axis, then builds the mesh. It takes the points by
// value because it changes and then hands them on, but only reads the polygons, so a caller can
// still use their ids afterwards, as polyPlane does for its uvs.
std::optional<Mesh> finish(std::vector<Vec3> points, const Polygons& polygons, const Vec3& axis,
                           const char* command, std::string& error) {
    if (!orientToAxis(points, axis, command, error)) return std::nullopt;
    return Mesh::fromPolygons(std::move(points), polygons.counts, polygons.ids, error);
}

// The mesh of a round primitive with its edges numbered as the host numbers them, which later
// edits in a scene file name by number: first the edges along each ring (ring by ring, each
// from column i to i + 1), then the edges across rings and to the centres (lower ring first,
// column by column), each from its lower vertex id. ringOf gives a vertex's ring, or -1 for a
// centre or pole; a ring holds `columns` consecutive vertex ids.
template <class RingOf>
std::optional<Mesh> withRingEdgesFirst(const Mesh& mesh, int columns, RingOf ringOf,
                                       std::string& error) {
    // Works for ring vertices because the rings come first and each fills exactly `columns` ids,
    // so a ring starts at a multiple of `columns`. With 8 columns, vertex 19 is column 3 of ring
    // 2.
    auto column = [columns](int v) { return v % columns; };
    std::vector<MeshEdge> edges = mesh.edges();
    auto isRingEdge = [&](const MeshEdge& e) {
        return ringOf(e.v0) >= 0 && ringOf(e.v0) == ringOf(e.v1);
    };
    for (MeshEdge& e : edges) {
        // A ring edge must run from column i to i + 1, which for the closing edge means from the
        // higher id to the lower: with 8 columns, 0-7 is turned into 7-0. The test tells the two
        // directions apart only from 3 columns up, which the callers' minimum ensures. Other edges
        // start at their lower id, so a centre, numbered after the rings, ends up in v1.
        const bool forward = isRingEdge(e) ? column(e.v1) == (column(e.v0) + 1) % columns
                                           : e.v0 < e.v1;
        if (!forward) std::swap(e.v0, e.v1);
    }
    // Sorts by group, then centre, ring and column. Edges between two rings have centre -1 and so
    // come before those to a centre, and the bottom centre comes before the top one because its id
    // is lower.
    auto key = [&](const MeshEdge& e) {
        const int centre = ringOf(e.v1) < 0 ? e.v1 : -1;
        return std::make_tuple(isRingEdge(e) ? 0 : 1, centre, ringOf(e.v0), column(e.v0));
    };
    std::vector<int> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    // Keys can tie: on a cylinder with two or more cap subdivisions, a bottom rim vertex starts
    // both an edge up the side and one into the cap. The stable sort keeps such pairs in the
    // mesh's own order, so the numbering stays repeatable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return key(edges[static_cast<size_t>(a)]) < key(edges[static_cast<size_t>(b)]);
    });
    // The inverse of order: order gives the old id at each new place, newId the new place of each
    // old id. An order of {2, 0, 1} gives newId {1, 2, 0}.
    std::vector<int> newId(edges.size());
    std::vector<MeshEdge> sorted;
    sorted.reserve(edges.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newId[static_cast<size_t>(order[i])] = static_cast<int>(i);
        sorted.push_back(edges[static_cast<size_t>(order[i])]);
    }
    std::vector<int> counts;
    std::vector<int> refs;
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const IndexSpan loop = mesh.faceVertices(f);
        const IndexSpan faceEdges = mesh.faceEdges(f);
        counts.push_back(static_cast<int>(loop.size()));
        for (size_t i = 0; i < loop.size(); ++i) {
            const int id = newId[static_cast<size_t>(faceEdges[i])];
            // Relies on faceEdges(f)[i] being the edge that leaves corner i. An edge walked from
            // v1 to v0 is written as -1 - id rather than -id, since edge 0 could not carry a sign:
            // edge 0 backwards is -1, edge 4 backwards is -5.
            refs.push_back(sorted[static_cast<size_t>(id)].v0 == loop[i] ? id : -1 - id);
        }
    }
    // Only points, edges and faces are passed on, with vertex ids, face order and corner order
    // unchanged. Per-corner data prepared for the old mesh therefore still fits the new one, but
    // has to be set on it.
    return Mesh::fromSceneForm(mesh.points(), std::move(sorted), counts, refs, error);
}

// A point on a ring around +y at angle step i of n.
Vec3 ringPoint(double radius, double y, int i, int n) {
    // The minus sign on z makes the steps run counterclockwise seen from +y: of 4 steps, step 0
    // lies on +x and step 1 on -z. Going along a ring and then up thus gives an outward normal,
    // and the face loops depend on this.
    const double angle = 2.0 * kPi * i / n;
    return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

// The unsubdivided box as the host numbers it: vertex pairs along x, four around it.
std::optional<Mesh> storedCube(const CubeOptions& options, std::string& error) {
    const double x = options.width / 2;
    const double y = options.height / 2;
    const double z = options.depth / 2;
    std::vector<Vec3> points = {{-x, -y, z}, {x, -y, z}, {-x, y, z},   {x, y, z},
                                {-x, y, -z}, {x, y, -z}, {-x, -y, -z}, {x, -y, -z}};
    if (!orientToAxis(points, options.axis, "polyCube", error)) return std::nullopt;
    std::vector<MeshEdge> edges = {{0, 1, false}, {2, 3, false}, {4, 5, false}, {6, 7, false},
                                   {0, 2, false}, {1, 3, false}, {2, 4, false}, {3, 5, false},
                                   {4, 6, false}, {5, 7, false}, {6, 0, false}, {7, 1, false}};
    const std::vector<int> counts(6, 4);
    // Signed edge references, four per face, with a negative value r meaning edge -1 - r walked
    // backwards. The first face, 0, 5, -2, -5, walks edge 0 from 0 to 1, edge 5 to 3, edge 1
    // backwards to 2 and edge 4 backwards to 0. The faces are front, top, back, bottom, +x side
    // and -x side, and the uv indices below follow the same order.
    const std::vector<int> refs = {0, 5,  -2, -5,  1,   7,   -3, -7, 2,  9, -4, -9,
                                   3, 11, -1, -11, -12, -10, -8, -6, 10, 4, 6,  8};
    auto mesh = Mesh::fromSceneForm(std::move(points), std::move(edges), counts, refs, error);
    // The unfolded cross: front, top, back and bottom up the middle column, the sides beside
    // the front.
    if (mesh)
        mesh->setUvs({0.375f, 0.0f,  0.625f, 0.0f,  0.375f, 0.25f, 0.625f, 0.25f, 0.375f, 0.5f,
                      0.625f, 0.5f,  0.375f, 0.75f, 0.625f, 0.75f, 0.375f, 1.0f,  0.625f, 1.0f,
                      0.875f, 0.0f,  0.875f, 0.25f, 0.125f, 0.0f,  0.125f, 0.25f},
                     {0, 1, 3, 2, 2, 3, 5, 4, 4, 5, 7, 6, 6, 7, 9, 8, 1, 10, 11, 3, 12, 0, 2, 13});
    return mesh;
}

}  // namespace

// Walks the six sides as grids over one shared lattice, so that sides meeting at an edge or corner
// use the same vertices. A box with one subdivision each way takes its fixed numbering and uvs
// from storedCube instead; a subdivided one gets no uvs here.
std::optional<Mesh> polyCube(const CubeOptions& options, std::string& error) {
    const char* command = "polyCube";
    if (!checkPositive(options.width, command, "width", error) ||
        !checkPositive(options.height, command, "height", error) ||
        !checkPositive(options.depth, command, "depth", error) ||
        !checkAtLeast(options.subdivisionsWidth, 1, command, "subdivisionsWidth", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error) ||
        !checkAtLeast(options.subdivisionsDepth, 1, command, "subdivisionsDepth", error)) {
        return std::nullopt;
    }
    // Index 0 is x, 1 is y and 2 is z, here and in size, so that the side table can pick axes by
    // number.
    const int n[3] = {options.subdivisionsWidth, options.subdivisionsHeight,
                      options.subdivisionsDepth};
    const double nd[3] = {double(n[0]), double(n[1]), double(n[2])};
    // The count is of the whole lattice, inside points included, because the lookup table holds
    // them all. Passing it also keeps the int index arithmetic in vertexAt within range.
    if (!checkMeshSize((nd[0] + 1) * (nd[1] + 1) * (nd[2] + 1),
                       8 * (nd[0] * nd[1] + nd[1] * nd[2] + nd[0] * nd[2]), command, error))
        return std::nullopt;
    if (n[0] == 1 && n[1] == 1 && n[2] == 1) return storedCube(options, error);

    const double size[3] = {options.width, options.height, options.depth};
    // Surface lattice points get their vertex id when a side first uses them.
    std::vector<int> lattice((size_t(n[0]) + 1) * (size_t(n[1]) + 1) * (size_t(n[2]) + 1), -1);
    std::vector<Vec3> points;
    auto vertexAt = [&](const int c[3]) {
        // x runs fastest, then y, then z. With 2 subdivisions each way, lattice point (2, 1, 0)
        // has index (0 * 3 + 1) * 3 + 2 = 5. Of those 27 entries 26 get an id; the one inside the
        // box stays -1 and makes no point.
        int& id = lattice[(c[2] * (n[1] + 1) + c[1]) * (n[0] + 1) + c[0]];
        if (id < 0) {
            id = static_cast<int>(points.size());
            double p[3];
            for (int k = 0; k < 3; ++k) p[k] = size[k] * (double(c[k]) / n[k] - 0.5);
            points.push_back({p[0], p[1], p[2]});
        }
        return id;
    };
    // Each side: the fixed axis and end, and two tangent axes whose cross product points out.
    struct Side {
        int fixed, end, a, b;
    };
    // In {2, 1, 0, 1}, the +z side, a is x and b is y, and x cross y is +z. On the opposite side
    // the two tangents are swapped, which turns the normal round. The row order sets both the face
    // order and the order in which vertices get their ids.
    const Side sides[6] = {{2, 1, 0, 1}, {1, 1, 2, 0}, {2, 0, 1, 0},
                           {1, 0, 0, 2}, {0, 1, 1, 2}, {0, 0, 2, 1}};
    Polygons polygons;
    for (const Side& side : sides) {
        for (int j = 0; j < n[side.b]; ++j) {
            for (int i = 0; i < n[side.a]; ++i) {
                int corner[4];
                const int steps[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int k = 0; k < 4; ++k) {
                    int c[3];
                    c[side.fixed] = side.end * n[side.fixed];
                    c[side.a] = i + steps[k][0];
                    c[side.b] = j + steps[k][1];
                    corner[k] = vertexAt(c);
                }
                polygons.add({corner[0], corner[1], corner[2], corner[3]});
            }
        }
    }
    auto mesh = finish(std::move(points), polygons, options.axis, command, error);
    if (mesh) {
        // Every edge is made hard, including those between faces of the same flat side.
        for (int e = 0; e < mesh->edgeCount(); ++e) mesh->setEdgeSmooth(e, false);
    }
    return mesh;
}

std::optional<Mesh> polyPlane(const PlaneOptions& options, std::string& error) {
    const char* command = "polyPlane";
    if (!checkPositive(options.width, command, "width", error) ||
        !checkPositive(options.height, command, "height", error) ||
        !checkAtLeast(options.subdivisionsWidth, 1, command, "subdivisionsWidth", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error)) {
        return std::nullopt;
    }
    const int nx = options.subdivisionsWidth;
    const int nz = options.subdivisionsHeight;
    if (!checkMeshSize((double(nx) + 1) * (double(nz) + 1), 4 * double(nx) * nz, command, error))
        return std::nullopt;
    std::vector<Vec3> points;
    points.reserve((static_cast<size_t>(nx) + 1) * (static_cast<size_t>(nz) + 1));
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            points.push_back({options.width * (double(i) / nx - 0.5), 0.0,
                              options.height * (0.5 - double(j) / nz)});
        }
    }
    Polygons polygons;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // The lower left corner of the cell; the next row starts nx + 1 ids later. With nx =
            // 2, the cell at i = 1, j = 0 has the loop 1, 2, 5, 4. Rows step towards -z, so this
            // winding faces +y.
            const int v = j * (nx + 1) + i;
            polygons.add({v, v + 1, v + nx + 2, v + nx + 1});
        }
    }
    auto mesh = finish(std::move(points), polygons, options.axis, command, error);
    // One uv per point: u across the width, v along the height from its +z edge.
    if (mesh) {
        std::vector<float> uvs;
        for (int j = 0; j <= nz; ++j)
            for (int i = 0; i <= nx; ++i) {
                uvs.push_back(static_cast<float>(i) / nx);
                uvs.push_back(static_cast<float>(j) / nz);
            }
        // Uvs are made in the same order as the points, so the vertex ids of the face corners
        // serve as uv indices too.
        mesh->setUvs(std::move(uvs), polygons.ids);
    }
    return mesh;
}

// Lays nh - 1 rings between the poles, joins them with quads and closes each end with a fan of
// triangles. With 2 subdivisions in height there is a single ring, no quads, and both fans share
// that ring.
std::optional<Mesh> polySphere(const SphereOptions& options, std::string& error) {
    const char* command = "polySphere";
    if (!checkPositive(options.radius, command, "radius", error) ||
        !checkAtLeast(options.subdivisionsAxis, 3, command, "subdivisionsAxis", error) ||
        !checkAtLeast(options.subdivisionsHeight, 2, command, "subdivisionsHeight", error)) {
        return std::nullopt;
    }
    const int na = options.subdivisionsAxis;
    const int nh = options.subdivisionsHeight;
    if (!checkMeshSize(double(na) * (nh - 1) + 2, 4 * double(na) * nh, command, error))
        return std::nullopt;
    const double r = options.radius;
    std::vector<Vec3> points;
    for (int k = 1; k < nh; ++k) {
        const double latitude = -kPi / 2 + kPi * k / nh;
        for (int i = 0; i < na; ++i) {
            points.push_back(ringPoint(r * std::cos(latitude), r * std::sin(latitude), i, na));
        }
    }
    // The poles take the two ids after the ring vertices; withRingEdgesFirst needs them there, as
    // it takes the higher end of an edge for the centre.
    const int bottom = static_cast<int>(points.size());
    const int top = bottom + 1;
    points.push_back({0, -r, 0});
    points.push_back({0, r, 0});

    // Wraps the column, so i = na gives column 0 again. k counts from 0 here, while the loop above
    // that makes the rings starts at 1.
    auto ring = [na](int k, int i) { return k * na + i % na; };
    // Uvs: u around the axis, v from the bottom pole up; the seam repeats the first column at
    // u = 1, and each pole triangle has its own pole uv, midway along its edge.
    std::vector<float> uvs;
    for (int k = 1; k < nh; ++k)
        for (int i = 0; i <= na; ++i) {
            uvs.push_back(static_cast<float>(i) / na);
            uvs.push_back(static_cast<float>(k) / nh);
        }
    const int bottomUvs = static_cast<int>(uvs.size() / 2);
    for (int pole = 0; pole < 2; ++pole)
        for (int i = 0; i < na; ++i) {
            uvs.push_back((i + 0.5f) / na);
            uvs.push_back(static_cast<float>(pole));
        }
    // Has no wrap, unlike ring: a uv row has na + 1 entries, and i + 1 = na must reach the seam
    // copy at u = 1. With na = 4, the last quad of ring 0 uses vertices 3 and 0 but uvs 3 and 4.
    auto ringUv = [na](int k, int i) { return k * (na + 1) + i; };
    Polygons polygons;
    std::vector<int> cornerUvs;
    for (int k = 0; k + 1 < nh - 1; ++k) {
        for (int i = 0; i < na; ++i) {
            polygons.add({ring(k, i), ring(k, i + 1), ring(k + 1, i + 1), ring(k + 1, i)});
            cornerUvs.insert(cornerUvs.end(), {ringUv(k, i), ringUv(k, i + 1),
                                               ringUv(k + 1, i + 1), ringUv(k + 1, i)});
        }
    }
    for (int i = 0; i < na; ++i) {
        // Runs against the ring direction so that the bottom fan faces down; the top fan runs with
        // it and faces up.
        polygons.add({ring(0, i + 1), ring(0, i), bottom});
        cornerUvs.insert(cornerUvs.end(), {ringUv(0, i + 1), ringUv(0, i), bottomUvs + i});
    }
    for (int i = 0; i < na; ++i) {
        polygons.add({ring(nh - 2, i), ring(nh - 2, i + 1), top});
        cornerUvs.insert(cornerUvs.end(),
                         {ringUv(nh - 2, i), ringUv(nh - 2, i + 1), bottomUvs + na + i});
    }
    auto mesh = finish(std::move(points), polygons, options.axis, command, error);
    if (mesh)
        mesh = withRingEdgesFirst(*mesh, na, [=](int v) { return v < bottom ? v / na : -1; },
                                  error);
    // Set on the renumbered mesh, which does not take over uvs. The corner list still fits, as
    // faces and their corners keep their order.
    if (mesh) mesh->setUvs(std::move(uvs), std::move(cornerUvs));
    return mesh;
}

// Stacks nh + 1 rings for the side and fills each end according to the cap subdivisions: 0 gives
// one polygon with na corners and no centre, 1 a fan of triangles from the rim, and more add rings
// of quads between rim and fan.
std::optional<Mesh> polyCylinder(const CylinderOptions& options, std::string& error) {
    const char* command = "polyCylinder";
    if (!checkPositive(options.radius, command, "radius", error) ||
        !checkPositive(options.height, command, "height", error) ||
        !checkAtLeast(options.subdivisionsAxis, 3, command, "subdivisionsAxis", error) ||
        !checkAtLeast(options.subdivisionsHeight, 1, command, "subdivisionsHeight", error) ||
        !checkAtLeast(options.subdivisionsCaps, 0, command, "subdivisionsCaps", error)) {
        return std::nullopt;
    }
    const int na = options.subdivisionsAxis;
    const int nh = options.subdivisionsHeight;
    const int nc = options.subdivisionsCaps;
    // An upper bound, not the exact count: it allows nc rings for each cap where at most nc - 1
    // are made, and four corners for each fan triangle.
    if (!checkMeshSize(double(na) * (double(nh) + 1 + 2.0 * nc) + 2,
                       4 * double(na) * (double(nh) + 2.0 * nc + 2), command, error))
        return std::nullopt;
    const double r = options.radius;
    const double halfHeight = options.height / 2;

    // Rings: 0..nh up the side, then nc - 1 inner rings of the bottom cap (outside in), then
    // those of the top cap.
    std::vector<Vec3> points;
    for (int j = 0; j <= nh; ++j) {
        for (int i = 0; i < na; ++i) {
            points.push_back(ringPoint(r, -halfHeight + options.height * j / nh, i, na));
        }
    }
    for (const double y : {-halfHeight, halfHeight}) {
        for (int c = 1; c < nc; ++c) {
            for (int i = 0; i < na; ++i) points.push_back(ringPoint(r * (nc - c) / nc, y, i, na));
        }
    }
    const int centres = static_cast<int>(points.size());
    if (nc > 0) {
        points.push_back({0, -halfHeight, 0});
        points.push_back({0, halfHeight, 0});
    }

    auto at = [na](int ring, int i) { return ring * na + i % na; };
    // The rings of a cap from its rim inwards.
    auto capRing = [&](bool topCap, int c) {
        // A cap's outermost ring is the side's own end ring, so cap and side share vertices. With
        // nh = 2 and nc = 3, the bottom cap uses rings 0, 3, 4 and the top cap 2, 5, 6.
        if (c == 0) return topCap ? nh : 0;
        return nh + 1 + (topCap ? nc - 1 : 0) + (c - 1);
    };
    Polygons polygons;
    for (int j = 0; j < nh; ++j) {
        for (int i = 0; i < na; ++i) {
            polygons.add({at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i)});
        }
    }
    for (const bool topCap : {false, true}) {
        if (nc == 0) {
            // Written straight into the lists because the loop's length is known only at run time.
            // Both loops start at column 0, and the bottom one goes backwards to face down: with
            // na = 4 it is 0, 3, 2, 1.
            polygons.counts.push_back(na);
            for (int i = 0; i < na; ++i) {
                polygons.ids.push_back(at(capRing(topCap, 0), topCap ? i : (na - i) % na));
            }
            continue;
        }
        for (int c = 0; c + 1 < nc; ++c) {
            const int outer = capRing(topCap, c);
            const int inner = capRing(topCap, c + 1);
            for (int i = 0; i < na; ++i) {
                if (topCap) {
                    polygons.add({at(outer, i), at(outer, i + 1), at(inner, i + 1), at(inner, i)});
                } else {
                    polygons.add({at(outer, i), at(inner, i), at(inner, i + 1), at(outer, i + 1)});
                }
            }
        }
        const int last = capRing(topCap, nc - 1);
        const int centre = centres + (topCap ? 1 : 0);
        for (int i = 0; i < na; ++i) {
            if (topCap) {
                polygons.add({at(last, i), at(last, i + 1), centre});
            } else {
                polygons.add({at(last, i), centre, at(last, i + 1)});
            }
        }
    }
    auto mesh = finish(std::move(points), polygons, options.axis, command, error);
    if (mesh)
        mesh = withRingEdgesFirst(*mesh, na, [=](int v) { return v < centres ? v / na : -1; },
                                  error);
    if (mesh) {
        // Only the two rims, where side and caps meet, are made hard. The edges are looked up by
        // their end vertices, so this does not depend on how they are numbered.
        for (const int rim : {0, nh}) {
            for (int i = 0; i < na; ++i) {
                mesh->setEdgeSmooth(mesh->findEdge(at(rim, i), at(rim, i + 1)), false);
            }
        }
    }
    return mesh;
}

// Sweeps a circular section around the axis. Both directions close on themselves, so there are no
// poles or end rings, and vertices and faces both number na * nh. The edges keep the order that
// Mesh::fromPolygons gives them.
std::optional<Mesh> polyTorus(const TorusOptions& options, std::string& error) {
    const char* command = "polyTorus";
    if (!checkPositive(options.radius, command, "radius", error) ||
        !checkPositive(options.sectionRadius, command, "sectionRadius", error) ||
        !checkAtLeast(options.subdivisionsAxis, 3, command, "subdivisionsAxis", error) ||
        !checkAtLeast(options.subdivisionsHeight, 3, command, "subdivisionsHeight", error)) {
        return std::nullopt;
    }
    const int na = options.subdivisionsAxis;
    const int nh = options.subdivisionsHeight;
    if (!checkMeshSize(double(na) * nh, 4 * double(na) * nh, command, error)) return std::nullopt;
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(na) * nh);
    for (int j = 0; j < nh; ++j) {
        // Twist is in degrees and turns the section about its own centre, moving where ring 0
        // lies. Without twist, ring 0 is the outermost one, at radius + sectionRadius, and the
        // next ring lies above it.
        const double section = 2.0 * kPi * j / nh + options.twist * kPi / 180.0;
        const double ringRadius = options.radius + options.sectionRadius * std::cos(section);
        for (int i = 0; i < na; ++i) {
            points.push_back(
                ringPoint(ringRadius, options.sectionRadius * std::sin(section), i, na));
        }
    }
    // Wraps both ways, so the last row joins ring 0 and the last column joins column 0. With na =
    // nh = 3, at(3, 3) is vertex 0.
    auto at = [na, nh](int j, int i) { return (j % nh) * na + i % na; };
    Polygons polygons;
    for (int j = 0; j < nh; ++j) {
        for (int i = 0; i < na; ++i) {
            polygons.add({at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i)});
        }
    }
    return finish(std::move(points), polygons, options.axis, command, error);
}

}  // namespace host::geometry
