#ifndef INKLINE_HOST_ANIM_COMPUTEDTYPE_H
#define INKLINE_HOST_ANIM_COMPUTEDTYPE_H

#include "dg/attribute.h"
#include "dg/nodeType.h"
#include "shapes/builtInCompute.h"

#include <maya/MFn.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace host {

class Scene;

namespace anim {

// Defines a built-in type whose outputs are computed from its inputs: every input affects
// every output, the outputs are made read-only, and `compute` is called for an output plug to be
// brought up to date.
std::shared_ptr<NodeType> defineComputedType(
    Scene& scene, const std::string& name, MFn::Type apiType, const std::string& baseName,
    std::initializer_list<std::shared_ptr<Attribute>> inputs,
    std::initializer_list<std::shared_ptr<Attribute>> outputs, BuiltInCompute::Compute compute);

}  // namespace anim

}  // namespace host

#endif
