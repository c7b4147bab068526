#ifndef INKLINE_HOST_EXTRAS_COMMANDS_H
#define INKLINE_HOST_EXTRAS_COMMANDS_H

#include <maya/MStatus.h>

#include <functional>
#include <string>
#include <vector>

namespace host {

// Which kind of result the caller of MGlobal::executeCommand asked for (which overload).
enum class CommandResultKind { None, Int, Double, String, IntArray, DoubleArray, StringArray };

// One request made through MGlobal::executeCommand or MGlobal::sourceFile.
struct CommandRequest {
    bool isSourceFile = false;  // sourceFile: `text` is the file name
    std::string text;
    bool displayEnabled = false;
    bool undoEnabled = false;
    CommandResultKind resultKind = CommandResultKind::None;
};

// A command's result, filled by the runner in the member of the kind the request asked for.
struct CommandResult {
    int intValue = 0;
    double doubleValue = 0.0;
    std::string stringValue;
    std::vector<int> intArray;
    std::vector<double> doubleArray;
    std::vector<std::string> stringArray;
};

// Runs one request and fills the result of the requested kind (converting as the script
// language does). Whatever it gives is what the MGlobal call gives; the caller's result is
// changed only on success.
using CommandRunner = std::function<MStatus(const CommandRequest&, CommandResult&)>;

// Installs the runner (the script interpreter); an empty function removes it. Without a runner
// every request is recorded and fails.
void setCommandRunner(CommandRunner runner);

// Every request since the last clear, in order, whether it succeeded or not.
const std::vector<CommandRequest>& commandRecord();
void clearCommandRecord();

}  // namespace host

#endif
