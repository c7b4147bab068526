// sets: object sets and shading groups, with whole-instance and per-face membership.
#include "commands/attributePaths.h"
#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/setFaceMembers.h"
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
#include <sstream>

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::Flags;
using mel::FlagSpec;
using mel::Value;

// One member to add: an instance of a DAG object (with the faces named, if any) or a DG node.
struct Member {
    // The last node is the one that becomes the member. The nodes before it matter for DAG
    // objects, since instanceNumberOf compares the whole path to tell which instance is meant.
    std::vector<std::shared_ptr<Node>> path;  // DAG path, or the DG node alone
    bool isDag = false;
    // Kept as typed after the first dot. addMember and removeMember hand it to facesNamed to turn
    // it into face numbers.
    std::string components;  // "f[0:2]", empty for the whole object
};

// A transform stands for its shape, as the host makes a shape, not its transform, a member.
void extendToShape(std::vector<std::shared_ptr<Node>>& path) {
    // A path that does not end in a transform stays as it is, and the first shape child wins when
    // there are several: |pCube1 becomes |pCube1|pCube1Shape. A transform without a shape is left
    // in place, so callers that need a shape must test the last node afterwards.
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
    // Splits at the first dot: "pCube1.f[0:2]" gives the name "pCube1" and the components
    // "f[0:2]".
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        name = text.substr(0, dot);
        member.components = text.substr(dot + 1);
        std::vector<AttributeStep> steps;
        std::string error;
        // The parse only checks the form: exactly one step, with an index. A plain attribute such
        // as "pCube1.translateX" is therefore refused, and the steps themselves are dropped.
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
    // The name goes along with the node because a node with several parents has several paths, and
    // the name typed can tell which one is meant.
    member.path = dagPathOf(name, node);
    extendToShape(member.path);
    // Without components a shapeless transform passes through as it is; with them there is nothing
    // the components could belong to.
    if (!member.components.empty() && !member.path.back()->type->isShape) {
        context.error(text + ": the transform has no shape");
        return false;
    }
    return true;
}

// The position of this path among all the paths to its last node, used as the first index into
// instObjGroups, objectGroups and objectGrpCompList. If allPathsTo lists the path through |a
// before the one through |b, the instance under |b is 1. A path that is not listed counts as
// instance 0.
int instanceNumberOf(const std::vector<std::shared_ptr<Node>>& path) {
    const auto paths = allPathsTo(path.back());
    auto found = std::find(paths.begin(), paths.end(), path);
    return found == paths.end() ? 0 : static_cast<int>(found - paths.begin());
}

// The index -1 stands for the list as a whole, with no element chosen yet. The result is an
// element to connect to, or -1 when the node has no such list.
int nextMemberIndex(const std::shared_ptr<Node>& set, const char* listName) {
    PlugRef list = plugAt(set, listName, {-1});
    return list.isNull() ? -1 : firstFreeElement(set, list);
}

// A shape instance belongs to one shading group at a time, and a face to one: forcing the
// instance into a group takes it out of the others; forcing faces takes just those faces, and
// a whole-instance member of another group keeps the rest of them there.
bool leaveOtherShadingGroups(const Member& member, int instance, const std::vector<int>* faces,
                             const std::shared_ptr<Node>& keep, CommandContext& context) {
    const auto& shape = member.path.back();
    PlugRef groups = plugAt(shape, "instObjGroups", {instance});
    if (groups.isNull()) return true;
    std::vector<std::shared_ptr<Node>> others;
    // Follows the outgoing connections of this instance, those of the plugs nested under it
    // included, so own is the shape's plug and other the set's.
    for (const auto& [own, other] : connectionsBelow(groups, false, true)) {
        // Skipping keep leaves the links to the target group alone, and plain object sets are
        // skipped because a shape may be in any number of those.
        if (other.node == keep || !other.node->type->isA("shadingEngine")) continue;
        if (!faces) {
            // Components other than faces take the instance out of other groups, not their
            // face groups.
            const bool wholeObject = own.attribute->name == "instObjGroups";
            // A link from instObjGroups itself is whole-instance membership; one from a plug below
            // it belongs to a group of components. Forcing the whole object cuts both kinds, while
            // forcing vertices, say, cuts only the first.
            if (wholeObject || member.components.empty()) disconnectPlugs(own, other);
        } else if (std::find(others.begin(), others.end(), other.node) == others.end()) {
            // One group can hold several links from the same instance, so it is noted once and
            // removeFaces runs once for it.
            others.push_back(other.node);
        }
    }
    std::string error;
    // Stops at the first failure; groups handled before it have already lost the faces.
    for (const auto& group : others)
        if (!removeFaces(group, shape, instance, *faces, &error)) {
            context.error(error);
            return false;
        }
    return true;
}

// Membership is a connection from the member into a list of the set: a DG node's message goes to
// dnSetMembers, a DAG instance's instObjGroups element or one of its objectGroups to
// dagSetMembers. Faces of a shape that has some are left to addFaces. The force argument has an
// effect only when the set is a shading group. On false the error has already been reported.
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
    auto data = meshDataOf(shape);
    // A shape without mesh data counts as having no faces, which sends its components down the
    // path that records them as named.
    const int faceCount = data ? data->faceCount() : 0;
    std::vector<int> faces;
    if (!member.components.empty() && faceCount > 0 &&
        facesNamed(member.components, faceCount, faces)) {
        // facesNamed can accept the text and still leave the list empty. That is an error here,
        // not a membership without faces.
        if (faces.empty()) {
            context.error(shape->name + "." + member.components + ": " + shape->name +
                          " has " + std::to_string(faceCount) + " faces");
            return false;
        }
        // The faces leave the other groups before they join this one. Passing the set as the group
        // to keep spares the faces it already holds.
        if (force && shading && !leaveOtherShadingGroups(member, instance, &faces, set, context))
            return false;
        if (!addFaces(set, shape, instance, faces, &error)) {
            context.error(error);
            return false;
        }
        return true;
    }
    // The null face list selects the whole-instance handling, also for components that did not
    // resolve to faces.
    if (force && shading && !leaveOtherShadingGroups(member, instance, nullptr, set, context))
        return false;
    PlugRef source;
    if (member.components.empty()) {
        source = plugAt(shape, "instObjGroups", {instance});
        // The whole instance holds every face its groups in the set held.
        if (!source.isNull()) dropFaceGroups(set, shape, instance);
    } else {
        // Components other than faces, or faces of a shape without any yet, are kept as named.
        PlugRef groups = plugAt(shape, "objectGroups", {instance, -1});
        if (groups.isNull()) {
            context.error(shape->name + " has no face groups");
            return false;
        }
        // Each call takes a free group element, and the component list written below uses the same
        // instance and group numbers, which is how membersOf finds it again.
        const int group = firstFreeElement(shape, groups);
        source = plugAt(shape, "objectGroups", {instance, group});
        PlugRef list = plugAt(shape, "objectGrpCompList", {instance, group, -1});
        size_t consumed = 0;
        std::string reason;
        // The value is a count followed by that many names, here always one: "vtx[0:3]" is stored
        // as the text "1 vtx[0:3]". The text is set as well as the data because membersOf reads
        // the text.
        auto components =
            parseTypedData("componentList", {"1", member.components}, consumed, &reason);
        if (list.isNull() || !components || !setPlugData(list, components) ||
            !setPlugText(list, "1 " + member.components)) {
            context.error("cannot record the components of " + shape->name +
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
    // Chosen only after the membership test above, so adding a present member again connects
    // nothing.
    const int index = nextMemberIndex(set, "dagSetMembers");
    if (!connectPlugs(source, plugAt(set, "dagSetMembers", {index}), false, &error)) {
        context.error(error);
        return false;
    }
    return true;
}

// Takes a member out of a set: a whole instance with every face group of it, or just the
// faces named, the instance's other faces staying members.
bool removeMember(const std::shared_ptr<Node>& set, const Member& member,
                  CommandContext& context) {
    const auto& node = member.path.back();
    // A DG node has no instances; its 0 is never used to index a plug.
    const int instance = member.isDag ? instanceNumberOf(member.path) : 0;
    if (member.isDag && !member.components.empty()) {
        auto data = meshDataOf(node);
        std::vector<int> faces;
        std::string error;
        // With no mesh data the face count passed is 0. Text that facesNamed does not take as
        // faces is refused, so vertices cannot be removed by name.
        if (!facesNamed(member.components, data ? data->faceCount() : 0, faces)) {
            context.error("cannot remove " + member.components + " of " + node->name +
                          ": only faces can be removed");
            return false;
        }
        if (!removeFaces(set, node, instance, faces, &error)) {
            context.error(error);
            return false;
        }
        return true;
    }
    PlugRef source = member.isDag ? plugAt(node, "instObjGroups", {instance})
                                  : plugAt(node, "message", {});
    // A node without the plug cannot be connected to the set, so there is nothing to remove and
    // the call succeeds.
    if (source.isNull()) return true;
    // Searching below the instance's plug reaches its face groups too, which is how removing the
    // whole object takes them along. Links to other sets stay.
    for (const auto& [own, other] : connectionsBelow(source, false, true))
        if (other.node == set) disconnectPlugs(own, other);
    return true;
}

// The members of a set, as names ("pCube1Shape", "pCube1Shape.f[0:2]" for face groups).
Value::StringArray membersOf(const std::shared_ptr<Node>& set) {
    // DAG members come first, then DG nodes. A face group adds one entry per component name, so
    // the list can be longer than the number of connections.
    Value::StringArray names;
    for (const char* listName : {"dagSetMembers", "dnSetMembers"}) {
        PlugRef list = plugAt(set, listName, {-1});
        if (list.isNull()) continue;
        for (const auto& [own, other] : connectionsBelow(list, true, false)) {
            std::string name = displayName(other.node);
            if (other.attribute->name == "objectGroups") {
                // Turns the connected objectGroups plug into its component list: indices [0, 2]
                // become [0, 2, -1], the whole list of group 2 on instance 0. A group without
                // recorded text falls through and is listed by its bare name.
                PlugRef components = other;
                components.attribute = other.attribute->findDescendant("objectGrpCompList");
                components.indices.push_back(-1);
                // The text is the count of names, then the names: "2 f[0:3] f[7]".
                // A group whose faces have all gone lists none.
                const PlugData* data = other.node->plugData(components, false);
                if (data && data->hasText) {
                    std::istringstream words(data->text);
                    std::string word;
                    // Reads the count and throws it away; the loop then turns "2 f[0:3] f[7]" into
                    // two names, ending in ".f[0:3]" and ".f[7]".
                    words >> word;
                    while (words >> word) names.push_back(name + "." + word);
                    continue;
                }
            }
            names.push_back(name);
        }
    }
    return names;
}

// Handles one action per call and returns after it, tested in this order: a membership edit,
// -clear, a query or -isMember, and last the creation of a new set.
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
    // Every name is resolved before anything changes, so a wrong one ends the command with the
    // scene untouched. This also applies to the set named in a query, which must exist as a node.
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
    // The table order decides when several of these flags are given: the first one present is
    // carried out and the rest are ignored.
    for (const Edit& edit : {Edit{"forceElement", true, true}, Edit{"addElement", true, false},
                             Edit{"include", true, false}, Edit{"remove", false, false}}) {
        if (!flags.has(edit.flag)) continue;
        // In a query these flags do not edit; leaving the loop lets the query branch below answer.
        if (flags.has("query")) break;
        // The flag's value is the set and the positional words are the members: "sets -e
        // -forceElement blinn1SG pCube1" puts pCube1's shape into blinn1SG.
        auto set = findNode(flags.value(edit.flag)->asString(), context);
        if (!set) return false;
        if (!set->type->isA("objectSet")) {
            context.error(set->name + " is not a set");
            return false;
        }
        // With no objects named, the command works on the active selection.
        if (members.empty())
            for (const auto& item : scene().activeSelection) {
                // Selected items join as whole objects, with no components. Their paths may end in
                // a transform, so they need the same step to the shape that memberOf applies to
                // names.
                members.push_back(Member{item.path, item.isDag, {}});
                if (item.isDag) extendToShape(members.back().path);
            }
        // Members are handled one by one, and a failure keeps the changes made for those before
        // it.
        for (const Member& member : members) {
            if (edit.add && !addMember(set, member, edit.force, context)) return false;
            if (!edit.add && !removeMember(set, member, context)) return false;
        }
        context.setResult(set->name);
        return true;
    }
    if (flags.has("clear")) {
        auto set = findNode(flags.value("clear")->asString(), context);
        if (!set) return false;
        // Here the set's plug is the destination, so the other end goes first in disconnectPlugs,
        // the reverse of removeMember, which starts from the member's side.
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
        // With -isMember the flag's value names the set and the positional words are the objects
        // to test; a plain query takes the set from the first positional word.
        auto set = findNode(flags.has("isMember") ? flags.value("isMember")->asString()
                                                  : flags.positionals().front().asString(),
                            context);
        if (!set) return false;
        Value::StringArray names = membersOf(set);
        if (flags.has("isMember")) {
            // The answer is 1 only if every object is listed by its bare name; an entry such as
            // "pCube1Shape.f[0:2]" does not match "pCube1Shape". With no objects given it stays 1.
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
    // Must come before the creation below, or -edit without an action would make a new set.
    if (flags.has("edit")) {
        context.error("say what to edit (-forceElement, -addElement, -remove)");
        return false;
    }

    // A new set: a shading group when renderable, else an object set.
    bool renderable = false;
    // Without the flag the pointer is null, the parse is skipped and the set becomes a plain
    // object set.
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
    // The node exists before its members are added, so a member that fails below ends the command
    // with the new set still in the scene.
    auto set = scene().createNode(renderable ? "shadingEngine" : "objectSet",
                                  name.empty() ? "set1" : name, nullptr, &error);
    if (!set) {
        context.error(error);
        return false;
    }
    // With -empty neither the named objects nor the selection are added.
    if (!flags.has("empty")) {
        if (members.empty())
            for (const auto& item : scene().activeSelection) {
                members.push_back(Member{item.path, item.isDag, {}});
                if (item.isDag) extendToShape(members.back().path);
            }
        // The renderable flag doubles as force: a new shading group takes its members out of the
        // other shading groups, while a new object set leaves them where they are.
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
