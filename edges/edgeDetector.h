#ifndef INKLINE_EDGES_EDGEDETECTOR_H
#define INKLINE_EDGES_EDGEDETECTOR_H

#include "base/cameraInfo.h"
#include "base/frameRecord.h"
#include "base/pressureMap.h"
#include "edges/edgeChains.h"
#include "edges/shaderSettings.h"
#include "edges/shapeBuffers.h"

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <vector>

class tSmoothContour;

// Finds the outline edges of one polygon mesh instance, one shading group at a time, links them
// into chains in the frame's buffers and hands each chain to stroke construction. The driver
// initializes it, sets `buffers`, `cameraInfo` and `frame`, and runs processShadingGroups.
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
    // and creates the strokes.
    void processShadingGroups();
    // The pass for a shape no outline shader shades, with `defaultShader`'s settings: the
    // faces of all its materials as one surface, then, when material edges are on, the edges
    // between its materials.
    void processDefaultShading();

    // Detects the outline edges of the faces whose entry in `faceGroups` is `group`, links them
    // into the chain list and reads each chain vertex's world point and normal. Fails when the
    // mesh cannot be read, is larger than the buffers, or gives no chain.
    MStatus polyEdgeDetect(tShaderSettings settings, int group, MIntArray* faceGroups);

    // Links the buffers' edge list into the chain list, class by class, in time proportional
    // to the number of edges.
    void sortVertices();

    // Fills the buffers' edge list with the outline edges of the group's faces, on the welded
    // surface when the buffers' welding says the mesh is split. With `noteBorders`, also lists
    // the mesh's border edges (edges of one face) in the buffers and gives their number. A
    // `contour` (may be null) takes the mesh's silhouette edges, and the smooth ones it stands
    // in for are classed as if silhouettes were off.
    int listOutlineEdges(const tShaderSettings& settings, int group, const MIntArray& faceGroups,
                         int edgeCount, bool noteBorders, tSmoothContour* contour);
    // Fills the buffers' facing flags for the mesh's faces, and with `withNormals` their face
    // normals too, as fillFaceNormals does.
    void fillFaceCache(int faceCount, bool withNormals);
    // Fills the buffers' face normals for the mesh's faces, for the crease test.
    void fillFaceNormals(int faceCount);
    // True when, at either end of the welded edge whose first mesh edge is `edge`, the split
    // vertices of its seam carry different normals: the seam is then a hard edge.
    bool splitNormalsDiffer(int edge) const;

    // Walks the chain list and hands each chain of two or more vertices, through
    // strokePositions, to stroke construction.
    void createStrokes(tShaderSettings settings);

    // Stroke construction (strokes/). The current chain is the first `count` entries of the
    // buffers' strokePositions; `closed` tells it began with ClosedChainStart and `pen` is its
    // EdgeType, the slot of its brush in the settings' pens.

    // Turns the current chain into stroke nodes: pressure maps, offsets, direction, curve,
    // pressure, sampling and brush. The parts of the chain that the frame's depth buffer shows
    // hidden are cut out first (strokes/lineVisibility.h), and each seen run becomes a stroke
    // of its own. The strokes are recorded in the frame's createdStrokes; none is made for a run
    // when clipping hides all of it or the curve or stroke cannot be made.
    void buildStroke(int count, bool closed, int pen, tShaderSettings& settings);
    // Moves the chain points (world space) in place by the settings' bias, 3D and 2D
    // eccentricity and screen offsets, each taken from the points as they came in.
    void modifyPoints(int count, int pen, tShaderSettings& settings);
    // True when the stroke is to run in chain order: the chain turns, on screen, the way its
    // projected normals point.
    bool autoOrientChain(int count);
    // A degree-1 curve through the chain points (reversed unless `forward`) and a stroke node
    // following it; `strokePath` gets the stroke shape. Fails, making nothing, when the curve
    // or the stroke cannot be made.
    MStatus createPFXStroke(int count, bool forward, MDagPath& strokePath);
    // Writes the map's values into the stroke's pressure (last value first unless `forward`)
    // and sets pressureMap1 to `pressuredAttribute`; an empty map leaves both as they are.
    void attachPressureMap(tPressureMap& map, bool forward, int pressuredAttribute,
                           MDagPath strokePath);
    // Records the stroke just built for the frame's vector output: the chain, its pen's brush,
    // what its pressure drives and its clipping and final maps. Does nothing for a pen that is
    // not a brush.
    void recordVectorStroke(int count, int pen, const tShaderSettings& settings,
                            int pressuredAttribute, const tPressureMap& clippingMap,
                            const tPressureMap& finalMap);

    // Pressure maps (strokes/), each cleared and refilled. The clipping and mapping maps take
    // `steps` samples per chain segment and, on a closed chain, one more at its last point;
    // the 3D angle and indicators maps take one value per chain vertex but the last.

    // How much of each sample lies in front of the depth buffer. Gives false when the stroke
    // should not be drawn: every sample hidden, or none. With no depth buffer the map is left
    // as it is and the result is true.
    bool makeClippingPressureMap(int count, int steps, bool closed, tPressureMap& map);
    // The `map` value the shader `shaderName` recorded at the rendered pixel near each sample
    // whose surface point is nearest the sample. Empty without recorded pixels or when the
    // shader was not rendered (an error is shown).
    void makeMappingPressureMap(MString shaderName, int count, int steps, bool closed,
                                tPressureMap& map);
    // How sharply the surface bends at each chain vertex, through the settings' threshold,
    // gain and clamp. Empty when the shape cannot be read as a polygon mesh.
    void make3DAnglePressureMap(int count, tShaderSettings settings, tPressureMap& map);
    // The factor of the frame's indicators that apply to the settings' shader at each chain
    // vertex. Empty when there are no indicators.
    void makeIndicatorsPressureMap(int count, tShaderSettings settings, tPressureMap& map);
    // The world width of one pixel at `sampleCount` points spread evenly over the chain's
    // positions, the first at its first point and the last at its last: the pressure on width
    // that makes a brush's width a width in pixels. A `sampleCount` of 0 takes the fewest
    // values (at most one per position) that give each position's width to within 1%. A
    // position at or behind the eye takes the width of the nearest one in front. Empty for
    // fewer than 2 positions, or a `sampleCount` of 1.
    void makePixelWidthPressureMap(int count, unsigned int sampleCount, tPressureMap& map);
    // Averages the values along the chain over `width` screen pixels; values at or below 0.01
    // become 0. Leaves a null map, a map of fewer than 3 values, or a width of 0 or less alone.
    void smoothPressureMap(tPressureMap* map, int width, bool closed);
    // out = a x b, value by value, the shorter map stretched over the longer one; an empty
    // factor leaves the other unchanged. `out` gets values only.
    void multiplyPressureMaps(tPressureMap& a, tPressureMap& b, tPressureMap& out);

    int shapeType = MeshShape;
    // Index of polyPath in the buffers' framePolys while a detection runs on a frame whose
    // shapes meet at seams, else -1.
    int frameShape = -1;
    MDagPath polyPath;
    MDagPath shapePath;
    tShapeBuffers* buffers = nullptr;         // the frame's buffers, not owned
    const tCameraInfo* cameraInfo = nullptr;  // the frame's camera, not owned
    tFrameRecord* frame = nullptr;            // the frame's record, not owned
    // The render globals' default shader when no outline shader shades this shape, else null:
    // processShadingGroups then outlines the shape with it.
    MObject defaultShader;
    // When set, createStrokes appends what it hands over for each chain.
    std::vector<tChainHandoff>* handedChains = nullptr;
};

#endif
