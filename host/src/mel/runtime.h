#ifndef INKLINE_HOST_MEL_RUNTIME_H
#define INKLINE_HOST_MEL_RUNTIME_H

#include "mel/commandArgs.h"
#include "mel/commandContext.h"
#include "mel/messageSink.h"
#include "mel/syntaxTree.h"
#include "mel/uiModel.h"
#include "mel/value.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host::mel {

class Interpreter;

// A variable: its declared type and value. Scopes share them by pointer, so that a global, or an
// array passed to a procedure, is one variable seen from several places.
struct Variable {
    ValueType type = ValueType::String;
    Value value;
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

// The interpreter's state, shared by the executor, the command contexts and the entry points.
struct Runtime {
    explicit Runtime(Interpreter& owner) : owner(owner) {}

    // Sends "file:line: message" to the sink as one line (errors are muted inside catchQuiet).
    void report(Severity severity, const std::string& file, int line, const std::string& message);
    MessageSink& out() { return sink ? *sink : defaultSink; }

    // The procedure a name calls from a file: a local procedure of that file, else a global one.
    const ProcEntry* findProc(const std::string& name, const std::string& file) const;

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
    UiModel ui;
};

}  // namespace host::mel

#endif
