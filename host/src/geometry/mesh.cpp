/*
 * Builds polygon meshes from one of two descriptions, vertex loops or explicit edges with signed
 * references, and answers geometric questions about them. Both factories validate the input, fill
 * the same per-corner arrays indexed through faceOffsets_, and end in buildTopology, on whose
 * adjacency the edge look-up and vertex normals rely. Face f owns the corners from faceOffsets_[f]
 * up to, but not including, faceOffsets_[f + 1]. Normals, centres and the bounding box are derived
 * from the points on first request and cached in lazy tables, which stay valid until
 * dropDerivedTables.
 */
#include "geometry/mesh.h"

#include <algorithm>
#include <cmath>

namespace host::geometry {

namespace {

// Checks that the counts are usable and add up to the number of ids; fills faceOffsets.
bool buildFaceOffsets(const std::vector<int>& faceCounts, std::size_t idCount, int minimumCount,
                      const char* idName, std::vector<int>& faceOffsets, std::string& error) {
    // The leading 0 gives one more offset than there are faces, so each face's end is the next
    // one's start: counts 4 and 3 give 0, 4, 7.
    faceOffsets.assign(1, 0);
    faceOffsets.reserve(faceCounts.size() + 1);
    long long total = 0;
    for (std::size_t f = 0; f < faceCounts.size(); ++f) {
        if (faceCounts[f] < minimumCount) {
            error = "face " + std::to_string(f) + " has " + std::to_string(faceCounts[f]) + " " +
                    idName + "; a face needs at least " + std::to_string(minimumCount);
            return false;
        }
        total += faceCounts[f];
        // Stopping before the push keeps every stored offset within the id count; the total is
        // 64-bit so that large counts cannot wrap past this test.
        if (total > static_cast<long long>(idCount)) break;
        faceOffsets.push_back(static_cast<int>(total));
    }
    if (total != static_cast<long long>(idCount)) {
        error = "the face counts add up to " + std::to_string(total) + " " + idName + ", but " +
                std::to_string(idCount) + " are given";
        return false;
    }
    return true;
}

// Twice the area vector of a loop of points (Newell's method), taken relative to the first
// point so that meshes far from the origin keep their precision.
Vec3 newellAreaVector(const std::vector<Vec3>& points, IndexSpan loop) {
    Vec3 sum;
    const std::size_t n = loop.size();
    // An empty loop has no first point to serve as origin.
    if (n == 0) return sum;
    const Vec3 origin = points[loop[0]];
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = points[loop[i]] - origin;
        const Vec3 b = points[loop[(i + 1) % n]] - origin;
        // Each side adds its share to the projected areas. The unit square (0,0), (1,0), (1,1),
        // (0,1) in the xy plane gives z = 2, twice its area, and the positive sign means the loop
        // runs counter-clockwise seen from +z.
        sum.x += (a.y - b.y) * (a.z + b.z);
        sum.y += (a.z - b.z) * (a.x + b.x);
        sum.z += (a.x - b.x) * (a.y + b.y);
    }
    return sum;
}

// Below this fraction of the face's summed squared edge lengths an area vector is rounding
// noise of a flat (zero-area) face.
constexpr double kZeroAreaRatio = 1e-12;

}  // namespace

// On failure the result is empty and error holds one line. Vertex ids are all checked before the
// edge pass, which uses them as indices without further tests.
std::optional<Mesh> Mesh::fromPolygons(std::vector<Vec3> points, const std::vector<int>& faceCounts,
                                       const std::vector<int>& faceVertices, std::string& error) {
    Mesh mesh;
    if (!buildFaceOffsets(faceCounts, faceVertices.size(), 3, "vertices", mesh.faceOffsets_,
                          error)) {
        return std::nullopt;
    }
    const int vertexCount = static_cast<int>(points.size());
    for (std::size_t i = 0; i < faceVertices.size(); ++i) {
        if (faceVertices[i] < 0 || faceVertices[i] >= vertexCount) {
            // The face owning corner i is the one before the first offset greater than i. With
            // offsets 0, 4, 7 and i = 4 that offset is 7 at index 2, so the face is 1.
            const auto face = std::upper_bound(mesh.faceOffsets_.begin(), mesh.faceOffsets_.end(),
                                               static_cast<int>(i)) -
                              mesh.faceOffsets_.begin() - 1;
            error = "face " + std::to_string(face) + " uses vertex " +
                    std::to_string(faceVertices[i]) + ", but the mesh has " +
                    std::to_string(vertexCount) + " vertices";
            return std::nullopt;
        }
    }

    mesh.points_ = std::move(points);
    mesh.faceVertices_ = faceVertices;
    mesh.faceEdgeRefs_.resize(faceVertices.size());
    mesh.faceEdges_.resize(faceVertices.size());
    // In a closed mesh two corners share each edge, hence half the corner count; open meshes may
    // grow beyond this.
    mesh.edges_.reserve(faceVertices.size() / 2 + 4);

    // Edges are chained by their lower vertex id: the chains are short (about half the vertex
    // valence), which makes the look-up cheaper than hashing.
    std::vector<int> chainHead(vertexCount, -1);
    std::vector<int> chainNext;
    std::vector<int> upperVertex;
    chainNext.reserve(mesh.edges_.capacity());
    upperVertex.reserve(mesh.edges_.capacity());
    const int faceCount = mesh.faceCount();
    for (int f = 0; f < faceCount; ++f) {
        const int first = mesh.faceOffsets_[f];
        const int last = mesh.faceOffsets_[f + 1];
        for (int i = first; i < last; ++i) {
            const int a = faceVertices[i];
            // The last corner of a face joins back to its first.
            const int b = faceVertices[i + 1 < last ? i + 1 : first];
            const int lower = std::min(a, b);
            const int upper = std::max(a, b);
            // Searching by the lower vertex and comparing the upper finds an edge whichever way a
            // face walks it.
            int e = chainHead[lower];
            while (e >= 0 && upperVertex[e] != upper) e = chainNext[e];
            if (e < 0) {
                e = static_cast<int>(mesh.edges_.size());
                // The edge keeps the direction of the face that met it first, and edge ids follow
                // that order of meeting.
                mesh.edges_.push_back({a, b, true});
                upperVertex.push_back(upper);
                chainNext.push_back(chainHead[lower]);
                chainHead[lower] = e;
            }
            mesh.faceEdges_[i] = e;
            // A reference is e when the face walks the edge from v0 to v1 and -1 - e when it walks
            // it backwards; the -1 lets edge 0 be reversed too. For triangles 0 1 2 and 2 1 3, the
            // second meets edge 1 (from 1 to 2) backwards and stores -2.
            mesh.faceEdgeRefs_[i] = mesh.edges_[e].v0 == a ? e : -1 - e;
        }
    }
    mesh.buildTopology();
    return mesh;
}

// Keeps the given edges and their order, and derives each face's vertex loop from its references.
// A face may have as few as one edge here, against three vertices in fromPolygons.
std::optional<Mesh> Mesh::fromSceneForm(std::vector<Vec3> points, std::vector<MeshEdge> edges,
                                        const std::vector<int>& faceCounts,
                                        const std::vector<int>& faceEdgeRefs, std::string& error) {
    Mesh mesh;
    const int vertexCount = static_cast<int>(points.size());
    const int edgeCount = static_cast<int>(edges.size());
    for (int e = 0; e < edgeCount; ++e) {
        for (const int v : {edges[e].v0, edges[e].v1}) {
            if (v < 0 || v >= vertexCount) {
                error = "edge " + std::to_string(e) + " uses vertex " + std::to_string(v) +
                        ", but the mesh has " + std::to_string(vertexCount) + " vertices";
                return std::nullopt;
            }
        }
    }
    if (!buildFaceOffsets(faceCounts, faceEdgeRefs.size(), 1, "edges", mesh.faceOffsets_, error)) {
        return std::nullopt;
    }

    mesh.faceEdgeRefs_ = faceEdgeRefs;
    mesh.faceEdges_.resize(faceEdgeRefs.size());
    mesh.faceVertices_.resize(faceEdgeRefs.size());
    const int faceCount = mesh.faceCount();
    for (int f = 0; f < faceCount; ++f) {
        const int first = mesh.faceOffsets_[f];
        const int last = mesh.faceOffsets_[f + 1];
        for (int i = first; i < last; ++i) {
            const int ref = faceEdgeRefs[i];
            const int e = refEdge(ref);
            if (e >= edgeCount) {
                error = "face " + std::to_string(f) + " uses edge " + std::to_string(e) +
                        " (reference " + std::to_string(ref) + "), but the mesh has " +
                        std::to_string(edgeCount) + " edges";
                return std::nullopt;
            }
            mesh.faceEdges_[i] = e;
            mesh.faceVertices_[i] = refReversed(ref) ? edges[e].v1 : edges[e].v0;
        }
        // This needs a second pass because the last reference must end at the first corner, and
        // every start vertex of the face has to be known by then.
        for (int i = first; i < last; ++i) {
            const int ref = faceEdgeRefs[i];
            const int end = refReversed(ref) ? edges[refEdge(ref)].v0 : edges[refEdge(ref)].v1;
            const int next = i + 1 < last ? i + 1 : first;
            if (end != mesh.faceVertices_[next]) {
                error = "face " + std::to_string(f) + " is not a closed loop: edge reference " +
                        std::to_string(ref) + " ends at vertex " + std::to_string(end) +
                        ", but the next one starts at vertex " +
                        std::to_string(mesh.faceVertices_[next]);
                return std::nullopt;
            }
        }
    }
    mesh.points_ = std::move(points);
    mesh.edges_ = std::move(edges);
    mesh.buildTopology();
    return mesh;
}

// Must run after the edges, offsets and corner arrays are final, as the adjacency is computed from
// them.
void Mesh::buildTopology() {
    topology_ = MeshTopology(vertexCount(), edges_, faceOffsets_, faceEdges_, faceVertices_);
}

// uvs holds u, v pairs, and cornerUvIds has one id per face corner, -1 meaning none. Six floats
// allow ids 0 to 2. Everything is checked before the moves, so a refused call leaves the old UVs
// in place.
bool Mesh::setUvs(std::vector<float> uvs, std::vector<int> cornerUvIds) {
    if (cornerUvIds.size() != faceVertices_.size() || uvs.size() % 2 != 0) return false;
    const int count = static_cast<int>(uvs.size() / 2);
    for (int id : cornerUvIds)
        if (id < -1 || id >= count) return false;
    uvs_ = std::move(uvs);
    cornerUvIds_ = std::move(cornerUvIds);
    return true;
}

// Relies on vertexNeighbours and vertexEdges listing their entries in the same order; gives -1
// when no edge joins the two vertices.
int Mesh::findEdge(int a, int b) const {
    const IndexSpan neighbours = vertexNeighbours(a);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        if (neighbours[i] == b) return vertexEdges(a)[i];
    }
    return -1;
}

Vec3 Mesh::polygonAreaVector(int face) const {
    const IndexSpan loop = faceVertices(face);
    const Vec3 area = newellAreaVector(points_, loop);
    double edgeScale = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vec3 side = points_[loop[(i + 1) % loop.size()]] - points_[loop[i]];
        edgeScale += dot(side, side);
    }
    // Both sides grow with the square of the size, so the test does not depend on scale: a unit
    // square has area vector length 2 against a threshold of 4e-12. The <= also catches faces
    // whose points all coincide.
    return length(area) <= kZeroAreaRatio * edgeScale ? Vec3{} : area;
}

Vec3 Mesh::polygonNormal(int face) const {
    // The first call computes all faces. The builder runs under the table's non-recursive lock, so
    // it must not ask for this same table. Zero-area faces get a zero normal.
    return faceNormals_.get([this] {
        std::vector<Vec3> normals(static_cast<std::size_t>(faceCount()));
        for (int f = 0; f < faceCount(); ++f) normals[f] = normalized(polygonAreaVector(f));
        return normals;
    })[face];
}

Vec3 Mesh::polygonCentre(int face) const {
    return faceCentres_.get([this] {
        std::vector<Vec3> centres(static_cast<std::size_t>(faceCount()));
        for (int f = 0; f < faceCount(); ++f) {
            const IndexSpan loop = faceVertices(f);
            Vec3 sum;
            for (const int v : loop) sum += points_[v];
            // The mean of the corner points, not the centroid of the area.
            centres[f] = loop.empty() ? sum : sum * (1.0 / static_cast<double>(loop.size()));
        }
        return centres;
    })[face];
}

Vec3 Mesh::vertexNormal(int vertex, NormalWeighting weighting) const {
    if (weighting == NormalWeighting::Area) {
        return areaWeightedVertexNormals_.get([this] {
            std::vector<Vec3> areas(static_cast<std::size_t>(faceCount()));
            for (int f = 0; f < faceCount(); ++f) areas[f] = polygonAreaVector(f);
            std::vector<Vec3> normals(static_cast<std::size_t>(vertexCount()));
            for (int v = 0; v < vertexCount(); ++v) {
                Vec3 sum;
                // Area vectors are summed unnormalized, so their length is the weight and
                // zero-area faces add nothing.
                for (const int f : vertexFaces(v)) sum += areas[f];
                normals[v] = normalized(sum);
            }
            return normals;
        })[vertex];
    }
    // Other weightings use the corner angle and are computed on every call; only the face normals
    // come from a table.
    Vec3 sum;
    for (const int f : vertexFaces(vertex)) {
        const Vec3 normal = polygonNormal(f);
        const IndexSpan loop = faceVertices(f);
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The search goes on after a match, since a loop may pass through the vertex more than
            // once.
            if (loop[i] != vertex) continue;
            const Vec3 toPrevious = points_[loop[(i + n - 1) % n]] - points_[vertex];
            const Vec3 toNext = points_[loop[(i + 1) % n]] - points_[vertex];
            // atan2 needs no unit vectors and gives 0 for a zero-length side; a square's corner
            // gives pi / 2.
            const double angle =
                std::atan2(length(cross(toPrevious, toNext)), dot(toPrevious, toNext));
            sum += normal * angle;
        }
    }
    return normalized(sum);
}

// Has to follow any change to points_, or the old values keep being returned. The topology can
// stay, as it depends on ids and counts, not positions.
void Mesh::dropDerivedTables() {
    faceNormals_.drop();
    faceCentres_.drop();
    areaWeightedVertexNormals_.drop();
    boundingBox_.drop();
}

BoundingBox Mesh::boundingBox() const {
    return boundingBox_
        .get([this] {
            // The table stores vectors, so the box is kept as a single element, which makes
            // front() valid even for a mesh without points; its box is then still marked empty.
            BoundingBox box;
            for (const Vec3& p : points_) box.expand(p);
            return std::vector<BoundingBox>{box};
        })
        .front();
}

}  // namespace host::geometry
