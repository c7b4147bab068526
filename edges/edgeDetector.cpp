#include "edges/edgeDetector.h"

#include "base/log.h"
#include "edges/edgeClassification.h"
#include "edges/meshWelding.h"
#include "edges/smoothContour.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MString.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

void tEdgeDetector::initialize(MDagPath poly, MDagPath shape, MStatus* status) {
    // Failure is set up front so that both early returns report it. The paths are stored even
    // then, while shapeType changes only once the type name is recognised.
    if (status) *status = MS::kFailure;
    polyPath = poly;
    shapePath = shape;
    logVerbose("QUAREL INKLINE SHADER : initialize edge detector");
    if (!polyPath.isValid()) {
        logVerbose("tEdgeDetector : path is not valid");
        return;
    }
    MObject shapeNode = shapePath.node();
    const MString typeName = MFnDependencyNode(shapeNode).typeName();
    int type = 0;
    if (typeName == "mesh") {
        type = MeshShape;
    } else if (typeName == "nurbsSurface") {
        type = NurbsSurfaceShape;
    } else if (typeName == "subdiv") {
        type = SubdivShape;
    } else {
        logVerbose("tEdgeDetector : shape type is not valid : ", typeName);
        return;
    }
    shapeType = type;
    logVerbose("edge detector initialized on poly ", polyPath.fullPathName(), " from ",
               shapePath.fullPathName());
    if (status) *status = MS::kSuccess;
}

namespace {

// True when the matrix's linear part scales every direction alike (a rotation, a mirror, a
// uniform scale), so that it keeps angles.
bool keepsAngles(const MMatrix& m) {
    double gram[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            gram[r][c] = m(r, 0) * m(c, 0) + m(r, 1) * m(c, 1) + m(r, 2) * m(c, 2);
    const double scale = gram[0][0];
    const double tolerance = 1e-9 * scale;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(gram[r][c] - (r == c ? scale : 0.0)) > tolerance) return false;
    return true;
}

// Brings a face's object-space normal to the space the crease test compares normals in (see
// tShapeBuffers::faceNormals) and stores it.
void storeFaceNormal(MVector normal, bool objectAngles, const MMatrix& normalMatrix,
                     float* stored) {
    if (!objectAngles) {
        normal = MVector(normal.x * normalMatrix(0, 0) + normal.y * normalMatrix(1, 0) +
                             normal.z * normalMatrix(2, 0),
                         normal.x * normalMatrix(0, 1) + normal.y * normalMatrix(1, 1) +
                             normal.z * normalMatrix(2, 1),
                         normal.x * normalMatrix(0, 2) + normal.y * normalMatrix(1, 2) +
                             normal.z * normalMatrix(2, 2));
        normal.normalize();
    }
    stored[0] = static_cast<float>(normal.x);
    stored[1] = static_cast<float>(normal.y);
    stored[2] = static_cast<float>(normal.z);
}

}  // namespace

void tEdgeDetector::fillFaceCache(int faceCount, bool withNormals) {
    tShapeBuffers& b = *buffers;
    // Normals move by the inverse transpose of the points' matrix, so the facing test gives
    // the same sign in object space, with the eye brought there once, as in world space, and
    // needs no transform per face.
    const MPoint eye = cameraInfo->eyePoint * polyPath.inclusiveMatrixInverse();
    const bool objectAngles = withNormals && keepsAngles(polyPath.inclusiveMatrix());
    const MMatrix normalMatrix = polyPath.inclusiveMatrixInverse().transpose();
    MItMeshPolygon faces(polyPath);
    MVector normal;
    for (int i = 0; i < faceCount; ++i, faces.next()) {
        faces.getNormal(normal, MSpace::kObject);
        b.frontFacing[i] = normal * (faces.center(MSpace::kObject) - eye) < 0.0 ? 1 : 0;
        if (withNormals) storeFaceNormal(normal, objectAngles, normalMatrix, b.faceNormals + 3 * i);
    }
    if (withNormals) b.normalsPath = polyPath;
}

void tEdgeDetector::fillFaceNormals(int faceCount) {
    tShapeBuffers& b = *buffers;
    const bool objectAngles = keepsAngles(polyPath.inclusiveMatrix());
    const MMatrix normalMatrix = polyPath.inclusiveMatrixInverse().transpose();
    MItMeshPolygon faces(polyPath);
    MVector normal;
    for (int i = 0; i < faceCount; ++i, faces.next()) {
        faces.getNormal(normal, MSpace::kObject);
        storeFaceNormal(normal, objectAngles, normalMatrix, b.faceNormals + 3 * i);
    }
    b.normalsPath = polyPath;
}

bool tEdgeDetector::splitNormalsDiffer(int edge) const {
    const tShapeBuffers& b = *buffers;
    const MFnMesh mesh(polyPath);
    int2 first;
    mesh.getEdgeVertices(edge, first);
    MVector firstNormals[2];
    mesh.getVertexNormal(first[0], firstNormals[0]);
    mesh.getVertexNormal(first[1], firstNormals[1]);
    int2 ends;
    MVector normal;
    for (int other = b.nextSeamEdge[edge]; other >= 0; other = b.nextSeamEdge[other]) {
        mesh.getEdgeVertices(other, ends);
        const bool reversed = b.weldedVertex[ends[0]] != b.weldedVertex[first[0]];
        for (int end = 0; end < 2; ++end) {
            mesh.getVertexNormal(ends[reversed ? 1 - end : end], normal);
            if (normal * firstNormals[end] < sameNormalCosine) return true;
        }
    }
    return false;
}

int tEdgeDetector::listOutlineEdges(const tShaderSettings& settings, int group,
                                    const MIntArray& faceGroups, int edgeCount, bool noteBorders,
                                    tSmoothContour* contour) {
    MItMeshEdge edges(polyPath);
    tShapeBuffers& b = *buffers;
    // Reads the other mesh edges of a welded edge along a seam.
    // Read once: the buffers' arrays are written in the loop.
    const bool split = b.meshIsSplit;
    const int shape = frameShape;
    std::optional<MItMeshEdge> seamEdges;
    if (split) seamEdges.emplace(polyPath);
    int listed = 0;
    int borderCount = 0;
    const double creaseLimit = creaseCosineLimit(settings);
    // With the smooth contour, its silhouettes stand in for the mesh's smooth silhouette edges,
    // which are then classed as if silhouettes were off.
    tShaderSettings withoutSilhouettes = settings;
    withoutSilhouettes.renderSilhouetteEdges = false;
    MIntArray connected;
    MIntArray seamFaces;
    // The edge's faces, read out of the host's list once and then counted and compared here.
    std::vector<int> faces;
    faces.reserve(8);
    // Each face's facing and group in one byte, read in face order once: the edges reach their
    // faces in no order, and one small table stays in the cache where two large ones do not.
    constexpr unsigned char facesEye = 1;
    constexpr unsigned char inThisGroup = 2;
    const unsigned int flaggedFaces =
        std::min(faceGroups.length(), static_cast<unsigned int>(std::max(b.maxFaces, 0)));
    std::vector<unsigned char> faceFlags(flaggedFaces);
    for (unsigned int f = 0; f < flaggedFaces; ++f)
        faceFlags[f] = static_cast<unsigned char>((b.frontFacing[f] ? facesEye : 0) |
                                                  (faceGroups[f] == group ? inThisGroup : 0));
    for (int e = 0; e < edgeCount; ++e, edges.next()) {
        int from = 0;
        int to = 0;
        bool seam = false;
        if (split) {
            // A welded edge is detected once, at its first mesh edge, with all its faces.
            if (b.weldedEdge[e] != e) continue;
            from = b.weldedVertex[edges.index(0)];
            to = b.weldedVertex[edges.index(1)];
            if (from == to) continue;
            seam = b.nextSeamEdge[e] >= 0;
        }
        const int meshFaces = edges.getConnectedFaces(connected);
        if (noteBorders && meshFaces == 1) b.borderEdges[borderCount++] = e;
        faces.resize(static_cast<size_t>(meshFaces));
        for (int k = 0; k < meshFaces; ++k) faces[k] = connected[static_cast<unsigned int>(k)];
        for (int other = seam ? b.nextSeamEdge[e] : -1; other >= 0; other = b.nextSeamEdge[other]) {
            int previous = 0;
            seamEdges->setIndex(other, previous);
            seamEdges->getConnectedFaces(seamFaces);
            for (unsigned int k = 0; k < seamFaces.length(); ++k) faces.push_back(seamFaces[k]);
        }
        int faceTotal = static_cast<int>(faces.size());
        if (faceTotal < 1) continue;
        int inGroup = 0;
        int facingEye = 0;
        for (const int face : faces) {
            const unsigned char flags = faceFlags[static_cast<size_t>(face)];
            inGroup += (flags & inThisGroup) ? 1 : 0;
            facingEye += flags & facesEye;
        }
        if (inGroup == 0) continue;
        // A border that runs on into another shape is an inner edge with a face on each; it is
        // listed once, by the shape whose face faces the eye, the first such if both do.
        const tSeamSide* here =
            shape >= 0 && faceTotal == 1 ? b.frameSeams.find(shape, e) : nullptr;
        const tSeamSide* there = here ? &b.frameSeams.side(here->partner) : nullptr;
        if (there) {
            if (facingEye == 0 || (there->facesEye && there->shape < shape)) continue;
            faceTotal = 2;
            facingEye += there->facesEye ? 1 : 0;
            if (there->group == here->group) ++inGroup;
        }
        const auto isHard = [&] {
            if (there) return shapeSeamIsHard(*here, *there, creaseLimit);
            const bool hard = seam ? splitNormalsDiffer(e) : !edges.isSmooth();
            return hard || (creaseLimit != creasesOff &&
                            isCrease(b.faceNormals, faces.data(),
                                     static_cast<unsigned int>(faceTotal), creaseLimit));
        };
        int type = outlineEdgeClass(settings, faceTotal, inGroup, facingEye, isHard);
        if (type == 0) continue;
        if (!split) {
            from = edges.index(0);
            to = edges.index(1);
        }
        if (contour && type == Silhouette) {
            // The contour follows the mesh's faces as stored, so it cannot cross a seam: there
            // the mesh's own silhouette edge stays.
            const bool smooth = !seam && !there && edges.isSmooth();
            contour->takeSilhouette(from, to, smooth, faces.data(), faceTotal);
            if (smooth) {
                type = outlineEdgeClass(withoutSilhouettes, faceTotal, inGroup, facingEye, isHard);
                if (type == 0) continue;
            }
        }
        b.edgeTypes[listed] = static_cast<unsigned char>(type);
        b.edgeTypes[listed + 1] = static_cast<unsigned char>(type);
        b.edgeVertices[listed] = from;
        b.edgeVertices[listed + 1] = to;
        listed += 2;
    }
    b.edgeVertexCount = listed;
    return borderCount;
}

MStatus tEdgeDetector::polyEdgeDetect(tShaderSettings settings, int group, MIntArray* faceGroups) {
    logVerbose("QUAREL INKLINE SHADER : polygon edge detector");
    const std::clock_t start = std::clock();
    MStatus status;
    MFnMesh mesh(polyPath, &status);
    if (!status) {
        logVerbose("polyEdgeDetect : unable to create mesh");
        return MS::kFailure;
    }
    tShapeBuffers& b = *buffers;
    const int faceCount = mesh.numPolygons();
    const int edgeCount = mesh.numEdges();
    // The buffers were sized before the pass; a mesh that outgrew them (or a face-group list
    // that does not cover every face) would be read or written out of bounds.
    if (faceCount > b.maxFaces || edgeCount > b.maxEdges || mesh.numVertices() > b.maxVertices ||
        faceGroups->length() < static_cast<unsigned int>(faceCount)) {
        logLine("polyEdgeDetect : ", polyPath.fullPathName(),
                " does not fit the frame's buffers or face groups, skipped");
        return MS::kFailure;
    }

    logVerbose("     Cache initialisation");
    const bool newMesh = !(b.cachePath == polyPath);
    const bool creases = creaseCosineLimit(settings) != creasesOff;
    if (newMesh) {
        logVerbose("     Creating cache...");
        // The crease test's normals are read in the same pass as the facing flags.
        fillFaceCache(faceCount, creases);
        b.meshIsSplit = false;
        b.cachePath = polyPath;
    } else if (creases && !(b.normalsPath == polyPath)) {
        fillFaceNormals(faceCount);
    }

    logVerbose("     detecting edges...");
    // Seams are borders of the meshes as stored: the first pass over a mesh notes its border
    // edges, and only a mesh with borders is welded, and makes the frame look for seams
    // between its meshes. When either finds seams of this mesh, its edges are listed again on
    // the joined surface.
    // Clean chains take smooth-surface silhouettes from the smooth contour of the listing
    // that stands.
    tSmoothContour contour(b);
    const auto beginContour = [&] {
        return settings.cleanChains && settings.renderSilhouetteEdges &&
               contour.begin(polyPath, cameraInfo->eyePoint, faceGroups, group);
    };
    frameShape = b.frameSeams.shapeIndex(b.framePolys, polyPath);
    bool smoothContour = beginContour();
    const int borderCount = listOutlineEdges(settings, group, *faceGroups, edgeCount, newMesh,
                                             smoothContour ? &contour : nullptr);
    if (newMesh && borderCount > 0) {
        bool joined = weldMeshByPosition(polyPath, mesh.numVertices(), edgeCount, borderCount, b);
        if (!b.frameSeams.built()) {
            b.frameSeams.build(b.framePolys, cameraInfo->eyePoint);
            frameShape = b.frameSeams.shapeIndex(b.framePolys, polyPath);
            joined = joined || frameShape >= 0;
        }
        if (joined) {
            smoothContour = beginContour();
            listOutlineEdges(settings, group, *faceGroups, edgeCount, false,
                             smoothContour ? &contour : nullptr);
        }
    }
    if (smoothContour) contour.finish();
    if (b.edgeVertexCount < 2) {
        logVerbose("     nothing detected. Aborting.");
        return MS::kFailure;
    }

    logVerbose("     sorting vertices...");
    sortVertices();
    if (b.chainLength < 2) return MS::kFailure;

    if (!b.reserveChainGeometry(b.chainLength)) {
        logLine("polyEdgeDetect : not enough memory for the chains of ", polyPath.fullPathName(),
                ", skipped");
        return MS::kFailure;
    }
    logVerbose("     getting vertex info...");
    MItMeshVertex vertices(polyPath);
    int previous = 0;
    for (int i = 0; i < b.chainLength; ++i) {
        const int vertex = b.chains[i];
        if (vertex < 0 || (contour.active() && b.chainTypes[i] == Silhouette)) continue;
        vertices.setIndex(vertex, previous);
        b.chainPoints[i] = vertices.position(MSpace::kWorld);
        vertices.getNormal(b.chainNormals[i], MSpace::kWorld);
        if (!b.meshIsSplit || b.nextSplitVertex[vertex] < 0) continue;
        // A welded vertex's normal is that of all its faces: the split vertices' together.
        MVector normal;
        for (int split = b.nextSplitVertex[vertex]; split >= 0; split = b.nextSplitVertex[split]) {
            vertices.setIndex(split, previous);
            vertices.getNormal(normal, MSpace::kWorld);
            b.chainNormals[i] += normal;
        }
        b.chainNormals[i].normalize();
    }
    contour.resolveChainGeometry();
    logVerbose("edge detect time : ",
               static_cast<float>(std::clock() - start) / static_cast<float>(CLOCKS_PER_SEC));
    return MS::kSuccess;
}
