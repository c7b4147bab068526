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

// Turns points that a primitive built around +y so that +y points along axis, by the shortest
// rotation. False, with "<command>: the axis has no length" in error, for a zero axis.
bool orientToAxis(std::vector<Vec3>& points, const Vec3& axis, const char* command,
                  std::string& error);

}  // namespace host::geometry

#endif
