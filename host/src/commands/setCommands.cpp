// sets: object sets and shading groups, with whole-instance and per-face membership.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "select/nameMatch.h"
#include "shapes/shapeGeometry.h"
#include "shapes/typedDataParsers.h"

#include <algorithm>
#include <map>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;

// One member to add: an instance of a DAG object (with the faces named, if any) or a DG node.
struct Member {
    std::vector<std::shared_ptr<Node>> path;  // DAG path, or the DG node alone
    bool isDag = false;
    std::string components;  // "f[0:2]", empty for the whole object
};

PlugRef plugAt(const std::shared_ptr<Node>& node, const char* attributeName,
               std::vector<int> indices) {
    PlugRef plug = makePlugRef(node, node->findAttribute(attributeName));
    if (!plug.attribute) return PlugRef();
    plug.indices = std::move(indices);
    return plug;
}

// A transform stands for its shape, as the host makes a shape, not its transform, a member.
void extendToShape(std::vector<std::shared_ptr<Node>>& path) {
    if (path.empty() || !path.back()->isTransform()) return;
    for (const auto& child : path.back()->children)
        if (child->type->isShape) {
            path.push_back(child);
            return;
        }
}

// The member a name stands for: "pCube1", "|a|pCube1Shape", "pCube1.f[0:2]".
bool memberOf(const std::string& text, CommandContext& context, Member& member) {
    std::string name = text;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        name = text.substr(0, dot);
        member.components = text.substr(dot + 1);
        std::vector<AttributeStep> steps;
        std::string error;
        if (!parseAttributePath(member.components, steps, error) || steps.size() != 1 ||
            !steps.front().indexed) {
            context.error("'" + text + "' names no components");
            return false;
        }
    }
    auto node = findNode(name, context);
    if (!node) return false;
    member.isDag = node->isDag();
    if (!member.isDag) {
        if (!member.components.empty()) {
            context.error(text + ": only DAG objects have components");
            return false;
        }
        member.path = {node};
        return true;
    }
    member.path = dagPathOf(name, node);
    extendToShape(member.path);
    if (!member.components.empty() && !member.path.back()->type->isShape) {
        context.error(text + ": the transform has no shape");
        return false;
    }
    return true;
}

int instanceNumberOf(const std::vector<std::shared_ptr<Node>>& path) {
    const auto paths = allPathsTo(path.back());
    auto found = std::find(paths.begin(), paths.end(), path);
    return found == paths.end() ? 0 : static_cast<int>(found - paths.begin());
}

// The lowest index of the array that has no element and no connection into it. Members are
// added at the end, so the elements are usually 0 to n - 1 and the answer n, found at once.
int firstFreeElement(const std::shared_ptr<Node>& node, const PlugRef& arrayPlug) {
    const PlugData* data = node->plugData(arrayPlug, true);
    const ElementMap noElements;
    const auto& elements = data ? data->elements : noElements;
    unsigned int index = 0;
    if (!elements.empty() && elements.rbegin()->first == elements.size() - 1) {
        index = static_cast<unsigned int>(elements.size());
    } else {
        for (auto it = elements.begin(); it != elements.end() && it->first == index; ++it) ++index;
    }
    PlugRef element = arrayPlug;
    for (;; ++index) {
        if (elements.count(index)) continue;
        element.indices.back() = static_cast<int>(index);
        if (!hasInputBelow(element)) return static_cast<int>(index);
    }
}

int nextMemberIndex(const std::shared_ptr<Node>& set, const char* listName) {
    PlugRef list = plugAt(set, listName, {-1});
    return list.isNull() ? -1 : firstFreeElement(set, list);
}

bool addMember(const std::shared_ptr<Node>& set, const Member& member, bool force,
               CommandContext& context);

// The faces of 0..count-1 that a single face range ("f[2:5]") leaves out, as face ranges.
std::vector<std::string> otherFaces(const std::string& components, int count) {
    std::vector<AttributeStep> steps;
    std::string error;
    if (!parseAttributePath(components, steps, error) || steps.front().name != "f") return {};
    std::vector<std::string> ranges;
    auto addRange = [&](int first, int last) {
        if (first > last) return;
        ranges.push_back(first == last
                             ? "f[" + std::to_string(first) + "]"
                             : "f[" + std::to_string(first) + ":" + std::to_string(last) + "]");
    };
    addRange(0, std::min(steps.front().first, count) - 1);
    addRange(steps.front().last + 1, count - 1);
    return ranges;
}

// A shape instance belongs to one shading group at a time: forcing it (or some of its faces)
// into one takes it out of the others. A whole-object member of another group that loses
// some faces keeps the rest of them there.
void leaveOtherShadingGroups(const Member& member, int instance, const std::shared_ptr<Node>& keep,
                             CommandContext& context) {
    const auto& shape = member.path.back();
    PlugRef groups = plugAt(shape, "instObjGroups", {instance});
    if (groups.isNull()) return;
    std::vector<std::shared_ptr<Node>> keepingTheRest;
    for (const auto& [own, other] : connectionsBelow(groups, false, true)) {
        if (other.node == keep || !other.node->type->isA("shadingEngine")) continue;
        const bool wholeObject = own.attribute->name == "instObjGroups";
        if (!member.components.empty() && !wholeObject) continue;
        disconnectPlugs(own, other);
        if (!member.components.empty()) keepingTheRest.push_back(other.node);
    }
    if (keepingTheRest.empty()) return;
    auto data = meshDataOf(shape);
    for (const std::string& faces : otherFaces(member.components, data ? data->faceCount() : 0))
        for (const auto& group : keepingTheRest)
            addMember(group, Member{member.path, true, faces}, false, context);
}

bool addMember(const std::shared_ptr<Node>& set, const Member& member, bool force,
               CommandContext& context) {
    const bool shading = set->type->isA("shadingEngine");
    std::string error;
    if (!member.isDag) {
        const int index = nextMemberIndex(set, "dnSetMembers");
        PlugRef source = plugAt(member.path.back(), "message", {});
        if (!connectPlugs(source, plugAt(set, "dnSetMembers", {index}), false, &error)) {
            context.error(error);
            return false;
        }
        return true;
    }
    const auto& shape = member.path.back();
    const int instance = instanceNumberOf(member.path);
    if (force && shading) leaveOtherShadingGroups(member, instance, set, context);
    PlugRef source;
    if (member.components.empty()) {
        source = plugAt(shape, "instObjGroups", {instance});
    } else {
        PlugRef groups = plugAt(shape, "objectGroups", {instance, -1});
        if (groups.isNull()) {
            context.error(shape->name + " has no face groups");
            return false;
        }
        const int group = firstFreeElement(shape, groups);
        source = plugAt(shape, "objectGroups", {instance, group});
        // The faces are kept as component data, which shading and rendering read, and as
        // their text, which set queries give back.
        PlugRef list = plugAt(shape, "objectGrpCompList", {instance, group, -1});
        size_t consumed = 0;
        std::string reason;
        auto faces = parseTypedData("componentList", {"1", member.components}, consumed, &reason);
        if (list.isNull() || !faces || !setPlugData(list, faces) ||
            !setPlugText(list, "1 " + member.components)) {
            context.error("cannot record the faces of " + shape->name +
                          (reason.empty() ? "" : ": " + reason));
            return false;
        }
    }
    if (source.isNull()) {
        context.error(shape->name + " cannot be a set member");
        return false;
    }
    // Already a member: nothing to do.
    for (const auto& destination : destinationsOf(source))
        if (destination.node == set) return true;
    const int index = nextMemberIndex(set, "dagSetMembers");
    if (!connectPlugs(source, plugAt(set, "dagSetMembers", {index}), false, &error)) {
        context.error(error);
        return false;
    }
    return true;
}

void removeMember(const std::shared_ptr<Node>& set, const Member& member) {
    const auto& node = member.path.back();
    PlugRef source = member.isDag ? plugAt(node, "instObjGroups", {instanceNumberOf(member.path)})
                                  : plugAt(node, "message", {});
    if (source.isNull()) return;
    for (const auto& [own, other] : connectionsBelow(source, false, true))
        if (other.node == set) disconnectPlugs(own, other);
}

// The members of a set, as names ("pCube1Shape", "pCube1Shape.f[0:2]" for face groups).
Value::StringArray membersOf(const std::shared_ptr<Node>& set) {
    Value::StringArray names;
    for (const char* listName : {"dagSetMembers", "dnSetMembers"}) {
        PlugRef list = plugAt(set, listName, {-1});
        if (list.isNull()) continue;
        for (const auto& [own, other] : connectionsBelow(list, true, false)) {
            std::string name = displayName(other.node);
            if (other.attribute->name == "objectGroups") {
                PlugRef components = other;
                components.attribute = other.attribute->findDescendant("objectGrpCompList");
                components.indices.push_back(-1);
                if (const PlugData* data = other.node->plugData(components, false)) {
                    const size_t blank = data->text.find(' ');
                    name += "." + (blank == std::string::npos ? data->text
                                                              : data->text.substr(blank + 1));
                }
            }
            names.push_back(name);
        }
    }
    return names;
}

bool sets(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"e", "edit", 0},         {"q", "query", 0},      {"fe", "forceElement", 1},
        {"add", "addElement", 1}, {"rm", "remove", 1},    {"in", "include", 1},
        {"em", "empty", 0},       {"r", "renderable", 1}, {"nss", "noSurfaceShader", 1},
        {"n", "name", 1},         {"t", "text", 1},       {"ims", "isMember", 1},
        {"cl", "clear", 1},       {"v", "vertices", 1},   {"eg", "edges", 1},
        {"fc", "facets", 1},      {"sp", "split", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<Member> members;
    for (const Value& value : flags.positionals()) {
        Member member;
        if (!memberOf(value.asString(), context, member)) return false;
        members.push_back(std::move(member));
    }

    struct Edit {
        const char* flag;
        bool add;
        bool force;
    };
    for (const Edit& edit : {Edit{"forceElement", true, true}, Edit{"addElement", true, false},
                             Edit{"include", true, false}, Edit{"remove", false, false}}) {
        if (!flags.has(edit.flag)) continue;
        if (flags.has("query")) break;
        auto set = findNode(flags.value(edit.flag)->asString(), context);
        if (!set) return false;
        if (!set->type->isA("objectSet")) {
            context.error(set->name + " is not a set");
            return false;
        }
        // With no objects named, the command works on the active selection.
        if (members.empty())
            for (const auto& item : scene().activeSelection) {
                members.push_back(Member{item.path, item.isDag, {}});
                if (item.isDag) extendToShape(members.back().path);
            }
        for (const Member& member : members) {
            if (edit.add && !addMember(set, member, edit.force, context)) return false;
            if (!edit.add) removeMember(set, member);
        }
        context.setResult(set->name);
        return true;
    }
    if (flags.has("clear")) {
        auto set = findNode(flags.value("clear")->asString(), context);
        if (!set) return false;
        for (const char* listName : {"dagSetMembers", "dnSetMembers"})
            if (PlugRef list = plugAt(set, listName, {-1}); !list.isNull())
                for (const auto& [own, other] : connectionsBelow(list, true, false))
                    disconnectPlugs(other, own);
        return true;
    }
    if (flags.has("query") || flags.has("isMember")) {
        if (flags.positionals().empty() && !flags.has("isMember")) {
            context.error("give the set to query");
            return false;
        }
        auto set = findNode(flags.has("isMember") ? flags.value("isMember")->asString()
                                                  : flags.positionals().front().asString(),
                            context);
        if (!set) return false;
        Value::StringArray names = membersOf(set);
        if (flags.has("isMember")) {
            bool all = true;
            for (const Member& member : members)
                all = all && std::find(names.begin(), names.end(),
                                       displayName(member.path.back())) != names.end();
            context.setResult(all ? 1 : 0);
        } else {
            context.setResult(Value(names));
        }
        return true;
    }
    if (flags.has("edit")) {
        context.error("say what to edit (-forceElement, -addElement, -remove)");
        return false;
    }

    // A new set: a shading group when renderable, else an object set.
    bool renderable = false;
    if (const Value* value = flags.value("renderable"); value && !parseBool(*value, renderable)) {
        context.error("-renderable takes a boolean");
        return false;
    }
    std::string name = flags.has("name") ? flags.value("name")->asString() : "";
    if (!name.empty() && !isValidNodeName(name)) {
        context.error("'" + name + "' is not a valid node name");
        return false;
    }
    std::string error;
    auto set = scene().createNode(renderable ? "shadingEngine" : "objectSet",
                                  name.empty() ? "set1" : name, nullptr, &error);
    if (!set) {
        context.error(error);
        return false;
    }
    if (!flags.has("empty")) {
        if (members.empty())
            for (const auto& item : scene().activeSelection) {
                members.push_back(Member{item.path, item.isDag, {}});
                if (item.isDag) extendToShape(members.back().path);
            }
        for (const Member& member : members)
            if (!addMember(set, member, renderable, context)) return false;
    }
    context.setResult(set->name);
    return true;
}

}  // namespace

void registerSetCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("sets", sets);
}

}  // namespace host::commands
