#ifndef INKLINE_HOST_SHAPES_SHAPETYPES_H
#define INKLINE_HOST_SHAPES_SHAPETYPES_H

namespace host {

class Scene;

// The geometry shape types and the nodes that make and pass on their geometry.
void registerShapeTypes(Scene& scene);

// The parts of it, by concern (each needs the base types registered before it).
void registerMeshType(Scene& scene);
void registerPolyCreatorTypes(Scene& scene);
void registerNurbsTypes(Scene& scene);
// trim, projectCurve and curveVarGroup: curves projected onto surfaces and the trims they cut.
void registerTrimTypes(Scene& scene);
void registerSubdivType(Scene& scene);
void registerCameraType(Scene& scene);

// The cameras of a new scene: persp, top, front and side, each a transform with its shape.
void createDefaultCameras(Scene& scene);

}  // namespace host

#endif
