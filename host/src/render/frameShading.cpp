/*
 * Collects the lights, materials and light-link groups that a frame is shaded with into a
 * SurfaceScene. The constructor gathers the lights, which linkGroup depends on, so the same scene
 * must be passed to the later calls. Materials that cannot be shaded are noted as groups are
 * added, and finish turns them into one warning.
 */
#include "render/frameShading.h"

#include "commands/placeholders.h"
#include "commands/sceneFileName.h"
#include "render/materialSampler.h"
#include "render/nodeValues.h"

namespace host::renderer {

namespace {

// Fills out while links_ is being initialised, so that the lights are in place before the links
// are built from them.
const std::vector<lights::FrameLight>& gatherInto(
    const std::function<bool(const lights::NodePath&)>& rendered, SurfaceScene& out) {
    out.lights = lights::gatherLights(rendered);
    out.defaultLight =
        numberOf(liveNodeNamed("defaultRenderGlobals"), "enableDefaultLight", 1.0) != 0.0;
    return out.lights;
}

}  // namespace

FrameShading::FrameShading(const std::function<bool(const lights::NodePath&)>& rendered,
                           std::vector<std::string>& warnings, SurfaceScene& out)
    : links_(gatherInto(rendered, out)), materials_(&warnings, currentSceneFileName()) {}

void FrameShading::addGroup(const std::shared_ptr<Node>& group, SurfaceScene& out) {
    const std::shared_ptr<Node> shader = surfaceShaderOf(group);
    bool unsupported = false;
    // A group without a shader still adds a null entry, which keeps the materials in step with the
    // shading groups.
    out.materials.push_back(shader ? materials_.read(shader, unsupported) : nullptr);
    if (unsupported)
        unsupported_.push_back(shader->name + " (" + commands::reportedTypeName(*shader) + ")");
}

int FrameShading::linkGroup(const lights::NodePath& path, const std::shared_ptr<Node>& group,
                            SurfaceScene& out) {
    if (out.lights.empty()) return -1;
    std::pair<std::vector<const Node*>, const Node*> key{{}, group.get()};
    for (const auto& node : path) key.first.push_back(node.get());
    auto found = groupOfInstance_.find(key);
    if (found != groupOfInstance_.end()) return found->second;
    // Instances lit by the same list share a group: if the first gets {0, 2} it makes group 0, a
    // second with {0, 2} reuses it, and one with {1} makes group 1.
    const std::vector<int> lit = links_.lightsFor(path, group);
    auto same = groupOfLights_.find(lit);
    if (same == groupOfLights_.end()) {
        same = groupOfLights_.emplace(lit, static_cast<int>(out.linkGroups.size())).first;
        out.linkGroups.push_back(lit);
    }
    groupOfInstance_.emplace(std::move(key), same->second);
    return same->second;
}

void FrameShading::finish(std::vector<std::string>& warnings) {
    if (unsupported_.empty()) return;
    std::string line = std::to_string(unsupported_.size()) +
                       (unsupported_.size() == 1 ? " material" : " materials") +
                       " the renderer cannot shade render in their colour, or grey:";
    for (size_t i = 0; i < unsupported_.size(); ++i)
        line += (i == 0 ? " " : ", ") + unsupported_[i];
    warnings.push_back(line);
    // Cleared so that another call does not repeat the warning.
    unsupported_.clear();
}

}  // namespace host::renderer
