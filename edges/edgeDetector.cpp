#include "edges/edgeDetector.h"

#include "edges/edgeClassification.h"
#include "edges/smoothContour.h"
#include "plugin/state/log.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MString.h>
#include <maya/MVector.h>

#include <ctime>

void tEdgeDetector::initialize(MDagPath poly, MDagPath shape, MStatus* status) {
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

    MItMeshPolygon faces(polyPath);
    logVerbose("     Cache initialisation");
    if (!(b.cachePath == polyPath)) {
        logVerbose("     Creating cache...");
        // Normals move by the inverse transpose of the points' matrix, so the facing test
        // gives the same sign in object space, with the eye brought there once, as in world
        // space, and needs no transform per face.
        const MPoint eye = cameraInfo->eyePoint * polyPath.inclusiveMatrixInverse();
        MVector normal;
        for (int i = 0; i < faceCount; ++i, faces.next()) {
            faces.getNormal(normal, MSpace::kObject);
            b.frontFacing[i] = normal * (faces.center(MSpace::kObject) - eye) < 0.0 ? 1 : 0;
        }
        b.cachePath = polyPath;
    }

    // Clean chains take smooth-surface silhouettes from the smooth contour; those edges are
    // then classed as if silhouettes were off.
    tSmoothContour contour(b);
    const bool smoothContour = settings.cleanChains && settings.renderSilhouetteEdges &&
                               contour.begin(polyPath, cameraInfo->eyePoint, faceGroups, group);
    tShaderSettings withoutSilhouettes = settings;
    withoutSilhouettes.renderSilhouetteEdges = false;

    MItMeshEdge edges(polyPath);
    b.edgeVertexCount = 0;
    logVerbose("     detecting edges...");
    const MIntArray& groupOfFace = *faceGroups;
    MIntArray connected;
    for (int e = 0; e < edgeCount; ++e, edges.next()) {
        const int faceTotal = edges.getConnectedFaces(connected);
        if (faceTotal < 1) continue;
        int inGroup = 0;
        int facingEye = 0;
        for (unsigned int k = 0; k < static_cast<unsigned int>(faceTotal); ++k) {
            const int face = connected[k];
            if (groupOfFace[static_cast<unsigned int>(face)] == group) ++inGroup;
            facingEye += b.frontFacing[face];
        }
        if (inGroup == 0) continue;
        const auto isHard = [&] { return !edges.isSmooth(); };
        int type = outlineEdgeClass(settings, faceTotal, inGroup, facingEye, isHard);
        if (smoothContour && type == Silhouette) {
            const bool smooth = edges.isSmooth();
            contour.takeSilhouette(edges.index(0), edges.index(1), smooth, connected, faceTotal);
            if (smooth)
                type = outlineEdgeClass(withoutSilhouettes, faceTotal, inGroup, facingEye, isHard);
        }
        if (type == 0) continue;
        const int n = b.edgeVertexCount;
        b.edgeTypes[n] = static_cast<unsigned char>(type);
        b.edgeTypes[n + 1] = static_cast<unsigned char>(type);
        b.edgeVertices[n] = edges.index(0);
        b.edgeVertices[n + 1] = edges.index(1);
        b.edgeVertexCount = n + 2;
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
        vertices.getNormal(b.chainNormals[i], MSpace::kWorld);
        b.chainPoints[i] = vertices.position(MSpace::kWorld);
    }
    contour.resolveChainGeometry();
    logVerbose("edge detect time : ",
               static_cast<float>(std::clock() - start) / static_cast<float>(CLOCKS_PER_SEC));
    return MS::kSuccess;
}
