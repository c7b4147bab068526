#ifndef INKLINE_HOST_RIG_SKINCLUSTER_H
#define INKLINE_HOST_RIG_SKINCLUSTER_H

namespace host {

class Scene;

// skinCluster: linear blend skinning. Each point p of geometry i becomes the sum over its
// influences j of weightList[v].weights[j] * p * geomMatrix * bindPreMatrix[j] * matrix[j] *
// inverse(geomMatrix), in the shape's object space; a point without weights stays where it is.
void registerSkinClusterType(Scene& scene);

}  // namespace host

#endif
