/*
 * Scores each candidate against the typed name with an edit-distance table and keeps the cheapest
 * one within a limit set by the name's length.
 */
#include "nearestName.h"

#include <algorithm>
#include <cctype>

namespace inkline {

namespace {

// Edits from `a` to `b`, in half edits so that a letter's case costs one.
int halfEdits(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    // cost[i][j] is the cheapest way to turn the first i letters of `a` into the first j of `b`;
    // row and column 0 are pure insertions or removals.
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = 0; i <= n; ++i) cost[i][0] = static_cast<int>(i) * 2;
    for (size_t j = 0; j <= m; ++j) cost[0][j] = static_cast<int>(j) * 2;
    const auto change = [](char x, char y) {
        if (x == y) return 0;
        // tolower is undefined for negative char values, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
                       std::tolower(static_cast<unsigned char>(y))
                   ? 1
                   : 2;
    };
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            cost[i][j] = std::min({cost[i - 1][j] + 2, cost[i][j - 1] + 2,
                                   cost[i - 1][j - 1] + change(a[i - 1], b[j - 1])});
            // A swap needs exact case: "ab" to "ba" costs 2, but "Ab" to "ba" stays at 4.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                cost[i][j] = std::min(cost[i][j], cost[i - 2][j - 2] + 2);
        }
    return cost[n][m];
}

}  // namespace

std::string nearestName(const std::string& name, const std::vector<std::string>& candidates) {
    // In half edits: 7 letters allow 4, and 0 to 5 letters allow 2.
    const int allowed = 2 * std::max<int>(1, static_cast<int>(name.size()) / 3);
    std::string best;
    // Starting one above the limit lets the strict comparison accept a cost equal to it.
    int bestCost = allowed + 1;
    for (const std::string& candidate : candidates) {
        const int cost = halfEdits(name, candidate);
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    return best;
}

}  // namespace inkline
