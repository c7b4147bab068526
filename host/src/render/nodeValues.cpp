/*
 * Lets render code read and set node attributes by name, turning a missing node or attribute into
 * a null plug, a fallback or false.
 */
#include "render/nodeValues.h"

#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/scene.h"

#include <limits>

namespace host::renderer {

PlugRef plugOf(const std::shared_ptr<Node>& node, const char* attribute) {
    if (!node) return PlugRef();
    auto found = node->findAttribute(attribute);
    return found ? makePlugRef(node, found) : PlugRef();
}

double numberOf(const std::shared_ptr<Node>& node, const char* attribute, double fallback) {
    const PlugRef plug = plugOf(node, attribute);
    const PlugData* data = plug.isNull() ? nullptr : evaluatePlug(plug);
    // The fallback also stands in when the plug exists but its evaluation gives no data.
    return data ? data->number : fallback;
}

bool setNumber(const std::shared_ptr<Node>& node, const char* attribute, double value) {
    const PlugRef plug = plugOf(node, attribute);
    return !plug.isNull() && setPlugNumber(plug, value);
}

std::shared_ptr<Node> liveNodeNamed(const std::string& name) {
    for (const auto& node : scene().nodesNamed(name))
        if (node->alive) return node;
    return nullptr;
}

float floatWithin(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // NaN fails both comparisons and passes through unchanged; 1e300 becomes the largest float,
    // -1e300 its negative.
    return static_cast<float>(value > largest ? largest : value < -largest ? -largest : value);
}

}  // namespace host::renderer
