#include "edges/smoothContour.h"

#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>

namespace {

// How the surface bends along the view through a face, from the interpolated normals of three
// of its vertices: the change of the normal along the view's direction in the face, taken
// along that direction. Positive where the surface bends away from the eye (the fold is seen
// from outside), negative where it bends toward it (the surface in front hides the fold).
double bendAlongView(const tContourVertex corners[3], const MVector& view) {
    const MVector edge1 = corners[1].position - corners[0].position;
    const MVector edge2 = corners[2].position - corners[0].position;
    const MVector faceNormal = edge1 ^ edge2;
    const double area2 = faceNormal * faceNormal;
    if (!(area2 > 0.0)) return 0.0;
    const MVector along = view - faceNormal * ((view * faceNormal) / area2);
    // along = a edge1 + b edge2, by the Gram system of the two edges.
    const double e11 = edge1 * edge1, e12 = edge1 * edge2, e22 = edge2 * edge2;
    const double determinant = e11 * e22 - e12 * e12;
    if (!(std::fabs(determinant) > 0.0)) return 0.0;
    const double d1 = along * edge1, d2 = along * edge2;
    const double a = (d1 * e22 - d2 * e12) / determinant;
    const double c = (d2 * e11 - d1 * e12) / determinant;
    const MVector normalChange =
        (corners[1].normal - corners[0].normal) * a + (corners[2].normal - corners[0].normal) * c;
    return normalChange * along;
}

// Whether a matrix only turns, mirrors, scales evenly and moves: then every normal keeps its
// length from object to world space, up to one factor for all.
bool keepsNormalLengths(const MMatrix& normalToWorld) {
    double lengths[3];
    for (unsigned int r = 0; r < 3; ++r) {
        lengths[r] = 0.0;
        for (unsigned int c = 0; c < 3; ++c)
            lengths[r] += normalToWorld(r, c) * normalToWorld(r, c);
    }
    const double tolerance = 1e-9 * (lengths[0] + lengths[1] + lengths[2]);
    for (unsigned int r = 0; r < 3; ++r) {
        if (std::fabs(lengths[r] - lengths[0]) > tolerance) return false;
        for (unsigned int other = r + 1; other < 3; ++other) {
            double dot = 0.0;
            for (unsigned int c = 0; c < 3; ++c)
                dot += normalToWorld(r, c) * normalToWorld(other, c);
            if (std::fabs(dot) > tolerance) return false;
        }
    }
    return true;
}

bool isSharpFace(const std::vector<int>& sharpFaces, int face) {
    return face >= 0 && std::binary_search(sharpFaces.begin(), sharpFaces.end(), face);
}

}  // namespace

bool tSmoothContour::begin(const MDagPath& polyPath, const MPoint& eyeWorld,
                           const MIntArray* faceGroups, int group) {
    inUse = false;
    path = polyPath;
    groupOfFace = faceGroups;
    faceGroup = group;
    const int vertexCount = MItMeshVertex(polyPath).count();
    if (vertexCount <= 0 || vertexCount > b.maxVertices) return false;
    const MMatrix toObject = polyPath.inclusiveMatrixInverse();
    normalToWorld = toObject.transpose();
    evenScale = keepsNormalLengths(normalToWorld);
    eyeObject = eyeWorld * toObject;
    s.vertexIndex.assign(static_cast<size_t>(vertexCount), -1);
    s.sharpVertex.assign(static_cast<size_t>(vertexCount), 0);
    s.edgeSeen.assign(static_cast<size_t>(b.maxEdges), 0);
    s.faceEntered.assign(static_cast<size_t>(b.maxFaces), 0);
    s.vertices.clear();
    s.foldVertices.clear();
    s.nearEdges.clear();
    s.sharpFaces.clear();
    s.faceCrossings.clear();
    s.nodes.clear();
    s.vertexNode.clear();
    s.held.clear();
    s.segments.clear();
    inUse = true;
    return true;
}

// N . (P - eye) is the same in object space as in world space for the unnormalised world
// normal, which the inverse transpose gives; dividing by its length makes it that of the unit
// world normal, so the crossings are where they are in world space whatever the scale.
const tContourVertex& tSmoothContour::vertexAt(MItMeshVertex& cursor, int vertex) {
    int& index = s.vertexIndex[static_cast<size_t>(vertex)];
    if (index < 0) {
        index = static_cast<int>(s.vertices.size());
        int previous = 0;
        cursor.setIndex(vertex, previous);
        tContourVertex frame;
        frame.position = cursor.position(MSpace::kObject);
        cursor.getNormal(frame.normal, MSpace::kObject);
        frame.side = frame.normal * (frame.position - eyeObject);
        if (!evenScale) {
            const double worldLength = (frame.normal * normalToWorld).length();
            if (worldLength > 0.0) frame.side /= worldLength;
        }
        s.vertices.push_back(frame);
    }
    return s.vertices[static_cast<size_t>(index)];
}

void tSmoothContour::takeSilhouette(int vertex0, int vertex1, bool smooth, const int* faces,
                                    int faceTotal) {
    s.foldVertices.push_back(vertex0);
    s.foldVertices.push_back(vertex1);
    if (smooth) s.held.push_back({vertex0, vertex1, faces[0], faceTotal > 1 ? faces[1] : -1});
}

// Where the interpolated normal turns along the edges, starting from every edge at a vertex of
// a mesh silhouette edge and following the contour from face to face: each face it enters has
// all its edges looked at, so that a face never holds one end of the contour alone (on faces
// that are not planar the contour may leave the silhouette's vertices). Each edge seen tells
// whether it is hard; the edges of the silhouette's vertices are all seen, which is what
// matters near the fold.
void tSmoothContour::findCrossings() {
    std::vector<int>& work = s.nearEdges;
    const auto look = [&](int edge) {
        unsigned char& seen = s.edgeSeen[static_cast<size_t>(edge)];
        if (!seen) work.push_back(edge);
        seen = 1;
    };
    MItMeshVertex vertices(path);
    MIntArray around;
    int previous = 0;
    for (const int vertex : s.foldVertices) {
        vertices.setIndex(vertex, previous);
        vertices.getConnectedEdges(around);
        for (unsigned int k = 0; k < around.length(); ++k) look(around[k]);
    }
    MItMeshEdge edges(path);
    MItMeshPolygon polygons(path);
    MIntArray faces;
    const MIntArray& groups = *groupOfFace;
    while (!work.empty()) {
        const int edge = work.back();
        work.pop_back();
        edges.setIndex(edge, previous);
        const int vertex0 = edges.index(0);
        const int vertex1 = edges.index(1);
        if (!edges.isSmooth()) {
            s.sharpVertex[static_cast<size_t>(vertex0)] = 1;
            s.sharpVertex[static_cast<size_t>(vertex1)] = 1;
        }
        const double side0 = vertexAt(vertices, vertex0).side;
        const double side1 = vertexAt(vertices, vertex1).side;
        if ((side0 < 0.0) == (side1 < 0.0)) continue;
        const int node = static_cast<int>(s.nodes.size());
        s.nodes.push_back({vertex0, vertex1, side0 / (side0 - side1)});
        const int faceTotal = edges.getConnectedFaces(faces);
        for (unsigned int k = 0; k < static_cast<unsigned int>(faceTotal); ++k) {
            const int face = faces[k];
            if (face < 0 || static_cast<unsigned int>(face) >= groups.length() ||
                groups[static_cast<unsigned int>(face)] != faceGroup)
                continue;
            s.faceCrossings.emplace_back(face, node);
            unsigned char& entered = s.faceEntered[static_cast<size_t>(face)];
            if (entered) continue;
            entered = 1;
            polygons.setIndex(face, previous);
            polygons.getEdges(around);
            for (unsigned int j = 0; j < around.length(); ++j) look(around[j]);
        }
    }
    std::sort(s.faceCrossings.begin(), s.faceCrossings.end());
}

bool tSmoothContour::isSharpNode(int node) const {
    const tContourNode& crossing = s.nodes[static_cast<size_t>(node)];
    return s.sharpVertex[static_cast<size_t>(crossing.vertex0)] ||
           s.sharpVertex[static_cast<size_t>(crossing.vertex1)];
}

// The contour of each face it crosses twice, away from hard edges, less the pieces where the
// surface hides its own fold. A face crossed more than twice (a saddle, where which crossings
// pair up is not known) or next to a hard edge is sharp: the averaged vertex normals say
// nothing of the surface there, so the mesh silhouette stays. Which way the surface bends is
// judged against its normals, and a mesh may have them pointing in: the bend that most of the
// contour's length has is taken as the one seen from outside.
void tSmoothContour::keepSegments() {
    findCrossings();
    MItMeshVertex cursor(path);
    struct tCandidate {
        int node0;
        int node1;
        double bend;
    };
    std::vector<tCandidate> candidates;
    double outwardLength = 0.0;
    double inwardLength = 0.0;
    for (size_t i = 0; i < s.faceCrossings.size();) {
        const int face = s.faceCrossings[i].first;
        size_t next = i;
        while (next < s.faceCrossings.size() && s.faceCrossings[next].first == face) ++next;
        const size_t count = next - i;
        const int node0 = s.faceCrossings[i].second;
        const int node1 = count > 1 ? s.faceCrossings[i + 1].second : -1;
        i = next;
        if (count != 2 || isSharpNode(node0) || isSharpNode(node1)) {
            if (count > 1) s.sharpFaces.push_back(face);
            continue;
        }
        const tContourNode& first = s.nodes[static_cast<size_t>(node0)];
        const tContourNode& second = s.nodes[static_cast<size_t>(node1)];
        // Three corners of the face: the first crossing's edge and the far end of the second.
        const int third = second.vertex0 == first.vertex0 || second.vertex0 == first.vertex1
                              ? second.vertex1
                              : second.vertex0;
        // Copies: looking a vertex up may move the others' records.
        const tContourVertex corners[3] = {vertexAt(cursor, first.vertex0),
                                           vertexAt(cursor, first.vertex1),
                                           vertexAt(cursor, third)};
        const MPoint start =
            corners[0].position + (corners[1].position - corners[0].position) * first.t;
        const MPoint secondStart = vertexAt(cursor, second.vertex0).position;
        const MPoint end =
            secondStart + (vertexAt(cursor, second.vertex1).position - secondStart) * second.t;
        const MVector view = (start + (end - start) * 0.5) - eyeObject;
        const double bend = bendAlongView(corners, view.normal());
        const double length = (end - start).length();
        if (bend > 0.0) outwardLength += length;
        if (bend < 0.0) inwardLength += length;
        candidates.push_back({node0, node1, bend});
    }
    std::sort(s.sharpFaces.begin(), s.sharpFaces.end());
    const double outward = outwardLength >= inwardLength ? 1.0 : -1.0;
    for (const tCandidate& candidate : candidates) {
        if (candidate.bend * outward < 0.0) continue;
        s.segments.push_back(candidate.node0);
        s.segments.push_back(candidate.node1);
    }
}

int tSmoothContour::vertexNodeOf(int vertex) {
    const auto found = s.vertexNode.emplace(vertex, static_cast<int>(s.nodes.size()));
    if (found.second) s.nodes.push_back({vertex, vertex, 0.0});
    return found.first->second;
}

void tSmoothContour::finish() {
    if (!inUse) return;
    keepSegments();
    size_t kept = 0;
    for (const tHeldSilhouette& edge : s.held)
        if (s.sharpVertex[static_cast<size_t>(edge.vertex0)] ||
            s.sharpVertex[static_cast<size_t>(edge.vertex1)] ||
            isSharpFace(s.sharpFaces, edge.face0) || isSharpFace(s.sharpFaces, edge.face1))
            s.held[kept++] = edge;
    // Every Silhouette edge of the list gets nodes: those already there (hard edges), then the
    // ones kept.
    for (int i = 0; i < b.edgeVertexCount; ++i)
        if (b.edgeTypes[i] == Silhouette) vertexNodeOf(b.edgeVertices[i]);
    for (size_t i = 0; i < kept; ++i) {
        vertexNodeOf(s.held[i].vertex0);
        vertexNodeOf(s.held[i].vertex1);
    }
    const long long entries =
        b.edgeVertexCount + static_cast<long long>(s.segments.size()) + 2LL * kept;
    // The chaining takes node ids as vertex ids, so they must fit its vertex blocks.
    if (s.nodes.size() > static_cast<size_t>(b.maxVertices) || entries > 2LL * b.maxEdges) {
        for (const tHeldSilhouette& edge : s.held) {
            const int n = b.edgeVertexCount;
            if (n + 2 > 2 * b.maxEdges) break;
            b.edgeTypes[n] = b.edgeTypes[n + 1] = Silhouette;
            b.edgeVertices[n] = edge.vertex0;
            b.edgeVertices[n + 1] = edge.vertex1;
            b.edgeVertexCount = n + 2;
        }
        inUse = false;
        return;
    }
    for (int i = 0; i < b.edgeVertexCount; ++i)
        if (b.edgeTypes[i] == Silhouette) b.edgeVertices[i] = vertexNodeOf(b.edgeVertices[i]);
    const auto append = [&](int node0, int node1) {
        const int n = b.edgeVertexCount;
        b.edgeTypes[n] = b.edgeTypes[n + 1] = Silhouette;
        b.edgeVertices[n] = node0;
        b.edgeVertices[n + 1] = node1;
        b.edgeVertexCount = n + 2;
    };
    for (size_t i = 0; i + 1 < s.segments.size(); i += 2) append(s.segments[i], s.segments[i + 1]);
    for (size_t i = 0; i < kept; ++i)
        append(vertexNodeOf(s.held[i].vertex0), vertexNodeOf(s.held[i].vertex1));
}

// Where along the ray from the eye to `target` (object space) the faces around the vertices
// of the edge `target` lies on first cover it, as a fraction of the way; 1 when none does.
// The faces of the edge itself hold the point and cover nothing.
double tSmoothContour::localCover(MItMeshVertex& cursor, MItMeshPolygon& polygons,
                                  const tContourNode& node, const MPoint& target) {
    const MVector ray = target - eyeObject;
    double nearest = 1.0;
    MIntArray faces, corners;
    int previous = 0;
    for (const int vertex : {node.vertex0, node.vertex1}) {
        cursor.setIndex(vertex, previous);
        cursor.getConnectedFaces(faces);
        for (unsigned int f = 0; f < faces.length(); ++f) {
            polygons.setIndex(faces[f], previous);
            polygons.getVertices(corners);
            bool holdsEdge = false;
            for (unsigned int k = 0; k < corners.length(); ++k)
                holdsEdge = holdsEdge || (corners[k] != vertex && (corners[k] == node.vertex0 ||
                                                                   corners[k] == node.vertex1));
            if (holdsEdge || corners.length() < 3) continue;
            const MPoint first = vertexAt(cursor, corners[0]).position;
            for (unsigned int k = 1; k + 1 < corners.length(); ++k) {
                const MVector edge1 = vertexAt(cursor, corners[k]).position - first;
                const MVector edge2 = vertexAt(cursor, corners[k + 1]).position - first;
                const MVector across = ray ^ edge2;
                const double determinant = edge1 * across;
                if (std::fabs(determinant) < 1e-300) continue;
                const MVector fromFirst = eyeObject - first;
                const double u = (fromFirst * across) / determinant;
                if (u < 0.0 || u > 1.0) continue;
                const MVector up = fromFirst ^ edge1;
                const double v = (ray * up) / determinant;
                if (v < 0.0 || u + v > 1.0) continue;
                const double along = (edge2 * up) / determinant;
                if (along > 0.0 && along < nearest) nearest = along;
            }
        }
    }
    return nearest;
}

void tSmoothContour::resolveChainGeometry() {
    if (!inUse) return;
    MItMeshVertex corners(path);
    MItMeshPolygon polygons(path);
    const MMatrix toWorld = path.inclusiveMatrix();
    const MMatrix normalMatrix = toWorld.inverse().transpose();
    // The vertices' records hold their object-space normals, which are costly to read again.
    const auto worldNormal = [&](const MVector& objectNormal) {
        const MVector moved = objectNormal * normalMatrix;
        const double length = moved.length();
        return length > 0.0 ? moved / length : moved;
    };
    for (int i = 0; i < b.chainLength; ++i) {
        if (b.chainTypes[i] != Silhouette || b.chains[i] < 0) continue;
        const tContourNode& node = s.nodes[static_cast<size_t>(b.chains[i])];
        // Copies: looking a vertex up may move the others' records.
        const tContourVertex end0 = vertexAt(corners, node.vertex0);
        const MVector normal0 = worldNormal(end0.normal);
        if (node.vertex1 == node.vertex0) {
            b.chainPoints[i] = end0.position * toWorld;
            b.chainNormals[i] = normal0;
            b.chains[i] = node.vertex0;
            continue;
        }
        const tContourVertex end1 = vertexAt(corners, node.vertex1);
        const MVector normal1 = worldNormal(end1.normal);
        // The contour runs partly over faces just past the fold, which the faces before it
        // cover by a sliver: brought out in front of those faces, it is seen where the fold
        // is. Only the faces around its edge count, so what another part of the surface hides
        // stays hidden.
        const MPoint onEdge = end0.position + (end1.position - end0.position) * node.t;
        const double cover = localCover(corners, polygons, node, onEdge);
        const MPoint seen =
            cover < 1.0 ? eyeObject + (onEdge - eyeObject) * (cover * (1.0 - 1e-4)) : onEdge;
        b.chainPoints[i] = seen * toWorld;
        const MVector normal = normal0 + (normal1 - normal0) * node.t;
        b.chainNormals[i] = normal.length() > 0.0 ? normal.normal() : normal0;
        b.chains[i] = node.t < 0.5 ? node.vertex0 : node.vertex1;
    }
}
