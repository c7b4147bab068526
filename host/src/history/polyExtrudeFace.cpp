/*
 * Extrudes faces by moving them and standing walls on the outline they leave. computeExtrude
 * gathers the settings, pieces splits the chosen faces into groups, and extrude handles one group
 * after another on a single PolygonSoup. For each group it sets up a frame, finds the outline,
 * adds rows of points there, moves the faces to the last row and adds the walls. The per-vertex
 * and per-face marks are shared between groups, so each group clears its own before the next one
 * starts.
 */
#include "history/polyExtrudeFace.h"

#include "dg/builtInTypes.h"
#include "history/historyNode.h"

#include <deque>

namespace host::history {

namespace {

using geometry::Mesh;
using geometry::PolygonSoup;
using geometry::Vec3;

// The local settings and thickness apply first, in the frame of each piece; scale, rotate and
// translate follow, about a pivot common to all pieces.
struct ExtrudeSettings {
    Vec3 localTranslate;
    Vec3 localScale{1, 1, 1};
    Vec3 translate;
    Vec3 rotate;  // degrees, x then y then z
    Vec3 scale{1, 1, 1};
    Vec3 pivot;
    double thickness = 0.0;
    int divisions = 1;
    bool keepFacesTogether = true;
    double smoothingAngle = 30.0;
};

// The pieces that move as one: faces joined by edges with keepFacesTogether, else each face.
std::vector<std::vector<int>> pieces(const Mesh& mesh, const std::vector<bool>& chosen,
                                     bool together) {
    // A breadth-first search across shared edges; faces that meet only at a vertex end up in
    // different pieces.
    std::vector<std::vector<int>> result;
    std::vector<bool> seen(chosen.size(), false);
    for (int start = 0; start < mesh.faceCount(); ++start) {
        if (!chosen[static_cast<size_t>(start)] || seen[static_cast<size_t>(start)]) continue;
        std::vector<int> piece;
        std::deque<int> queue{start};
        // Faces are marked when queued, not when taken out, so one reached over several edges is
        // queued only once.
        seen[static_cast<size_t>(start)] = true;
        while (!queue.empty()) {
            const int face = queue.front();
            queue.pop_front();
            piece.push_back(face);
            if (!together) continue;
            for (int e : mesh.faceEdges(face))
                for (int next : mesh.edgeFaces(e))
                    if (chosen[static_cast<size_t>(next)] && !seen[static_cast<size_t>(next)]) {
                        seen[static_cast<size_t>(next)] = true;
                        queue.push_back(next);
                    }
        }
        result.push_back(std::move(piece));
    }
    return result;
}

std::optional<geometry::EditedMesh> extrude(const Mesh& input, const std::vector<int>& faces,
                                            const ExtrudeSettings& settings, const MMatrix& space,
                                            std::string& error) {
    const MMatrix back = space.inverse();
    const auto chosen = geometry::chosenFlags(faces, input.faceCount());
    PolygonSoup soup(input);
    if (settings.divisions > kMaxDivisions) {
        error = "divisions must be at most " + std::to_string(kMaxDivisions);
        return std::nullopt;
    }
    const int divisions = std::max(settings.divisions, 1);
    std::vector<bool> inPiece(static_cast<size_t>(input.faceCount()), false);
    // Holds the id of a vertex's first new point within the current piece, or -1 when it has none.
    std::vector<int> firstRow(static_cast<size_t>(input.vertexCount()), -1);
    std::vector<bool> moved(static_cast<size_t>(input.vertexCount()), false);
    std::vector<int> touched;
    for (const auto& piece : pieces(input, chosen, settings.keepFacesTogether)) {
        for (int f : piece) inPiece[static_cast<size_t>(f)] = true;
        // The piece's frame where its settings apply: centre, normal, and a first axis along
        // its first edge.
        Vec3 centre, normal;
        int corners = 0;
        for (int f : piece) {
            for (int v : input.faceVertices(f)) {
                // A vertex shared by several faces of the piece counts once for each, so the
                // centre is the mean of face corners, not of distinct vertices.
                centre += transformPoint(space, input.point(v));
                ++corners;
            }
            normal += faceAreaVectorIn(input, f, space);
        }
        centre *= 1.0 / std::max(corners, 1);
        normal = geometry::normalized(normal);
        const auto first = input.faceVertices(piece.front());
        Vec3 xAxis = transformPoint(space, input.point(first[1])) -
                     transformPoint(space, input.point(first[0]));
        // Taking out the part along the normal makes the axis square to it even when the first
        // edge isn't, as on a curved piece.
        xAxis = geometry::normalized(xAxis - normal * geometry::dot(xAxis, normal));
        const Vec3 yAxis = geometry::cross(normal, xAxis);
        auto finalPosition = [&](int v) {
            const Vec3 p = transformPoint(space, input.point(v)) - centre;
            const Vec3& ls = settings.localScale;
            const Vec3& lt = settings.localTranslate;
            // The offset from the centre is split along the three axes, scaled, shifted and put
            // back together. With localScale.x 0.5 and localTranslate.x 1, a point 4 along xAxis
            // goes to 3; thickness simply adds to the shift along the normal.
            Vec3 moved = centre + xAxis * (geometry::dot(p, xAxis) * ls.x + lt.x) +
                         yAxis * (geometry::dot(p, yAxis) * ls.y + lt.y) +
                         normal * (geometry::dot(p, normal) * ls.z + lt.z + settings.thickness);
            Vec3 local = moved - settings.pivot;
            // Scale comes before rotation, both measured from the pivot; translate is added last
            // and is neither scaled nor turned.
            local = {local.x * settings.scale.x, local.y * settings.scale.y,
                     local.z * settings.scale.z};
            moved = settings.pivot + turnedByEuler(local, settings.rotate) + settings.translate;
            return moved;
        };
        // Walls stand on the edges that the piece has on one side only.
        std::vector<std::pair<int, int>> outline;
        // How many outline edges each face of the piece gave, so the walls below can be traced
        // back to the face they came from.
        std::vector<int> outlineCount(piece.size(), 0);
        for (size_t k = 0; k < piece.size(); ++k) {
            const int f = piece[k];
            const auto loop = input.faceVertices(f);
            const auto edges = input.faceEdges(f);
            for (size_t i = 0; i < loop.size(); ++i) {
                int inside = 0;
                for (int g : input.edgeFaces(edges[i])) inside += inPiece[static_cast<size_t>(g)];
                // An edge between two faces of the piece counts 2 and gets no wall; one on its rim
                // counts 1. With faces kept apart, every edge of the face gets a wall.
                if (inside == 1 || !settings.keepFacesTogether) {
                    outline.emplace_back(loop[i], loop[(i + 1) % loop.size()]);
                    ++outlineCount[k];
                }
            }
        }
        // Each outline vertex gets a new vertex per division row (the first of them in
        // firstRow); others only move.
        for (const auto& [a, b] : outline)
            for (int v : {a, b}) {
                // A vertex usually lies on two outline edges; its rows are made the first time
                // only, so neighbouring walls share them.
                if (firstRow[static_cast<size_t>(v)] >= 0) continue;
                const Vec3 start = transformPoint(space, input.point(v));
                const Vec3 end = finalPosition(v);
                // The points of one vertex are added without a break, and row relies on that: with
                // a first id of 20 and three divisions, rows 1 to 3 are 20 to 22, and row 0 is the
                // input vertex.
                firstRow[static_cast<size_t>(v)] = static_cast<int>(soup.points.size());
                for (int k = 1; k <= divisions; ++k)
                    soup.addPoint(
                        transformPoint(back, start + (end - start) * (double(k) / divisions)));
                touched.push_back(v);
            }
        auto row = [&](int v, int k) { return k == 0 ? v : firstRow[static_cast<size_t>(v)] + k - 1; };
        // The chosen faces keep their place in the soup and become the caps. Outline corners
        // switch to the last row, leaving the input vertex to the walls and the neighbouring
        // faces.
        for (int f : piece)
            for (int& v : soup.faces[static_cast<size_t>(f)]) {
                if (firstRow[static_cast<size_t>(v)] >= 0) {
                    v = row(v, divisions);
                } else if (!moved[static_cast<size_t>(v)]) {
                    // A vertex inside the piece is moved in place, once, although several faces
                    // name it. finalPosition reads the input mesh, so points already moved don't
                    // affect it.
                    moved[static_cast<size_t>(v)] = true;
                    soup.points[static_cast<size_t>(v)] = transformPoint(back, finalPosition(v));
                }
            }
        // Runs through outline in the order it was filled, face by face, so the two loops here
        // must match the ones that built it.
        size_t walk = 0;
        for (size_t k = 0; k < piece.size(); ++k)
            for (int i = 0; i < outlineCount[k]; ++i, ++walk) {
                const auto& [a, b] = outline[walk];
                // The bottom of the wall runs from a to b as the face did before it moved, which
                // fits the neighbour left behind; the top runs from b to a, against the cap.
                for (int d = 1; d <= divisions; ++d)
                    soup.addFace({row(a, d - 1), row(b, d - 1), row(b, d), row(a, d)}, piece[k]);
            }
        // A vertex of several pieces (faces kept apart) gets rows of its own in each.
        for (int v : touched) firstRow[static_cast<size_t>(v)] = -1;
        touched.clear();
        for (int f : piece) inPiece[static_cast<size_t>(f)] = false;
    }
    auto result = soup.build(false, error);
    if (!result) return result;
    // All input vertices keep their ids, so those from input.vertexCount() on are the added ones.
    setHardnessByAngle(result->mesh, input.vertexCount(), settings.smoothingAngle);
    return result;
}

Vec3 vectorSetting(Node& node, const char* name, const Vec3& fallback) {
    return readVector(node, name, fallback);
}

void computeExtrude(Node& node, const PlugRef& plug) {
    modify(node, plug, "inputPolymesh", [&](const Mesh& input, std::string& error) {
        ExtrudeSettings settings;
        settings.localTranslate = vectorSetting(node, "localTranslate", {});
        settings.localScale = vectorSetting(node, "localScale", {1, 1, 1});
        settings.translate = vectorSetting(node, "translate", {});
        settings.rotate = vectorSetting(node, "rotate", {});
        settings.scale = vectorSetting(node, "scale", {1, 1, 1});
        settings.pivot = vectorSetting(node, "pivot", {});
        settings.thickness = readNumber(node, "thickness", 0);
        settings.divisions = static_cast<int>(readNumber(node, "divisions", 1));
        settings.keepFacesTogether = readNumber(node, "keepFacesTogether", 1) != 0;
        settings.smoothingAngle = readNumber(node, "smoothingAngle", 30);
        // Unlike the bevel and the cut, this passes false, as the edge extrusion does, so an empty
        // list isn't taken to mean every face.
        const auto faces =
            listedIds(node, "inputComponents", MFn::kMeshPolygonComponent, input.faceCount(), false);
        return extrude(input, faces, settings, settingsSpace(node), error);
    });
}

}  // namespace

void registerPolyExtrudeFace(Scene& scene) {
    using namespace builtin;
    // The common extrusion attributes come as a list of its own, so the two added here don't reach
    // polyExtrudeEdge.
    auto settings = extrusionSettings();
    settings.push_back(vector3("localDirection", "ld", 0));
    settings.push_back(number("thickness", "tk", NumericType::Double, 0));
    defineModifier(scene, "polyExtrudeFace", computeExtrude, settings);
}

}  // namespace host::history
