#ifndef INKLINE_HOST_ANIM_UNITCONVERSION_H
#define INKLINE_HOST_ANIM_UNITCONVERSION_H

namespace host {

class Scene;

// unitConversion: output = input * conversionFactor in internal units, so an angle read from or
// written to an angular plug is taken in the scene's angular unit.
void registerUnitConversionType(Scene& scene);

}  // namespace host

#endif
