#ifndef INKLINE_HOST_DG_HOSTATTRIBUTES_H
#define INKLINE_HOST_DG_HOSTATTRIBUTES_H

namespace host {

class Scene;

// Adds the attributes the host has on its node types that scene files set or connect but the
// stand-in otherwise has no use for (world matrices, partitions, layer and renderer settings,
// ...), so that they answer to their long and short names and keep what files store in them.
// Runs after every built-in type is registered; each attribute goes to the types that derive
// from the type it belongs to, unless a type has one of its names already.
void addHostAttributes(Scene& scene);

// The "reference" node type of a referenced file: its placeholder list stands in for plugs of
// the referenced nodes in the referencing file's connections, so it connects to anything.
void registerReferenceType(Scene& scene);

}  // namespace host

#endif
