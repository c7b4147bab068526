/*
 * Splits mesh faces into triangles. The ear clipper works on vertex ids alone and adds no points,
 * so it can serve other code as well as the node. The node's compute function rebuilds the mesh
 * face by face, passing listed faces of more than three corners through the clipper and copying
 * the rest.
 */
#include "history/polyTriangulate.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <array>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

}  // namespace

std::vector<std::array<int, 3>> faceTriangles(const Mesh& mesh, int face) {
    const auto span = mesh.faceVertices(face);
    std::vector<int> loop(span.begin(), span.end());
    const Vec3 normal = mesh.polygonNormal(face);
    // Strictly positive, so a corner in line with its neighbours is never cut as an ear, which
    // would give a triangle of no area.
    auto convex = [&](int a, int b, int c) {
        return geometry::dot(geometry::cross(mesh.point(b) - mesh.point(a),
                                             mesh.point(c) - mesh.point(b)),
                             normal) > 0.0;
    };
    auto inside = [&](int p, int a, int b, int c) {
        const Vec3& q = mesh.point(p);
        auto side = [&](int u, int v) {
            return geometry::dot(geometry::cross(mesh.point(v) - mesh.point(u), q - mesh.point(u)),
                                 normal);
        };
        // A point on the triangle's outline counts as inside and blocks the ear.
        return side(a, b) >= 0.0 && side(b, c) >= 0.0 && side(c, a) >= 0.0;
    };
    std::vector<std::array<int, 3>> result;
    // Each pass cuts one corner or stops, so the loop ends. A pentagon gives two ears here and its
    // last triangle below: n corners make n - 2 triangles.
    while (loop.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < loop.size() && !clipped; ++i) {
            const int a = loop[(i + loop.size() - 1) % loop.size()];
            const int b = loop[i];
            const int c = loop[(i + 1) % loop.size()];
            if (!convex(a, b, c)) continue;
            bool ear = true;
            for (int p : loop)
                if (p != a && p != b && p != c && inside(p, a, b, c)) ear = false;
            if (!ear) continue;
            result.push_back({a, b, c});
            loop.erase(loop.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < loop.size(); ++i) result.push_back({loop[0], loop[i], loop[i + 1]});
    return result;
}

namespace {

void computeTriangulate(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        const auto chosen = geometry::chosenFlags(
            listedIds(node, "inputComponents", MFn::kMeshPolygonComponent, input.faceCount(), true),
            input.faceCount());
        PolygonSoup source(input);
        PolygonSoup soup;
        // Copying first keeps whatever else the soup carries; just the face lists are refilled.
        soup = source;
        soup.faces.clear();
        soup.faceOrigin.clear();
        for (int f = 0; f < input.faceCount(); ++f) {
            if (!chosen[static_cast<size_t>(f)] || input.faceVertices(f).size() <= 3) {
                soup.addFace(source.faces[static_cast<size_t>(f)], f);
                continue;
            }
            // Every triangle is added with the index of the face it came from.
            for (const auto& t : faceTriangles(input, f)) soup.addFace({t[0], t[1], t[2]}, f);
        }
        return soup.build(false, error);
    });
}

}  // namespace

void registerPolyTriangulate(Scene& scene) { defineModifier(scene, "polyTriangulate", computeTriangulate, {}); }

}  // namespace host::history
