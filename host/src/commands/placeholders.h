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

// Where a node of a type the host does not model sits: in the dependency graph only, or in
// the DAG as a transform (which other DAG nodes can sit under) or as a shape.
enum class PlaceholderKind { Dependency, Transform, Shape };

// The kind of placeholder a node of an unmodelled type is: a shape for the shape types the
// host writes under a transform (lights, image planes, ...), a transform for other types made
// under a parent or that other nodes are made under, else a dependency node.
PlaceholderKind placeholderKind(const std::string& typeName, bool hasParent, bool isParent);

// Nodes of types the host does not model, as scene files name them: they keep the attributes
// set on them and their connections, and remember the type they were written as. They are
// "unknown" nodes, "unknownTransform" nodes (which keep the transform attributes, so what sits
// under them is placed right) or "unknownDag" shapes. A DAG placeholder without a parent sits
// under the world.
std::shared_ptr<Node> createPlaceholder(const std::string& typeName, const std::string& name,
                                        PlaceholderKind kind, const std::shared_ptr<Node>& parent,
                                        std::string& error);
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
// operation keeps the last geometry the host can build. Gives `noteType` each placeholder type
// found in the history of a mesh of a modelled node.
void settlePlaceholderGeometry(const std::function<void(const std::string& typeName)>& noteType);

}  // namespace host::commands

#endif
