// Opening and importing files, and the bookkeeping commands scene files start with.
#include <host/sceneFile.h>

#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/meshNodes.h"
#include "commands/placeholders.h"
#include "commands/readSummary.h"
#include "commands/sceneFileName.h"
#include "commands/scriptHost.h"
#include "commands/strictReading.h"
#include "core/projectPaths.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "dg/sceneUnits.h"
#include "mel/interpreter.h"

#include <host/messages.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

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

// Where referenced files are looked for besides their own path and the referencing scene's
// folder.
std::vector<std::string>& searchFolders() {
    static auto* instance = new std::vector<std::string>;
    return *instance;
}

// The scene files being read, outermost first, with the namespace their nodes go into.
struct OpenRead {
    std::string path;
    std::string identity;         // the full path, that finds a file read under another name
    std::string namespacePrefix;  // "chair:" for a file referenced into "chair", else empty
};

std::vector<OpenRead>& openReads() {
    static auto* instance = new std::vector<OpenRead>;
    return *instance;
}

// The reference nodes whose files were unloaded when the scene was saved.
std::set<std::string>& unloadedReferences() {
    static auto* instance = new std::set<std::string>;
    return *instance;
}

// The names a scene file makes or puts DAG nodes under: the "-p" values of its createNode
// lines and the last names of its parent lines. Only those lines are looked into, so that this
// costs little beside the read.
std::set<std::string> writtenParentsOf(std::string_view content) {
    std::set<std::string> parents;
    auto addName = [&](std::string_view name) {
        // The last part of a path is the node the file names.
        const size_t bar = name.rfind('|');
        parents.emplace(bar == std::string_view::npos ? name : name.substr(bar + 1));
    };
    // Lines are looked at in place: a scene file may be hundreds of megabytes.
    for (size_t begin = 0; begin < content.size();) {
        size_t end = content.find('\n', begin);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view line = content.substr(begin, end - begin);
        begin = end + 1;
        if (line.compare(0, 11, "createNode ") == 0) {
            const size_t flag = line.find(" -p \"");
            if (flag == std::string_view::npos) continue;
            const size_t start = flag + 5;
            const size_t close = line.find('"', start);
            if (close != std::string_view::npos) addName(line.substr(start, close - start));
        } else if (line.compare(0, 7, "parent ") == 0) {
            const size_t close = line.rfind('"');
            const size_t start =
                close == std::string_view::npos || close == 0 ? std::string_view::npos
                                                              : line.rfind('"', close - 1);
            if (start != std::string_view::npos)
                addName(line.substr(start + 1, close - start - 1));
        }
    }
    return parents;
}

// Refuses a read that would nest for ever, with the error shown and given; true otherwise.
bool nestingAllowed(const std::string& path, const std::string& identity, std::string* error) {
    const auto& reading = openReads();
    std::string problem;
    if (std::any_of(reading.begin(), reading.end(),
                    [&](const OpenRead& open) { return open.identity == identity; }))
        problem = path + ": the scene is read already (it opens or imports itself)";
    else if (reading.size() >= maxSceneNesting)
        problem = path + ": scenes open or import each other too deeply (" +
                  std::to_string(maxSceneNesting) + " levels)";
    if (problem.empty()) return true;
    interpreter().sink().message(mel::Severity::Error, problem);
    if (error) *error = problem;
    return false;
}

bool readScene(const std::string& path, bool fresh, std::string* error,
               const std::string& namespacePrefix = {}) {
    std::error_code pathError;
    std::string identity = std::filesystem::weakly_canonical(path, pathError).string();
    if (pathError) identity = path;
    if (!nestingAllowed(path, identity, error)) return false;
    const bool outermost = openReads().empty();
    const size_t shownBefore = displayedMessages().size();
    if (fresh) {
        scene().reset();
        fileState() = FileState();
        fileState().sceneName = path;
    }
    if (outermost) {
        resetCommandState();
        startReadSummary();
        unloadedReferences().clear();
    }
    mel::Interpreter& script = interpreter();
    ErrorCollector collector;
    mel::ReadOptions options;
    options.continueAfterErrors = true;
    // The file names its nodes as it wrote them, also where the host had to rename them.
    CommandState& state = commandState();
    WrittenNodes writtenNodes;
    // The parents a file names are gathered as it is read through before any of it runs.
    std::set<std::string> writtenParents;
    const mel::FileSurvey survey = [&writtenParents](std::string_view text) {
        writtenParents.merge(writtenParentsOf(text));
    };
    WrittenNodes* const outerNodes = state.writtenNodes;
    const std::set<std::string>* const outerParents = state.writtenParents;
    const std::string outerPrefix = state.namespacePrefix;
    const auto outerCurrent = state.currentNode;
    state.writtenNodes = &writtenNodes;
    state.writtenParents = &writtenParents;
    state.namespacePrefix = namespacePrefix;
    openReads().push_back({path, identity, namespacePrefix});
    mel::RunResult result = script.readFile(path, options, survey);
    openReads().pop_back();
    state.writtenNodes = outerNodes;
    state.writtenParents = outerParents;
    state.namespacePrefix = outerPrefix;
    state.currentNode = outerCurrent;
    if (outermost) {
        settlePlaceholderGeometry([](const std::string& type) { noteHistoryType(type); });
        if (sceneReadStrict()) buildEveryMesh();
        const SceneReadSummary& summary = finishReadSummary();
        const std::string warning = summaryWarning(summary);
        if (!warning.empty()) script.sink().message(mel::Severity::Warning, path + ": " + warning);
        const std::string details = summaryDetails(summary);
        if (sceneReadVerbose() && !details.empty())
            script.sink().message(mel::Severity::Info, path + ": " + details);
    }
    const std::vector<std::string> errors = outermost && sceneReadStrict()
                                                ? errorsShownSince(shownBefore)
                                                : collector.errors();
    if (error) {
        error->clear();
        for (const std::string& line : errors) {
            if (!error->empty()) *error += '\n';
            *error += line;
        }
    }
    return result.ok && errors.empty();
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

// The last part of a path written on any system ("K:/a/b.ma", "C:\\a\\b.ma").
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The part of a path written on another machine from its "scenes" folder on ("C:/u/proj/
// scenes/room/chair.ma" gives "scenes/room/chair.ma"), as projects keep their scenes there.
std::string fromScenesFolder(const std::string& written) {
    std::string normal = written;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const size_t found = normal.rfind("/scenes/");
    return found == std::string::npos ? std::string() : normal.substr(found + 1);
}

// The file a reference names: the path as written; from the project-root marker ("//") on in
// the project of the outermost scene; then in the referencing scene's folder, that project,
// its scenes folder (as its workspace.mel names it) and each search folder: the path (when
// relative, or from its "scenes" folder on) and its last part. Empty when none is there.
std::string findReferencedFile(const std::string& written) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    std::vector<fs::path> candidates{fs::path(written)};
    std::vector<fs::path> folders;
    if (!openReads().empty()) {
        folders.push_back(fs::path(openReads().back().path).parent_path());
        const fs::path project = projectFolderOf(fs::path(openReads().front().path));
        if (!project.empty()) {
            if (const std::string inProject = afterProjectMarker(written); !inProject.empty())
                candidates.push_back(project / inProject);
            folders.push_back(project);
            folders.push_back(project / projectRuleFolder(project, "scene", "scenes"));
        }
    }
    for (const std::string& folder : searchFolders()) folders.emplace_back(folder);
    const bool relative = fs::path(written).is_relative() && written.find(':') == std::string::npos;
    const std::string inProject = fromScenesFolder(written);
    for (const fs::path& folder : folders) {
        if (relative) candidates.push_back(folder / written);
        if (!inProject.empty()) candidates.push_back(folder / inProject);
        candidates.push_back(folder / baseName(written));
    }
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, ignored)) return candidate.string();
    return {};
}

// file -r: reads the referenced scene into the reference's namespace when it is found and is a
// scene file this host reads; otherwise tells once that it is left out.
bool reference(const Flags& flags, CommandContext& context) {
    if (flags.positionals().size() != 1) {
        context.error("give the file to reference");
        return false;
    }
    const std::string target = flags.positionals().front().asString();
    const Value* node = flags.value("referenceNode");
    if (node && unloadedReferences().count(node->asString())) {
        noteOtherGap(context, "unloaded:" + target, "unloaded reference " + target,
                     "the reference '" + target + "' was unloaded when the scene was saved");
        return true;
    }
    const std::string type = flags.has("type") ? flags.value("type")->asString()
                             : hasExtension(target, ".ma") ? "mayaAscii"
                             : hasExtension(target, ".mb") ? "mayaBinary"
                                                           : "";
    if (type != "mayaAscii") {
        noteMissingReference(context, target,
                             "the referenced file '" + target + "' is not a scene file this "
                             "host reads" + (type.empty() ? "" : " (" + type + ")") +
                                 "; it is left out");
        return true;
    }
    const std::string found = findReferencedFile(target);
    if (found.empty()) {
        noteMissingReference(context, target,
                             "the referenced file '" + target + "' is not found; it is left out");
        return true;
    }
    std::error_code ignored;
    for (const OpenRead& open : openReads())
        if (std::filesystem::equivalent(open.path, found, ignored)) {
            noteMissingReference(context, target,
                                 "the file '" + target + "' references itself; it is read once");
            return true;
        }
    std::string prefix = commandState().namespacePrefix;
    if (const Value* space = flags.value("namespace"); space && !space->asString().empty()) {
        // The namespace becomes part of every node name the file makes.
        if (!isValidNodeName(space->asString()) || space->asString().front() == ':') {
            context.error("'" + space->asString() + "' is not a valid namespace");
            return false;
        }
        prefix += space->asString() + ":";
    }
    std::string error;
    if (!readScene(found, false, &error, prefix))
        context.warning("the referenced file " + found + " was read with errors");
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
        {"shd", "sharedNodes", 1},  {"lrd", "loadReferenceDepth", 1},
        {"dns", "defaultNamespace", 0}, {"gr", "groupReference", 0}, {"gn", "groupName", 1}};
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
    if (flags.has("referenceDepthInfo")) {
        // The depth information of a reference: whether it was loaded when the file was saved.
        bool deferred = false;
        if (const Value* value = flags.value("deferReference")) parseBool(*value, deferred);
        if (const Value* node = flags.value("referenceNode"); node && deferred)
            unloadedReferences().insert(node->asString());
        return true;
    }
    if (flags.has("reference")) return reference(flags, context);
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
    // A referenced file's own information is not the scene's.
    if (openReads().size() > 1) return true;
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
    if (const Value* value = flags.value("linear")) {
        if (!setSceneLinearUnit(value->asString())) {
            context.error("unknown linear unit '" + value->asString() + "'");
            return false;
        }
        state.linearUnit = value->asString();
    }
    if (const Value* value = flags.value("angle")) {
        if (!setSceneAngularUnit(value->asString())) {
            context.error("unknown angular unit '" + value->asString() + "'");
            return false;
        }
        state.angularUnit = value->asString();
    }
    if (const Value* value = flags.value("time")) {
        if (!setSceneTimeUnit(value->asString())) {
            context.error("unknown time unit '" + value->asString() + "'");
            return false;
        }
        state.timeUnit = value->asString();
    }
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
    // The scene's time is time1's: setting it moves what is animated.
    std::shared_ptr<Node> time;
    for (const auto& node : scene().nodesNamed("time1"))
        if (node->alive) time = node;
    const PlugRef outTime = time ? makePlugRef(time, time->findAttribute("outTime")) : PlugRef();
    if (!flags.has("query")) {
        if (flags.positionals().size() != 1 || !flags.positionals().front().isNumber()) {
            context.error("give the time as a number");
            return false;
        }
        fileState().currentTime = flags.positionals().front().asFloat();
        if (!outTime.isNull()) setPlugNumber(outTime, fileState().currentTime);
    }
    const PlugData* value = outTime.isNull() ? nullptr : evaluatePlug(outTime);
    context.setResult(value ? value->number : fileState().currentTime);
    return true;
}

// Commands whose effect the host does not model but that scene files hold; they are accepted
// as they are, the ones that lose something with one warning each.
bool acceptSilently(const CommandArgs&, CommandContext&) { return true; }

bool acceptWithWarning(const CommandArgs&, CommandContext& context) {
    noteOtherGap(context, "command:" + context.command(), "command " + context.command(),
                 "not modelled; the command is accepted and has no effect");
    return true;
}

}  // namespace

void registerFileCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("file", file);
    interpreter.registerCommand("fileInfo", fileInfo);
    interpreter.registerCommand("currentUnit", currentUnit);
    interpreter.registerCommand("currentTime", currentTime);
    for (const char* name : {"requires", "playbackOptions"})
        interpreter.registerCommand(name, acceptSilently);
    for (const char* name : {"dataStructure", "associateNameAndType", "applyMetadata"})
        interpreter.registerCommand(name, acceptWithWarning);
}

}  // namespace host::commands

namespace host {

void setSceneSearchPath(std::vector<std::string> folders) {
    commands::searchFolders() = std::move(folders);
}
std::string currentSceneFileName() { return commands::fileState().sceneName; }

bool openScene(const std::string& path, std::string* error) {
    return commands::readScene(path, true, error);
}

bool importScene(const std::string& path, std::string* error) {
    return commands::readScene(path, false, error);
}

}  // namespace host
