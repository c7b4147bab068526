# Sources of the stand-in host: animation curves and the utility nodes rigs use.
set(INKLINE_HOST_ANIM_SOURCES
    anim/angularPlugs.cpp
    anim/animCurve.cpp
    anim/animCurveMath.cpp
    anim/animTypes.cpp
    anim/blendColors.cpp
    anim/choice.cpp
    anim/computedType.cpp
    anim/condition.cpp
    anim/inputValues.cpp
    anim/multiplyDivide.cpp
    anim/pairBlend.cpp
    anim/plusMinusAverage.cpp
    anim/reverse.cpp
    anim/rotationMath.cpp
    anim/unitConversion.cpp
)
