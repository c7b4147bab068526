#include "mel/runtime.h"

namespace host::mel {

void Runtime::report(Severity severity, const std::string& file, int line,
                     const std::string& message) {
    if (severity == Severity::Error && quiet > 0) return;
    out().message(severity, file + ":" + std::to_string(line) + ": " + message);
}

const ProcEntry* Runtime::findProc(const std::string& name, const std::string& file) const {
    auto local = localProcs.find({file, name});
    if (local != localProcs.end()) return &local->second;
    auto global = globalProcs.find(name);
    return global != globalProcs.end() ? &global->second : nullptr;
}

}  // namespace host::mel
