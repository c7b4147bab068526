#ifndef INKLINE_HOST_DG_EVALUATION_H
#define INKLINE_HOST_DG_EVALUATION_H

#include "dg/node.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"

namespace host {

// Brings a plug's value up to date and returns its storage: pulls the connected source, or
// runs the node's compute when the value is dirty. Null for a plug with no storage (an array
// plug without an element chosen is its own storage; a missing element is created).
PlugData* evaluatePlug(const PlugRef& plug);

// Marks everything that depends on a changed plug dirty: the attributes of its node that it
// affects, and the plugs its (and their) connections feed, recursively.
void propagateDirty(const PlugRef& changed);

// Marks what a DAG node's place in the hierarchy gives it out of date (its parent and world
// matrices, and those of the nodes below it): after it is parented or unparented.
void dirtyPlacement(const std::shared_ptr<Node>& node);
// Marks a DAG node's parent matrix out of date without following what depends on it: for a
// node that nothing reads from yet and whose computed values are all out of date.
void markPlacementOutOfDate(const std::shared_ptr<Node>& node);

// Whether a write propagates dirtiness itself, or leaves it to the caller: one that writes many
// plugs (the elements of an array) calls propagateDirty once, on a plug holding them all.
enum class Dirtying { Propagate, LeftToCaller };

// Writes a number into a plug (clamped to the hard limits, rounded for integral types) and
// propagates dirtiness. Fails for a locked plug or one that has no storage.
bool setPlugNumber(const PlugRef& plug, double value, Dirtying dirtying = Dirtying::Propagate);
// The number a numeric plug of the attribute stores for a value: clamped to the hard limits,
// rounded for integral types.
double storedNumber(const Attribute& attribute, double value);
bool setPlugText(const PlugRef& plug, const std::string& value,
                 Dirtying dirtying = Dirtying::Propagate);
bool setPlugData(const PlugRef& plug, const std::shared_ptr<Object>& value,
                 Dirtying dirtying = Dirtying::Propagate);

// Copies a source value (and its children and elements) into a destination's storage.
void copyPlugData(const PlugData& from, PlugData& to);

}  // namespace host

#endif
