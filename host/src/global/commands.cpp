/*
 * Passes command text and script file names from MGlobal to a replaceable runner and keeps a
 * record of the requests. The executeCommand overloads differ in the result kind they ask for,
 * which tells the runner which field of CommandResult will be read back. Runner and record share
 * one process-wide state.
 */
#include <host/commands.h>

#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

namespace {

struct CommandState {
    host::CommandRunner runner;
    std::vector<host::CommandRequest> record;
};

// Built on first use and never destroyed, so commands run from static destructors at exit still
// find it.
CommandState& state() {
    static CommandState* instance = new CommandState;
    return *instance;
}

// Every MGlobal entry point comes through here: record the request, then hand it to the
// runner, if one is installed.
MStatus run(bool isSourceFile, const MString& text, host::CommandResultKind kind,
            bool displayEnabled, bool undoEnabled, host::CommandResult& result) {
    host::CommandRequest request;
    request.isSourceFile = isSourceFile;
    request.text = text.asChar();
    request.displayEnabled = displayEnabled;
    request.undoEnabled = undoEnabled;
    request.resultKind = kind;
    // Recorded before the runner is looked up, so a command that fails or finds no runner still
    // shows in the record, and one run from inside another comes after it.
    state().record.push_back(request);
    // A copy: the command may install another runner while it runs.
    const host::CommandRunner runner = state().runner;
    if (!runner) return MS::kFailure;
    return runner(request, result);
}

}  // namespace

MStatus MGlobal::executeCommand(const MString& command, bool displayEnabled, bool undoEnabled) {
    host::CommandResult ignored;
    return run(false, command, host::CommandResultKind::None, displayEnabled, undoEnabled, ignored);
}

MStatus MGlobal::executeCommand(const MString& command, int& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status =
        run(false, command, host::CommandResultKind::Int, displayEnabled, undoEnabled, value);
    // The caller's variable is written only on success, so a default set beforehand survives a
    // failure.
    if (status) result = value.intValue;
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, double& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status =
        run(false, command, host::CommandResultKind::Double, displayEnabled, undoEnabled, value);
    if (status) result = value.doubleValue;
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MString& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status =
        run(false, command, host::CommandResultKind::String, displayEnabled, undoEnabled, value);
    if (status) result = value.stringValue.c_str();
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MIntArray& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status =
        run(false, command, host::CommandResultKind::IntArray, displayEnabled, undoEnabled, value);
    if (!status) return status;
    // Cleared only once the command has succeeded: on failure the caller keeps its old elements,
    // on success they are replaced, not appended to.
    result.clear();
    for (int element : value.intArray) result.append(element);
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status = run(false, command, host::CommandResultKind::DoubleArray, displayEnabled,
                         undoEnabled, value);
    if (!status) return status;
    result.clear();
    for (double element : value.doubleArray) result.append(element);
    return status;
}

MStatus MGlobal::executeCommand(const MString& command, MStringArray& result, bool displayEnabled,
                                bool undoEnabled) {
    host::CommandResult value;
    MStatus status = run(false, command, host::CommandResultKind::StringArray, displayEnabled,
                         undoEnabled, value);
    if (!status) return status;
    result.clear();
    for (const std::string& element : value.stringArray) result.append(element.c_str());
    return status;
}

// The file name travels in the request's text; isSourceFile is what tells the runner that it is a
// name and not a command.
MStatus MGlobal::sourceFile(const MString& fileName) {
    host::CommandResult ignored;
    return run(true, fileName, host::CommandResultKind::None, false, false, ignored);
}

namespace host {

// An empty runner uninstalls the current one. A command already running is not affected, since run
// works on its own copy.
void setCommandRunner(CommandRunner runner) { state().runner = std::move(runner); }

// A live reference, not a snapshot: further commands append to the same vector and may move its
// elements, and clearCommandRecord empties it.
const std::vector<CommandRequest>& commandRecord() { return state().record; }

void clearCommandRecord() { state().record.clear(); }

}  // namespace host
