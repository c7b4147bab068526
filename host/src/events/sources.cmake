# Sources of the stand-in host: events, render callbacks and render data, render state and
# interruptible computations.
set(INKLINE_HOST_EVENTS_SOURCES
    events/mCallbackIdArray.cpp
    events/mComputation.cpp
    events/mRenderCallback.cpp
    events/mRenderData.cpp
    events/mRenderShadowData.cpp
    events/mRenderUtil.cpp
    events/mSceneMessage.cpp
    events/renderFrame.cpp
)
