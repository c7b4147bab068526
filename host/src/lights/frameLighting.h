#ifndef INKLINE_HOST_LIGHTS_FRAMELIGHTING_H
#define INKLINE_HOST_LIGHTS_FRAMELIGHTING_H

#include "lights/frameLights.h"

#include <maya/MFloatMatrix.h>

#include <vector>

namespace host::lights {

// The lights each surface of one frame is lit by: per light-linking group the lights the group
// lists, or, when the scene has no lights, the default light along the camera's view (unless
// it is disabled: then none).
class FrameLighting {
public:
    // linkGroups lists, per group, indices into lights; worldToEye is the camera's matrix.
    FrameLighting(const std::vector<FrameLight>& lights,
                  const std::vector<std::vector<int>>& linkGroups, bool defaultLightEnabled,
                  const MFloatMatrix& worldToEye);
    FrameLighting(const FrameLighting&) = delete;
    FrameLighting& operator=(const FrameLighting&) = delete;

    // The lights of a group; every light for a group that is not listed (-1 included).
    void lightsOf(int group, const FrameLight* const*& lights, int& count) const;

private:
    FrameLight defaultLight_;
    std::vector<const FrameLight*> all_;
    std::vector<std::vector<const FrameLight*>> groups_;
};

}  // namespace host::lights

#endif
