#ifndef INKLINE_EDGES_CONTOURSCRATCH_H
#define INKLINE_EDGES_CONTOURSCRATCH_H

#include <vector>

// A point of a smooth contour: where the interpolated vertex normal turns perpendicular to the
// view along a mesh edge, `t` of the way from `vertex0` to `vertex1`; or, for a silhouette kept
// on the mesh, the vertex itself (`t` 0, both vertices the same).
struct tContourNode {
    int vertex0;
    int vertex1;
    double t;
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
// the meshes of a frame reuse what the largest of them made it grow to.
struct tContourScratch {
    std::vector<double> vertexSide;          // per vertex: N . (P - eye), < 0 facing the eye
    std::vector<unsigned char> sharpVertex;  // per vertex: 1 on a hard edge
    std::vector<int> sharpVertices;          // the vertices marked in sharpVertex
    std::vector<int> faceCrossings;          // 2 per face: its contour nodes, -1 for none
    std::vector<int> crossedFaces;           // the faces with a contour node, once each
    std::vector<unsigned char> faceFlags;    // per face: why the contour cannot stand in
    std::vector<tContourNode> nodes;         // crossings first, then vertices
    std::vector<int> vertexNode;             // per vertex: its node, -1 for none
    std::vector<tHeldSilhouette> held;
    std::vector<int> segments;  // node pairs of the contour kept
};

#endif
