#ifndef INKLINE_HOST_DAG_DAGTYPES_H
#define INKLINE_HOST_DAG_DAGTYPES_H

namespace host {

class Scene;

// The DAG base types: dagNode, transform, shape and locator.
void registerDagTypes(Scene& scene);

}  // namespace host

#endif
