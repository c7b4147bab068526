#ifndef INKLINE_HOST_RIG_RIGTYPES_H
#define INKLINE_HOST_RIG_RIGTYPES_H

namespace host {

class Scene;

// Joints, deformers (tweak, skinCluster), the bind pose and the constraints.
void registerRigTypes(Scene& scene);

}  // namespace host

#endif
