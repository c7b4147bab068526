/*
 * Owns the script interpreter and makes it the runner behind MGlobal commands. A request enters
 * runRequest, which sources a file or executes text, then converts the script's value into the
 * kind of result asked for. Messages of the interpreter leave through HostSink, which shows them
 * and copies error lines to the live ErrorCollector objects. The interpreter is built on the first
 * call of state(), with its script path and commands set up before anyone else can use it.
 */
#include "commands/scriptHost.h"

#include <host/commands.h>
#include <host/script.h>

#include "commands/hostCommands.h"
#include "mel/uiModel.h"

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace host::commands {

namespace {

// Holds plain pointers without owning them; an entry is valid because a collector adds itself when
// constructed and removes itself when destroyed.
std::vector<ErrorCollector*>& collectors() {
    static std::vector<ErrorCollector*> active;
    return active;
}

}  // namespace

// Interpreter messages go where the host shows its messages, so tests read them from the
// display record; printed text goes to standard output.
class HostSink : public mel::MessageSink {
public:
    void message(mel::Severity severity, const std::string& line) override {
        switch (severity) {
            case mel::Severity::Error:
                // Errors are copied to the collectors as well as displayed. Warnings and
                // information lines are displayed but not collected.
                for (ErrorCollector* collector : collectors()) collector->errors_.push_back(line);
                MGlobal::displayError(line.c_str());
                break;
            case mel::Severity::Warning:
                MGlobal::displayWarning(line.c_str());
                break;
            case mel::Severity::Info:
                MGlobal::displayInfo(line.c_str());
                break;
        }
    }
    // Flushed after each piece of text, so output appears at once and is not held back while a
    // long script runs.
    void output(const std::string& text) override { std::cout << text << std::flush; }
};

ErrorCollector::ErrorCollector() { collectors().push_back(this); }

ErrorCollector::~ErrorCollector() {
    auto& active = collectors();
    // Erases by value instead of popping the last entry, so collectors need not end in the reverse
    // order of their creation.
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

namespace {

struct ScriptState {
    // The interpreter is given a pointer to this sink, so the sink must stay at the same address
    // for as long as the interpreter lives. Being declared before the interpreter, it would also
    // be destroyed after it.
    HostSink sink;
    std::unique_ptr<mel::Interpreter> interpreter;
    std::vector<std::string> environmentFolders;
    std::vector<std::string> addedFolders;

    // Hands the interpreter the full list anew, environment folders first. Call it after a change
    // to either list, and not before the interpreter exists.
    void updatePath() {
        std::vector<std::string> folders = environmentFolders;
        folders.insert(folders.end(), addedFolders.begin(), addedFolders.end());
        interpreter->setScriptPath(std::move(folders));
    }
};

// Never destroyed: plug-ins may run commands from their static destructors at exit.
ScriptState& state() {
    // Runs once, on the first call. Code in here has to use created and not state() or
    // interpreter(), because entering the same static's initialization again is undefined
    // behaviour.
    static ScriptState* instance = [] {
        auto* created = new ScriptState;
        created->interpreter = std::make_unique<mel::Interpreter>(&created->sink);
        if (const char* variable = std::getenv("MAYA_SCRIPT_PATH")) {
            std::string text = variable;
            size_t start = 0;
            // Splits at colons and drops empty pieces. For "/a::/b", start 0 gives "/a", start 3
            // gives an empty piece that is skipped, and start 4 gives "/b"; start then becomes 7,
            // past the size of 6, and the loop ends.
            while (start <= text.size()) {
                size_t end = text.find(':', start);
                if (end == std::string::npos) end = text.size();
                if (end > start) created->environmentFolders.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
        created->updatePath();
        mel::Interpreter& interpreter = *created->interpreter;
        // The request stays set until clearScriptInterrupt is called; nothing here clears it
        // between scripts.
        interpreter.setInterruptCheck(scriptInterruptRequested);
        registerNodeCommands(interpreter);
        registerAttributeCommands(interpreter);
        registerSetCommands(interpreter);
        registerFileCommands(interpreter);
        registerRelationshipCommand(interpreter);
        registerModellingCommands(interpreter);
        registerHistoryCommands(interpreter);
        registerConversionCommands(interpreter);
        registerTransformCommands(interpreter);
        registerQueryCommands(interpreter);
        registerKeyframeCommands(interpreter);
        registerLightAndShadingCommands(interpreter);
        return created;
    }();
    return *instance;
}

// Gives the script value as the kind of result the caller asked for.
void fillResult(const mel::Value& value, CommandResultKind kind, CommandResult& result) {
    // Writes just the field that belongs to the kind asked for and leaves the others as the caller
    // had them. The array kinds append to what the list already holds.
    switch (kind) {
        case CommandResultKind::None:
            break;
        case CommandResultKind::Int:
            result.intValue = value.asInt();
            break;
        case CommandResultKind::Double:
            result.doubleValue = value.asFloat();
            break;
        case CommandResultKind::String:
            result.stringValue = value.asString();
            break;
        case CommandResultKind::IntArray:
        case CommandResultKind::DoubleArray:
        case CommandResultKind::StringArray:
            for (size_t i = 0; i < value.size(); ++i) {
                // A value that is not an array stands in for its own element, so a script that
                // returns a single value can still answer a request for a list.
                const mel::Value element = value.isArray() ? value.element(i) : value;
                if (kind == CommandResultKind::IntArray) result.intArray.push_back(element.asInt());
                if (kind == CommandResultKind::DoubleArray)
                    result.doubleArray.push_back(element.asFloat());
                if (kind == CommandResultKind::StringArray)
                    result.stringArray.push_back(element.asString());
            }
            break;
    }
}

MStatus runRequest(const CommandRequest& request, CommandResult& result) {
    mel::Interpreter& script = interpreter();
    // Sourcing reports success or failure alone: the result is left untouched and the request is
    // not echoed, even with displayEnabled set.
    if (request.isSourceFile) return script.sourceFile(request.text).ok ? MS::kSuccess : MS::kFailure;
    // Echoed before the script runs, so the command's text comes ahead of whatever it prints.
    if (request.displayEnabled) state().sink.output(request.text + "\n");
    mel::RunResult run = script.execute(request.text);
    if (!run.ok) return MS::kFailure;
    fillResult(run.value, request.resultKind, result);
    return MS::kSuccess;
}

// Every MGlobal command runs the interpreter from the moment the host library is loaded.
const bool installed = [] {
    // Hands over the function and does not touch state(), so loading the library does not build
    // the interpreter; the first request does.
    setCommandRunner(runRequest);
    return true;
}();

// Lists an element before its children, depth first.
void collectNames(const mel::UiElement& element, std::vector<std::string>& names) {
    names.push_back(element.path());
    for (const auto& child : element.children) collectNames(*child, names);
}

}  // namespace

mel::Interpreter& interpreter() { return *state().interpreter; }

}  // namespace host::commands

namespace host {

// Repeats the registration made at load time, for a program that has set another runner and wants
// this one back.
void useScriptInterpreter() { setCommandRunner(commands::runRequest); }

void addScriptFolder(const std::string& folder) {
    auto& script = commands::state();
    script.addedFolders.push_back(folder);
    // The interpreter holds a list of its own, so the new folder has no effect until the list is
    // handed over again.
    script.updatePath();
}

std::vector<std::string> scriptPath() { return commands::interpreter().scriptPath(); }

std::vector<std::string> uiElementNames() {
    std::vector<std::string> names;
    for (const auto& window : commands::interpreter().ui().windows())
        commands::collectNames(*window, names);
    return names;
}

}  // namespace host
