#ifndef INKLINE_HOST_DG_CONNECTIONS_H
#define INKLINE_HOST_DG_CONNECTIONS_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <string>
#include <vector>

namespace host {

// Connects source to destination under the host's rules: both plugs exist and are fully
// specified, the destination is writable and takes one source (unless `force` replaces it),
// the source is readable, message attributes connect only to message attributes and values
// only to values of a compatible kind, and plug-in nodes may veto through legalConnection.
// Returns false with `error` set when the connection is refused.
bool connectPlugs(const PlugRef& source, const PlugRef& destination, bool force,
                  std::string* error);
// Removes the connection from source to destination; false if there is none. The destination
// keeps the last value it received, unless keepValue is false (it is going anyway).
bool disconnectPlugs(const PlugRef& source, const PlugRef& destination, bool keepValue = true);
// Removes every connection to or from the node, which is being deleted: its own inputs do not
// keep their values.
void disconnectAll(Node& node);

// Whether a connection leads into the plug or into a plug below it (children, elements); for
// a plug with an index at every array level.
bool hasInputBelow(const PlugRef& plug);
// The source connected into a plug, or a null plug.
PlugRef sourceOf(const PlugRef& destination);
// The plugs a source plug feeds.
std::vector<PlugRef> destinationsOf(const PlugRef& source);
// Connections of a plug or of any plug below it (children, elements): pairs (this node's
// plug, other plug), as destination (asDst) and/or as source (asSrc).
std::vector<std::pair<PlugRef, PlugRef>> connectionsBelow(const PlugRef& plug, bool asDst,
                                                          bool asSrc);

}  // namespace host

#endif
