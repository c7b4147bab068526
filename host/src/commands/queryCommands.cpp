// listRelatives, listConnections, polyEvaluate, playbackOptions and about: what scripts ask
// about the scene and the host.
#include "commands/commandState.h"
#include "commands/commandTargets.h"
#include "commands/hostCommands.h"
#include "commands/placeholders.h"
#include "dag/dagPathAccess.h"
#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <algorithm>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;
using Path = std::vector<std::shared_ptr<Node>>;

// Each step is led by a bar, so a path of a, b and c reads |a|b|c, and an empty path gives an
// empty string.
std::string fullPathName(const Path& path) {
    std::string name;
    for (const auto& step : path) name += "|" + step->name;
    return name;
}

// A node of a modelled type matches its own type and those it derives from, through isA. A
// placeholder matches only the exact name it was written as, because its own node type says
// nothing about that name. An empty filter lets every node through.
bool ofType(const Node& node, const std::vector<std::string>& types) {
    if (types.empty()) return true;
    const std::string written = placeholderType(node);
    for (const std::string& type : types)
        if (written.empty() ? node.type->isA(type) : written == type) return true;
    return false;
}

// Repeated uses of the flag add up, and ofType accepts a node that matches any one of the names.
std::vector<std::string> typeFilter(const Flags& flags) {
    std::vector<std::string> types;
    for (const auto& use : flags.allUses("type"))
        if (!use.empty()) types.push_back(use.front().asString());
    return types;
}

// A flag that takes a boolean ("-s on"); `fallback` when not given.
bool boolFlag(const Flags& flags, const char* name, bool fallback, bool& out,
              CommandContext& context) {
    // Set first, so `out` holds the fallback when the flag is absent.
    out = fallback;
    const Value* value = flags.value(name);
    if (value && !parseBool(*value, out)) {
        context.error(std::string("-") + name + " takes a boolean");
        return false;
    }
    return true;
}

// ----- listRelatives

// The descendants below a path, as the host lists them: the reverse of a depth-first walk, so
// each comes after what is below it and later children first. Walked without recursion, so
// that a deep hierarchy cannot exhaust the stack.
void addDescendants(const Path& start, Value::StringArray& out, const Flags& flags,
                    const std::vector<std::string>& types, bool fullPath) {
    // Example: below the start are B, which has a child C, and then D. The walk finds B, C, D, and
    // the result lists D, C, B.
    Value::StringArray found;
    // Each node to visit with the length of the path above it; `path` is the current one.
    std::vector<std::pair<std::shared_ptr<Node>, size_t>> pending;
    Path path = start;
    // Children are pushed last first, so the first child ends up on top of the stack and is
    // visited next. The length stored with each is that of the path down to its parent, which is
    // what `path` must be cut back to when the child's turn comes.
    auto visitChildren = [&pending, &path](const Node& node) {
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.emplace_back(*child, path.size());
    };
    visitChildren(*start.back());
    while (!pending.empty()) {
        // The entry is moved out before pop_back destroys it.
        const auto [node, depth] = std::move(pending.back());
        pending.pop_back();
        // Drops whatever a deeper branch visited before has left on the path.
        path.resize(depth);
        path.push_back(node);
        if ((!flags.has("shapes") || node->type->isShape) && ofType(*node, types))
            found.push_back(fullPath ? fullPathName(path) : displayName(path));
        // Children are visited even when the node itself was filtered out, so a mesh is still
        // found beneath transforms that do not match.
        visitChildren(*node);
    }
    // Reversing the whole walk puts every node after its descendants. The names go behind those of
    // earlier targets.
    out.insert(out.end(), found.rbegin(), found.rend());
}

// The flags choose one walk for all targets: upwards for -parent or -allParents, else the whole
// subtree for -allDescendents, else the direct children. When no relative matches, the result is
// an empty list and the command still succeeds.
bool listRelatives(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"c", "children", 0},       {"p", "parent", 0},          {"ap", "allParents", 0},
        {"s", "shapes", 0},         {"ad", "allDescendents", 0}, {"f", "fullPath", 0},
        {"pa", "path", 0},          {"typ", "type", 1},          {"type", "type", 1},
        {"ni", "noIntermediate", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    if (!commandTargets(flags.positionals(), context, targets)) return false;
    const auto types = typeFilter(flags);
    const bool fullPath = flags.has("fullPath");
    Value::StringArray result;
    // Several targets can share a parent, so a name already in the result is not added again and
    // keeps its first place.
    auto add = [&](const Path& path) {
        const std::string name = fullPath ? fullPathName(path) : displayName(path);
        if (std::find(result.begin(), result.end(), name) == result.end()) result.push_back(name);
    };
    for (const SelectionItem& item : targets) {
        // Nodes outside the DAG have no parents or children to list and are passed over without an
        // error.
        if (!item.isDag) continue;
        const Path& path = item.path;
        if (flags.has("parent") || flags.has("allParents")) {
            if (flags.has("allParents")) {
                // An instanced node has a path for each place it hangs in, and the second to last
                // step of each is a parent. A path of one step is at the top and has no parent to
                // report. The type filter is applied to the parent, not to the target.
                for (const auto& parentPath : allPathsTo(path.back()))
                    if (parentPath.size() > 1 && ofType(*parentPath[parentPath.size() - 2], types))
                        add(Path(parentPath.begin(), parentPath.end() - 1));
            } else if (path.size() > 1 && ofType(*path[path.size() - 2], types)) {
                // Without -allParents, only the parent on the path the target was resolved to
                // counts, even if the node is instanced elsewhere.
                add(Path(path.begin(), path.end() - 1));
            }
        } else if (flags.has("allDescendents")) {
            addDescendants(path, result, flags, types, fullPath);
        } else {
            for (const auto& child : path.back()->children) {
                if ((flags.has("shapes") && !child->type->isShape) || !ofType(*child, types))
                    continue;
                // Built on the target's own path, so with full paths a child of an instanced
                // parent is named under the instance that was asked about.
                Path childPath = path;
                childPath.push_back(child);
                add(childPath);
            }
        }
    }
    context.setResult(Value(result));
    return true;
}

// ----- listConnections

struct Link {
    // `own` is the plug on the side that was asked about, and `other` is the plug at the far end,
    // whichever way the connection runs.
    PlugRef own;
    PlugRef other;
    // The sort key for the links of a whole node. Links of a single plug leave it at 0, as they
    // are not sorted.
    unsigned long serial = 0;
};

std::vector<Link> linksOf(const NameMatch& target, bool sources, bool destinations) {
    std::vector<Link> links;
    // A target that names a plug gives the links that connectionsBelow finds for it, in the order
    // found there. Only a target that names a whole node goes on to the node's two connection
    // tables.
    if (!target.plug.isNull()) {
        for (const auto& [own, other] : connectionsBelow(target.plug, sources, destinations))
            links.push_back({own, other, 0});
        return links;
    }
    const Node& node = *target.node;
    if (sources)
        for (const auto& [key, connection] : node.incoming)
            links.push_back({connection.plug, connection.other, connection.serial});
    if (destinations)
        for (const auto& [key, connection] : node.outgoing)
            links.push_back({connection.plug, connection.other, connection.serial});
    // Incoming and outgoing links were gathered one table after the other, and the serials merge
    // them: incoming 2 and 7 with outgoing 4 come out as 2, 4, 7. Being stable, the sort leaves
    // links with equal serials in the order gathered.
    std::stable_sort(links.begin(), links.end(),
                     [](const Link& a, const Link& b) { return a.serial < b.serial; });
    return links;
}

// There is one entry per link, not per node, so a node joined to the target by two connections is
// listed twice.
bool listConnections(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"s", "source", 1},
                                             {"d", "destination", 1},
                                             {"p", "plugs", 1},
                                             {"c", "connections", 1},
                                             {"t", "type", 1},
                                             {"sh", "shapes", 1},
                                             {"scn", "skipConversionNodes", 1},
                                             {"et", "exactType", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    bool sources = true, destinations = true, plugs = false, pairs = false, shapes = false;
    // The chain stops at the first flag whose value is not a boolean; boolFlag has reported it by
    // then.
    if (!boolFlag(flags, "source", true, sources, context) ||
        !boolFlag(flags, "destination", true, destinations, context) ||
        !boolFlag(flags, "plugs", false, plugs, context) ||
        !boolFlag(flags, "connections", false, pairs, context) ||
        !boolFlag(flags, "shapes", false, shapes, context))
        return false;
    const auto types = typeFilter(flags);
    std::vector<NameMatch> targets;
    if (!namedNodesAndPlugs(flags.positionals(), context, targets)) return false;
    Value::StringArray result;
    for (const NameMatch& target : targets) {
        for (const Link& link : linksOf(target, sources, destinations)) {
            std::shared_ptr<Node> other = link.other.node;
            // The filter looks at the node at the far end before a shape is swapped for its
            // transform, so a filter on "mesh" matches and the answer still names the transform.
            if (!ofType(*other, types)) continue;
            std::string otherName;
            if (plugs) {
                otherName = plugName(link.other);
            } else {
                // A shape is named by its transform unless shapes are asked for.
                auto parents = dagParents(*other);
                // The first parent stands for an instanced shape. A shape without a parent, or
                // directly under the world, keeps its own name.
                if (other->type->isShape && !shapes && !parents.empty() && parents.front() &&
                    parents.front() != scene().world())
                    other = parents.front();
                otherName = displayName(other);
            }
            // With -connections the result alternates between the target's own plug and the far
            // end, so scripts have to read it two entries at a time.
            if (pairs) result.push_back(plugName(link.own));
            result.push_back(otherName);
        }
    }
    context.setResult(Value(result));
    return true;
}

// ----- polyEvaluate

std::shared_ptr<const geometry::Mesh> meshOf(const SelectionItem& item, CommandContext& context) {
    std::shared_ptr<Node> shape = targetNode(item);
    // A transform stands for the first mesh among its direct children. Without one, `shape` is
    // still the transform and fails the type test that follows.
    if (shape->isTransform())
        for (const auto& child : shape->children)
            if (child->type->isA("mesh")) {
                shape = child;
                break;
            }
    if (!shape->type->isA("mesh")) {
        // The error names the node that was given, not a shape looked up beneath it.
        context.error(displayName(targetNode(item)) + " is not a polygon mesh");
        return nullptr;
    }
    // Evaluating the output plug, instead of reading what is stored, lets the construction history
    // take part in what is measured.
    const PlugData* data = evaluatePlug(makePlugRef(shape, shape->findAttribute("outMesh")));
    auto mesh = data ? meshDataOf(data->data) : nullptr;
    if (!mesh || !mesh->mesh) {
        context.error(displayName(shape) + " has no geometry");
        return nullptr;
    }
    // The caller shares ownership of the mesh and sees it as const, so it can be measured but not
    // changed through this pointer.
    return mesh->mesh;
}

bool polyEvaluate(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"v", "vertex", 0},      {"e", "edge", 0},
                                             {"f", "face", 0},        {"t", "triangle", 0},
                                             {"b", "boundingBox", 0}, {"a", "area", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<SelectionItem> targets;
    if (!commandTargets(flags.positionals(), context, targets)) return false;
    // Only the first target is measured, even when several are given or selected.
    auto mesh = meshOf(targets.front(), context);
    if (!mesh) return false;
    // The bounding box goes before the area, and the area before the counts: the first of these
    // that was asked for is the whole answer, and the other flags are then ignored.
    if (flags.has("boundingBox")) {
        const geometry::BoundingBox box = mesh->boundingBox();
        context.setResult(Value(
            Value::FloatArray{box.min.x, box.max.x, box.min.y, box.max.y, box.min.z, box.max.z}));
        return true;
    }
    if (flags.has("area")) {
        double area = 0.0;
        // The length of a face's area vector is halved, so a vector of length 2 adds an area of 1.
        for (int face = 0; face < mesh->faceCount(); ++face)
            area += geometry::length(mesh->polygonAreaVector(face)) / 2.0;
        context.setResult(area);
        return true;
    }
    int triangles = 0;
    // A face with n vertices counts as n - 2 triangles: a cube of six quads gives 12. The size is
    // cast to int before the subtraction because an unsigned one would wrap for faces of fewer
    // than two vertices, and max turns such negative results into 0.
    for (int face = 0; face < mesh->faceCount(); ++face)
        triangles += std::max(0, static_cast<int>(mesh->faceVertices(face).size()) - 2);
    // The order of this table is the order of the results, whatever order the flags came in: -face
    // -vertex on a cube gives 8, then 6.
    const std::pair<const char*, int> counts[] = {{"vertex", mesh->vertexCount()},
                                                  {"edge", mesh->edgeCount()},
                                                  {"face", mesh->faceCount()},
                                                  {"triangle", triangles}};
    Value::IntArray result;
    for (const auto& [flag, count] : counts)
        if (flags.has(flag)) result.push_back(count);
    if (result.empty()) {
        context.error(
            "say what to count (-vertex, -edge, -face, -triangle, -area, "
            "-boundingBox)");
        return false;
    }
    // One count is returned as a plain integer and several as an array, so the type of the result
    // depends on the number of flags.
    context.setResult(result.size() == 1 ? Value(result.front()) : Value(result));
    return true;
}

// ----- playbackOptions

struct PlaybackRange {
    // These initial values are what a scene has until playbackOptions changes them, and what
    // playbackRange goes back to.
    double minTime = 1.0;
    double maxTime = 24.0;
    double animationStart = 1.0;
    double animationEnd = 48.0;
    double by = 1.0;
    // The range belongs to the scene it was set in: a new or opened scene makes new default
    // nodes, so a range whose first default node is gone is the defaults again.
    std::weak_ptr<Node> sceneMarker;
};

PlaybackRange& playbackRange() {
    // One range lives as long as the process. It is handed out by reference, so what
    // playbackOptions sets is still there at the next call.
    static PlaybackRange range;
    const auto& nodes = scene().nodes();
    const std::shared_ptr<Node> marker = nodes.empty() ? nullptr : nodes.front();
    // The marker is held weakly, so it does not keep the node of a closed scene alive. Once that
    // node is gone, lock() gives null, which differs from the first node of the new scene, and the
    // range is reset before anyone reads it.
    if (range.sceneMarker.lock() != marker) {
        range = PlaybackRange();
        range.sceneMarker = marker;
    }
    return range;
}

bool playbackOptions(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"q", "query", 0},
                                             {"e", "edit", 0},
                                             {"min", "minTime", 1},
                                             {"max", "maxTime", 1},
                                             {"ast", "animationStartTime", 1},
                                             {"aet", "animationEndTime", 1},
                                             {"by", "by", 1},
                                             {"l", "loop", 1},
                                             {"ps", "playbackSpeed", 1},
                                             {"mps", "maxPlaybackSpeed", 1},
                                             {"v", "view", 1},
                                             {"fps", "framesPerSecond", 1},
                                             {"slp", "slider", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    PlaybackRange& range = playbackRange();
    // The table ties each flag to its field, and the query, the check and the setting below all go
    // through it. A further time needs a field, a flag spec and a row here.
    const std::pair<const char*, double*> times[] = {{"minTime", &range.minTime},
                                                     {"maxTime", &range.maxTime},
                                                     {"animationStartTime", &range.animationStart},
                                                     {"animationEndTime", &range.animationEnd},
                                                     {"by", &range.by}};
    if (flags.has("query")) {
        // A query answers one flag, the first in table order: with both -maxTime and -minTime it
        // gives the minimum. It returns before the part that sets values, so a query changes
        // nothing.
        for (const auto& [flag, time] : times)
            if (flags.has(flag)) {
                context.setResult(*time);
                return true;
            }
        context.error(
            "say what to query (-minTime, -maxTime, -animationStartTime, "
            "-animationEndTime, -by)");
        return false;
    }
    // Check every value before setting any, so that a bad one changes nothing.
    for (const auto& [flag, time] : times)
        if (flags.has(flag) && !flags.value(flag)->isNumber()) {
            context.error(std::string("-") + flag + " takes a number");
            return false;
        }
    // Times whose flag was not given keep their value.
    for (const auto& [flag, time] : times)
        if (flags.has(flag)) *time = flags.value(flag)->asFloat();
    return true;
}

// ----- about

bool about(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"v", "version", 0}, {"api", "apiVersion", 0}, {"os", "operatingSystem", 0},
        {"b", "batch", 0},   {"li", "linux", 0},       {"win", "windows", 0},
        {"mac", "macOS", 0}, {"x64", "is64", 0},       {"ir", "irix", 0},
        {"nt", "nt", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    // Any state other than interactive is reported as batch.
    const bool interactive = MGlobal::mayaState() == MGlobal::kInteractive;
    // All answers are built on each call, though only one is returned. The platform rows are
    // constants for a Linux host, while the 64-bit ones follow the pointer size the host is built
    // with.
    const std::pair<const char*, Value> answers[] = {
        {"version", Value(std::string(MGlobal::mayaVersion().asChar()))},
        {"apiVersion", Value(MAYA_API_VERSION)},
        {"operatingSystem", Value(sizeof(void*) == 8 ? "linux64" : "linux")},
        {"batch", Value(interactive ? 0 : 1)},
        {"linux", Value(1)},
        {"windows", Value(0)},
        {"macOS", Value(0)},
        {"irix", Value(0)},
        {"nt", Value(0)},
        {"is64", Value(sizeof(void*) == 8 ? 1 : 0)}};
    // The first row whose flag was given wins, so -batch -version answers with the version.
    for (const auto& [flag, answer] : answers)
        if (flags.has(flag)) {
            context.setResult(answer);
            return true;
        }
    context.error("say what to ask (-version, -apiVersion, -operatingSystem, -batch, ...)");
    return false;
}

}  // namespace

// Scripts can call these commands only after this has run on their interpreter. The functions
// share one signature and one convention: false means that the command failed, with the error
// reported through the context, and true that it succeeded.
void registerQueryCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("listRelatives", listRelatives);
    interpreter.registerCommand("listConnections", listConnections);
    interpreter.registerCommand("polyEvaluate", polyEvaluate);
    interpreter.registerCommand("playbackOptions", playbackOptions);
    interpreter.registerCommand("about", about);
}

}  // namespace host::commands
