/*
 * Accounts for the memory held by script variables, looks up procedures and sends messages to the
 * sink. makeVariable goes through store and store through charge, so a value is moved into its
 * variable only after the budget has taken its footprint.
 */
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

bool MemoryBudget::take(std::size_t bytes) {
    // The first test keeps limit_ - bytes from wrapping below zero; adding used_ and bytes instead
    // could overflow.
    if (bytes > limit_ || used_ > limit_ - bytes) return false;
    used_ += bytes;
    return true;
}

void MemoryBudget::giveBack(std::size_t bytes) { used_ -= bytes < used_ ? bytes : used_; }

bool Runtime::charge(Variable& variable, std::size_t bytes) {
    const std::size_t held = variable.budget ? variable.charged : 0;
    // Only the difference moves: going from 100 to 160 bytes takes 60, going to 40 gives back 60.
    // The step that can fail comes before any change to the variable.
    if (bytes > held && !budget.take(bytes - held)) return false;
    if (bytes < held) budget.giveBack(held - bytes);
    variable.budget = &budget;
    variable.charged = bytes;
    return true;
}

bool Runtime::store(Variable& variable, Value&& value) {
    if (!charge(variable, value.footprint())) return false;
    variable.value = std::move(value);
    return true;
}

VariablePtr Runtime::makeVariable(ValueType type, Value value) {
    auto variable = std::make_shared<Variable>(type, Value());
    if (!store(*variable, std::move(value))) return nullptr;
    return variable;
}

}  // namespace host::mel
