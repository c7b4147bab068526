#ifndef INKLINE_HOST_GEOMETRY_LAZYTABLE_H
#define INKLINE_HOST_GEOMETRY_LAZYTABLE_H

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace host::geometry {

// A table derived from an object's own data, built in full on first use and kept until the
// owner drops it. Readers on several threads may ask at once: one builds, the others wait.
// Dropping is an edit of the owner, so it needs the owner to itself. A copy starts empty, so
// it never holds a table derived from another object's data.
template <class T>
class LazyTable {
public:
    LazyTable() = default;
    LazyTable(const LazyTable&) {}
    LazyTable& operator=(const LazyTable&) {
        drop();
        return *this;
    }

    // The table, made by `build()` (which returns a std::vector<T>) when there is none.
    template <class Build>
    const std::vector<T>& get(Build&& build) const {
        if (!ready_.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!ready_.load(std::memory_order_relaxed)) {
                values_ = std::forward<Build>(build)();
                ready_.store(true, std::memory_order_release);
            }
        }
        return values_;
    }

    void drop() {
        ready_.store(false, std::memory_order_relaxed);
        std::vector<T>().swap(values_);
    }

private:
    mutable std::mutex mutex_;
    mutable std::atomic<bool> ready_{false};
    mutable std::vector<T> values_;
};

}  // namespace host::geometry

#endif
