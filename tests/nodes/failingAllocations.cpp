#include "tests/nodes/failingAllocations.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {

std::atomic<int> failuresLeft{0};

// Takes one failure if any is left.
bool takeFailure() {
    int left = failuresLeft.load();
    while (left > 0)
        if (failuresLeft.compare_exchange_weak(left, left - 1)) return true;
    return false;
}

}  // namespace

FailingAllocations::FailingAllocations(int count) { failuresLeft.store(count); }
FailingAllocations::~FailingAllocations() { failuresLeft.store(0); }
int FailingAllocations::remaining() const { return failuresLeft.load(); }

// The non-throwing forms as the library defines them, over the throwing ones, so that the
// memory they give is freed by the usual delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (takeFailure()) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (takeFailure()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
