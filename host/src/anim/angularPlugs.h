#ifndef INKLINE_HOST_ANIM_ANGULARPLUGS_H
#define INKLINE_HOST_ANIM_ANGULARPLUGS_H

#include "dg/plugRef.h"

namespace host::anim {

// Whether a plug holds an angle (in the scene's angular unit): a rotation channel of a
// transform, joint, constraint or blend node, or the output of an angular curve. Unit
// conversions read and write such plugs in the scene's unit instead of radians.
bool isAngularPlug(const PlugRef& plug);

}  // namespace host::anim

#endif
