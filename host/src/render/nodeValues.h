#ifndef INKLINE_HOST_RENDER_NODEVALUES_H
#define INKLINE_HOST_RENDER_NODEVALUES_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <string>
#include <vector>

namespace host::renderer {

// A DAG path as nodes, top node first, the world left out.
using NodePath = std::vector<std::shared_ptr<Node>>;

// The plug of a node's top-level attribute, or a null plug when the node is null or has no
// such attribute.
PlugRef plugOf(const std::shared_ptr<Node>& node, const char* attribute);
// The attribute's value as evaluated now (following connections); `fallback` when the node or
// attribute is missing.
double numberOf(const std::shared_ptr<Node>& node, const char* attribute, double fallback);
// Sets the attribute's value; false when it is missing or refuses the value.
bool setNumber(const std::shared_ptr<Node>& node, const char* attribute, double value);
// A double as a float, clamped to the floats' range (NaN stays NaN): the plain conversion of a
// larger value is undefined.
float floatWithin(double value);
// The live node of that exact name (the first made, when several DAG nodes share it).
std::shared_ptr<Node> liveNodeNamed(const std::string& name);

}  // namespace host::renderer

#endif
