#ifndef INKLINE_HOST_ANIM_INPUTVALUES_H
#define INKLINE_HOST_ANIM_INPUTVALUES_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <maya/MMatrix.h>

#include <array>
#include <memory>
#include <vector>

namespace host::anim {

// Up-to-date input values for the computes of the animation and rig nodes, read through the
// graph by attribute name. A missing attribute or element gives the fallback.

// The plug of a node's attribute (top-level or a child of a plain compound); null when the
// node has no such attribute.
PlugRef plugNamed(Node& node, const char* attributeName);
// The plug of `child` (null for the element itself) in element `index` of an array attribute.
PlugRef elementPlug(Node& node, const char* arrayName, unsigned int index,
                    const char* child = nullptr);
// A child plug (by name) of a compound plug; null when it has no such child.
PlugRef childPlug(const PlugRef& parent, const char* child);

double numberOf(const PlugRef& plug, double fallback);
std::array<double, 3> tripleOf(const PlugRef& plug, const std::array<double, 3>& fallback);
// A matrix plug's matrix; the identity when it holds none.
MMatrix matrixOf(const PlugRef& plug);

// The logical indices an array attribute has elements at (set or connected), in order.
std::vector<unsigned int> elementIndices(Node& node, const char* arrayName);

// Store a computed value into an output plug, marking it up to date. A triple's plug is the
// compound holding the three numbers.
void storeNumber(const PlugRef& plug, double value);
void storeTriple(const PlugRef& plug, const std::array<double, 3>& value);
void storeMatrix(const PlugRef& plug, const MMatrix& value);

}  // namespace host::anim

#endif
