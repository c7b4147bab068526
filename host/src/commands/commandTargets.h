#ifndef INKLINE_HOST_COMMANDS_COMMANDTARGETS_H
#define INKLINE_HOST_COMMANDS_COMMANDTARGETS_H

#include "dg/plugRef.h"
#include "dg/scene.h"
#include "mel/commandArgs.h"
#include "mel/commandContext.h"
#include "select/nameMatch.h"

#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// The objects a command works on: those the names stand for (each must name something; a
// pattern may stand for several), each once, or the active selection when no name is given.
// False, with the reason reported, when a name matches nothing or nothing is selected.
bool commandTargets(const std::vector<mel::Value>& names, mel::CommandContext& context,
                    std::vector<SelectionItem>& targets);

// The nodes and plugs names stand for ("node", "node.attribute", patterns), in order, or the
// active selection's nodes when no name is given (which may be none). False, with the reason
// reported, when a name matches nothing.
bool namedNodesAndPlugs(const std::vector<mel::Value>& names, mel::CommandContext& context,
                        std::vector<NameMatch>& targets);

// The node a target stands for (the end of its DAG path).
inline const std::shared_ptr<Node>& targetNode(const SelectionItem& item) {
    return item.path.back();
}

// Words for Interpreter::callCommand.
inline mel::Word flagWord(const char* name) { return mel::Word{mel::Value(name), true}; }
inline mel::Word valueWord(mel::Value value) { return mel::Word{std::move(value), false}; }

// A plug as commands name it: "node.attribute", "node.array[2]", "node.array[0].child" (a
// compound parent shows only where it is an array), with long attribute names and the node's
// display name.
std::string plugName(const PlugRef& plug);

}  // namespace host::commands

#endif
