#include "mel/runtime.h"

namespace host::mel {

void Runtime::report(Severity severity, const std::string& file, int line,
                     const std::string& message) {
    if (severity == Severity::Error && quiet > 0) return;
    std::string text = file + ":" + std::to_string(line) + ": " + message;
    // Every message is one line, whatever text a script puts in it.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    out().message(severity, text);
}

const ProcEntry* Runtime::findProc(const std::string& name, const std::string& file) const {
    auto local = localProcs.find({file, name});
    if (local != localProcs.end()) return &local->second;
    auto global = globalProcs.find(name);
    return global != globalProcs.end() ? &global->second : nullptr;
}

}  // namespace host::mel
