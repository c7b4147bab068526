#ifndef INKLINE_SCENE_SHAPECONVERSION_H
#define INKLINE_SCENE_SHAPECONVERSION_H

#include <maya/MDagPath.h>
#include <maya/MStatus.h>

// Conversion of NURBS and subdivision surfaces to temporary polygon meshes through the host's
// own commands. Both keep the user's active selection as it was, whether they succeed or fail.
// On success `polyPath` names the new mesh shape, which the caller owns and deletes.

// Converts a NURBS surface and puts the new mesh in the first shading group downstream of the
// surface. Fails, changing nothing, when the surface feeds no shading group; fails when the
// conversion gives no new mesh.
MStatus nurbsToPoly(MDagPath nurbsPath, MDagPath* polyPath);

// Converts a subdivision surface with its own format, sample count and depth, without
// construction history. Fails, changing nothing, when the shape has no "format" attribute;
// fails when the conversion gives no new mesh.
MStatus subdivToPoly(MDagPath subdivPath, MDagPath* polyPath);

#endif
