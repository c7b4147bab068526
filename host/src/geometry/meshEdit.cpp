/*
 * Takes a mesh apart into loose loops, lets them be edited, and puts a mesh together again.
 * PolygonSoup copies points, loops and edges out of a Mesh, and build renumbers what is left and
 * hands it to Mesh::fromSceneForm, which makes the new one. FaceCutter edits a soup in between:
 * pointOnEdge threads new vertices into the loops along an edge, and cut then splits a loop
 * between two of its vertices. Vertex ids stay fixed during the editing, since points are only
 * appended; unused ones go in build.
 */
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

void PolygonSoup::splitEdge(int a, int b, int point) {
    // The index is filled here once and then kept in step by addEdge and the lines below. When a
    // pair is listed twice, emplace keeps the lower edge number.
    if (edgeIndex_.empty())
        for (size_t i = 0; i < edges_.size(); ++i)
            edgeIndex_.emplace(key(edges_[i].first, edges_[i].second), i);
    auto found = edgeIndex_.find(key(a, b));
    // A pair that is not a listed edge changes nothing. Loops and hard flags are the caller's to
    // update in either case.
    if (found == edgeIndex_.end()) return;
    const size_t index = found->second;
    edgeIndex_.erase(found);
    // Copied by value, because the next line overwrites the entry and emplace_back may move the
    // whole list. Splitting edge 5 = (2, 7) at point 9 leaves edge 5 = (2, 9) and appends (9, 7).
    const auto [first, second] = edges_[index];
    edges_[index] = {first, point};
    edgeIndex_.emplace(key(first, point), index);
    edges_.emplace_back(point, second);
    edgeIndex_.emplace(key(point, second), edges_.size() - 1);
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
    // {4, 4, 5, 6, 4} becomes {4, 5, 6}. A vertex repeated further apart, as in {1, 2, 1, 3},
    // stays.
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
        // Collapsed faces go before the range check, so a bad id in one of them is no error.
        if (loop.size() < 3) continue;
        for (int v : loop)
            if (v < 0 || static_cast<size_t>(v) >= points.size()) {
                error = "a face uses vertex " + std::to_string(v) + ", which is not there";
                return std::nullopt;
            }
        // Loops pushed straight into faces may have no origin entry; they count as made from no
        // face.
        origins.push_back(f < faceOrigin.size() ? faceOrigin[f] : -1);
        counts.push_back(static_cast<int>(loop.size()));
        corners.insert(corners.end(), loop.begin(), loop.end());
    }
    // Edges by their ends (old vertex ids), bucketed by the lower end: those the faces use,
    // numbered as the host does. A pair may sit in its bucket more than once; its first entry
    // holds its number.
    const size_t pointCount = points.size();
    // Counts are stored one place up so that the running sum turns them into bucket starts. Loops
    // {0, 1, 2} and {0, 2, 3} have four pairs with lower end 0, one with 1 and one with 2, giving
    // {0, 4, 5, 6, 6}.
    std::vector<int> bucketStart(pointCount + 1, 0);
    size_t at = 0;
    for (int count : counts) {
        for (int i = 0; i < count; ++i) {
            const int a = corners[at + static_cast<size_t>(i)];
            const int b = corners[at + static_cast<size_t>((i + 1) % count)];
            ++bucketStart[static_cast<size_t>(std::min(a, b)) + 1];
        }
        at += static_cast<size_t>(count);
    }
    for (size_t v = 0; v < pointCount; ++v) bucketStart[v + 1] += bucketStart[v];
    std::vector<std::pair<int, int>> entries(corners.size(), {-1, -1});  // higher end, number
    {
        // A separate write position per bucket, since entryOf still needs the starts unchanged.
        std::vector<int> fill(bucketStart.begin(), bucketStart.end() - 1);
        at = 0;
        for (int count : counts) {
            for (int i = 0; i < count; ++i) {
                const int a = corners[at + static_cast<size_t>(i)];
                const int b = corners[at + static_cast<size_t>((i + 1) % count)];
                entries[static_cast<size_t>(fill[static_cast<size_t>(std::min(a, b))]++)].first =
                    std::max(a, b);
            }
            at += static_cast<size_t>(count);
        }
    }
    // The entry holding a pair's number, or null when no face uses the pair.
    auto entryOf = [&](int a, int b) -> std::pair<int, int>* {
        const int low = std::min(a, b), high = std::max(a, b);
        for (int i = bucketStart[static_cast<size_t>(low)];
             i < bucketStart[static_cast<size_t>(low) + 1]; ++i)
            if (entries[static_cast<size_t>(i)].first == high) return &entries[static_cast<size_t>(i)];
        return nullptr;
    };
    std::vector<int> newId(pointCount);
    std::vector<Vec3> kept;
    if (dropUnusedPoints) {
        std::vector<bool> used(pointCount, false);
        for (int v : corners) used[static_cast<size_t>(v)] = true;
        for (size_t v = 0; v < pointCount; ++v) {
            newId[v] = used[v] ? static_cast<int>(kept.size()) : -1;
            if (used[v]) kept.push_back(points[v]);
        }
    } else {
        kept = points;
        for (size_t v = 0; v < pointCount; ++v) newId[v] = static_cast<int>(v);
    }
    std::vector<MeshEdge> edges;
    edges.reserve(corners.size() / 2 + 1);
    const bool anyHard = !hard_.empty();
    // Gives a pair its number on the first call and returns the same one afterwards. That first
    // call also fixes the edge's direction. Hardness is looked up by old vertex ids, while the
    // edge stores the new ones.
    auto number = [&](std::pair<int, int>& entry, int a, int b) {
        if (entry.second < 0) {
            entry.second = static_cast<int>(edges.size());
            edges.push_back({newId[static_cast<size_t>(a)], newId[static_cast<size_t>(b)],
                             !(anyHard && isHard(a, b))});
        }
        return entry.second;
    };
    // Remembered edges are numbered before any face is walked, which keeps their order and
    // direction. Those no face uses any longer get no number. The range check must come first,
    // because entryOf indexes the buckets by vertex id.
    for (const auto& [a, b] : edges_) {
        if (a < 0 || b < 0 || static_cast<size_t>(a) >= pointCount ||
            static_cast<size_t>(b) >= pointCount || a == b)
            continue;
        if (auto* entry = entryOf(a, b)) number(*entry, a, b);
    }
    std::vector<int> refs;
    refs.reserve(corners.size());
    at = 0;
    for (int count : counts) {
        for (int i = 0; i < count; ++i) {
            const int a = corners[at + static_cast<size_t>(i)];
            const int b = corners[at + static_cast<size_t>((i + 1) % count)];
            // The entry is never null here: the buckets were filled from these same corners.
            const int id = number(*entryOf(a, b), a, b);
            // Edge 4 walked from its v0 is written as 4, and walked from its v1 as -5.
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

FaceCutter::FaceCutter(const Mesh& mesh, PolygonSoup& soup)
    : mesh_(mesh),
      soup_(soup),
      pieces_(static_cast<size_t>(mesh.faceCount())),
      edgePoints_(static_cast<size_t>(mesh.edgeCount())) {
    // Soup face f must still be mesh face f at this point, so the cutter has to be made before
    // faces are reordered or removed.
    for (int f = 0; f < mesh.faceCount(); ++f) pieces_[static_cast<size_t>(f)] = {f};
}

int FaceCutter::pointOnEdge(int edge, double t) {
    auto& points = edgePoints_[static_cast<size_t>(edge)];
    // The comparison is exact; values of t that differ by rounding give separate points.
    for (const auto& [at, vertex] : points)
        if (at == t) return vertex;
    // The point goes between the nearest points already on the edge on either side.
    const MeshEdge& ends = mesh_.edge(edge);
    int a = ends.v0, b = ends.v1;
    double below = 0.0, above = 1.0;
    // The list is in order of calls, not of t, so all of it is searched. With vertex 10 at 0.25
    // and vertex 11 at 0.75, t = 0.5 gives a = 10 and b = 11.
    for (const auto& [at, vertex] : points) {
        if (at < t && at > below) below = at, a = vertex;
        if (at > t && at < above) above = at, b = vertex;
    }
    // Measured along the whole original edge, not between a and b, so the position does not depend
    // on earlier splits.
    const Vec3 p = mesh_.point(ends.v0) + (mesh_.point(ends.v1) - mesh_.point(ends.v0)) * t;
    const int added = soup_.addPoint(p);
    for (int f : mesh_.edgeFaces(edge))
        for (int piece : pieces_[static_cast<size_t>(f)]) {
            auto& loop = soup_.faces[static_cast<size_t>(piece)];
            for (size_t i = 0; i < loop.size(); ++i) {
                const int from = loop[i];
                const int to = loop[(i + 1) % loop.size()];
                // Faces sharing the edge may walk it in opposite directions, so both are matched.
                // For the closing segment the insertion lands at the end of the loop.
                if ((from == a && to == b) || (from == b && to == a)) {
                    loop.insert(loop.begin() + static_cast<long>(i) + 1, added);
                    break;
                }
            }
        }
    soup_.splitEdge(a, b, added);
    if (soup_.isHard(a, b)) {
        soup_.setHard(a, added, true);
        soup_.setHard(added, b, true);
    }
    points.emplace_back(t, added);
    return added;
}

// For the loop {0, 1, 2, 3}, cutting from 0 to 2 gives first = {0, 1, 2} and second = {2, 3, 0}.
// The new edge is not listed in the soup, so build numbers it after the remembered ones.
bool FaceCutter::cut(int face, int a, int b) {
    auto& pieces = pieces_[static_cast<size_t>(face)];
    for (size_t k = 0; k < pieces.size(); ++k) {
        auto& loop = soup_.faces[static_cast<size_t>(pieces[k])];
        auto ia = std::find(loop.begin(), loop.end(), a);
        auto ib = std::find(loop.begin(), loop.end(), b);
        if (ia == loop.end() || ib == loop.end()) continue;
        const size_t pa = static_cast<size_t>(ia - loop.begin());
        const size_t pb = static_cast<size_t>(ib - loop.begin());
        std::vector<int> first, second;
        for (size_t j = pa;; j = (j + 1) % loop.size()) {
            first.push_back(loop[j]);
            if (j == pb) break;
        }
        for (size_t j = pb;; j = (j + 1) % loop.size()) {
            second.push_back(loop[j]);
            if (j == pa) break;
        }
        // Neighbouring vertices leave a side of two corners, and a equal to b leaves one; neither
        // can be cut here, so the next piece is tried.
        if (first.size() < 3 || second.size() < 3) continue;
        // The piece from b round to a keeps the face's place, as the host numbers them.
        loop = std::move(second);
        // Must follow the assignment above: adding a face may reallocate the soup's face list and
        // leave the loop reference dangling.
        soup_.addFace(std::move(first), face);
        pieces.push_back(static_cast<int>(soup_.faces.size()) - 1);
        return true;
    }
    return false;
}

std::vector<bool> chosenFlags(const std::vector<int>& ids, int count) {
    // A negative count would become a huge size when cast, so it is raised to zero and gives an
    // empty list.
    std::vector<bool> flags(static_cast<size_t>(std::max(count, 0)), false);
    for (int id : ids)
        if (id >= 0 && id < count) flags[static_cast<size_t>(id)] = true;
    return flags;
}

}  // namespace host::geometry
