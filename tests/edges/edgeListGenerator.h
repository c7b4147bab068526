#ifndef INKLINE_TESTS_EDGES_EDGELISTGENERATOR_H
#define INKLINE_TESTS_EDGES_EDGELISTGENERATOR_H

#include <vector>

// Edge lists as detection leaves them: two vertex ids per edge and the edge's class on both
// entries, for comparing and timing the chaining.
struct tEdgeList {
    std::vector<int> vertices;
    std::vector<int> types;
    int vertexCount = 0;  // every vertex id is below this
};

// A random list from the seed, mixing open lines, loops, stars whose centre has 3 to 8 edges,
// edges between random vertices of a small pool, repeated edges (either way round) and edges
// from a vertex to itself, over several classes, in shuffled order and orientation.
tEdgeList randomEdgeList(unsigned int seed);

// Every edge of a grid of columns x rows quads, all of one class, in row order: every inner
// vertex joins four edges, as on a fully hard-edged mesh.
tEdgeList gridEdgeList(int columns, int rows, int edgeType);

#endif
