#ifndef INKLINE_SCENE_DEFAULTSHADEDSHAPES_H
#define INKLINE_SCENE_DEFAULTSHADEDSHAPES_H

#include <maya/MDagPathArray.h>

// The surfaces that the render globals' default shader outlines.

// Appends to `out` every instance (one path each, in node order) of the scene's meshes, NURBS
// surfaces and subdivision surfaces that is not in `shaded`, the instances an inklineShader
// shades. Hidden and off-screen instances stay in: filterVisibleShapes drops them with the rest.
void getDefaultShadedShapes(const MDagPathArray& shaded, MDagPathArray& out);

#endif
