/*
 * Cuts faces of a mesh along a plane given in world space, while the mesh's points stay in their
 * own space. cutFaces first measures each vertex's signed distance from the plane, then splits the
 * listed faces where that sign changes, and can finally remove what lies behind the plane.
 * computeCut runs it on the node's input mesh.
 */
#include "history/polyCut.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

std::optional<geometry::EditedMesh> cutFaces(Node& node, const Mesh& input, std::string& error) {
    const MMatrix world = readMatrix(node, "inputMatrix");
    const Vec3 centre = readVector(node, "cutPlaneCenter", {});
    const Vec3 normal = geometry::normalized(turnedByEuler({0, 0, 1}, readVector(node, "cutPlaneRotate", {})));
    // Distances are taken once per vertex from world positions, so faces that share a vertex agree
    // on its side.
    std::vector<double> side(static_cast<size_t>(input.vertexCount()));
    for (int v = 0; v < input.vertexCount(); ++v)
        side[static_cast<size_t>(v)] =
            geometry::dot(transformPoint(world, input.point(v)) - centre, normal);
    PolygonSoup soup(input);
    geometry::FaceCutter cutter(input, soup);
    const auto faces =
        listedIds(node, "inputComponents", MFn::kMeshPolygonComponent, input.faceCount(), true);
    for (int f : faces) {
        // The plane crosses a face where its corners change side: two crossings cut it.
        std::vector<int> crossings;
        const auto loop = input.faceVertices(f);
        const auto edges = input.faceEdges(f);
        for (size_t i = 0; i < loop.size(); ++i) {
            const double a = side[static_cast<size_t>(loop[i])];
            const double b = side[static_cast<size_t>(loop[(i + 1) % loop.size()])];
            // A distance of exactly 0 counts as the front side, so a face that only touches the
            // plane from the front isn't crossed. Differing sides also keep the division below
            // away from zero.
            if ((a < 0) == (b < 0) || a == b) continue;
            const int e = edges[i];
            // The position is measured from the edge's own v0, whichever way the face walks it, so
            // both faces on the edge ask for the same point. With distances -1 at v0 and 3 at v1
            // it is -1 / (-1 - 3) = 0.25.
            const double fromStart = input.edge(e).v0 == loop[i] ? a : b;
            const double fromEnd = input.edge(e).v0 == loop[i] ? b : a;
            crossings.push_back(cutter.pointOnEdge(e, fromStart / (fromStart - fromEnd)));
        }
        // A face with any other number of crossings, such as a concave one crossed four times, is
        // not split.
        if (crossings.size() == 2) cutter.cut(f, crossings[0], crossings[1]);
    }
    // This goes over every face in the soup, listed or not, and judges it by the average of its
    // corners. Removed faces are emptied in place, so the entries after them don't shift.
    if (readNumber(node, "deleteFaces", 0) != 0)
        for (auto& loop : soup.faces) {
            Vec3 middle;
            for (int v : loop) middle += transformPoint(world, soup.points[static_cast<size_t>(v)]);
            middle *= 1.0 / std::max<size_t>(loop.size(), 1);
            if (geometry::dot(middle - centre, normal) < 0) loop.clear();
        }
    return soup.build(true, error);
}

void computeCut(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return cutFaces(node, input, error);
    });
}

}  // namespace

void registerPolyCut(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyCut", computeCut,
                   {triple("cutPlaneCenter", "pc", NumericType::Double3, 0, {"X", "Y", "Z"},
                           {"x", "y", "z"}),
                    triple("cutPlaneRotate", "ro", NumericType::Double3, 0, {"X", "Y", "Z"},
                           {"x", "y", "z"}),
                    triple("cutPlaneSize", "ps", NumericType::Double2, 1, {"W", "H"}, {"w", "h"}),
                    number("extractFaces", "ef", NumericType::Boolean, 0),
                    number("deleteFaces", "df", NumericType::Boolean, 0),
                    number("onObject", "oo", NumericType::Boolean, 1)});
}

}  // namespace host::history
