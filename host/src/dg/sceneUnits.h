#ifndef INKLINE_HOST_DG_SCENEUNITS_H
#define INKLINE_HOST_DG_SCENEUNITS_H

#include <string>

namespace host {

// The scene's working units, as currentUnit sets them. Angles in attributes (rotate, joint
// orient, angular curves) are stored in the angular unit; times (time1.outTime, key times)
// are frames of the time unit; distances are kept in the linear unit as given, except in
// matrices, which files write in centimetres whatever the unit.

// Sets the linear unit by name ("centimeter"/"cm", "foot"/"ft", "meter"/"m", ...); false for
// an unknown name, which leaves the unit as it was.
bool setSceneLinearUnit(const std::string& unit);

// Sets the angular unit by name ("degree"/"deg", "radian"/"rad"); false for an unknown name,
// which leaves the unit as it was.
bool setSceneAngularUnit(const std::string& unit);
// Sets the time unit by name ("film", "ntsc", "pal", "game", "24fps", "sec"...); false for an
// unknown name, which leaves the unit as it was.
bool setSceneTimeUnit(const std::string& unit);
// Back to the units of a new scene: centimetres, degrees and film (24 frames a second).
void resetSceneUnits();

// Radians in one unit of the scene's angular unit.
double radiansPerSceneAngle();
// Frames of the scene's time unit in one second.
double sceneFramesPerSecond();
// Centimetres in one unit of the scene's linear unit.
double centimetresPerSceneLength();

}  // namespace host

#endif
