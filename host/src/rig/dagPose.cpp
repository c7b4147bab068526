/*
 * Registers a dependency node type made of attributes alone: no affects relations are declared and
 * no compute is attached here, so it serves purely as storage for matrices and connections.
 */
#include "rig/dagPose.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

namespace host {

void registerDagPoseType(Scene& scene) {
    using namespace builtin;
    auto pose = defineType(scene, "dagPose", MFn::kDependencyNode, "dependNode");
    add(*pose, {arrayOf(matrix("worldMatrix", "wm")), arrayOf(matrix("xformMatrix", "xm")),
                arrayOf(message("members", "m")), arrayOf(message("parents", "p")),
                message("world", "w"), number("bindPose", "bp", NumericType::Boolean, 0),
                arrayOf(number("global", "g", NumericType::Boolean, 0))});
}

}  // namespace host
