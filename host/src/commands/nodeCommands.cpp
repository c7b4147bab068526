// createNode, rename, delete, parent, select, ls, nodeType, objExists, lockNode, shadingNode.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/placeholders.h"
#include "commands/readSummary.h"
#include "dag/dagPathAccess.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "select/nameMatch.h"

#include <algorithm>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

// The path never stays empty: a node outside the DAG, or one without a path, is stored as the
// single step {node} with isDag false. Commands such as rename and ls rely on this when they take
// path.back() without a check.
SelectionItem selectionItem(std::vector<std::shared_ptr<Node>> path,
                            const std::shared_ptr<Node>& node) {
    SelectionItem item;
    item.isDag = node->isDag() && !path.empty();
    item.path = item.isDag ? std::move(path) : std::vector<std::shared_ptr<Node>>{node};
    return item;
}

// Makes the node the whole selection. An instanced node has several paths, and the first one
// stands for it.
void replaceSelection(const std::shared_ptr<Node>& node) {
    auto& active = scene().activeSelection;
    active.clear();
    auto paths = node->isDag() ? allPathsTo(node) : std::vector<std::vector<std::shared_ptr<Node>>>{};
    active.push_back(selectionItem(
        paths.empty() ? std::vector<std::shared_ptr<Node>>{} : std::move(paths.front()), node));
}

// Makes a node of a modelled type, or a placeholder (named in the reading summary) for a type
// the host does not model, a DAG one when `othersSitUnder` it. A shape made without a parent
// gets a transform of its own, as the host does.
std::shared_ptr<Node> makeNode(const std::string& typeName, const std::string& name,
                               std::shared_ptr<Node> parent, bool othersSitUnder,
                               CommandContext& context) {
    std::string error;
    auto type = scene().findType(typeName);
    // For a modelled type the kind is just a filler, as the type itself says below whether it is a
    // shape.
    const PlaceholderKind kind =
        type ? PlaceholderKind::Dependency
             : placeholderKind(typeName, parent != nullptr, othersSitUnder);
    const bool shape = type ? type->isShape : kind == PlaceholderKind::Shape;
    // placeholderKind answers Shape only when a parent was given, so the transform made here
    // always serves a modelled shape. The caller still gets the shape back, not this transform.
    if (shape && !parent) {
        parent = scene().createNode("transform", "", nullptr, &error);
        if (!parent) {
            context.error(error);
            return nullptr;
        }
    }
    std::shared_ptr<Node> node;
    if (type) {
        node = scene().createNode(typeName, name, parent, &error);
    } else {
        // Noted before the node is made, so the type shows up in the summary even if making it
        // fails.
        noteUnmodelledNode(context, typeName);
        node = createPlaceholder(typeName, name, kind, parent, error);
    }
    if (!node) context.error(error);
    return node;
}

// Settles the name, then the parent, and only then reuses or makes a node, so a bad name or parent
// fails before anything in the scene or selection changes.
bool createNode(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"n", "name", 1},
                                             {"p", "parent", 1},
                                             {"s", "shared", 0},
                                             {"ss", "skipSelect", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 1) {
        context.error("give one node type");
        return false;
    }
    const std::string typeName = flags.positionals().front().asString();
    // Tests the spelling, not whether the type exists, because makeNode turns an unmodelled type
    // into a placeholder.
    if (!isValidAttributeName(typeName)) {
        context.error("'" + typeName + "' is not a valid node type name");
        return false;
    }
    std::string writtenName = flags.has("name") ? flags.value("name")->asString() : "";
    // The leading colon has to go before the name is validated, but it is remembered because it
    // also switches the namespace prefix off.
    const bool inRootNamespace = !writtenName.empty() && writtenName.front() == ':';
    if (inRootNamespace) writtenName = writtenName.substr(1);
    if (!writtenName.empty() && !isValidNodeName(writtenName)) {
        context.error("'" + writtenName + "' is not a valid node name");
        return false;
    }
    // A referenced file's nodes go into its namespace; shared nodes stay the scene's own.
    const std::string& prefix = commandState().namespacePrefix;
    // With the prefix "rig:", "hand" becomes "rig:hand", while ":hand" and a shared "hand" both
    // stay "hand". The prefix is joined as it stands, so it must bring its own separator. An empty
    // name stays empty rather than becoming a bare prefix.
    const std::string name = writtenName.empty() || inRootNamespace || flags.has("shared")
                                 ? writtenName
                                 : prefix + writtenName;
    std::shared_ptr<Node> parent;
    if (flags.has("parent")) {
        parent = findNode(flags.value("parent")->asString(), context);
        if (!parent) return false;
        // Only transforms hold children: what a file makes under a shape (the curves on a
        // surface) goes under the shape's transform, where its underworld paths find it.
        if (!parent->isTransform() && !parent->parents.empty())
            if (auto above = parent->parents.front().lock()) parent = above;
    }
    // A shared node (the default cameras, default sets) is made only if it is not there yet.
    std::shared_ptr<Node> node;
    // A shared node without a name has nothing to be looked up by, so a new one is made.
    if (flags.has("shared") && !name.empty()) {
        auto existing = scene().nodesNamed(name);
        if (!existing.empty()) node = existing.front();
        // A file writes a shared camera's renderable flag only where it differs from the
        // attribute's default (on), so a startup camera it leaves without ".rnd no" renders.
        if (node && node->type->isA("camera"))
            if (auto renderable = node->findAttribute("renderable"))
                setPlugNumber(makePlugRef(node, renderable), renderable->defaultValue);
    }
    if (!node) {
        // The name as written, without the prefix, is used both to ask whether other nodes sit
        // under this one and to record it, so the two lookups speak the file's own spelling. The
        // node itself gets the prefixed name.
        node = makeNode(typeName, name, parent, isWrittenParent(writtenName), context);
        if (node && !writtenName.empty()) recordWrittenNode(writtenName, node);
    }
    if (!node) return false;
    // Set for a reused shared node as well, and with -skipSelect too, so the current node can
    // differ from the selection.
    commandState().currentNode = node;
    if (!flags.has("skipSelect")) replaceSelection(node);
    context.setResult(displayName(node));
    return true;
}

bool rename(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"uid", "uuid", 0}, {"is", "ignoreShape", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    const auto& names = flags.positionals();
    // The ids the host gives nodes are not modelled: "rename -uid" only records nothing.
    if (flags.has("uuid")) return true;
    std::shared_ptr<Node> node;
    std::string newName;
    // Two names are the node and its new name; a single name applies to the first selected item.
    if (names.size() == 2) {
        node = findNode(names[0].asString(), context);
        newName = names[1].asString();
    } else if (names.size() == 1) {
        const auto& active = scene().activeSelection;
        if (active.empty()) {
            context.error("nothing selected to rename");
            return false;
        }
        // For a DAG item the last step of the path is the selected node itself; the steps before
        // it are its parents.
        node = active.front().path.back();
        newName = names[0].asString();
    } else {
        context.error("give the node and its new name");
        return false;
    }
    if (!node) return false;
    if (!isValidNodeName(newName)) {
        context.error("'" + newName + "' is not a valid node name");
        return false;
    }
    // The result is the name renameNode reports, not the one asked for, so a script should go on
    // with the result.
    context.setResult(scene().renameNode(node, newName));
    return true;
}

// The nodes a list of names and patterns stands for, each once, in the order named; patterns
// match in creation order. Reports names that match nothing.
bool namedNodes(const std::vector<Value>& names, CommandContext& context,
                std::vector<SelectionItem>& items) {
    // Stops at the first name without a match. Items may then already hold earlier matches, so
    // callers must drop the list on false, as delete and select do.
    for (const Value& value : names) {
        const std::string name = value.asString();
        std::string error;
        auto matches = matchNodeName(name, &error);
        if (matches.empty()) {
            context.error(error);
            return false;
        }
        for (const auto& match : matches) {
            SelectionItem item = selectionItem(match.path, match.node);
            // Overlapping patterns add an item once, at its first place: with a1 and a2 in the
            // scene, "a*" followed by "a1" gives a1, a2.
            if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        }
    }
    return true;
}

bool deleteNodes(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"ch", "constructionHistory", 0},
                                             {"all", "all", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    // The list is a copy that shares ownership of its nodes. The loop below can therefore go on,
    // and still read alive, whatever a deletion does to the active selection.
    std::vector<SelectionItem> items;
    if (flags.positionals().empty())
        items = scene().activeSelection;
    else if (!namedNodes(flags.positionals(), context, items))
        return false;
    // The same node can be listed twice, once for each path of an instance, and a deletion may end
    // nodes further down the list. Testing alive right before each step keeps a node from being
    // deleted again.
    for (const auto& item : items)
        if (!item.path.empty() && item.path.back()->alive) scene().deleteNode(item.path.back());
    return true;
}

bool parent(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"s", "shape", 0},        {"nc", "noConnections", 0},
                                             {"r", "relative", 0},     {"a", "absolute", 0},
                                             {"add", "addObject", 0},  {"w", "world", 0},
                                             {"rm", "removeObject", 0}, {"nis", "noInvScale", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<Value> names = flags.positionals();
    const bool toWorld = flags.has("world");
    // With -world or -removeObject one object is enough. Otherwise the last name is the new
    // parent, so at least two are needed.
    if (names.empty() || (!toWorld && names.size() < 2 && !flags.has("removeObject"))) {
        context.error("give the objects and their new parent");
        return false;
    }
    // Null stands for the world in the loop below, except with -removeObject, which never reads
    // it.
    std::shared_ptr<Node> newParent;
    if (!toWorld && !flags.has("removeObject")) {
        newParent = findNode(names.back().asString(), context);
        if (!newParent) return false;
        // Taken off the list so that the loop does not try to parent the new parent under itself.
        names.pop_back();
    }
    Value::StringArray result;
    // Each name is looked up when its turn comes, after the earlier objects have moved, so a path
    // for a later object must hold at that point.
    for (const Value& value : names) {
        const std::string name = value.asString();
        auto child = findNode(name, context);
        if (!child) return false;
        if (!child->isDag()) {
            context.error(name + " is not a DAG object");
            return false;
        }
        // The path tells which instance is meant: for |a|b|c the old parent is b, even if c also
        // sits elsewhere. A path of one step means a top-level object and leaves the old parent
        // null.
        const auto path = dagPathOf(name, child);
        std::shared_ptr<Node> oldParent = path.size() > 1 ? path[path.size() - 2] : nullptr;
        if (flags.has("removeObject")) {
            // Takes away this one instance. An object at the top has no old parent and is left
            // alone, and nothing is added to the result.
            if (oldParent) scene().removeParent(child, oldParent);
            continue;
        }
        if (!flags.has("addObject")) {
            // Reparenting moves the instance the name picked.
            if (oldParent == newParent) continue;
            // The old link goes before the new one is made, so this is a move and not a second
            // instance. A top-level object hangs from the world node, so that link is the one to
            // cut.
            if (oldParent) scene().removeParent(child, oldParent);
            else scene().removeParent(child, scene().world());
            // Moving an object's last instance to the world ends here. An object that still has
            // another parent goes on below, where the world is added beside that parent.
            if (child->parents.empty() && !newParent) {
                scene().addParent(child, scene().world());
                result.push_back(displayName(child));
                continue;
            }
        }
        const auto target = newParent ? newParent : scene().world();
        if (!scene().addParent(child, target)) {
            context.error("cannot parent " + name + " under " + (newParent ? newParent->name : "the world"));
            return false;
        }
        // The world counts as one empty path, so a top-level child's path is just the child. Under
        // an instanced parent, the result names the child through the parent's first path.
        auto parentPaths = newParent ? allPathsTo(newParent)
                                     : std::vector<std::vector<std::shared_ptr<Node>>>{{}};
        auto newPath = parentPaths.empty() ? std::vector<std::shared_ptr<Node>>{} : parentPaths[0];
        newPath.push_back(child);
        result.push_back(displayName(newPath));
    }
    context.setResult(Value(result));
    return true;
}

bool select(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"ne", "noExpand", 0}, {"r", "replace", 0},
                                             {"add", "add", 0},     {"af", "addFirst", 0},
                                             {"d", "deselect", 0},  {"tgl", "toggle", 0},
                                             {"cl", "clear", 0},    {"all", "all", 0},
                                             {"hi", "hierarchy", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    auto& active = scene().activeSelection;
    // Clearing wins over the other flags: names given with it are not looked up, and the current
    // node stays as it was.
    if (flags.has("clear")) {
        active.clear();
        return true;
    }
    std::vector<SelectionItem> items;
    for (const Value& value : flags.positionals()) {
        const std::string name = value.asString();
        // A name with a leading colon must first resolve to a node through findNode, which gets
        // the context; a lone ":" skips this step.
        if (name.size() > 1 && name.front() == ':' && !findNode(name, context)) return false;
        if (!namedNodes({value}, context, items)) return false;
    }
    if (flags.has("all")) {
        // Takes DAG nodes alone, each by its first path. They are added without a check for
        // repeats, which the modes below have to allow for.
        for (const auto& node : scene().nodes())
            if (node->isDag()) items.push_back(selectionItem(allPathsTo(node).front(), node));
    }
    // Follows the first item in every mode, even -deselect, and stays unchanged when no item was
    // given.
    if (!items.empty()) commandState().currentNode = items.front().path.back();
    // Searches anew on each call because erase and push_back invalidate iterators found earlier.
    auto position = [&](const SelectionItem& item) {
        return std::find(active.begin(), active.end(), item);
    };
    if (flags.has("deselect")) {
        for (const auto& item : items)
            if (auto found = position(item); found != active.end()) active.erase(found);
    } else if (flags.has("toggle")) {
        // With a and b selected, toggling b and c leaves a and c: b is erased and c goes to the
        // end.
        for (const auto& item : items) {
            if (auto found = position(item); found != active.end())
                active.erase(found);
            else
                active.push_back(item);
        }
    } else if (flags.has("add") || flags.has("addFirst")) {
        for (const auto& item : items)
            if (position(item) == active.end()) active.push_back(item);
    } else {
        // The old selection is dropped only now that all names have resolved, so a name without a
        // match leaves it intact. Checking against the growing list removes repeats, such as a
        // node both named and brought in by -all.
        active.clear();
        for (const auto& item : items)
            if (position(item) == active.end()) active.push_back(item);
    }
    return true;
}

bool ls(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"typ", "type", 1},      {"type", "type", 1},   {"sl", "selection", 0},
        {"l", "long", 0},        {"dag", "dag", 0},     {"tr", "transforms", 0},
        {"s", "shapes", 0},      {"st", "showType", 0}, {"o", "objectsOnly", 0},
        {"fl", "flatten", 0},    {"v", "visible", 0},   {"ni", "noIntermediate", 0},
        {"mat", "materials", 0}, {"sets", "sets", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    // The candidates come from the selection, else from the names, else from the whole scene; the
    // filters further down then apply to each source alike.
    std::vector<SelectionItem> items;
    if (flags.has("selection")) {
        items = scene().activeSelection;
    } else if (!flags.positionals().empty()) {
        // Names that match nothing are left out, as the host does.
        for (const Value& value : flags.positionals()) {
            std::string error;
            const std::string name = value.asString();
            for (const auto& match : matchNodeName(name, &error)) {
                SelectionItem item = selectionItem(match.path, match.node);
                if (std::find(items.begin(), items.end(), item) == items.end())
                    items.push_back(item);
            }
        }
    } else {
        // An instanced DAG node is listed once here, by its first path, whereas names and the
        // selection can bring in several of its instances.
        for (const auto& node : scene().nodes()) {
            auto paths = node->isDag() ? allPathsTo(node) : std::vector<std::vector<std::shared_ptr<Node>>>{};
            items.push_back(selectionItem(paths.empty() ? std::vector<std::shared_ptr<Node>>{} : paths[0], node));
        }
    }
    std::vector<std::string> types;
    // -type may be given more than once, and a node passes if it matches one of the types.
    for (const auto& use : flags.allUses("type"))
        if (!use.empty()) types.push_back(use.front().asString());
    Value::StringArray result;
    for (const auto& item : items) {
        const auto& node = item.path.back();
        // Skips nodes that were deleted while something, such as the selection, still held them.
        if (!node->alive) continue;
        if (!types.empty()) {
            // A placeholder is matched by the type name it was written with, and exactly, since
            // its own node type says nothing about that type's ancestors. Modelled nodes match
            // base types too, so a mesh also answers to the types it derives from.
            const std::string written = placeholderType(*node);
            bool matches = false;
            for (const std::string& type : types)
                matches = matches || (written.empty() ? node->type->isA(type) : written == type);
            if (!matches) continue;
        }
        // -transforms and -shapes each imply a DAG node, so other nodes are dropped before the
        // narrower tests.
        if ((flags.has("dag") || flags.has("transforms") || flags.has("shapes")) && !node->isDag())
            continue;
        if (flags.has("transforms") && !node->isTransform()) continue;
        if (flags.has("shapes") && !node->type->isShape) continue;
        if (flags.has("sets") && !node->type->isA("objectSet")) continue;
        std::string name;
        // The long form spells out the whole path: the steps a, b and c give "|a|b|c". An item
        // outside the DAG keeps its plain name.
        if (flags.has("long") && item.isDag) {
            for (const auto& step : item.path) name += "|" + step->name;
        } else {
            name = item.isDag ? displayName(item.path) : node->name;
        }
        result.push_back(name);
        // The type follows its node's name in the same flat array, so with -showType a reader has
        // to step through the result in pairs.
        if (flags.has("showType")) result.push_back(reportedTypeName(*node));
    }
    context.setResult(Value(result));
    return true;
}

bool nodeType(const CommandArgs& args, CommandContext& context) {
    // Takes no flags, so the arguments are checked directly instead of being parsed against a list
    // of flags.
    if (args.size() != 1 || args[0].isFlag) {
        context.error("give one node");
        return false;
    }
    auto node = findNode(args[0].value.asString(), context);
    if (!node) return false;
    // For a placeholder this is the type the file wrote, not the type of the node standing in for
    // it.
    context.setResult(reportedTypeName(*node));
    return true;
}

bool objExists(const CommandArgs& args, CommandContext& context) {
    if (args.size() != 1 || args[0].isFlag) {
        context.error("give one name");
        return false;
    }
    std::string error;
    const std::string name = args[0].value.asString();
    // The name goes through the same matching as in ls, so a pattern gives 1 as soon as it matches
    // something. No match is an answer and not a failure, which is why the error text is dropped
    // and the command still succeeds.
    context.setResult(matchNodeName(name, &error).empty() ? 0 : 1);
    return true;
}

bool shadingNode(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"as", "asShader", 0},     {"at", "asTexture", 0},    {"au", "asUtility", 0},
        {"al", "asLight", 0},      {"ap", "asPostProcess", 0}, {"ar", "asRendering", 0},
        {"n", "name", 1},          {"ss", "skipSelect", 0},    {"s", "shared", 0},
        {"icm", "isColorManaged", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 1) {
        context.error("give one node type");
        return false;
    }
    // One of these flags is required, but which one makes no difference to the node that is made.
    if (!flags.has("asShader") && !flags.has("asTexture") && !flags.has("asUtility") &&
        !flags.has("asLight") && !flags.has("asPostProcess") && !flags.has("asRendering")) {
        context.error("say what the node is for (-asShader, -asTexture, -asUtility, ...)");
        return false;
    }
    const std::string typeName = flags.positionals().front().asString();
    std::string name = flags.has("name") ? flags.value("name")->asString() : "";
    if (!name.empty() && !isValidNodeName(name)) {
        context.error("'" + name + "' is not a valid node name");
        return false;
    }
    // Stricter than createNode: a type the scene does not know is an error here, so makeNode does
    // not get as far as making a placeholder.
    if (!scene().findType(typeName)) {
        context.error("unknown node type '" + typeName + "'");
        return false;
    }
    // No parent is passed, so a shape type such as a light gets a transform of its own from
    // makeNode.
    auto node = makeNode(typeName, name, nullptr, false, context);
    if (!node) return false;
    commandState().currentNode = node;
    if (!flags.has("skipSelect")) replaceSelection(node);
    // For a shape the result names the shape, and it is the shape that was selected above, not the
    // transform over it.
    context.setResult(displayName(node));
    return true;
}

// Accepts whatever arguments it is given, without parsing them, and changes nothing, so scripts
// that lock nodes carry on.
bool lockNode(const CommandArgs&, CommandContext&) { return true; }

}  // namespace

// The handlers are plain functions that keep nothing between calls except their constant flag
// tables. What they change lives in scene() and commandState(), so interpreters registered here
// work on the same state.
void registerNodeCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("createNode", createNode);
    interpreter.registerCommand("rename", rename);
    interpreter.registerCommand("delete", deleteNodes);
    interpreter.registerCommand("parent", parent);
    interpreter.registerCommand("select", select);
    interpreter.registerCommand("ls", ls);
    interpreter.registerCommand("nodeType", nodeType);
    interpreter.registerCommand("objExists", objExists);
    interpreter.registerCommand("shadingNode", shadingNode);
    interpreter.registerCommand("lockNode", lockNode);
}

}  // namespace host::commands
