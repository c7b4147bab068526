/*
 * Builds a node type from attribute lists and one compute function, which spares the utility nodes
 * from wiring their dependencies by hand.
 */
#include "anim/computedType.h"

#include "dg/builtInTypes.h"

namespace host::anim {

std::shared_ptr<NodeType> defineComputedType(
    Scene& scene, const std::string& name, MFn::Type apiType, const std::string& baseName,
    std::initializer_list<std::shared_ptr<Attribute>> inputs,
    std::initializer_list<std::shared_ptr<Attribute>> outputs, BuiltInCompute::Compute compute) {
    auto type = builtin::defineType(scene, name, apiType, baseName);
    type->creator = builtInCompute(compute);
    for (const auto& input : inputs) type->addAttribute(input);
    for (const auto& out : outputs) {
        type->addAttribute(builtin::output(out));
        // Three inputs and one output, as in blendColors, give three links.
        for (const auto& input : inputs) type->addAffects(input.get(), out.get());
    }
    return type;
}

}  // namespace host::anim
