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
    edges_.reserve(mesh.edges().size());
    for (const MeshEdge& edge : mesh.edges()) {
        edges_.emplace_back(edge.v0, edge.v1);
        if (!edge.smooth) hard_.insert(key(edge.v0, edge.v1));
    }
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
        for (int v : loop)
            if (v < 0 || static_cast<size_t>(v) >= points.size()) {
                error = "a face uses vertex " + std::to_string(v) + ", which is not there";
                return std::nullopt;
            }
        origins.push_back(f < faceOrigin.size() ? faceOrigin[f] : -1);
        counts.push_back(static_cast<int>(loop.size()));
        corners.insert(corners.end(), loop.begin(), loop.end());
    }
    // Edges by their ends (old vertex ids): those the faces use, numbered as the host does.
    std::unordered_map<std::uint64_t, int> edgeOf;
    edgeOf.reserve(corners.size());
    size_t at = 0;
    for (int count : counts) {
        for (int i = 0; i < count; ++i)
            edgeOf.emplace(key(corners[at + static_cast<size_t>(i)],
                               corners[at + static_cast<size_t>((i + 1) % count)]),
                           -1);
        at += static_cast<size_t>(count);
    }
    std::vector<int> newId(points.size());
    std::vector<Vec3> kept;
    if (dropUnusedPoints) {
        std::vector<bool> used(points.size(), false);
        for (int v : corners) used[static_cast<size_t>(v)] = true;
        for (size_t v = 0; v < points.size(); ++v) {
            newId[v] = used[v] ? static_cast<int>(kept.size()) : -1;
            if (used[v]) kept.push_back(points[v]);
        }
    } else {
        kept = points;
        for (size_t v = 0; v < points.size(); ++v) newId[v] = static_cast<int>(v);
    }
    std::vector<MeshEdge> edges;
    edges.reserve(edgeOf.size());
    auto number = [&](int a, int b) {
        int& id = edgeOf[key(a, b)];
        if (id < 0) {
            id = static_cast<int>(edges.size());
            edges.push_back({newId[static_cast<size_t>(a)], newId[static_cast<size_t>(b)],
                             !isHard(a, b)});
        }
        return id;
    };
    for (const auto& [a, b] : edges_) {
        if (a < 0 || b < 0 || static_cast<size_t>(a) >= points.size() ||
            static_cast<size_t>(b) >= points.size())
            continue;
        auto found = edgeOf.find(key(a, b));
        if (found != edgeOf.end() && found->second < 0) number(a, b);
    }
    std::vector<int> refs;
    refs.reserve(corners.size());
    at = 0;
    for (int count : counts) {
        for (int i = 0; i < count; ++i) {
            const int a = corners[at + static_cast<size_t>(i)];
            const int b = corners[at + static_cast<size_t>((i + 1) % count)];
            const int id = number(a, b);
            refs.push_back(edges[static_cast<size_t>(id)].v0 == newId[static_cast<size_t>(a)]
                               ? id
                               : -1 - id);
        }
        at += static_cast<size_t>(count);
    }
    auto mesh = Mesh::fromSceneForm(std::move(kept), std::move(edges), counts, refs, error);
    if (!mesh) return std::nullopt;
    return EditedMesh{std::move(*mesh), std::move(origins)};
}

std::vector<bool> chosenFlags(const std::vector<int>& ids, int count) {
    std::vector<bool> flags(static_cast<size_t>(std::max(count, 0)), false);
    for (int id : ids)
        if (id >= 0 && id < count) flags[static_cast<size_t>(id)] = true;
    return flags;
}

}  // namespace host::geometry
