#ifndef INKLINE_HOST_MEL_INTERPRETER_H
#define INKLINE_HOST_MEL_INTERPRETER_H

#include "mel/commandArgs.h"
#include "mel/commandContext.h"
#include "mel/messageSink.h"
#include "mel/uiModel.h"
#include "mel/value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::mel {

struct Runtime;

// The outcome of running a script.
struct RunResult {
    bool ok = true;      // no error stopped it
    int errorCount = 0;  // statements that failed (more than one only when continuing after errors)
    Value value;         // the value of the last expression or command statement run
    bool interrupted = false;  // the interrupt check stopped it
    explicit operator bool() const { return ok; }
};

struct ReadOptions {
    // Go on with the next statement after a failed one (for scene files); every error is reported
    // with its file and line either way.
    bool continueAfterErrors = false;
};

// Given the whole text of a file read, in pieces cut at line ends, before any of it runs.
using FileSurvey = std::function<void(std::string_view)>;

// The script interpreter. It knows the language, a few pure commands (print, size, tokenize,
// match, eval, catch, ...), source, and the UI commands (window, menu, menuItem, setParent,
// deleteUI) over its UI model; everything else is registered by the host. It has no command that
// runs programs, opens connections or writes files. Nothing throws out of it: errors go to the
// message sink as "file:line: message" lines and show in the results.
//
// A new interpreter has the main window "MayaWindow" in its UI model, named by the global
// string $gMainWindow.
class Interpreter {
public:
    // Messages go to the sink, which must outlive the interpreter; null means the standard
    // streams.
    explicit Interpreter(MessageSink* sink = nullptr);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Adds or replaces a command.
    void registerCommand(const std::string& name, CommandHandler handler);
    bool unregisterCommand(const std::string& name);
    bool commandExists(const std::string& name) const;
    // Called for names that are neither commands nor procedures (instead of the "unknown command"
    // error); for tools that accept every command. An empty handler restores the error.
    void setUnknownCommandHandler(CommandHandler handler);
    // Whether a global procedure of that name has been defined.
    bool procExists(const std::string& name) const;

    // Runs a registered command with the given words from inside another command's handler, as
    // if the script had called it where the caller was called: its errors name that file and
    // line. No text is parsed, so names in the words cannot change what runs. Gives whether it
    // succeeded, and its result in `result` when given.
    bool callCommand(const std::string& name, std::vector<Word> words, CommandContext& caller,
                     Value* result = nullptr);

    // Runs script text, parsed whole first so that a syntax error runs nothing. `fileName` names
    // the text in messages.
    RunResult execute(std::string_view code, const std::string& fileName = "command");
    // Runs script text statement by statement while parsing it, as a scene file is read: a
    // syntax error stops only the statement that holds it when continuing after errors.
    RunResult read(std::string_view code, const std::string& fileName,
                   const ReadOptions& options = {});
    // Reads a scene file (see read). The file is read and run piece by piece, so it is never
    // held whole, and it is read through once before any of it runs, so that a file that cannot
    // be read (a zero byte, too large) runs nothing.
    RunResult readFile(const std::string& path, const ReadOptions& options = {},
                       const FileSurvey& survey = {});
    // Sources a script file, found as findScript does; its global procedures stay defined. As
    // with execute, a syntax error anywhere in it runs nothing.
    RunResult sourceFile(const std::string& name);
    // How much of a file is read at a time (4 MiB unless set).
    void setFileBlockSize(std::size_t bytes);

    // The folders that relative script names are looked up in, in order.
    void setScriptPath(std::vector<std::string> folders);
    const std::vector<std::string>& scriptPath() const;
    // The file a script name stands for: an absolute path as given, a relative one in the first
    // folder of the script path that has it, also with ".mel" added. Empty when there is none.
    std::string findScript(const std::string& name) const;

    // Sets a global variable, declaring it with the value's type when new (or converting to the
    // declared type). False (the variable unchanged) when the value does not fit the memory
    // budget.
    bool setGlobal(const std::string& name, const Value& value);
    // A global variable's value, or null.
    const Value* global(const std::string& name) const;

    // Asked before every statement (a loop's body is one, so every turn asks); when it gives
    // true the running script stops with an "interrupted" error, which catch does not catch and
    // reading on after errors does not pass. An empty check never interrupts.
    void setInterruptCheck(std::function<bool()> check);

    // What the values held in variables may take altogether, in bytes (1 GiB unless set); a
    // statement that would go over fails with an "out of script memory" error.
    void setMemoryBudget(std::size_t bytes);
    std::size_t memoryBudget() const;
    std::size_t memoryInUse() const;

    void setSink(MessageSink* sink);
    MessageSink& sink();
    UiModel& ui();

private:
    RunResult runFile(const std::string& path, bool whole, const ReadOptions& options,
                      const FileSurvey& survey);

    std::unique_ptr<Runtime> runtime_;
};

}  // namespace host::mel

#endif
