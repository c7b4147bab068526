/*
 * Gathers the register functions of the curves and utility nodes behind one call, so a further
 * type of this family is added to a scene by putting its own register call in this list.
 */
#include "anim/animTypes.h"

#include "anim/animCurve.h"
#include "anim/blendColors.h"
#include "anim/choice.h"
#include "anim/condition.h"
#include "anim/multiplyDivide.h"
#include "anim/pairBlend.h"
#include "anim/plusMinusAverage.h"
#include "anim/reverse.h"
#include "anim/unitConversion.h"

namespace host {

void registerAnimTypes(Scene& scene) {
    registerAnimCurveTypes(scene);
    registerUnitConversionType(scene);
    registerPairBlendType(scene);
    registerMultiplyDivideType(scene);
    registerPlusMinusAverageType(scene);
    registerConditionType(scene);
    registerReverseType(scene);
    registerBlendColorsType(scene);
    registerChoiceType(scene);
}

}  // namespace host
