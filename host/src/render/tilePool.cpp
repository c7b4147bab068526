/*
 * Shares numbered tiles among the calling thread and its helpers through one atomic counter, so a
 * slow tile holds up only the thread working on it. Stop requests and exceptions meet in one flag
 * that the threads test before taking another tile.
 */
#include "render/tilePool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace host::renderer {

bool runTiles(int tileCount, int threads, const std::function<void(int thread, int tile)>& work,
              const std::function<bool()>& stop, const std::function<void(double)>& progress) {
    // There are never more threads than tiles: 8 threads for 3 tiles become 3, and 0 tiles still
    // leave 1 thread, whose first index is already past the end.
    threads = std::max(1, std::min(threads, tileCount));
    std::atomic<int> nextTile{0};
    std::atomic<int> tilesDone{0};
    std::atomic<bool> stopped{false};
    std::mutex failureMutex;
    std::exception_ptr failure;

    auto takeTiles = [&](int thread) {
        try {
            while (!stopped.load()) {
                const int tile = nextTile.fetch_add(1);
                if (tile >= tileCount) break;
                work(thread, tile);
                tilesDone.fetch_add(1);
                if (thread != 0) continue;
                if (stop && stop()) stopped.store(true);
                if (progress) progress(static_cast<double>(tilesDone.load()) / tileCount);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure) failure = std::current_exception();
            stopped.store(true);
        }
    };

    // The caller's own first question comes before any work, so a request that is already
    // pending starts nothing.
    if (stop && stop()) return false;
    std::vector<std::thread> helpers;
    try {
        for (int thread = 1; thread < threads; ++thread) helpers.emplace_back(takeTiles, thread);
    } catch (...) {
        // Fewer threads than asked for still do all the work.
    }
    takeTiles(0);
    // The helpers use this function's locals by reference, so they must have ended before it
    // returns or rethrows.
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
    return !stopped.load();
}

}  // namespace host::renderer
