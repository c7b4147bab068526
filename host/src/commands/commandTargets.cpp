/*
 * Turns the names given to a command, or the active selection when there are none, into nodes and
 * plugs, and writes plugs back as names. namedNodesAndPlugs does the matching, and commandTargets
 * narrows its result to living, distinct objects. plugName goes the other way, from a plug to
 * text.
 */
#include "commands/commandTargets.h"

#include "commands/commandState.h"
#include "dg/attribute.h"

#include <algorithm>

namespace host::commands {

bool commandTargets(const std::vector<mel::Value>& names, mel::CommandContext& context,
                    std::vector<SelectionItem>& targets) {
    targets.clear();
    std::vector<NameMatch> matches;
    if (!namedNodesAndPlugs(names, context, matches)) return false;
    for (const NameMatch& match : matches) {
        if (!match.node->alive) continue;
        SelectionItem item;
        item.isDag = match.node->isDag() && !match.path.empty();
        // A match without a DAG path becomes a path of one node, so targetNode can take the last
        // element of any target.
        item.path = item.isDag ? match.path : std::vector<std::shared_ptr<Node>>{match.node};
        // The plug part of a match is not carried over, so two attributes of one node give one
        // target, at the place of the first.
        if (std::find(targets.begin(), targets.end(), item) == targets.end())
            targets.push_back(item);
    }
    // namedNodesAndPlugs succeeds on an empty selection, so that case is reported here.
    if (targets.empty()) context.error("give the objects, or select them first");
    return !targets.empty();
}

bool namedNodesAndPlugs(const std::vector<mel::Value>& names, mel::CommandContext& context,
                        std::vector<NameMatch>& targets) {
    targets.clear();
    if (names.empty())
        for (const SelectionItem& item : scene().activeSelection)
            if (!item.path.empty()) targets.push_back({item.path.back(), item.path, {}});
    for (const mel::Value& name : names) {
        std::string error;
        const auto matches = matchNodeName(name.asString(), &error);
        if (matches.empty()) {
            context.error(error);
            return false;
        }
        targets.insert(targets.end(), matches.begin(), matches.end());
    }
    return true;
}

std::string plugName(const PlugRef& plug) {
    std::string name = displayName(plug.node);
    const auto chain = plug.chain();
    for (size_t level = 0; level < chain.size(); ++level) {
        // A compound parent shows only where it is an array: "node.translateX",
        // "node.instObjGroups[0].objectGroups[1]".
        if (level + 1 < chain.size() && !chain[level]->array) continue;
        name += "." + chain[level]->name;
        // The indices may be fewer than the chain's levels; -1 then leaves the array named as a
        // whole, without brackets.
        const int index = level < plug.indices.size() ? plug.indices[level] : -1;
        if (chain[level]->array && index >= 0) name += "[" + std::to_string(index) + "]";
    }
    return name;
}

}  // namespace host::commands
