/*
 * Gives node computes a small way to read inputs and store results by attribute name. Plugs are
 * looked up first, the readers then bring them up to date through evaluatePlug, and the store
 * functions write straight into the node's plug data. A failed lookup yields a null plug, which
 * readers answer with a fallback and store functions ignore, so computes can chain these calls
 * without checks.
 */
#include "anim/inputValues.h"

#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"

namespace host::anim {

PlugRef plugNamed(Node& node, const char* attributeName) {
    auto attribute = node.findAttribute(attributeName);
    if (!attribute) return PlugRef();
    return makePlugRef(node.self(), attribute);
}

PlugRef elementPlug(Node& node, const char* arrayName, unsigned int index, const char* child) {
    auto attribute = node.findAttribute(arrayName);
    // A plain attribute is refused because the line that sets the last index is meant for an
    // array's own slot.
    if (!attribute || !attribute->array) return PlugRef();
    PlugRef plug = makePlugRef(node.self(), attribute);
    plug.indices.back() = static_cast<int>(index);
    return child ? childPlug(plug, child) : plug;
}

PlugRef childPlug(const PlugRef& parent, const char* child) {
    if (parent.isNull()) return PlugRef();
    for (const auto& attribute : parent.attribute->children) {
        if (attribute->name != child && attribute->shortName != child) continue;
        PlugRef plug = parent;
        plug.attribute = attribute;
        // The path holds one index per level, with -1 where no element is chosen: keyTime in
        // element 3 of keyTimeValue ends in 3, -1.
        plug.indices.push_back(-1);
        return plug;
    }
    return PlugRef();
}

double numberOf(const PlugRef& plug, double fallback) {
    if (plug.isNull()) return fallback;
    const PlugData* data = evaluatePlug(plug);
    return data ? data->number : fallback;
}

std::array<double, 3> tripleOf(const PlugRef& plug, const std::array<double, 3>& fallback) {
    if (plug.isNull()) return fallback;
    const PlugData* data = evaluatePlug(plug);
    if (!data || data->children.size() < 3) return fallback;
    return {data->children[0].number, data->children[1].number, data->children[2].number};
}

MMatrix matrixOf(const PlugRef& plug) {
    if (plug.isNull()) return MMatrix();
    const PlugData* data = evaluatePlug(plug);
    // Data of another kind fails the cast and gives the identity, like an empty plug.
    auto matrix = data ? std::dynamic_pointer_cast<MatrixData>(data->data) : nullptr;
    return matrix ? matrix->matrix : MMatrix();
}

std::vector<unsigned int> elementIndices(Node& node, const char* arrayName) {
    std::vector<unsigned int> indices;
    auto attribute = node.findAttribute(arrayName);
    if (!attribute || !attribute->array) return indices;
    // Reading the array brings connected elements in and unpacks a stored run.
    const PlugData* array = evaluatePlug(makePlugRef(node.self(), attribute));
    if (!array) return indices;
    for (const auto& [index, element] : array->elements) indices.push_back(index);
    return indices;
}

void storeNumber(const PlugRef& plug, double value) {
    PlugData* storage = plug.isNull() ? nullptr : plug.node->plugData(plug, true);
    if (!storage) return;
    storage->number = value;
    storage->dirty = false;
}

void storeTriple(const PlugRef& plug, const std::array<double, 3>& value) {
    PlugData* storage = plug.isNull() ? nullptr : plug.node->plugData(plug, true);
    if (!storage) return;
    for (size_t i = 0; i < 3 && i < storage->children.size(); ++i) {
        storage->children[i].number = value[i];
        // Each channel has its own dirty flag, so clearing the compound's alone would leave the
        // channels marked out of date.
        storage->children[i].dirty = false;
    }
    storage->dirty = false;
}

void storeMatrix(const PlugRef& plug, const MMatrix& value) {
    PlugData* storage = plug.isNull() ? nullptr : plug.node->plugData(plug, true);
    if (!storage) return;
    // A new object is made for each store, so a holder of the earlier one keeps its old matrix.
    storage->data = std::make_shared<MatrixData>(value);
    storage->dirty = false;
}

}  // namespace host::anim
