#include "lights/frameLighting.h"

#include <cmath>

namespace host::lights {

FrameLighting::FrameLighting(const std::vector<FrameLight>& lights,
                             const std::vector<std::vector<int>>& linkGroups,
                             bool defaultLightEnabled, const MFloatMatrix& worldToEye) {
    if (lights.empty()) {
        if (!defaultLightEnabled) return;
        // The camera looks down its -z axis; with row vectors the world direction of an eye
        // axis is the matrix's column, as the rotation's inverse is its transpose.
        float view[3];
        for (int i = 0; i < 3; ++i) view[i] = -worldToEye.matrix[i][2];
        const float length = std::sqrt(view[0] * view[0] + view[1] * view[1] + view[2] * view[2]);
        if (length > 0.0f)
            for (float& v : view) v /= length;
        defaultLight_ = defaultLight(view);
        all_.push_back(&defaultLight_);
        return;
    }
    for (const FrameLight& light : lights) all_.push_back(&light);
    for (const auto& group : linkGroups) {
        groups_.emplace_back();
        for (int index : group)
            if (index >= 0 && static_cast<size_t>(index) < lights.size())
                groups_.back().push_back(&lights[static_cast<size_t>(index)]);
    }
}

void FrameLighting::lightsOf(int group, const FrameLight* const*& lights, int& count) const {
    const std::vector<const FrameLight*>& chosen =
        group >= 0 && static_cast<size_t>(group) < groups_.size() ? groups_[group] : all_;
    lights = chosen.data();
    count = static_cast<int>(chosen.size());
}

}  // namespace host::lights
