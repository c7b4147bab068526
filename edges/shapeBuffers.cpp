/*
 * Owns the working arrays of edge detection and prepares the frame's meshes for it. createBuffers
 * turns the shapes into polygon meshes, takes the largest face, edge and vertex counts among them
 * and has allocate size the arrays once; reserveChainGeometry later enlarges the two chain
 * geometry arrays when chains need more. The array sizes are 0 unless allocation succeeded.
 * deleteBuffers ends the frame: it removes the temporary meshes from the scene, then frees the
 * arrays.
 */
#include "edges/shapeBuffers.h"

#include "base/log.h"
#include "scene/dgQueries.h"
#include "scene/shapeConversion.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MString.h>

#include <algorithm>
#include <new>

namespace {

// Chain geometry made before the first chain needs more.
constexpr long long initialChainGeometry = 4096;

// Array new that gives null instead of throwing: a frame too large for memory must not take
// the host down. The entries are left unset (every array is written before it is read), so
// the pages of a large frame's arrays are touched only where its edges and chains reach.
template <class T>
T* newArray(long long count) {
    return new (std::nothrow) T[static_cast<size_t>(count)];
}

// The same with every entry zero.
template <class T>
T* newZeroedArray(long long count) {
    // The trailing parentheses make the entries zero; without them ints would be left unset.
    return new (std::nothrow) T[static_cast<size_t>(count)]();
}

// Takes the pointer by reference so that the owner's copy becomes null. Deleting null does
// nothing, which is what lets release run twice or after a partly failed allocation.
template <class T>
void deleteArray(T*& array) {
    delete[] array;
    array = nullptr;
}

}  // namespace

// Frees the arrays only. The converted meshes stay in the scene unless deleteBuffers is used.
tShapeBuffers::~tShapeBuffers() { release(); }

bool tShapeBuffers::allocate(int faceCount, int edgeCount, int vertexCount) {
    // Frees what an earlier call made, so that calling again does not leak, and leaves the sizes
    // at 0 until everything below has succeeded.
    release();
    // The counts are widened before they are multiplied, so that products such as 3 * edges are
    // not worked out in int.
    const long long faces = std::max(faceCount, 1);
    const long long edges = std::max(edgeCount, 1);
    const long long vertices = std::max(vertexCount, 1);

    frontFacing = newArray<unsigned char>(faces);
    faceNormals = newArray<float>(3 * faces);
    edgeVertices = newArray<int>(2 * edges);
    edgeTypes = newArray<unsigned char>(2 * edges);
    chains = newArray<int>(3 * edges);
    chainTypes = newArray<unsigned char>(3 * edges);
    // A mesh of 100 edges gets its full 300 entries at once; one of 2000 edges starts with 4096 of
    // its possible 6000.
    const long long chainGeometry = std::min(3 * edges, initialChainGeometry);
    chainPoints = newArray<MPoint>(chainGeometry);
    chainNormals = newArray<MVector>(chainGeometry);
    strokePositions = newArray<int>(3 * edges);
    // Two entries for each edge, one for each of its ends, a header for each vertex and the
    // closing header.
    chainSlots = newArray<tChainSlot>(2 * edges + vertices + 1);
    // The chaining takes a vertex's block entry to be left over from an earlier linking
    // unless it is negative.
    vertexBlock = newZeroedArray<int>(vertices);
    edgeSlot = newArray<int>(edges);
    // Doubled to the first power of two above 3 * edges: 1000 edges give 4096 slots. With at most
    // 2000 keys the table then keeps empty slots.
    long long tableSize = 1;
    // Welding keys one border vertex or edge a slot, so that tableSize is at least 1.5 times
    // the border vertices: at most 2 x maxEdges.
    while (tableSize < 3 * edges + 1) tableSize *= 2;
    borderEdges = newArray<int>(edges);
    weldedVertex = newArray<int>(vertices);
    nextSplitVertex = newArray<int>(vertices);
    weldedEdge = newArray<int>(edges);
    nextSeamEdge = newArray<int>(edges);
    weldTable = newArray<tWeldSlot>(tableSize);

    edgeVertexCount = 0;
    chainLength = 0;
    // One test after all the requests is enough, because release accepts any mix of made and null
    // arrays.
    if (!frontFacing || !edgeVertices || !edgeTypes || !chains || !chainTypes || !chainPoints ||
        !chainNormals || !strokePositions || !chainSlots || !vertexBlock || !edgeSlot ||
        !faceNormals || !borderEdges || !weldedVertex || !nextSplitVertex || !weldedEdge ||
        !nextSeamEdge || !weldTable) {
        release();
        return false;
    }
    maxFaces = static_cast<int>(faces);
    maxEdges = static_cast<int>(edges);
    maxVertices = static_cast<int>(vertices);
    chainGeometryCapacity = static_cast<int>(chainGeometry);
    weldTableSize = static_cast<int>(tableSize);
    return true;
}

bool tShapeBuffers::reserveChainGeometry(int positions) {
    if (positions <= chainGeometryCapacity) return true;
    // No growth goes past this. With 2000 edges the limit is 6000, so a request for 5000 from a
    // capacity of 4096 gives 6000, not the doubled 8192. After a failed allocation the limit is 0
    // and any positive request is refused.
    const long long limit = 3LL * maxEdges;
    if (positions > limit) return false;
    // Doubling keeps the number of regrowths in a frame small.
    const long long capacity =
        std::min(limit, std::max<long long>(positions, 2LL * chainGeometryCapacity));
    // Both new arrays are made before the old ones are freed, so that a failure leaves the old
    // pair usable. Nothing is copied across: the caller must fill the entries again.
    MPoint* points = newArray<MPoint>(capacity);
    MVector* normals = newArray<MVector>(capacity);
    if (!points || !normals) {
        // One of the two may have been made; deleting the null one does nothing.
        delete[] points;
        delete[] normals;
        return false;
    }
    deleteArray(chainPoints);
    deleteArray(chainNormals);
    chainPoints = points;
    chainNormals = normals;
    chainGeometryCapacity = static_cast<int>(capacity);
    return true;
}

// Every array that allocate makes needs its line here, or it leaks. The mesh paths and
// convertedMeshes are left alone.
void tShapeBuffers::release() {
    deleteArray(frontFacing);
    deleteArray(edgeVertices);
    deleteArray(edgeTypes);
    deleteArray(chains);
    deleteArray(chainTypes);
    deleteArray(chainPoints);
    deleteArray(chainNormals);
    deleteArray(strokePositions);
    deleteArray(chainSlots);
    deleteArray(vertexBlock);
    deleteArray(edgeSlot);
    deleteArray(faceNormals);
    deleteArray(borderEdges);
    deleteArray(weldedVertex);
    deleteArray(nextSplitVertex);
    deleteArray(weldedEdge);
    deleteArray(nextSeamEdge);
    deleteArray(weldTable);
    weldTableSize = 0;
    meshIsSplit = false;
    maxFaces = 0;
    maxEdges = 0;
    maxVertices = 0;
    chainGeometryCapacity = 0;
    edgeVertexCount = 0;
    chainLength = 0;
}

long long tShapeBuffers::arrayBytes() const {
    const long long faces = maxFaces;
    const long long edges = maxEdges;
    const long long chainGeometry = chainGeometryCapacity;
    // The face normals are missing here because weldingBytes counts them. The chain geometry
    // counts at its present capacity, so the total rises as it grows. The factors must follow
    // those in allocate.
    return faces * sizeof(unsigned char) + 2 * edges * (sizeof(int) + sizeof(unsigned char)) +
           3 * edges * (sizeof(int) + sizeof(unsigned char) + sizeof(int)) +
           chainGeometry * (sizeof(MPoint) + sizeof(MVector)) + chainingBytes() + weldingBytes();
}

long long tShapeBuffers::chainingBytes() const {
    const long long edges = maxEdges;
    const long long vertices = maxVertices;
    return (2 * edges + vertices + 1) * sizeof(tChainSlot) + (vertices + edges) * sizeof(int);
}

long long tShapeBuffers::weldingBytes() const {
    const long long faces = maxFaces;
    const long long edges = maxEdges;
    const long long vertices = maxVertices;
    // Two int arrays run over the vertices (weldedVertex, nextSplitVertex) and three over the
    // edges (borderEdges, weldedEdge, nextSeamEdge).
    return 3 * faces * sizeof(float) + (2 * vertices + 3 * edges) * sizeof(int) +
           static_cast<long long>(weldTableSize) * sizeof(tWeldSlot);
}

tShapeBuffers* createBuffers(MDagPathArray& shapeList, MDagPathArray& polyList) {
    polyList.clear();
    tShapeBuffers* buffers = new (std::nothrow) tShapeBuffers;
    if (!buffers) {
        logLine("createBuffers : not enough memory for the shape buffers");
        shapeList.clear();
        return nullptr;
    }

    logVerbose("     QUAREL INKLINE SHADER : convert shapes");
    unsigned int i = 0;
    // The index moves on only when a mesh was obtained. Removing a shape shifts the next one into
    // place i: if the second of three shapes fails, the third is looked at next with i still 1.
    while (i < shapeList.length()) {
        const MDagPath shape = shapeList[i];
        const MFnDagNode shapeNode(shape);
        const MString typeName = shapeNode.typeName();
        logVerbose("     shape :  ", shape.fullPathName(), " (", typeName, ")");
        MDagPath poly;
        bool gotMesh = false;
        if (typeName == "mesh") {
            poly = shape;
            gotMesh = true;
        } else if (typeName == "nurbsSurface" || typeName == "subdiv") {
            const bool nurbs = typeName == "nurbsSurface";
            logVerbose(nurbs ? "     converting nurbs to poly" : "     converting subdiv to poly");
            gotMesh = nurbs ? nurbsToPoly(shape, &poly) : subdivToPoly(shape, &poly);
            if (gotMesh) {
                // Only conversions are listed, never a shape that was already a mesh, since
                // deleteBuffers deletes from the scene whatever is listed here.
                buffers->convertedMeshes.append(poly);
            } else {
                logVerbose("conversion failed");
            }
        } else {
            logVerbose("     unsupported shape type : ", typeName);
        }
        if (gotMesh) {
            polyList.append(poly);
            ++i;
        } else {
            shapeList.remove(i);
        }
    }

    logVerbose("     QUAREL INKLINE SHADER : create buffers");
    int maxVertices = 1;
    int maxEdges = 1;
    int maxFaces = 1;
    for (unsigned int p = 0; p < polyList.length(); ++p) {
        logVerbose("     shape :  ", polyList[p].fullPathName(),
                   " from  :  ", shapeList[p].fullPathName(), " (",
                   MFnDagNode(polyList[p]).typeName(), ")");
        const MFnMesh mesh(polyList[p]);
        // Each maximum is taken by itself, so the three may come from different meshes and every
        // mesh of the list fits.
        maxVertices = std::max(maxVertices, mesh.numVertices());
        maxEdges = std::max(maxEdges, mesh.numEdges());
        maxFaces = std::max(maxFaces, mesh.numPolygons());
    }
    // On failure the buffers are still returned, with sizes of 0, because they hold the list of
    // temporary meshes that deleteBuffers must remove.
    if (!buffers->allocate(maxFaces, maxEdges, maxVertices)) {
        logLine("createBuffers : not enough memory for meshes of ", maxEdges,
                " edges; no outlines this frame");
    }
    // Path arrays of the older APIs have no copy: the paths are appended one by one.
    for (unsigned int p = 0; p < polyList.length(); ++p) buffers->framePolys.append(polyList[p]);
    logVerbose("     Max faces=", maxFaces, " Max edges=", maxEdges, " Max vtx=", maxVertices);
    return buffers;
}

void deleteBuffers(tShapeBuffers* buffers) {
    if (!buffers) return;
    logVerbose("     QUAREL INKLINE SHADER : delete buffers");
    // This must come before the delete, which destroys the list along with the buffers.
    deleteDagNodes(buffers->convertedMeshes);
    delete buffers;
}
