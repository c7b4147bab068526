#ifndef INKLINE_EDGES_EDGEDETECTOR_H
#define INKLINE_EDGES_EDGEDETECTOR_H

#include "edges/edgeChains.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"
#include "plugin/state/cameraInfo.h"

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>

#include <vector>

// Finds the outline edges of one polygon mesh instance, one shading group at a time, links them
// into chains in the frame's buffers and hands each chain to stroke construction. The driver
// initializes it, sets `buffers` and `cameraInfo`, and runs processShadingGroups.
class tEdgeDetector {
public:
    // Shape types of the source shape.
    enum ShapeType { MeshShape = 0, NurbsSurfaceShape = 1, SubdivShape = 2 };

    // Takes the mesh to analyse and the shape it came from (the same path for a mesh). The
    // status is success only when `polyPath` is valid and the shape is a mesh, NURBS surface or
    // subdivision surface.
    void initialize(MDagPath polyPath, MDagPath shapePath, MStatus* status);

    // The per-shading-group pass: for every shading group of the instance whose surface shader
    // is an outline shader rendered this frame, detects its edges with its shader's settings
    // and creates the strokes. Always succeeds.
    MStatus processShadingGroups();

    // Detects the outline edges of the faces whose entry in `faceGroups` is `group`, links them
    // into the chain list and reads each chain vertex's world point and normal. Fails when the
    // mesh cannot be read, is larger than the buffers, or gives no chain.
    MStatus polyEdgeDetect(tShaderSettings settings, int group, MIntArray* faceGroups);

    // Links the buffers' edge list into the chain list, class by class, in time proportional
    // to the number of edges.
    void sortVertices();

    // Walks the chain list and hands each chain of two or more vertices, through
    // strokePositions, to stroke construction. Always succeeds.
    MStatus createStrokes(tShaderSettings settings);

    int shapeType = MeshShape;
    MDagPath polyPath;
    MDagPath shapePath;
    tShapeBuffers* buffers = nullptr;         // the frame's buffers, not owned
    const tCameraInfo* cameraInfo = nullptr;  // the frame's camera, not owned
    // When set, createStrokes appends what it hands over for each chain.
    std::vector<tChainHandoff>* handedChains = nullptr;
};

#endif
