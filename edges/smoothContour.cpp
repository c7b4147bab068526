#include "edges/smoothContour.h"

#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MVector.h>

#include <cmath>

namespace {

// faceFlags: why the contour cannot stand in for the mesh silhouette on a face.
constexpr unsigned char sharpFace = 1;     // a vertex of it lies on a hard edge
constexpr unsigned char crossedOften = 2;  // the contour crosses it more than once

// A vertex's object-space position and unit normal.
struct tVertexFrame {
    MPoint position;
    MVector normal;
};

tVertexFrame frameOf(MItMeshVertex& cursor, int vertex) {
    int previous = 0;
    cursor.setIndex(vertex, previous);
    tVertexFrame frame;
    frame.position = cursor.position(MSpace::kObject);
    cursor.getNormal(frame.normal, MSpace::kObject);
    return frame;
}

// How the surface bends along the view through a face, from the interpolated normals of three
// of its vertices: the change of the normal along the view's direction in the face, taken
// along that direction. Positive where the surface bends away from the eye (the fold is seen
// from outside), negative where it bends toward it (the surface in front hides the fold).
double bendAlongView(const tVertexFrame corners[3], const MVector& view) {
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

}  // namespace

bool tSmoothContour::begin(const MDagPath& polyPath, const MPoint& eyeWorld) {
    inUse = false;
    path = polyPath;
    MItMeshVertex vertices(polyPath);
    const int vertexCount = vertices.count();
    if (vertexCount <= 0 || vertexCount > b.maxVertices) return false;
    const MMatrix toObject = polyPath.inclusiveMatrixInverse();
    // N . (P - eye) is the same in object space as in world space for the unnormalised world
    // normal, which the inverse transpose gives; dividing by its length makes it that of the
    // unit world normal, so the crossings are where they are in world space whatever the scale.
    const MMatrix normalToWorld = toObject.transpose();
    eyeObject = eyeWorld * toObject;
    s.vertexSide.resize(static_cast<size_t>(vertexCount));
    MVector normal;
    for (int v = 0; v < vertexCount; ++v, vertices.next()) {
        vertices.getNormal(normal, MSpace::kObject);
        const double worldLength = (normal * normalToWorld).length();
        const double side = normal * (vertices.position(MSpace::kObject) - eyeObject);
        s.vertexSide[static_cast<size_t>(v)] = worldLength > 0.0 ? side / worldLength : side;
    }
    s.sharpVertex.assign(static_cast<size_t>(vertexCount), 0);
    s.sharpVertices.clear();
    s.vertexNode.assign(static_cast<size_t>(vertexCount), -1);
    s.faceCrossings.assign(2 * static_cast<size_t>(b.maxFaces), -1);
    s.faceFlags.assign(static_cast<size_t>(b.maxFaces), 0);
    s.crossedFaces.clear();
    s.nodes.clear();
    s.held.clear();
    s.segments.clear();
    inUse = true;
    return true;
}

void tSmoothContour::visitEdge(int vertex0, int vertex1, bool smooth, const MIntArray& faces,
                               int faceTotal, const MIntArray& faceGroups, int group) {
    if (!smooth) {
        for (const int vertex : {vertex0, vertex1}) {
            unsigned char& sharp = s.sharpVertex[static_cast<size_t>(vertex)];
            if (!sharp) s.sharpVertices.push_back(vertex);
            sharp = 1;
        }
    }
    if (facesEye(vertex0) == facesEye(vertex1)) return;
    const double side0 = s.vertexSide[static_cast<size_t>(vertex0)];
    const double side1 = s.vertexSide[static_cast<size_t>(vertex1)];
    const int node = static_cast<int>(s.nodes.size());
    s.nodes.push_back({vertex0, vertex1, side0 / (side0 - side1)});
    for (unsigned int k = 0; k < static_cast<unsigned int>(faceTotal); ++k) {
        const int face = faces[k];
        if (faceGroups[static_cast<unsigned int>(face)] != group) continue;
        int* crossings = &s.faceCrossings[2 * static_cast<size_t>(face)];
        if (crossings[0] < 0) {
            crossings[0] = node;
            s.crossedFaces.push_back(face);
        } else if (crossings[1] < 0) {
            crossings[1] = node;
        } else {
            s.faceFlags[static_cast<size_t>(face)] |= crossedOften;
        }
    }
}

void tSmoothContour::holdSilhouette(int vertex0, int vertex1, const MIntArray& faces,
                                    int faceTotal) {
    s.held.push_back({vertex0, vertex1, faces[0], faceTotal > 1 ? faces[1] : -1});
}

// The contour of each face it crosses twice, away from hard edges, less the pieces where the
// surface hides its own fold. Which way the surface bends is judged against its normals, and a
// mesh may have them pointing in: the bend that most of the contour's length has is taken as
// the one seen from outside.
void tSmoothContour::keepSegments() {
    MItMeshVertex cursor(path);
    MIntArray faces;
    for (const int vertex : s.sharpVertices) {
        int previous = 0;
        cursor.setIndex(vertex, previous);
        cursor.getConnectedFaces(faces);
        for (unsigned int k = 0; k < faces.length(); ++k)
            s.faceFlags[static_cast<size_t>(faces[k])] |= sharpFace;
    }
    std::vector<double> bends;
    bends.reserve(s.crossedFaces.size());
    double outwardLength = 0.0;
    double inwardLength = 0.0;
    for (const int face : s.crossedFaces) {
        const int* crossings = &s.faceCrossings[2 * static_cast<size_t>(face)];
        if (s.faceFlags[static_cast<size_t>(face)] != 0 || crossings[1] < 0) {
            bends.push_back(0.0);
            continue;
        }
        const tContourNode& first = s.nodes[static_cast<size_t>(crossings[0])];
        const tContourNode& second = s.nodes[static_cast<size_t>(crossings[1])];
        // Three corners of the face: the first crossing's edge and the far end of the second.
        const int third = second.vertex0 == first.vertex0 || second.vertex0 == first.vertex1
                              ? second.vertex1
                              : second.vertex0;
        const tVertexFrame corners[3] = {frameOf(cursor, first.vertex0),
                                         frameOf(cursor, first.vertex1), frameOf(cursor, third)};
        const MPoint start =
            corners[0].position + (corners[1].position - corners[0].position) * first.t;
        const tVertexFrame secondEnds[2] = {frameOf(cursor, second.vertex0),
                                            frameOf(cursor, second.vertex1)};
        const MPoint end =
            secondEnds[0].position + (secondEnds[1].position - secondEnds[0].position) * second.t;
        const MVector view = (start + (end - start) * 0.5) - eyeObject;
        const double bend = bendAlongView(corners, view.normal());
        const double length = (end - start).length();
        if (bend > 0.0) outwardLength += length;
        if (bend < 0.0) inwardLength += length;
        bends.push_back(bend);
    }
    const double outward = outwardLength >= inwardLength ? 1.0 : -1.0;
    for (size_t i = 0; i < s.crossedFaces.size(); ++i) {
        const int face = s.crossedFaces[i];
        const int* crossings = &s.faceCrossings[2 * static_cast<size_t>(face)];
        if (s.faceFlags[static_cast<size_t>(face)] != 0 || crossings[1] < 0) continue;
        if (bends[i] * outward < 0.0) continue;
        s.segments.push_back(crossings[0]);
        s.segments.push_back(crossings[1]);
    }
}

int tSmoothContour::vertexNodeOf(int vertex) {
    int& node = s.vertexNode[static_cast<size_t>(vertex)];
    if (node < 0) {
        node = static_cast<int>(s.nodes.size());
        s.nodes.push_back({vertex, vertex, 0.0});
    }
    return node;
}

void tSmoothContour::finish() {
    if (!inUse) return;
    keepSegments();
    const auto flagged = [&](int face) {
        return face >= 0 && s.faceFlags[static_cast<size_t>(face)] != 0;
    };
    size_t kept = 0;
    for (const tHeldSilhouette& edge : s.held)
        if (flagged(edge.face0) || flagged(edge.face1)) s.held[kept++] = edge;
    const size_t crossingNodes = s.nodes.size();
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
        s.nodes.resize(crossingNodes);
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

void tSmoothContour::resolveChainGeometry() {
    if (!inUse) return;
    MItMeshVertex cursor(path);
    int previous = 0;
    MVector normal0, normal1;
    for (int i = 0; i < b.chainLength; ++i) {
        if (b.chainTypes[i] != Silhouette || b.chains[i] < 0) continue;
        const tContourNode& node = s.nodes[static_cast<size_t>(b.chains[i])];
        cursor.setIndex(node.vertex0, previous);
        const MPoint point0 = cursor.position(MSpace::kWorld);
        cursor.getNormal(normal0, MSpace::kWorld);
        if (node.vertex1 == node.vertex0) {
            b.chainPoints[i] = point0;
            b.chainNormals[i] = normal0;
            b.chains[i] = node.vertex0;
            continue;
        }
        cursor.setIndex(node.vertex1, previous);
        const MPoint point1 = cursor.position(MSpace::kWorld);
        cursor.getNormal(normal1, MSpace::kWorld);
        b.chainPoints[i] = point0 + (point1 - point0) * node.t;
        const MVector normal = normal0 + (normal1 - normal0) * node.t;
        b.chainNormals[i] = normal.length() > 0.0 ? normal.normal() : normal0;
        b.chains[i] = node.t < 0.5 ? node.vertex0 : node.vertex1;
    }
}
