#ifndef INKLINE_HOST_MEL_COMMANDCONTEXT_H
#define INKLINE_HOST_MEL_COMMANDCONTEXT_H

#include "mel/commandArgs.h"
#include "mel/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::mel {

class Interpreter;
struct Runtime;
struct Variable;

class CommandContext;

// A command: takes its words and its context, gives true on success. On failure it reports why
// through the context and gives false; the script then stops, as after any error.
using CommandHandler = std::function<bool(const CommandArgs& args, CommandContext& context)>;

// What a command handler gets besides its words: where it was called from, a place for its
// result, and message reporting that names the file and line of the call.
class CommandContext {
public:
    CommandContext(Runtime& runtime, std::string command, std::string file, int line,
                   std::vector<std::shared_ptr<Variable>> argumentVariables = {});

    const std::string& command() const { return command_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    Interpreter& interpreter();
    // The interpreter's state, for the built-in commands of this library.
    Runtime& runtime() { return runtime_; }

    // The command's result, the empty string unless set.
    void setResult(Value value) { result_ = std::move(value); }
    Value& result() { return result_; }

    // Report "file:line: command: message" lines.
    void error(const std::string& message);
    void warning(const std::string& message);
    void info(const std::string& message);
    bool errorReported() const { return errorReported_; }
    // For a failure whose reason a nested script has reported already: no further message.
    void markReported() { errorReported_ = true; }

    // For function-syntax calls such as clear($a) or tokenize($s, $parts): assigns to argument
    // `index` when that argument was written as a plain variable, converting to the variable's
    // type. Gives false (and reports why) otherwise.
    bool assignArgument(std::size_t index, const Value& value);

private:
    Runtime& runtime_;
    std::string command_;
    std::string file_;
    int line_;
    std::vector<std::shared_ptr<Variable>> argumentVariables_;
    Value result_;
    bool errorReported_ = false;
};

}  // namespace host::mel

#endif
