#include "tests/nodes/failingAllocation.h"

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

FailingArrayAllocations::FailingArrayAllocations(int count) { failuresLeft.store(count); }
FailingArrayAllocations::~FailingArrayAllocations() { failuresLeft.store(0); }
int FailingArrayAllocations::remaining() const { return failuresLeft.load(); }

// The non-throwing form as the library defines it, over the throwing one, so that memory it
// gives is freed by the usual array delete.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (takeFailure()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
