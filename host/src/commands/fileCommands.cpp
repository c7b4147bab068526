// Opening and importing files, and the bookkeeping commands scene files start with.
#include <host/sceneFile.h>

#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/meshNodes.h"
#include "commands/placeholders.h"
#include "commands/scriptHost.h"
#include "dg/scene.h"
#include "mel/interpreter.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

struct FileState {
    std::string sceneName;
    std::map<std::string, std::string> fileInfo;
    std::string linearUnit = "centimeter";
    std::string angularUnit = "degree";
    std::string timeUnit = "film";
    double currentTime = 1.0;
};

FileState& fileState() {
    static FileState* instance = new FileState;
    return *instance;
}

// Scene files may open or import others, though never one that is being read already (that
// reads for ever), nor more deeply than this.
constexpr size_t maxSceneNesting = 32;

// The scene files being read, outermost first, by their full paths.
std::vector<std::string>& scenesBeingRead() {
    static auto* instance = new std::vector<std::string>;
    return *instance;
}

// Refuses a read that would nest for ever, with the error shown and given; true otherwise.
bool nestingAllowed(const std::string& path, const std::string& identity, std::string* error) {
    const auto& reading = scenesBeingRead();
    std::string problem;
    if (std::find(reading.begin(), reading.end(), identity) != reading.end())
        problem = path + ": the scene is read already (it opens or imports itself)";
    else if (reading.size() >= maxSceneNesting)
        problem = path + ": scenes open or import each other too deeply (" +
                  std::to_string(maxSceneNesting) + " levels)";
    if (problem.empty()) return true;
    interpreter().sink().message(mel::Severity::Error, problem);
    if (error) *error = problem;
    return false;
}

bool readScene(const std::string& path, bool fresh, std::string* error) {
    std::error_code pathError;
    std::string identity = std::filesystem::weakly_canonical(path, pathError).string();
    if (pathError) identity = path;
    if (!nestingAllowed(path, identity, error)) return false;
    scenesBeingRead().push_back(identity);
    struct Done {
        ~Done() { scenesBeingRead().pop_back(); }
    } done;

    if (fresh) {
        scene().reset();
        fileState() = FileState();
        fileState().sceneName = path;
    }
    resetCommandState();
    mel::Interpreter& script = interpreter();
    ErrorCollector collector;
    mel::ReadOptions options;
    options.continueAfterErrors = true;
    // The file names its nodes as it wrote them, also where the host had to rename them.
    WrittenNodes writtenNodes;
    WrittenNodes* const outer = commandState().writtenNodes;
    commandState().writtenNodes = &writtenNodes;
    mel::RunResult result = script.readFile(path, options);
    commandState().writtenNodes = outer;
    settlePlaceholderGeometry([&](const std::string& key, const std::string& message) {
        if (firstTime(key)) script.sink().message(mel::Severity::Warning, path + ": " + message);
    });
    if (error) {
        error->clear();
        for (const std::string& line : collector.errors()) {
            if (!error->empty()) *error += '\n';
            *error += line;
        }
    }
    return result.ok && collector.errors().empty();
}

bool hasExtension(const std::string& path, const char* extension) {
    const std::string suffix = extension;
    if (path.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    return true;
}

bool file(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"o", "open", 0},           {"f", "force", 0},           {"i", "import", 0},
        {"typ", "type", 1},         {"type", "type", 1},         {"new", "newFile", 0},
        {"q", "query", 0},          {"sn", "sceneName", 0},      {"r", "reference", 0},
        {"rdi", "referenceDepthInfo", 1}, {"ns", "namespace", 1}, {"rfn", "referenceNode", 1},
        {"dr", "deferReference", 1}, {"op", "options", 1},       {"pr", "preserveReferences", 0},
        {"ra", "renameAll", 1},     {"mnc", "mergeNamespacesOnClash", 1},
        {"rpr", "renamingPrefix", 1}, {"gl", "groupLocator", 0}, {"iv", "ignoreVersion", 0},
        {"pmt", "prompt", 1},       {"rn", "rename", 1},         {"s", "save", 0},
        {"ea", "exportAll", 0},     {"es", "exportSelected", 0}, {"uid", "uuid", 1},
        {"shd", "sharedNodes", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.has("save") || flags.has("exportAll") || flags.has("exportSelected")) {
        context.error("this host writes no files");
        return false;
    }
    if (flags.has("query")) {
        context.setResult(fileState().sceneName);
        return true;
    }
    if (flags.has("rename")) {
        fileState().sceneName = flags.value("rename")->asString();
        context.setResult(fileState().sceneName);
        return true;
    }
    if (flags.has("newFile")) {
        scene().reset();
        fileState() = FileState();
        resetCommandState();
        return true;
    }
    if (flags.has("reference") || flags.has("referenceDepthInfo")) {
        const std::string target =
            flags.positionals().empty() ? "" : flags.positionals().back().asString();
        warnOnce(context, "reference:" + target,
                 "references are not loaded; '" + target + "' is left out");
        return true;
    }
    if (flags.positionals().size() != 1) {
        context.error("give one file");
        return false;
    }
    const std::string path = flags.positionals().front().asString();
    if (flags.has("open")) {
        std::string error;
        if (!readScene(path, true, &error)) {
            context.error("the scene " + path + " was read with errors");
            return false;
        }
        context.setResult(path);
        return true;
    }
    if (flags.has("import")) {
        if (hasExtension(path, ".ma")) {
            std::string error;
            if (!readScene(path, false, &error)) {
                context.error("the scene " + path + " was imported with errors");
                return false;
            }
            return true;
        }
        std::string error;
        Value::StringArray created;
        if (!importModelFile(path, created, error)) {
            context.error(error);
            return false;
        }
        context.setResult(Value(created));
        return true;
    }
    context.error("say what to do with " + path + " (-open, -import)");
    return false;
}

bool fileInfo(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"q", "query", 0}, {"rm", "remove", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    const auto& values = flags.positionals();
    if (flags.has("remove")) {
        fileState().fileInfo.erase(flags.value("remove")->asString());
        return true;
    }
    if (flags.has("query")) {
        Value::StringArray result;
        for (const auto& [key, text] : fileState().fileInfo)
            if (values.empty() || values.front().asString() == key) {
                result.push_back(key);
                result.push_back(text);
            }
        context.setResult(Value(result));
        return true;
    }
    if (values.size() != 2) {
        context.error("give a key and a value");
        return false;
    }
    fileState().fileInfo[values[0].asString()] = values[1].asString();
    return true;
}

bool currentUnit(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"l", "linear", 1}, {"a", "angle", 1},
                                             {"t", "time", 1},   {"q", "query", 0},
                                             {"f", "fullName", 0}, {"ua", "updateAnimation", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    FileState& state = fileState();
    if (flags.has("query")) {
        context.setResult(flags.has("angle") ? state.angularUnit
                          : flags.has("time") ? state.timeUnit
                                              : state.linearUnit);
        return true;
    }
    if (const Value* value = flags.value("linear")) state.linearUnit = value->asString();
    if (const Value* value = flags.value("angle")) state.angularUnit = value->asString();
    if (const Value* value = flags.value("time")) state.timeUnit = value->asString();
    if (state.linearUnit != "centimeter" && state.linearUnit != "cm")
        warnOnce(context, "unit:" + state.linearUnit,
                 "linear unit '" + state.linearUnit + "' is recorded; values are read as given");
    return true;
}

bool currentTime(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"q", "query", 0}, {"e", "edit", 0},
                                             {"u", "update", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (!flags.has("query")) {
        if (flags.positionals().size() != 1 || !flags.positionals().front().isNumber()) {
            context.error("give the time as a number");
            return false;
        }
        fileState().currentTime = flags.positionals().front().asFloat();
    }
    context.setResult(fileState().currentTime);
    return true;
}

// Commands whose effect the host does not model but that scene files hold; they are accepted
// as they are, the ones that lose something with one warning each.
bool acceptSilently(const CommandArgs&, CommandContext&) { return true; }

bool acceptWithWarning(const CommandArgs&, CommandContext& context) {
    warnOnce(context, "command:" + context.command(),
             "not modelled; the command is accepted and has no effect");
    return true;
}

}  // namespace

void registerFileCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("file", file);
    interpreter.registerCommand("fileInfo", fileInfo);
    interpreter.registerCommand("currentUnit", currentUnit);
    interpreter.registerCommand("currentTime", currentTime);
    for (const char* name : {"requires", "relationship", "playbackOptions"})
        interpreter.registerCommand(name, acceptSilently);
    for (const char* name : {"dataStructure", "associateNameAndType", "applyMetadata"})
        interpreter.registerCommand(name, acceptWithWarning);
}

}  // namespace host::commands

namespace host {

bool openScene(const std::string& path, std::string* error) {
    return commands::readScene(path, true, error);
}

bool importScene(const std::string& path, std::string* error) {
    return commands::readScene(path, false, error);
}

}  // namespace host
