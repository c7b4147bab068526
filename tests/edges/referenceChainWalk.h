#ifndef INKLINE_TESTS_EDGES_REFERENCECHAINWALK_H
#define INKLINE_TESTS_EDGES_REFERENCECHAINWALK_H

#include <vector>

// The chain walk written the direct way, restarting every neighbour search from the first
// entry: the reference the linear chaining must match, position for position.

struct tReferenceChains {
    std::vector<int> chains;
    std::vector<int> chainTypes;
};

// Links the edge list (two vertex ids per edge, one class per entry) into the chain list.
tReferenceChains referenceChainWalk(const std::vector<int>& edgeVertices,
                                    const std::vector<int>& edgeTypes);

#endif
