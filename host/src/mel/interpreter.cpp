/*
 * Runs script text and files through the parser and the executor, on one Runtime that all entry
 * points share. Code given as text is either parsed whole and then run, or run statement by
 * statement as it is parsed. A file is read twice in batches: the first pass surveys and, for
 * scripts, checks the syntax, the second runs the batches in one shared top-level frame. Script
 * errors are reported where they occur and then thrown, and are turned into the flags and counts
 * of a RunResult here. The remaining methods look up or change commands, globals, the script path
 * and limits in that same Runtime.
 */
#include "mel/interpreter.h"

#include "mel/builtins.h"
#include "mel/executor.h"
#include "mel/fileBatches.h"
#include "mel/parser.h"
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
    // The frame starts with one scope, which holds the run's top-level variables. Clearing
    // lastValue keeps a run that yields nothing from handing back the value of an earlier run.
    RunFrame(Runtime& runtime, const std::string& fileName) : runtime_(runtime) {
        Frame frame;
        frame.file = std::make_shared<const std::string>(fileName);
        frame.scopes.emplace_back();
        runtime_.frames.push_back(std::move(frame));
        runtime_.lastValue = Value();
    }
    // Pops whatever frame is innermost, so runs must nest strictly: a run started inside this one
    // has to be over first.
    ~RunFrame() { runtime_.frames.pop_back(); }

private:
    Runtime& runtime_;
};

// Runs one top-level statement; gives false when it ends the script (a return).
bool runStatement(Executor& executor, const Stmt& stmt) {
    // A break or continue that comes out here met no loop on its way. fail throws ScriptError, so
    // the return below sees only Normal and Return.
    Executor::Flow flow = executor.exec(stmt);
    if (flow == Executor::Flow::Break || flow == Executor::Flow::Continue)
        executor.fail(stmt.line,
                      std::string(flow == Executor::Flow::Break ? "'break'" : "'continue'") +
                          " outside a loop");
    return flow != Executor::Flow::Return;
}

// Runs a script or a scene file piece after piece in one top-level frame, so that variables
// and procedures of one piece are there for the next, with every message naming the line of
// the whole text. Whole: each piece is parsed before it runs and the first error ends the run;
// else statements run as they are parsed, as a scene file is read.
class PieceRunner {
public:
    PieceRunner(Runtime& runtime, const std::string& fileName, bool whole,
                const ReadOptions& options)
        : rt_(runtime), fileName_(fileName), whole_(whole), options_(options),
          frame_(runtime, fileName), executor_(runtime) {}

    // Runs one piece that starts at firstLine; false when the run is over.
    bool run(std::string_view text, int firstLine) {
        try {
            // A false from either way of running means the run is over, not that it failed: a
            // top-level return gives false too and leaves result_.ok alone.
            return whole_ ? runParsed(text, firstLine) : runAsParsed(text, firstLine);
        } catch (const std::exception& exception) {
            rt_.out().message(Severity::Error, fileName_ + ": internal error: " + exception.what());
            result_.ok = false;
            ++result_.errorCount;
            return false;
        }
    }

    // The run cannot go on (the rest of the file cannot be read).
    void fail() {
        result_.ok = false;
        ++result_.errorCount;
    }

    // Call once, after the last piece, as it moves the value and the result out. The line about
    // where reading stopped comes after the errors that caused it, and only runAsParsed sets
    // stopLine_, so whole runs never print it.
    RunResult finish() {
        result_.value = std::move(rt_.lastValue);
        if (stopLine_ > 0)
            rt_.out().message(Severity::Error,
                              fileName_ + ": stopped reading at line " + std::to_string(stopLine_));
        return std::move(result_);
    }

private:
    bool runParsed(std::string_view text, int firstLine) {
        std::vector<StmtPtr> statements;
        try {
            // Nothing of this piece runs if any of it has a syntax error, but earlier pieces have
            // run by then. That is why runFile parses all batches of a script before it makes a
            // runner.
            statements = Parser::parseAll(text, firstLine);
        } catch (const SyntaxError& error) {
            rt_.report(Severity::Error, fileName_, error.line, "syntax error: " + error.message);
            fail();
            return false;
        }
        try {
            for (const StmtPtr& stmt : statements)
                if (!runStatement(executor_, *stmt)) return false;
        } catch (const ScriptError&) {
            fail();
            return false;
        } catch (const ScriptInterrupted&) {
            fail();
            // Kept apart from ok and errorCount so that the caller can tell a stop asked for by
            // the host from a script error.
            result_.interrupted = true;
            return false;
        }
        return true;
    }

    // Parses and runs in turns, so the statements before a syntax error have taken effect when it
    // is found. With continueAfterErrors, a piece with three failing statements ends with
    // errorCount 3 and ok false, yet the statements between them have run.
    bool runAsParsed(std::string_view text, int firstLine) {
        Parser parser(text, firstLine);
        for (;;) {
            StmtPtr stmt;
            try {
                stmt = parser.next();
            } catch (const SyntaxError& error) {
                rt_.report(Severity::Error, fileName_, error.line, "syntax error: " + error.message);
                fail();
                if (!options_.continueAfterErrors) {
                    stopLine_ = error.line;
                    return false;
                }
                // The failed statement left the parser in the middle of the text, so it has to
                // recover before next is tried again.
                parser.recover();
                continue;
            }
            // No statement left: true lets the next piece follow.
            if (!stmt) return true;
            try {
                if (!runStatement(executor_, *stmt)) return false;
            } catch (const ScriptError&) {
                // No recover is needed here: the statement was parsed completely before it failed,
                // so the parser already stands after it.
                fail();
                if (!options_.continueAfterErrors) {
                    stopLine_ = stmt->line;
                    return false;
                }
            } catch (const ScriptInterrupted&) {
                // An interrupt ends the run even when continueAfterErrors is set, otherwise the
                // host could not stop a long scene file.
                fail();
                result_.interrupted = true;
                stopLine_ = stmt->line;
                return false;
            }
        }
    }

    Runtime& rt_;
    // A reference, like options_: both arguments must outlive the runner.
    const std::string& fileName_;
    bool whole_;
    const ReadOptions& options_;
    RunResult result_;
    int stopLine_ = 0;
    // Lives as long as the runner, which is what lets a later piece see the variables of an
    // earlier one. Declared before the executor, so it is there first and goes last.
    RunFrame frame_;
    Executor executor_;
};

}  // namespace

Interpreter::Interpreter(MessageSink* sink) : runtime_(std::make_unique<Runtime>(*this)) {
    // Set before the registrations, so that anything they report has its sink.
    runtime_->sink = sink;
    registerBuiltins(*this);
    registerUiCommands(*this);
    // The window must exist before the global that gives scripts its name.
    runtime_->ui.currentWindow = runtime_->ui.addWindow("MayaWindow");
    setGlobal("gMainWindow", Value("MayaWindow"));
}

// Defined here, where Runtime is a complete type, as the unique_ptr needs to delete it.
Interpreter::~Interpreter() = default;

void Interpreter::registerCommand(const std::string& name, CommandHandler handler) {
    // A name registered already gets the new handler in place of the old one.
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

// Looks at registered commands only, not at procedures or the unknown-command handler. result may
// be null and is left untouched on failure.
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
    // Takes the file and line of the caller, so a message names the place in the script, but with
    // this command's name.
    CommandContext nested(rt, name, caller.file(), caller.line());
    if (!handler(CommandArgs(std::move(words)), nested)) {
        // Each failure gets a reason: a handler that gave none is reported as "failed". Marking
        // the caller then tells it that no second message is due.
        if (!nested.errorReported()) nested.error("failed");
        caller.markReported();
        return false;
    }
    if (result) *result = std::move(nested.result());
    return true;
}

RunResult Interpreter::execute(std::string_view code, const std::string& fileName) {
    Runtime& rt = *runtime_;
    RunResult result;
    try {
        std::vector<StmtPtr> statements;
        try {
            // Parsed before the frame is made, so a syntax error leaves the frames and lastValue
            // as they were.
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
        // Also reached after a script error or an interrupt, so the result then carries whatever
        // value was left by the code that did run.
        result.value = std::move(rt.lastValue);
    } catch (const std::exception& exception) {
        rt.out().message(Severity::Error, fileName + ": internal error: " + exception.what());
        result.ok = false;
        result.errorCount = 1;
    }
    return result;
}

RunResult Interpreter::read(std::string_view code, const std::string& fileName,
                            const ReadOptions& options) {
    PieceRunner runner(*runtime_, fileName, false, options);
    // The returned flag can be dropped, since the runner keeps errors and the stop line itself for
    // finish.
    runner.run(code, 1);
    return runner.finish();
}

RunResult Interpreter::runFile(const std::string& path, bool whole, const ReadOptions& options,
                               const FileSurvey& survey) {
    Runtime& rt = *runtime_;
    auto cannotRead = [&](const std::string& error) {
        rt.out().message(Severity::Error, path + ": cannot read the file: " + error);
    };
    // The whole file is read through (a script also parsed) before any of it runs, so that one
    // refused part way, or a script with a syntax error, changes nothing.
    bool parsed = true;
    std::string error;
    const bool readable = forEachBatch(
        path, rt.fileBlockBytes,
        [&](std::string_view text, int firstLine) {
            // The survey sees every batch that is read through before any statement of the file
            // runs.
            if (survey) survey(text);
            if (!whole) return true;
            try {
                // The tree is thrown away and the batch parsed again in the second pass, so the
                // statements of a large script are never all held at once.
                Parser::parseAll(text, firstLine);
            } catch (const SyntaxError& syntax) {
                rt.report(Severity::Error, path, syntax.line, "syntax error: " + syntax.message);
                parsed = false;
            } catch (const std::exception& exception) {
                rt.out().message(Severity::Error, path + ": internal error: " + exception.what());
                parsed = false;
            }
            // A false here stops the reading, but forEachBatch still returns true, because the
            // file was readable. Hence the separate check of parsed below.
            return parsed;
        },
        error);
    if (!readable) {
        cannotRead(error);
        return RunResult{false, 1, Value()};
    }
    if (!parsed) return RunResult{false, 1, Value()};
    // Made only after the checks, as its constructor pushes the frame and clears lastValue. One
    // runner takes all batches, and each batch's first line keeps messages on the line numbers of
    // the whole file.
    PieceRunner runner(rt, path, whole, options);
    const BatchHandler run = [&runner](std::string_view text, int firstLine) {
        return runner.run(text, firstLine);
    };
    // Only a file changed since it was read through fails here.
    if (!forEachBatch(path, rt.fileBlockBytes, run, error)) {
        cannotRead(error);
        // Adds to the errors of the batches that ran before, which finish then returns together.
        runner.fail();
    }
    return runner.finish();
}

RunResult Interpreter::readFile(const std::string& path, const ReadOptions& options,
                                const FileSurvey& survey) {
    return runFile(path, false, options, survey);
}

RunResult Interpreter::sourceFile(const std::string& name) {
    Runtime& rt = *runtime_;
    std::string path = findScript(name);
    if (path.empty()) {
        rt.out().message(Severity::Error, name + ": no such script on the script path");
        return RunResult{false, 1, Value()};
    }
    // With 64 files being sourced inside each other the count is 64, so the 65th is refused before
    // it is read.
    if (rt.sourceDepth >= maxSourceDepth) {
        rt.out().message(Severity::Error, path + ": scripts source each other too deeply (" +
                                              std::to_string(maxSourceDepth) + " levels)");
        return RunResult{false, 1, Value()};
    }
    ++rt.sourceDepth;
    // A sourceFile call made while this file runs sees the raised count. The empty options last
    // until the call returns, which is long enough for the runner that refers to them.
    RunResult result = runFile(path, true, {}, {});
    --rt.sourceDepth;
    return result;
}

// Applies to both passes of runFile. forEachBatch treats 0 as 1.
void Interpreter::setFileBlockSize(std::size_t bytes) { runtime_->fileBlockBytes = bytes; }

void Interpreter::setScriptPath(std::vector<std::string> folders) {
    runtime_->scriptPath = std::move(folders);
}

const std::vector<std::string>& Interpreter::scriptPath() const { return runtime_->scriptPath; }

std::string Interpreter::findScript(const std::string& name) const {
    if (name.empty()) return {};
    std::vector<std::string> candidates{name};
    // "tool" is tried as "tool" and then "tool.mel", while "tool.mel" is tried only as it is. The
    // size test comes first because size() - 4 would wrap around for shorter names.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mel") != 0)
        candidates.push_back(name + ".mel");
    std::error_code error;
    auto usable = [&](const std::filesystem::path& path) {
        // The overload with an error code does not throw: a path that cannot be examined just
        // counts as not usable, and the search goes on.
        return std::filesystem::is_regular_file(path, error);
    };
    if (std::filesystem::path(name).is_absolute()) {
        for (const std::string& candidate : candidates)
            if (usable(candidate)) return candidate;
        return {};
    }
    // The order of the folders counts before the spelling: "tool.mel" in the first folder wins
    // over "tool" in the second. A relative name is looked for in these folders only, and an empty
    // string means not found.
    for (const std::string& folder : runtime_->scriptPath)
        for (const std::string& candidate : candidates) {
            std::filesystem::path path = std::filesystem::path(folder) / candidate;
            if (usable(path)) return path.string();
        }
    return {};
}

bool Interpreter::setGlobal(const std::string& name, const Value& value) {
    // Indexing creates an empty entry for a new name. It is filled at once, since global() reads
    // through the pointer without a check.
    VariablePtr& variable = runtime_->globals[name];
    if (!variable) variable = std::make_shared<Variable>();
    Value converted;
    // A variable that exists keeps its type if the value converts to it. Only when it does not
    // convert does the variable take on the value's type.
    if (value.convertTo(variable->type, converted))
        return runtime_->store(*variable, std::move(converted));
    // Returns before the type is changed, so that a refused store does not leave the old value
    // under a new type.
    if (!runtime_->store(*variable, Value(value))) return false;
    // Scopes share the variable, so its type changes in place.
    variable->type = value.type();
    return true;
}

const Value* Interpreter::global(const std::string& name) const {
    auto found = runtime_->globals.find(name);
    // Points at the variable's own value, not a copy, so it must not be used once the variable is
    // gone. Null when there is no such global.
    return found != runtime_->globals.end() ? &found->second->value : nullptr;
}

void Interpreter::setInterruptCheck(std::function<bool()> check) {
    runtime_->interruptCheck = std::move(check);
}

void Interpreter::setMemoryBudget(std::size_t bytes) { runtime_->budget.setLimit(bytes); }

std::size_t Interpreter::memoryBudget() const { return runtime_->budget.limit(); }

std::size_t Interpreter::memoryInUse() const { return runtime_->budget.used(); }

// Only the pointer is kept: the caller still owns the sink and must keep it alive while messages
// can be reported.
void Interpreter::setSink(MessageSink* sink) { runtime_->sink = sink; }

MessageSink& Interpreter::sink() { return runtime_->out(); }

UiModel& Interpreter::ui() { return runtime_->ui; }

}  // namespace host::mel
