#ifndef INKLINE_HOST_RIG_DAGPOSE_H
#define INKLINE_HOST_RIG_DAGPOSE_H

namespace host {

class Scene;

// dagPose: a stored pose (the bind pose) of its members: their world and local matrices. It
// computes nothing; the skin reads its bind matrices from the skinCluster.
void registerDagPoseType(Scene& scene);

}  // namespace host

#endif
