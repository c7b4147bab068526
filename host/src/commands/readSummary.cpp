/*
 * Gathers the gaps met during a scene read into one process-wide record and turns them into a
 * sorted summary when the read ends. Between startReadSummary and finishReadSummary the note
 * functions that take a context add to that record; outside that span they pass a warning to
 * warnOnce instead. finishReadSummary merges the record into a SceneReadSummary, empties the
 * record and keeps the result for lastSceneReadSummary. The two text builders, summaryWarning and
 * summaryDetails, work from a finished summary and split its types by typeChangesPicture. The
 * shared state has no lock here.
 */
#include "commands/readSummary.h"

#include "commands/commandState.h"

#include <map>
#include <set>

namespace host::commands {

namespace {

// The sets and the map merge duplicates and keep names in sorted order, so the summary lists come
// out sorted whatever order the file had. Assigning a fresh Gathering clears the contents and the
// active flag together.
struct Gathering {
    bool active = false;
    std::map<std::string, int> nodeCounts;
    std::set<std::string> historyTypes;
    std::set<std::string> attributes;
    std::set<std::string> others;
    std::set<std::string> missingReferences;
};

// Allocated once and not deleted, so the reference stays valid while other static objects are
// destroyed at exit.
Gathering& gathering() {
    static auto* instance = new Gathering;
    return *instance;
}

// Holds one summary, which is empty until the first finishReadSummary and is overwritten by the
// next one.
SceneReadSummary& lastSummary() {
    static auto* instance = new SceneReadSummary;
    return *instance;
}

bool verboseReading = false;

std::string countedName(const UnmodelledType& type) {
    return type.name + " (" + std::to_string(type.nodeCount) +
           (type.nodeCount == 1 ? " node)" : " nodes)");
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

void startReadSummary() {
    // Clearing first also drops history types noted outside a read, since noteHistoryType records
    // without looking at the active flag.
    gathering() = Gathering();
    gathering().active = true;
}

bool readSummaryActive() { return gathering().active; }

const SceneReadSummary& finishReadSummary() {
    Gathering& gathered = gathering();
    SceneReadSummary summary;
    // A type can be known from its nodes, from mesh history or from both, so the names of the two
    // are united first. With two nodes of "a" counted and "b" seen in history alone, the summary
    // gets "a" with 2 nodes and "b" with 0 nodes and inMeshHistory set.
    std::set<std::string> typeNames = gathered.historyTypes;
    for (const auto& [name, count] : gathered.nodeCounts) typeNames.insert(name);
    for (const std::string& name : typeNames) {
        UnmodelledType type;
        type.name = name;
        auto counted = gathered.nodeCounts.find(name);
        type.nodeCount = counted == gathered.nodeCounts.end() ? 0 : counted->second;
        type.inMeshHistory = gathered.historyTypes.count(name) > 0;
        type.changesPicture = typeChangesPicture(name);
        summary.unmodelledTypes.push_back(type);
    }
    summary.unmodelledAttributes.assign(gathered.attributes.begin(), gathered.attributes.end());
    summary.otherGaps.assign(gathered.others.begin(), gathered.others.end());
    summary.missingReferences.assign(gathered.missingReferences.begin(),
                                     gathered.missingReferences.end());
    // The record is emptied before the return, which also ends the active state: gaps noted from
    // here on become separate warnings again.
    gathered = Gathering();
    // The caller gets a reference to this stored object, so its contents change when a later read
    // finishes. Copy it to keep it longer.
    lastSummary() = std::move(summary);
    return lastSummary();
}

void noteUnmodelledNode(mel::CommandContext& context, const std::string& typeName) {
    if (readSummaryActive()) {
        ++gathering().nodeCounts[typeName];
        return;
    }
    // The "type:" prefix keeps this key apart from the attribute and reference keys, so that equal
    // names of different kinds do not silence one another.
    warnOnce(context, "type:" + typeName,
             "node type '" + typeName +
                 "' is not modelled; its nodes keep their attributes "
                 "and connections as unknown nodes");
}

// Takes no context and gives no warning, unlike the other note functions; the name comes out only
// through finishReadSummary.
void noteHistoryType(const std::string& typeName) { gathering().historyTypes.insert(typeName); }

void noteUnmodelledAttribute(mel::CommandContext& context, const std::string& typeName,
                             const std::string& attributeName) {
    if (readSummaryActive()) {
        gathering().attributes.insert(typeName + "." + attributeName);
        return;
    }
    warnOnce(context, "attribute:" + typeName + "." + attributeName,
             "nodes of type '" + typeName + "' have no attribute '" + attributeName +
                 "'; it is kept as a dynamic attribute");
}

void noteOtherGap(mel::CommandContext& context, const std::string& key,
                  const std::string& description, const std::string& warning) {
    // During a read the description goes into the set, so gaps with equal descriptions become one
    // entry, and key and warning are unused. Outside a read it is the other way round.
    if (readSummaryActive()) {
        gathering().others.insert(description);
        return;
    }
    warnOnce(context, key, warning);
}

void noteMissingReference(mel::CommandContext& context, const std::string& path,
                          const std::string& warning) {
    if (readSummaryActive()) {
        gathering().missingReferences.insert(path);
        return;
    }
    warnOnce(context, "reference:" + path, warning);
}

// Works by exclusion: a name that is not in the list counts as changing the picture, so an
// unfamiliar type is reported in the warning and not hidden among the details. The match is exact
// and case-sensitive.
bool typeChangesPicture(const std::string& typeName) {
    static const std::set<std::string> bookkeeping{
        // Links, layers, partitions and lists of the scene's own bookkeeping.
        "lightLinker", "displayLayerManager", "renderLayerManager", "partition",
        "characterPartition", "materialInfo", "groupId", "dagPose", "reference", "objectSet",
        "shapeEditorManager", "poseInterpolatorManager", "sequenceManager", "sequencer",
        "timeEditor", "timeEditorTracks", "blindDataTemplate", "polyBlindData", "ikSystem",
        "ikRPsolver", "ikSCsolver", "ikSplineSolver", "hikSolver", "containerBase",
        "mayaUsdLayerManager", "strokeGlobals", "dof",
        // Editor and user-interface state.
        "script", "nodeGraphEditorInfo", "nodeGraphEditorBookmarks", "nodeGraphEditorBookmarkInfo",
        "hyperGraphInfo", "hyperView", "hyperLayout", "cameraView", "objectFilter",
        "objectMultiFilter", "objectNameFilter", "objectTypeFilter", "objectAttrFilter",
        "objectScriptFilter", "objectRenderFilter", "selectionListOperator", "shaderGlow",
        "ilrOptionsNode", "ilrUIOptionsNode", "ilrBakeLayerManager", "ilrBakeLayer",
        "hwRenderGlobals", "hardwareRenderGlobals", "hardwareRenderingGlobals", "viewColorManager",
        "colorManagementGlobals",
        // Settings of other renderers.
        "lightEditor", "lightItem", "displayPoints", "renderSetup", "mentalrayGlobals",
        "mentalrayOptions", "mentalrayFramebuffer", "mentalrayItemsList", "aiOptions",
        "aiAOVDriver", "aiAOVFilter", "aiAOV", "aiImagerDenoiserOidn", "delightRenderGlobals",
        "delightRenderPass", "eiOptions", "eiGlobals", "RedshiftOptions", "VRaySettingsNode"};
    return bookkeeping.count(typeName) == 0;
}

// For a type "a" with 2 nodes in mesh history and one quiet type, the text is "node types not
// modelled that can change the picture: a (2 nodes) in mesh history; 1 more types that change
// nothing in the picture (listed in verbose mode)".
std::string summaryWarning(const SceneReadSummary& summary) {
    std::vector<std::string> changing;
    int quietTypes = 0;
    for (const UnmodelledType& type : summary.unmodelledTypes) {
        if (!type.changesPicture) {
            ++quietTypes;
            continue;
        }
        changing.push_back(type.inMeshHistory ? countedName(type) + " in mesh history"
                                              : countedName(type));
    }
    std::string text;
    if (!changing.empty())
        text = "node types not modelled that can change the picture: " + joined(changing);
    if (!summary.missingReferences.empty())
        text += (text.empty() ? "" : "; ") + std::string("referenced files not read: ") +
                joined(summary.missingReferences);
    // Quiet types are mentioned just as an addition to something else, so a read that left out
    // nothing but quiet types gives an empty warning.
    if (!text.empty() && quietTypes > 0)
        text += "; " + std::to_string(quietTypes) +
                " more types that change nothing in the picture (listed in verbose mode)";
    return text;
}

std::string summaryDetails(const SceneReadSummary& summary) {
    std::vector<std::string> quiet;
    for (const UnmodelledType& type : summary.unmodelledTypes)
        if (!type.changesPicture) quiet.push_back(countedName(type));
    std::string text;
    // Skips an empty list together with its label, and puts "; " before a part when an earlier one
    // has written something.
    auto part = [&](const char* label, const std::vector<std::string>& items) {
        if (items.empty()) return;
        text += (text.empty() ? "" : "; ") + std::string(label) + joined(items);
    };
    part("node types not modelled that change nothing in the picture: ", quiet);
    part("attributes kept as data: ", summary.unmodelledAttributes);
    part("also kept or ignored: ", summary.otherGaps);
    return text;
}

}  // namespace host::commands

namespace host {

const SceneReadSummary& lastSceneReadSummary() { return commands::lastSummary(); }

void setSceneReadVerbose(bool verbose) { commands::verboseReading = verbose; }

bool sceneReadVerbose() { return commands::verboseReading; }

}  // namespace host
