#include "geometry/meshEdit.h"

#include <algorithm>

namespace host::geometry {

PolygonSoup::PolygonSoup(const Mesh& mesh) : points(mesh.points()) {
    faces.reserve(static_cast<size_t>(mesh.faceCount()));
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const IndexSpan loop = mesh.faceVertices(f);
        faces.emplace_back(loop.begin(), loop.end());
        faceOrigin.push_back(f);
    }
    for (const MeshEdge& edge : mesh.edges())
        if (!edge.smooth) hard_.insert(key(edge.v0, edge.v1));
}

void PolygonSoup::setHard(int a, int b, bool hard) {
    if (hard)
        hard_.insert(key(a, b));
    else
        hard_.erase(key(a, b));
}

namespace {

// The loop without corners repeated next to each other (the last against the first too).
std::vector<int> withoutRepeats(const std::vector<int>& loop) {
    std::vector<int> cleaned;
    cleaned.reserve(loop.size());
    for (int v : loop)
        if (cleaned.empty() || cleaned.back() != v) cleaned.push_back(v);
    while (cleaned.size() > 1 && cleaned.front() == cleaned.back()) cleaned.pop_back();
    return cleaned;
}

}  // namespace

std::optional<EditedMesh> PolygonSoup::build(bool dropUnusedPoints, std::string& error) const {
    std::vector<int> counts;
    std::vector<int> corners;
    std::vector<int> origins;
    counts.reserve(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        std::vector<int> loop = withoutRepeats(faces[f]);
        if (loop.size() < 3) continue;
        origins.push_back(f < faceOrigin.size() ? faceOrigin[f] : -1);
        counts.push_back(static_cast<int>(loop.size()));
        corners.insert(corners.end(), loop.begin(), loop.end());
    }
    std::vector<Vec3> kept = points;
    std::vector<int> newId;
    if (dropUnusedPoints) {
        std::vector<bool> used(points.size(), false);
        for (int v : corners)
            if (v >= 0 && static_cast<size_t>(v) < used.size()) used[static_cast<size_t>(v)] = true;
        newId.assign(points.size(), -1);
        kept.clear();
        for (size_t v = 0; v < points.size(); ++v)
            if (used[v]) {
                newId[v] = static_cast<int>(kept.size());
                kept.push_back(points[v]);
            }
        for (int& v : corners)
            if (v >= 0 && static_cast<size_t>(v) < newId.size()) v = newId[static_cast<size_t>(v)];
    }
    auto mesh = Mesh::fromPolygons(std::move(kept), counts, corners, error);
    if (!mesh) return std::nullopt;
    EditedMesh result{std::move(*mesh), std::move(origins)};
    if (hard_.empty()) return result;
    // Hardness was recorded on the old ids.
    std::vector<int> oldId;
    if (dropUnusedPoints) {
        oldId.assign(static_cast<size_t>(result.mesh.vertexCount()), 0);
        for (size_t v = 0; v < newId.size(); ++v)
            if (newId[v] >= 0) oldId[static_cast<size_t>(newId[v])] = static_cast<int>(v);
    }
    for (int e = 0; e < result.mesh.edgeCount(); ++e) {
        const MeshEdge& edge = result.mesh.edge(e);
        const int a = dropUnusedPoints ? oldId[static_cast<size_t>(edge.v0)] : edge.v0;
        const int b = dropUnusedPoints ? oldId[static_cast<size_t>(edge.v1)] : edge.v1;
        if (isHard(a, b)) result.mesh.setEdgeSmooth(e, false);
    }
    return result;
}

std::vector<bool> chosenFlags(const std::vector<int>& ids, int count) {
    std::vector<bool> flags(static_cast<size_t>(std::max(count, 0)), false);
    for (int id : ids)
        if (id >= 0 && id < count) flags[static_cast<size_t>(id)] = true;
    return flags;
}

}  // namespace host::geometry
