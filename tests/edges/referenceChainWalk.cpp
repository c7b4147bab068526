/*
 * Links an edge list into chains, one edge class after another. Entries are stored in pairs, so
 * the other end of entry k is k ^ 1. For each class, chains with a free end are walked first and
 * marked -1, then the remaining edges are walked and marked -2. The used flags are shared by both
 * passes, so an edge is emitted once.
 */
#include "tests/edges/referenceChainWalk.h"

#include <cstddef>

namespace {

// Follows the lowest unused entry at the current vertex until there is none.
void walk(const std::vector<int>& ends, std::vector<char>& used, int current,
          std::vector<int>& out) {
    const int j = static_cast<int>(ends.size());
    for (;;) {
        int found = -1;
        for (int m = 0; m < j; ++m) {
            if (ends[m] == ends[current] && !used[m]) {
                found = m;
                break;
            }
        }
        if (found < 0) return;
        // Entries 4 and 5 are one edge: arriving at 4 emits the vertex at 5, and the search goes
        // on from there.
        out.push_back(ends[found ^ 1]);
        used[found] = 1;
        used[found ^ 1] = 1;
        current = found ^ 1;
    }
}

// Used entries count too, so a vertex where chains meet doesn't turn into a free end once its
// other edges are taken.
bool occursElsewhere(const std::vector<int>& ends, int k) {
    for (int m = 0; m < static_cast<int>(ends.size()); ++m) {
        if (m != k && ends[m] == ends[k]) return true;
    }
    return false;
}

}  // namespace

tReferenceChains referenceChainWalk(const std::vector<int>& edgeVertices,
                                    const std::vector<int>& edgeTypes) {
    tReferenceChains result;
    for (int type = 1; type <= 4; ++type) {
        std::vector<int> ends;
        for (std::size_t i = 0; i < edgeVertices.size(); ++i) {
            if (edgeTypes[i] == type) ends.push_back(edgeVertices[i]);
        }
        const int j = static_cast<int>(ends.size());
        if (j == 0) continue;
        std::vector<char> used(ends.size(), 0);
        // Edges 1-2 and 2-3 give -1, 1, 2, 3: vertex 1 occurs once, so the chain starts there.
        for (int k = 0; k < j; ++k) {
            if (used[k] || occursElsewhere(ends, k)) continue;
            result.chains.push_back(-1);
            result.chains.push_back(ends[k]);
            used[k] = 1;
            result.chains.push_back(ends[k ^ 1]);
            used[k ^ 1] = 1;
            walk(ends, used, k ^ 1, result.chains);
        }
        // Edges still unused lack a free end. The triangle 0-1, 1-2, 2-0 gives -2, 0, 1, 2, 0,
        // repeating its first vertex.
        for (int k = 0; k < j; ++k) {
            if (used[k]) continue;
            result.chains.push_back(-2);
            result.chains.push_back(ends[k]);
            used[k] = 1;
            result.chains.push_back(ends[k ^ 1]);
            used[k ^ 1] = 1;
            walk(ends, used, k ^ 1, result.chains);
        }
        // resize fills only the newly added positions, markers included; earlier classes keep
        // their type.
        result.chainTypes.resize(result.chains.size(), type);
    }
    return result;
}
