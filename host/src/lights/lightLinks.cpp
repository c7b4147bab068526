/*
 * Decides which of the gathered lights reach an object, from the link and ignore pairs held by the
 * scene's light linkers. The constructor expands every light's path into a set of nodes and reads
 * all pairs once; lightsFor expands the object's path the same way and tests the pairs by
 * membership. A pair can thus name the shape itself, a node above it on the path or a set that
 * either belongs to. Nodes are compared by address.
 */
#include "lights/lightLinks.h"

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/plugData.h"
#include "dg/scene.h"

#include <map>

namespace host::lights {

namespace {

bool named(const Attribute& attribute, const char* longName, const char* shortName) {
    return attribute.name == longName || attribute.shortName == shortName;
}

// The nodes on the path and every set whose DAG members include one of them.
std::set<const Node*> withSets(const NodePath& path) {
    std::set<const Node*> side;
    for (const auto& node : path) {
        side.insert(node.get());
        auto groups = node->findAttribute("instObjGroups");
        if (!groups) continue;
        // The instance index is not compared, so a node that is in a set through one instance
        // brings that set in for its other paths too.
        for (const auto& [source, destination] :
             connectionsBelow(makePlugRef(node, groups), false, true))
            if (destination.node && destination.node->alive &&
                named(*destination.attribute, "dagSetMembers", "dsm"))
                side.insert(destination.node.get());
    }
    return side;
}

// The pairs of one list of a linker (link, ignore): the light and object connected into each
// element's two message children.
void readPairs(const std::shared_ptr<Node>& linker, const char* list, const char* light,
               std::vector<std::pair<const Node*, const Node*>>& out) {
    auto attribute = linker->findAttribute(list);
    if (!attribute) return;
    // The two ends of a pair arrive as separate connections in whatever order, and meet here under
    // their element index.
    std::map<unsigned int, std::pair<const Node*, const Node*>> elements;
    for (const auto& [destination, source] :
         connectionsBelow(makePlugRef(linker, attribute), true, false)) {
        if (destination.indices.empty() || destination.indices.front() < 0 || !source.node ||
            !source.node->alive)
            continue;
        auto& pair = elements[static_cast<unsigned int>(destination.indices.front())];
        if (destination.attribute->name == light || destination.attribute->shortName == light)
            pair.first = source.node.get();
        else
            pair.second = source.node.get();
    }
    // An element with just one end connected makes no pair.
    for (const auto& [index, pair] : elements)
        if (pair.first && pair.second) out.push_back(pair);
}

}  // namespace

LightLinks::LightLinks(const std::vector<FrameLight>& lights) {
    for (const FrameLight& light : lights) lightSides_.push_back(withSets(light.path));
    for (const auto& node : scene().nodes()) {
        if (!node->alive || !node->type->isA("lightLinker")) continue;
        readPairs(node, "link", "light", links_);
        readPairs(node, "ignore", "lightIgnored", ignores_);
    }
}

bool LightLinks::anyPair(const std::vector<Pair>& pairs, const std::set<const Node*>& lightSide,
                         const std::set<const Node*>& objectSide) const {
    for (const Pair& pair : pairs)
        if (lightSide.count(pair.first) && objectSide.count(pair.second)) return true;
    return false;
}

std::vector<int> LightLinks::lightsFor(const NodePath& objectPath,
                                       const std::shared_ptr<Node>& shadingGroup) const {
    std::vector<int> lit;
    std::set<const Node*> objectSide;
    // Without pairs the object's nodes are never looked at, so the expansion is skipped and all
    // lights pass.
    if (!links_.empty() || !ignores_.empty()) {
        objectSide = withSets(objectPath);
        if (shadingGroup) objectSide.insert(shadingGroup.get());
    }
    for (size_t i = 0; i < lightSides_.size(); ++i) {
        // As soon as the scene has one link pair, a light needs a matching link to count; with
        // none, every light starts out linked.
        if (!links_.empty() && !anyPair(links_, lightSides_[i], objectSide)) continue;
        // An ignore pair wins even over a matching link.
        if (anyPair(ignores_, lightSides_[i], objectSide)) continue;
        // The result indexes the lights given to the constructor, in ascending order.
        lit.push_back(static_cast<int>(i));
    }
    return lit;
}

}  // namespace host::lights
