#ifndef INKLINE_HOST_MEL_RUNTIME_H
#define INKLINE_HOST_MEL_RUNTIME_H

#include "mel/commandArgs.h"
#include "mel/commandContext.h"
#include "mel/messageSink.h"
#include "mel/syntaxTree.h"
#include "mel/uiModel.h"
#include "mel/value.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host::mel {

class Interpreter;

// What the values held in variables may take altogether, so that a small script cannot take
// the machine's memory: each array has a size limit, but many arrays would still add up.
class MemoryBudget {
public:
    // Takes `bytes` more when they fit; gives false (taking nothing) when they do not.
    bool take(std::size_t bytes);
    void giveBack(std::size_t bytes);
    std::size_t used() const { return used_; }
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t bytes) { limit_ = bytes; }

private:
    std::size_t used_ = 0;
    std::size_t limit_ = std::size_t{1} << 30;
};

// A variable: its declared type and value. Scopes share them by pointer, so that a global, or an
// array passed to a procedure, is one variable seen from several places. The memory its value
// holds is charged to the budget while the variable lives.
struct Variable {
    Variable() = default;
    Variable(ValueType declared, Value initial) : type(declared), value(std::move(initial)) {}
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable() {
        if (budget) budget->giveBack(charged);
    }

    ValueType type = ValueType::String;
    Value value;
    MemoryBudget* budget = nullptr;
    std::size_t charged = 0;  // bytes of `value` taken from the budget
};
using VariablePtr = std::shared_ptr<Variable>;

struct ProcEntry {
    std::shared_ptr<const ProcDef> def;
    std::shared_ptr<const std::string> file;  // where it was defined
};

// One running script or procedure call.
struct Frame {
    std::vector<std::unordered_map<std::string, VariablePtr>> scopes;
    std::shared_ptr<const std::string> file;
    Value returnValue;
};

// Thrown inside the interpreter once an error has been reported; the entry points catch it.
struct ScriptError {};
// Thrown when the interrupt check asked the script to stop. Neither catch nor reading on after
// errors stops it: the whole run ends.
struct ScriptInterrupted {};

// The interpreter's state, shared by the executor, the command contexts and the entry points.
struct Runtime {
    explicit Runtime(Interpreter& owner) : owner(owner) {}

    // Sends "file:line: message" to the sink as one line (errors are muted inside catchQuiet).
    void report(Severity severity, const std::string& file, int line, const std::string& message);
    MessageSink& out() { return sink ? *sink : defaultSink; }

    // The procedure a name calls from a file: a local procedure of that file, else a global one.
    const ProcEntry* findProc(const std::string& name, const std::string& file) const;

    // Sets what a variable's value is charged to the budget, giving back what it held before:
    // call it before a change that makes the value take `bytes`. False (nothing changed) when
    // the budget cannot take that much.
    bool charge(Variable& variable, std::size_t bytes);
    // Replaces a variable's value within the memory budget; false (the variable unchanged) when
    // the new value does not fit.
    bool store(Variable& variable, Value&& value);
    // A new variable holding a value, or null when the value does not fit the budget.
    VariablePtr makeVariable(ValueType type, Value value);
    // Whether the interrupt check asks the running script to stop.
    bool interruptRequested() const { return interruptCheck && interruptCheck(); }

    // Declared before every holder of variables, so that it outlives them.
    MemoryBudget budget;
    std::function<bool()> interruptCheck;
    Interpreter& owner;
    MessageSink* sink = nullptr;
    StreamSink defaultSink;
    std::unordered_map<std::string, CommandHandler> commands;
    CommandHandler unknownCommand;
    std::unordered_map<std::string, ProcEntry> globalProcs;
    std::map<std::pair<std::string, std::string>, ProcEntry> localProcs;  // by file and name
    std::unordered_map<std::string, VariablePtr> globals;
    std::vector<std::string> scriptPath;
    std::deque<Frame> frames;
    Value lastValue;  // of the last expression statement, the result of a run
    int quiet = 0;
    int sourceDepth = 0;
    std::size_t fileBlockBytes = 4u << 20;  // how much of a file is read at a time
    UiModel ui;
    // rand's numbers: the same sequence on every run unless a script seeds it, so that a scene
    // renders the same on every machine.
    std::mt19937 random;
};

}  // namespace host::mel

#endif
