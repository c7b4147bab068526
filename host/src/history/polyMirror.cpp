/*
 * Builds a reflected copy of a mesh beside the original. Points are taken into the settings space,
 * reflected across a plane square to one axis and taken back. An image table then says which
 * vertex stands for each original in the copy, either a new point or the original itself where the
 * halves are joined. The faces and hard edges of the copy are made through that table, so it must
 * be complete before they are added.
 */
#include "history/polyMirror.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <algorithm>
#include <cmath>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

double along(const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

std::optional<geometry::EditedMesh> mirror(Node& node, const Mesh& input, std::string& error) {
    const int axis = static_cast<int>(readNumber(node, "axis", 0));
    if (axis < 0 || axis > 2) {
        error = "axis must be 0, 1 or 2";
        return std::nullopt;
    }
    // The plane, the cut and the merge threshold are all measured in this space, while the soup's
    // points stay in the mesh's own.
    const MMatrix space = settingsSpace(node);
    const MMatrix back = space.inverse();
    const double plane = along(readVector(node, "mirrorPoint", {}), axis);
    // Points keep the side the axis direction names; cutting drops faces past the plane.
    const double side = readNumber(node, "axisDirection", 1) != 0 ? 1.0 : -1.0;
    const bool cut = readNumber(node, "cutMesh", 0) != 0;
    const bool merge = readNumber(node, "mergeMode", 1) != 0;
    const double threshold = std::fabs(readNumber(node, "mergeThreshold", 0.001));

    PolygonSoup soup(input);
    // A face is kept or dropped whole by its centre, never sliced. With the plane at 0 and side 1,
    // a centre at -0.5 gives -0.5 and goes; with side -1 it gives 0.5 and stays. Emptying the loop
    // instead of erasing it keeps face numbers equal to the input's.
    if (cut)
        for (int f = 0; f < input.faceCount(); ++f)
            if ((along(transformPoint(space, input.polygonCentre(f)), axis) - plane) * side < 0)
                soup.faces[static_cast<size_t>(f)].clear();
    const int count = input.vertexCount();
    std::vector<int> image(static_cast<size_t>(count));
    for (int v = 0; v < count; ++v) {
        Vec3 p = transformPoint(space, input.point(v));
        const bool onPlane = std::fabs(along(p, axis) - plane) <= threshold;
        // Cutting leaves every point on the plane on the border.
        const bool onBorder =
            cut || std::any_of(input.vertexEdges(v).begin(), input.vertexEdges(v).end(),
                               [&](int e) { return input.onBoundary(e); });
        // Inner points on the plane get an image of their own when nothing is cut, since sharing
        // them could put four faces round one edge. A shared point stays where it is and is not
        // snapped to the plane.
        if (merge && onPlane && onBorder && !input.vertexEdges(v).empty()) {
            image[static_cast<size_t>(v)] = v;
            continue;
        }
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = 2 * plane - along(p, axis);
        // With the plane at 1, a coordinate of 3 becomes 2 * 1 - 3 = -1.
        image[static_cast<size_t>(v)] = soup.addPoint(transformPoint(back, p));
    }
    // Taken before the loop because addFace lengthens the list, and the new faces must not be
    // mirrored in turn.
    const size_t originals = soup.faces.size();
    for (size_t f = 0; f < originals; ++f) {
        if (soup.faces[f].empty()) continue;
        // A mirror image winds the other way round, so that it faces outwards too.
        std::vector<int> loop;
        for (auto v = soup.faces[f].rbegin(); v != soup.faces[f].rend(); ++v)
            loop.push_back(image[static_cast<size_t>(*v)]);
        soup.addFace(std::move(loop), static_cast<int>(f));
    }
    // Gives the copy the hard edges of the original. An edge lying on the join maps to itself.
    for (const auto& edge : input.edges())
        if (!edge.smooth)
            soup.setHard(image[static_cast<size_t>(edge.v0)], image[static_cast<size_t>(edge.v1)],
                         true);
    return soup.build(true, error);
}

void computeMirror(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        return mirror(node, input, error);
    });
}

}  // namespace

void registerPolyMirror(Scene& scene) {
    using namespace builtin;
    defineModifier(scene, "polyMirror", computeMirror,
                   {number("axis", "ax", NumericType::Int, 0),
                    number("axisDirection", "ad", NumericType::Int, 1),
                    number("mirrorAxis", "ma", NumericType::Int, 1),
                    number("mirrorPosition", "mps", NumericType::Double, 0),
                    number("mergeMode", "mm", NumericType::Int, 1),
                    number("mergeThresholdType", "mtt", NumericType::Int, 0),
                    number("mergeThreshold", "mt", NumericType::Double, 0.001),
                    number("cutMesh", "cm", NumericType::Boolean, 0),
                    triple("mirrorPoint", "sp", NumericType::Double3, 0, {"X", "Y", "Z"},
                           {"x", "y", "z"}),
                    number("firstNewFace", "fnf", NumericType::Int, 0),
                    number("lastNewFace", "lnf", NumericType::Int, 0)});
}

}  // namespace host::history
