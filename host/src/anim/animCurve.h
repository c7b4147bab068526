#ifndef INKLINE_HOST_ANIM_ANIMCURVE_H
#define INKLINE_HOST_ANIM_ANIMCURVE_H

#include "anim/animCurveMath.h"
#include "dg/node.h"

namespace host {

class Scene;

// The animation curve types: animCurveTL, TA, TU and TT (time input: time1.outTime while
// nothing feeds their input) and the driven-key kinds animCurveUL, UA, UU and UT (unitless
// input), each giving a distance, an angle (the scene's angular unit), a number or a time.
void registerAnimCurveTypes(Scene& scene);

namespace anim {

// The curve an animation curve node's keys and settings describe.
Curve curveOf(Node& curveNode);
// The same without its keys: the settings alone.
Curve curveSettingsOf(Node& curveNode);

}  // namespace anim

}  // namespace host

#endif
