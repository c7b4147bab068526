#ifndef INKLINE_HOST_RENDER_FRAMESHADING_H
#define INKLINE_HOST_RENDER_FRAMESHADING_H

#include "lights/lightLinks.h"
#include "render/surfaceRenderer.h"
#include "shading/surfaceMaterial.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host::renderer {

// Gathers what a frame shades with, alongside its surfaces: the lights, each shading group's
// material, and which lights light which surface instance.
class FrameShading {
public:
    // Reads the scene's lights (instances that `rendered` accepts) into out.
    FrameShading(const std::function<bool(const lights::NodePath&)>& rendered,
                 std::vector<std::string>& warnings, SurfaceScene& out);

    // Reads the material of a shading group just added to out.shadingGroups.
    void addGroup(const std::shared_ptr<Node>& group, SurfaceScene& out);
    // The light-linking group of a surface instance drawn with a shading group.
    int linkGroup(const lights::NodePath& path, const std::shared_ptr<Node>& group,
                  SurfaceScene& out);
    // Adds the one summary line of the materials that cannot be shaded, if any.
    void finish(std::vector<std::string>& warnings);

private:
    lights::LightLinks links_;
    shading::MaterialReader materials_;
    std::map<std::pair<std::vector<const Node*>, const Node*>, int> groupOfInstance_;
    std::map<std::vector<int>, int> groupOfLights_;
    std::vector<std::string> unsupported_;  // "name (type)"
};

}  // namespace host::renderer

#endif
