#ifndef INKLINE_SCENE_SHADEDSHAPES_H
#define INKLINE_SCENE_SHADEDSHAPES_H

#include "base/cameraInfo.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MFnDagNode.h>

// Which shape instances of the scene get outlines this frame.

// Every shape instance (one path per instance, each once, in discovery order) that has a
// whole-object or per-face assignment to a shading group fed by an inklineShader. `shapes` is
// cleared first.
void getShadedShapes(MDagPathArray& shapes);

// Keeps, in their order, the instances that the renderer draws and whose screen box meets the
// frame's render region.
void filterVisibleShapes(MDagPathArray& shapes, const tCameraInfo& info);

// True when the renderer does not draw the instance: its primaryVisibility is off, or the
// shape or a transform on the instance's own path is hidden, intermediate or on a hidden or
// non-renderable layer.
bool isHidden(MDagPath shapePath);

// True when a display layer that the node belongs to is hidden, or a render layer it belongs
// to is not renderable.
bool isHiddenByLayer(const MFnDagNode& node);

// True when the instance's world bounding box, seen through the frame's camera, misses the
// render region. A box that reaches behind the eye or through the near clipping plane is never
// clipped: its projection says nothing about where it lies on screen.
bool isClipped(MDagPath shapePath, const tCameraInfo& info);

#endif
