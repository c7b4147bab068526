/*
 * Carries one command call's place in the script and passes its messages and variable assignments
 * to the runtime. Each message gets the file, line and command name in front, so handlers supply
 * only the reason.
 */
#include "mel/commandContext.h"

#include "mel/runtime.h"

namespace host::mel {

CommandContext::CommandContext(Runtime& runtime, std::string command, std::string file, int line,
                               std::vector<std::shared_ptr<Variable>> argumentVariables)
    : runtime_(runtime),
      command_(std::move(command)),
      file_(std::move(file)),
      line_(line),
      argumentVariables_(std::move(argumentVariables)) {}

Interpreter& CommandContext::interpreter() { return runtime_.owner; }

void CommandContext::error(const std::string& message) {
    // Only errors set this mark; warnings and infos leave it alone.
    errorReported_ = true;
    runtime_.report(Severity::Error, file_, line_, command_ + ": " + message);
}

void CommandContext::warning(const std::string& message) {
    runtime_.report(Severity::Warning, file_, line_, command_ + ": " + message);
}

void CommandContext::info(const std::string& message) {
    runtime_.report(Severity::Info, file_, line_, command_ + ": " + message);
}

// Checks for a variable, converts to its type, then stores. Each failure reports its own reason,
// so callers just give false. The index counts from 0, but messages count from 1.
bool CommandContext::assignArgument(std::size_t index, const Value& value) {
    Variable* variable =
        index < argumentVariables_.size() ? argumentVariables_[index].get() : nullptr;
    if (!variable) {
        error("argument " + std::to_string(index + 1) + " must be a variable");
        return false;
    }
    Value converted;
    if (!value.convertTo(variable->type, converted)) {
        error(std::string("cannot assign a ") + Value::typeName(value.type()) + " to argument " +
              std::to_string(index + 1) + " (" + Value::typeName(variable->type) + ")");
        return false;
    }
    // The store can refuse a value for lack of script memory, so its answer has to be checked.
    if (!runtime_.store(*variable, std::move(converted))) {
        error("out of script memory: the result does not fit in argument " +
              std::to_string(index + 1));
        return false;
    }
    return true;
}

}  // namespace host::mel
