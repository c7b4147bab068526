/*
 * Owns the state of a script session and drives code through it. sourceFile finds a script on the
 * path and readFile takes a path as given; both go through runFile, which loads the text and hands
 * it to execute or read. Those two push a frame, pass parsed statements one by one to an Executor,
 * and turn exceptions into a RunResult holding the last value. Commands, globals, the sink, the UI
 * model and the memory budget all live in the one Runtime object, so nested runs see the same
 * state and stack their frames on top of each other.
 */
#include "mel/interpreter.h"

#include "mel/builtins.h"
#include "mel/executor.h"
#include "mel/parser.h"
#include "mel/regularFile.h"
#include "mel/runtime.h"
#include "mel/uiCommands.h"

#include <exception>
#include <filesystem>

namespace host::mel {

namespace {

// Deeper than this, scripts that source each other are taken to loop.
constexpr int maxSourceDepth = 64;

// A top-level frame for one run, removed again however the run ends.
class RunFrame {
public:
    // The frame starts with one empty scope for the run's own variables. Clearing lastValue keeps
    // a script without any expression from handing back the value of the run before it; a nested
    // run clears it as well.
    RunFrame(Runtime& runtime, const std::string& fileName) : runtime_(runtime) {
        Frame frame;
        frame.file = std::make_shared<const std::string>(fileName);
        frame.scopes.emplace_back();
        runtime_.frames.push_back(std::move(frame));
        runtime_.lastValue = Value();
    }
    // Pops whatever frame is on top, so frames pushed during the run must be gone by now. Being a
    // destructor, it also runs when a script error unwinds the stack.
    ~RunFrame() { runtime_.frames.pop_back(); }

private:
    Runtime& runtime_;
};

// Runs one top-level statement; gives false when it ends the script (a return).
bool runStatement(Executor& executor, const Stmt& stmt) {
    Executor::Flow flow = executor.exec(stmt);
    // A loop consumes its own break and continue, so one that gets as far as the top level had no
    // loop around it.
    if (flow == Executor::Flow::Break || flow == Executor::Flow::Continue)
        executor.fail(stmt.line,
                      std::string(flow == Executor::Flow::Break ? "'break'" : "'continue'") +
                          " outside a loop");
    return flow != Executor::Flow::Return;
}

// A file's text without the UTF-8 byte-order mark some editors put first.
std::string withoutByteOrderMark(std::string text) {
    // Comparing from position 0 is valid for text of any length: an empty or two-byte file simply
    // compares unequal. The mark must go before lexing, since its bytes start no token.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

}  // namespace

// The Runtime has to exist before the body runs, because registering commands and setting globals
// both go through runtime_. The window is added before $gMainWindow names it, and it becomes the
// current window as well.
Interpreter::Interpreter(MessageSink* sink) : runtime_(std::make_unique<Runtime>(*this)) {
    runtime_->sink = sink;
    registerBuiltins(*this);
    registerUiCommands(*this);
    runtime_->ui.currentWindow = runtime_->ui.addWindow("MayaWindow");
    setGlobal("gMainWindow", Value("MayaWindow"));
}

// Defined here, where Runtime is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Interpreter::~Interpreter() = default;

void Interpreter::registerCommand(const std::string& name, CommandHandler handler) {
    runtime_->commands[name] = std::move(handler);
}

bool Interpreter::unregisterCommand(const std::string& name) {
    return runtime_->commands.erase(name) > 0;
}

bool Interpreter::commandExists(const std::string& name) const {
    return runtime_->commands.count(name) > 0;
}

void Interpreter::setUnknownCommandHandler(CommandHandler handler) {
    runtime_->unknownCommand = std::move(handler);
}

bool Interpreter::procExists(const std::string& name) const {
    return runtime_->globalProcs.count(name) > 0;
}

// Looks only among registered commands: neither script procedures nor the unknown-command handler
// are tried. On failure `result` is left untouched.
bool Interpreter::callCommand(const std::string& name, std::vector<Word> words,
                              CommandContext& caller, Value* result) {
    Runtime& rt = *runtime_;
    auto found = rt.commands.find(name);
    if (found == rt.commands.end()) {
        caller.error("the command '" + name + "' is not there");
        return false;
    }
    // A copy, so that the command may replace its own registration.
    CommandHandler handler = found->second;
    // The nested context carries the caller's file and line, so messages from the inner command
    // point at the script line that started the outer one.
    CommandContext nested(rt, name, caller.file(), caller.line());
    if (!handler(CommandArgs(std::move(words)), nested)) {
        // A handler that returned false without a message gets a generic one, so no failure passes
        // silently. Marking the caller as reported then keeps the same failure from being
        // announced a second time.
        if (!nested.errorReported()) nested.error("failed");
        caller.markReported();
        return false;
    }
    if (result) *result = std::move(nested.result());
    return true;
}

// The whole text is parsed before a frame is pushed, so a syntax error in the last line leaves the
// state as it was. The first failing statement ends the run, which is why errorCount is 0 or 1
// here.
RunResult Interpreter::execute(std::string_view code, const std::string& fileName) {
    Runtime& rt = *runtime_;
    RunResult result;
    try {
        std::vector<StmtPtr> statements;
        try {
            statements = Parser::parseAll(code);
        } catch (const SyntaxError& error) {
            rt.report(Severity::Error, fileName, error.line, "syntax error: " + error.message);
            result.ok = false;
            result.errorCount = 1;
            return result;
        }
        RunFrame frame(rt, fileName);
        Executor executor(rt);
        try {
            for (const StmtPtr& stmt : statements)
                if (!runStatement(executor, *stmt)) break;
        } catch (const ScriptError&) {
            result.ok = false;
            result.errorCount = 1;
        } catch (const ScriptInterrupted&) {
            result.ok = false;
            result.errorCount = 1;
            result.interrupted = true;
        }
        // Reached after a script error or an interrupt too, so the result then holds whatever
        // lastValue was at that point.
        result.value = std::move(rt.lastValue);
    } catch (const std::exception& exception) {
        rt.out().message(Severity::Error, fileName + ": internal error: " + exception.what());
        result.ok = false;
        result.errorCount = 1;
    }
    return result;
}

// Parsing and running alternate, so statements ahead of a syntax error have already taken effect
// when it is found. With continueAfterErrors each failure adds one to errorCount: two bad
// statements among ten give ok false and errorCount 2.
RunResult Interpreter::read(std::string_view code, const std::string& fileName,
                            const ReadOptions& options) {
    Runtime& rt = *runtime_;
    RunResult result;
    // Stays 0 unless an error cuts the reading short; only then is the closing "stopped reading"
    // message written.
    int stopLine = 0;
    try {
        Parser parser(code);
        RunFrame frame(rt, fileName);
        Executor executor(rt);
        for (;;) {
            StmtPtr stmt;
            try {
                stmt = parser.next();
            } catch (const SyntaxError& error) {
                rt.report(Severity::Error, fileName, error.line, "syntax error: " + error.message);
                result.ok = false;
                ++result.errorCount;
                if (!options.continueAfterErrors) {
                    stopLine = error.line;
                    break;
                }
                // Moves the parser beyond the broken statement; without it the next turn would
                // start in the middle of that statement.
                parser.recover();
                continue;
            }
            if (!stmt) break;
            try {
                if (!runStatement(executor, *stmt)) break;
            } catch (const ScriptError&) {
                result.ok = false;
                ++result.errorCount;
                if (!options.continueAfterErrors) {
                    stopLine = stmt->line;
                    break;
                }
            } catch (const ScriptInterrupted&) {
                result.ok = false;
                ++result.errorCount;
                result.interrupted = true;
                stopLine = stmt->line;
                break;
            }
        }
        result.value = std::move(rt.lastValue);
    } catch (const std::exception& exception) {
        rt.out().message(Severity::Error, fileName + ": internal error: " + exception.what());
        result.ok = false;
        ++result.errorCount;
    }
    if (stopLine > 0)
        rt.out().message(Severity::Error,
                         fileName + ": stopped reading at line " + std::to_string(stopLine));
    return result;
}

// `whole` picks between execute and read. The options matter only to read, so sourceFile passes
// empty ones.
RunResult Interpreter::runFile(const std::string& path, bool whole, const ReadOptions& options) {
    std::string content;
    std::string error;
    if (!readRegularFile(path, content, error)) {
        runtime_->out().message(Severity::Error, path + ": cannot read the file: " + error);
        return RunResult{false, 1, Value()};
    }
    content = withoutByteOrderMark(std::move(content));
    return whole ? execute(content, path) : read(content, path, options);
}

RunResult Interpreter::readFile(const std::string& path, const ReadOptions& options) {
    return runFile(path, false, options);
}

RunResult Interpreter::sourceFile(const std::string& name) {
    Runtime& rt = *runtime_;
    std::string path = findScript(name);
    if (path.empty()) {
        rt.out().message(Severity::Error, name + ": no such script on the script path");
        return RunResult{false, 1, Value()};
    }
    // The depth counts sourceFile calls still in progress, not files sourced in total. With 64 of
    // them open, the next is refused before its file is opened, which stops a script that sources
    // itself from using up the native stack.
    if (rt.sourceDepth >= maxSourceDepth) {
        rt.out().message(Severity::Error, path + ": scripts source each other too deeply (" +
                                              std::to_string(maxSourceDepth) + " levels)");
        return RunResult{false, 1, Value()};
    }
    ++rt.sourceDepth;
    RunResult result = runFile(path, true, {});
    --rt.sourceDepth;
    return result;
}

void Interpreter::setScriptPath(std::vector<std::string> folders) {
    runtime_->scriptPath = std::move(folders);
}

const std::vector<std::string>& Interpreter::scriptPath() const { return runtime_->scriptPath; }

std::string Interpreter::findScript(const std::string& name) const {
    if (name.empty()) return {};
    // The name as given is tried before the one with the extension: "walk" gives "walk" and then
    // "walk.mel", while "walk.mel" gives only itself. The size test comes first because size() - 4
    // would wrap around for shorter names.
    std::vector<std::string> candidates{name};
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mel") != 0)
        candidates.push_back(name + ".mel");
    // Passing an error code makes is_regular_file answer false for a path it cannot examine
    // instead of throwing.
    std::error_code error;
    auto usable = [&](const std::filesystem::path& path) {
        return std::filesystem::is_regular_file(path, error);
    };
    if (std::filesystem::path(name).is_absolute()) {
        for (const std::string& candidate : candidates)
            if (usable(candidate)) return candidate;
        return {};
    }
    // Folders are the outer loop, so folder order outranks spelling: "walk.mel" in the first
    // folder wins over a plain "walk" in the second.
    for (const std::string& folder : runtime_->scriptPath)
        for (const std::string& candidate : candidates) {
            std::filesystem::path path = std::filesystem::path(folder) / candidate;
            if (usable(path)) return path.string();
        }
    return {};
}

// A value that converts to the variable's type is stored converted. Otherwise it is stored as it
// is and the variable takes on its type, but only once the store has succeeded, so a refused value
// does not leave type and content disagreeing.
bool Interpreter::setGlobal(const std::string& name, const Value& value) {
    VariablePtr& variable = runtime_->globals[name];
    if (!variable) variable = std::make_shared<Variable>();
    Value converted;
    if (value.convertTo(variable->type, converted))
        return runtime_->store(*variable, std::move(converted));
    if (!runtime_->store(*variable, Value(value))) return false;
    // Scopes share the variable, so its type changes in place.
    variable->type = value.type();
    return true;
}

// Uses find, so asking for an unknown name does not create it. The pointer leads into the variable
// itself and is not a copy.
const Value* Interpreter::global(const std::string& name) const {
    auto found = runtime_->globals.find(name);
    return found != runtime_->globals.end() ? &found->second->value : nullptr;
}

void Interpreter::setInterruptCheck(std::function<bool()> check) {
    runtime_->interruptCheck = std::move(check);
}

void Interpreter::setMemoryBudget(std::size_t bytes) { runtime_->budget.setLimit(bytes); }

std::size_t Interpreter::memoryBudget() const { return runtime_->budget.limit(); }

std::size_t Interpreter::memoryInUse() const { return runtime_->budget.used(); }

void Interpreter::setSink(MessageSink* sink) { runtime_->sink = sink; }

// Goes through out() because the stored pointer may be null, in which case there is still a sink
// to return.
MessageSink& Interpreter::sink() { return runtime_->out(); }

UiModel& Interpreter::ui() { return runtime_->ui; }

}  // namespace host::mel
