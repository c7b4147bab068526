#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

namespace host {

void registerShapeTypes(Scene& scene) {
    using namespace builtin;
    defineType(scene, "surfaceShape", MFn::kSurface, "shape", true);

    auto mesh = defineType(scene, "mesh", MFn::kMesh, "surfaceShape");
    add(*mesh, {typed("inMesh", "i", MFn::kMeshData), output(typed("outMesh", "o", MFn::kMeshData)),
                output(arrayOf(typed("worldMesh", "w", MFn::kMeshData)))});
}

}  // namespace host
