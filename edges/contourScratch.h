#ifndef INKLINE_EDGES_CONTOURSCRATCH_H
#define INKLINE_EDGES_CONTOURSCRATCH_H

#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <unordered_map>
#include <utility>
#include <vector>

// A point of a smooth contour: where the interpolated vertex normal turns perpendicular to the
// view along a mesh edge, `t` of the way from `vertex0` to `vertex1`; or, for a silhouette kept
// on the mesh, the vertex itself (`t` 0, both vertices the same).
struct tContourNode {
    int vertex0;
    int vertex1;
    double t;
};

// A vertex near the contour, in object space: position, unit normal, and N . (P - eye), where
// the eye is, made that of the world space normal; below 0 where the normal faces the eye.
struct tContourVertex {
    MPoint position;
    MVector normal;
    double side = 0.0;
};

// A mesh silhouette edge on a smooth mesh edge, held back until it is known whether the smooth
// contour stands in for it: its vertices and its faces (the second -1 on a border).
struct tHeldSilhouette {
    int vertex0;
    int vertex1;
    int face0;
    int face1;
};

// The smooth contours' working memory (smoothContour.cpp). It lives in the frame's buffers, so
// the meshes of a frame reuse what the largest of them made it grow to. The contour touches a
// small part of a large mesh: only the per-vertex memos are sized by the mesh.
struct tContourScratch {
    std::vector<int> vertexIndex;            // per vertex: its entry in `vertices`, -1 for none
    std::vector<tContourVertex> vertices;    // the vertices looked at
    std::vector<unsigned char> sharpVertex;  // per vertex: 1 on a hard edge seen
    std::vector<int> foldVertices;        // vertices of the mesh silhouette edges, maybe repeated
    std::vector<int> nearEdges;           // the edges still to look at
    std::vector<unsigned char> edgeSeen;  // per edge: 1 once put in nearEdges
    std::vector<unsigned char> faceEntered;  // per face: 1 once its edges are put in nearEdges
    std::vector<int> sharpFaces;             // faces the contour cannot stand in on, ascending
    std::vector<std::pair<int, int>> faceCrossings;  // (face, node) for each crossing of a face
    std::vector<tContourNode> nodes;                 // crossings first, then vertices
    std::unordered_map<int, int> vertexNode;         // vertex to its node
    std::vector<tHeldSilhouette> held;
    std::vector<int> segments;  // node pairs of the contour kept
};

#endif
