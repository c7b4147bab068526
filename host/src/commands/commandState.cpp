/*
 * Turns the node names that commands and scene files use into nodes of the scene, and nodes back
 * into names. While a table of written names is set in the shared command state, a name is first
 * translated through it, part by part, to the names the nodes now have. The result goes to the
 * name matcher, and the lookups accept it only when exactly one node matches. Names that reach
 * into a shape's underworld are rewritten as plain DAG paths before any of this.
 */
#include "commands/commandState.h"

#include "commands/attributePaths.h"
#include "commands/placeholders.h"
#include "commands/readSummary.h"
#include "dag/dagPathAccess.h"
#include "dg/scene.h"

#include <algorithm>

namespace host::commands {

CommandState& commandState() {
    // Allocated once and never deleted, so no destructor runs at exit and code running late in
    // shutdown can still use the state.
    static CommandState* instance = new CommandState;
    return *instance;
}

// The test also records the key: insert reports true only when the key was not yet in the set, so
// a second call with the same key returns false until resetCommandState clears it.
bool firstTime(const std::string& key) { return commandState().warned.insert(key).second; }

void warnOnce(mel::CommandContext& context, const std::string& key, const std::string& message) {
    if (firstTime(key)) context.warning(message);
}

void resetCommandState() {
    // Only the warning keys and the current node are reset here; the written-name tables and the
    // namespace prefix keep their values.
    commandState().warned.clear();
    commandState().currentNode.reset();
}

namespace {

// The name as the name matcher takes it: the root namespace's ':' prefix dropped.
std::string plainName(const std::string& name) {
    if (!name.empty() && name.front() == ':') return name.substr(1);
    return name;
}

// A path into a shape's underworld ("|plane|planeShape->|curve1|curve1Shape", where the curves
// on a surface live) as the path of the node in the DAG: only transforms hold children here, so
// the nodes a file makes under a shape sit under the shape's transform ("|plane|curve1|...").
std::string withUnderworldAsChildren(const std::string& name) {
    const size_t arrow = name.find("->");
    if (arrow == std::string::npos) return name;
    // The recursion flattens any further "->" in the remainder first. For
    // "|plane|planeShape->|curve1|curve1Shape" the arrow is at 17 and the last bar before it at 6,
    // so "|plane|" is kept, the shape's name is dropped and the result is
    // "|plane|curve1|curve1Shape".
    std::string rest = withUnderworldAsChildren(name.substr(arrow + 2));
    if (!rest.empty() && rest.front() == '|') rest.erase(0, 1);
    const size_t bar = name.rfind('|', arrow);
    // With no bar before the arrow there is no transform to keep, so "planeShape->|curve1" becomes
    // the relative name "curve1".
    return bar == std::string::npos ? rest : name.substr(0, bar + 1) + rest;
}

bool isValidPathName(const std::string& name) {
    if (name.find("->") != std::string::npos)
        return isValidPathName(withUnderworldAsChildren(name));
    if (name.empty()) return false;
    size_t start = name.front() == '|' ? 1 : 0;
    while (true) {
        size_t bar = name.find('|', start);
        std::string part = name.substr(start, bar == std::string::npos ? bar : bar - start);
        if (!isValidNodeName(part)) return false;
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

bool isChildOf(const Node& child, const std::shared_ptr<Node>& parent) {
    const auto world = scene().world();
    // A node without parents counts as a child of the world, which callers may give as null or as
    // the world node itself.
    if (child.parents.empty()) return !parent || parent == world;
    return std::any_of(child.parents.begin(), child.parents.end(), [&](const auto& up) {
        const auto node = up.lock();
        return node == parent || (!parent && node == world);
    });
}

// The node the file made under a written name, below `parent` when `constrained` (null: the
// world); null when none or several.
std::shared_ptr<Node> writtenNode(const std::string& name, bool constrained,
                                  const std::shared_ptr<Node>& parent) {
    std::shared_ptr<Node> found;
    // Dereferences the table unchecked, so it must be set; resolveWrittenName returns early when
    // it is not.
    const auto [first, last] = commandState().writtenNodes->equal_range(name);
    for (auto written = first; written != last; ++written) {
        auto node = written->second.lock();
        if (!node || !node->alive) continue;
        if (constrained && !isChildOf(*node, parent)) continue;
        // The same node recorded twice under one name is no ambiguity; two different live nodes
        // are.
        if (found && found != node) return nullptr;
        found = node;
    }
    return found;
}

}  // namespace

void recordWrittenNode(const std::string& writtenName, const std::shared_ptr<Node>& node) {
    // Does nothing unless a table of written names is set.
    if (auto* written = commandState().writtenNodes) written->emplace(writtenName, node);
}

bool isWrittenParent(const std::string& name) {
    const auto* parents = commandState().writtenParents;
    return parents && !name.empty() && parents->count(name) > 0;
}

namespace {

// A name a referenced file writes in a namespace of its own ("a:b|a:c"), in the namespace the
// file is read into ("chair:a:b|chair:a:c").
std::string inReadNamespace(const std::string& name) {
    const std::string& prefix = commandState().namespacePrefix;
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t bar = name.find('|', start);
        const std::string part = name.substr(start, bar == std::string::npos ? bar : bar - start);
        // Empty parts get no prefix, so a leading bar survives: with the prefix "chair:",
        // "|a:b|a:c" becomes "|chair:a:b|chair:a:c".
        if (!part.empty()) result += prefix + part;
        if (bar == std::string::npos) return result;
        result += '|';
        start = bar + 1;
    }
}

}  // namespace

// Follows the path from the top, each node found becoming the required parent of the next part. If
// a file wrote "|a|b" and its "a" is now named "a1", the result is "|a1|b".
std::string resolveWrittenName(const std::string& name) {
    if (!commandState().writtenNodes || name.empty()) return name;
    // Names in namespaces are the scene's own, but a referenced file's are in its namespace.
    if (name.find(':') != std::string::npos && name.front() != ':' &&
        !commandState().namespacePrefix.empty() && name.find_first_of("*?[") == std::string::npos)
        return inReadNamespace(name);
    // Patterns are the scene's own.
    if (name.find_first_of(":*?[") != std::string::npos) return name;
    const bool absolute = name.front() == '|';
    std::string resolved;
    std::shared_ptr<Node> parent;
    size_t start = absolute ? 1 : 0;
    for (bool first = true;; first = false) {
        const size_t bar = name.find('|', start);
        const std::string part = name.substr(start, bar == std::string::npos ? bar : bar - start);
        // The first part of a relative name may sit under any parent. In an absolute name it must
        // be under the world, which the still null parent stands for.
        auto node = writtenNode(part, absolute || !first, parent);
        // One part that is missing or ambiguous gives back the whole name as written, never a
        // half-translated path.
        if (!node) return name;
        resolved += (absolute || !first ? "|" : "") + node->name;
        if (bar == std::string::npos) return resolved;
        parent = node;
        start = bar + 1;
    }
}

std::vector<NameMatch> matchNodeName(const std::string& name, std::string* error,
                                     MatchPaths paths) {
    if (name.find("->") != std::string::npos)
        return matchNodeName(withUnderworldAsChildren(name), error, paths);
    return matchName(plainName(resolveWrittenName(name)), error, paths);
}

std::shared_ptr<Node> lookUpNode(const std::string& name) {
    // Wildcards are not valid in node names, so a pattern stops here even if it would match a
    // single node.
    if (!isValidPathName(name)) return nullptr;
    std::string error;
    auto matches = matchNodeName(name, &error, MatchPaths::Left);
    // No match and several matches both give null; findNode is the variant that reports which it
    // was.
    return matches.size() == 1 ? matches.front().node : nullptr;
}

std::shared_ptr<Node> findNode(const std::string& name, mel::CommandContext& context) {
    if (!isValidPathName(name)) {
        context.error("'" + name + "' is not a valid node name");
        return nullptr;
    }
    // The default nodes a scene file names (":time1", ":defaultLightSet") that the host does
    // not have are kept as unknown nodes, so what the file sets and connects on them is kept.
    if (name.size() > 1 && name.front() == ':' && name.find('|') == std::string::npos &&
        !lookUpNode(name)) {
        noteOtherGap(
            context, "default:" + name, "default node " + name,
            "the default node " + name + " is not modelled; it is kept as an unknown node");
        std::string error;
        // The placeholder is requested without the ':', the same form plainName passes to the
        // matcher.
        auto node = createPlaceholder(name.substr(1), name.substr(1), PlaceholderKind::Dependency,
                                      nullptr, error);
        if (!node) context.error(error);
        return node;
    }
    std::string error;
    auto matches = matchNodeName(name, &error, MatchPaths::Left);
    if (matches.size() == 1) return matches.front().node;
    context.error(matches.empty() ? error : "more than one object matches name: " + name);
    return nullptr;
}

std::vector<std::shared_ptr<Node>> dagPathOf(const std::string& name,
                                             const std::shared_ptr<Node>& node) {
    if (!node || !node->isDag()) return {};
    if (name.find('|') != std::string::npos) {
        std::string error;
        auto matches = matchNodeName(name, &error);
        // A path with bars can pick one instance of the node, but it counts only if it leads to
        // this very node; otherwise the first of the node's paths is used.
        if (matches.size() == 1 && matches.front().node == node) return matches.front().path;
    }
    auto paths = allPathsTo(node);
    return paths.empty() ? std::vector<std::shared_ptr<Node>>{} : paths.front();
}

std::string displayName(const std::vector<std::shared_ptr<Node>>& path) {
    if (path.empty()) return {};
    // The short name is enough only when no other node shares it and the node has a single path;
    // otherwise the full path from the top is spelled out.
    if (scene().nodesNamed(path.back()->name).size() <= 1 && !hasSeveralPaths(*path.back()))
        return path.back()->name;
    std::string name;
    for (const auto& node : path) name += "|" + node->name;
    return name;
}

std::string displayName(const std::shared_ptr<Node>& node) {
    if (!node) return {};
    if (!node->isDag() || scene().nodesNamed(node->name).size() <= 1) return node->name;
    // For a shared name the node's first path decides what is shown, and a node with no path falls
    // back to its bare name.
    auto paths = allPathsTo(node);
    return paths.empty() ? node->name : displayName(paths.front());
}

// Numbers are true unless zero, but strings must match one of the listed words exactly, in lower
// case: the number 2 is true while the string "2" is refused. On false, out is left unchanged, so
// a default set by the caller survives.
bool parseBool(const mel::Value& value, bool& out) {
    if (value.isNumber()) {
        out = value.asFloat() != 0.0;
        return true;
    }
    if (!value.isString()) return false;
    const std::string& text = value.string();
    if (text == "yes" || text == "on" || text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "no" || text == "off" || text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace host::commands
