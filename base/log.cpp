#include "base/log.h"

#include <atomic>

namespace {

// Read by every stage and by the shader's compute on the renderer's threads.
std::atomic<bool> verbose{false};

}  // namespace

bool verboseLogging() { return verbose.load(std::memory_order_relaxed); }

void setVerboseLogging(bool on) { verbose.store(on, std::memory_order_relaxed); }
