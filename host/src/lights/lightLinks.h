#ifndef INKLINE_HOST_LIGHTS_LIGHTLINKS_H
#define INKLINE_HOST_LIGHTS_LIGHTLINKS_H

#include "lights/frameLights.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace host::lights {

// Which of a frame's lights light which surfaces, as the scene's light linkers say. A link
// pair joins a light, or a set holding it, to an object, a set holding it or its shading
// group; an ignore pair undoes that. A scene whose linkers hold no link pair at all lights
// everything with every light, as a new scene does.
class LightLinks {
public:
    // Reads the link and ignore pairs of every light linker of the scene.
    explicit LightLinks(const std::vector<FrameLight>& lights);

    // The indices (into the lights given) of the lights that light the surface instance
    // `objectPath` (shape last) drawn with `shadingGroup` (may be null), ascending.
    std::vector<int> lightsFor(const NodePath& objectPath,
                               const std::shared_ptr<Node>& shadingGroup) const;

private:
    using Pair = std::pair<const Node*, const Node*>;  // light side, object side
    bool anyPair(const std::vector<Pair>& pairs, const std::set<const Node*>& lightSide,
                 const std::set<const Node*>& objectSide) const;

    std::vector<std::set<const Node*>> lightSides_;  // per light: it, its path and its sets
    std::vector<Pair> links_;
    std::vector<Pair> ignores_;
};

}  // namespace host::lights

#endif
