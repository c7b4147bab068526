#ifndef INKLINE_HOST_GEOMETRY_PRIMITIVESETTINGS_H
#define INKLINE_HOST_GEOMETRY_PRIMITIVESETTINGS_H

#include "geometry/geometryTypes.h"

#include <string>
#include <vector>

namespace host::geometry {

// Checks of a primitive's settings: true when the value is usable, otherwise false with
// "<command>: <name> must be ..." in error.
bool checkPositive(double value, const char* command, const char* name, std::string& error);
bool checkAtLeast(int value, int minimum, const char* command, const char* name,
                  std::string& error);

// Checks that a primitive's settings make a mesh the host can hold: at most maxMeshVertices
// vertices (or lattice points) and maxMeshFaceCorners face corners. The counts come as doubles,
// worked out from the settings without overflow; false with "<command>: ..." in error.
constexpr double maxMeshVertices = 16777216;
constexpr double maxMeshFaceCorners = 67108864;
bool checkMeshSize(double vertices, double faceCorners, const char* command, std::string& error);

// Turns points that a primitive built around +y so that +y points along axis, by the shortest
// rotation. False, with "<command>: the axis has no length" in error, for a zero axis.
bool orientToAxis(std::vector<Vec3>& points, const Vec3& axis, const char* command,
                  std::string& error);

}  // namespace host::geometry

#endif
