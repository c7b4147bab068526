#ifndef INKLINE_HOST_COMMANDS_PLACEHOLDERS_H
#define INKLINE_HOST_COMMANDS_PLACEHOLDERS_H

#include "commands/attributePaths.h"
#include "dg/attribute.h"
#include "dg/node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// Nodes of types the host does not model, as scene files name them: they keep the attributes
// set on them and their connections, and remember the type they were written as. They are
// "unknown" nodes, or "unknownTransform" nodes where they sit in the DAG.
std::shared_ptr<Node> createPlaceholder(const std::string& typeName, const std::string& name,
                                        const std::shared_ptr<Node>& parent, std::string& error);
// The type a placeholder was written as; empty for nodes of modelled types.
std::string placeholderType(const Node& node);
// The type name a command reports for a node: the written type for a placeholder.
std::string reportedTypeName(const Node& node);

// What a new dynamic attribute at the end of an attribute path holds.
enum class ValueShape {
    Number,   // one number
    Boolean,  // yes/no
    Text,     // anything else, kept as its text
    Message,  // a message connection
};

// Adds the attributes a path names on a node as dynamic attributes: compounds (arrays where
// the path is indexed) down to a leaf that holds `shape`, or is made like `model` when given
// (for a connection to a known attribute). Attributes of the path that exist are kept. Gives
// the plug, or a null plug with a reason in error.
PlugRef addAttributePath(const std::shared_ptr<Node>& node, const std::vector<AttributeStep>& steps,
                         ValueShape shape, const Attribute* model, std::string& error);

// Hands mesh data on through placeholders in mesh history: the output mesh plugs of a
// placeholder take the geometry of its first mesh input, so a mesh after an unmodelled
// operation keeps the last geometry the host can build. Gives `warn` a key and a message for
// each placeholder type found in the history of a mesh of a modelled node.
void settlePlaceholderGeometry(
    const std::function<void(const std::string& key, const std::string& message)>& warn);

}  // namespace host::commands

#endif
