/*
 * Lets a long numeric array be kept as one flat list of numbers and turned into separate elements
 * only when needed. packableLeaves decides whether an array attribute qualifies, and
 * expandPackedElements swaps a run for map entries, setting each to its defaults before filling
 * it. Checking, filling and collecting all go depth first with children in order, so a place in
 * the flat list means the same leaf to each.
 */
#include "dg/packedElements.h"

#include "dg/attribute.h"
#include "dg/node.h"
#include "dg/storageOverlay.h"

namespace host {

namespace {

// Writes numbers into the leaves of a stored element, in order; gives how many it took.
size_t fillLeaves(PlugData& data, const double* numbers) {
    if (data.children.empty()) {
        data.number = *numbers;
        return 1;
    }
    size_t used = 0;
    // Each child's count moves the next one's start: after a child with two leaves, the following
    // child reads from numbers + 2.
    for (PlugData& child : data.children) used += fillLeaves(child, numbers + used);
    return used;
}

// Adds the leaves below a non-array attribute; false when something below it cannot be packed.
bool addLeaves(const Attribute& attribute, std::vector<const Attribute*>& leaves) {
    if (attribute.children.empty()) {
        leaves.push_back(&attribute);
        return attribute.kind == AttributeKind::Numeric || attribute.kind == AttributeKind::Enum;
    }
    // A numeric attribute can have children too, as float3 does, so both kinds are descended into.
    if (attribute.kind != AttributeKind::Numeric && attribute.kind != AttributeKind::Compound)
        return false;
    for (const auto& child : attribute.children)
        if (child->array || !addLeaves(*child, leaves)) return false;
    return true;
}

}  // namespace

void PackedNumbers::fill(size_t position, PlugData& element) const {
    // With 3 leaves per element, position 2 starts at numbers[6]. The position is not checked
    // here, and the element must already have its children.
    fillLeaves(element, numbers.data() + position * leavesPerElement);
}

const PackedElements* packedElementsOf(const PlugData& array) {
    return array.data ? dynamic_cast<const PackedElements*>(array.data.get()) : nullptr;
}

void expandPackedElements(PlugData& array, const Attribute& attribute) {
    const PackedElements* run = packedElementsOf(array);
    if (!run) return;
    // The run stays alive while its elements are made, whoever else shares it.
    const std::shared_ptr<Object> keep = std::move(array.data);
    for (size_t position = 0; position < run->count(); ++position) {
        const unsigned int index = run->first + static_cast<unsigned int>(position);
        // Indices rise and the map starts empty, so the end is the right hint for each insertion.
        PlugData& element =
            array.elements.emplace_hint(array.elements.end(), index, PlugData())->second;
        // Passing true creates the children that fill walks; without it an array attribute would
        // be left with none. This also clears the dirty flag, so marking comes last.
        initializePlugData(element, attribute, true);
        run->fill(position, element);
        if (array.dirty) markSubtreeDirty(element);
    }
}

std::vector<const Attribute*> packableLeaves(const Attribute& arrayAttribute) {
    std::vector<const Attribute*> leaves;
    // A failed walk may have already added some leaves, so they are dropped to keep empty meaning
    // "cannot be packed".
    if (!arrayAttribute.array || !addLeaves(arrayAttribute, leaves)) leaves.clear();
    return leaves;
}

PlugData* arrayStorage(const PlugRef& arrayPlug) {
    if (arrayPlug.isNull() || !arrayPlug.attribute->array) return nullptr;
    Node& node = *arrayPlug.node;
    const auto parent = arrayPlug.attribute->parentAttribute();
    if (!parent) {
        const int top = node.topLevelIndex(*arrayPlug.attribute);
        return top < 0 ? nullptr : &storageOf(node)[static_cast<size_t>(top)];
    }
    PlugRef parentPlug = arrayPlug;
    parentPlug.attribute = parent;
    // The last index belongs to the array's own level; dropping it keeps the list parallel to the
    // parent's chain.
    parentPlug.indices.pop_back();
    PlugData* parentData = node.plugData(parentPlug, true);
    const size_t child = static_cast<size_t>(arrayPlug.attribute->childIndex);
    return parentData && child < parentData->children.size() ? &parentData->children[child]
                                                             : nullptr;
}

bool lastElementIndex(const PlugData& array, unsigned int& last) {
    if (const PackedElements* run = packedElementsOf(array)) {
        // Checked first because count() - 1 would wrap on an empty run. A run from 10 with 3
        // elements gives 12.
        if (run->count() == 0) return false;
        last = run->first + static_cast<unsigned int>(run->count() - 1);
        return true;
    }
    if (array.elements.empty()) return false;
    last = array.elements.rbegin()->first;
    return true;
}

void collectLeaves(const PlugData& element, std::vector<double>& leaves) {
    if (element.children.empty()) {
        leaves.push_back(element.number);
        return;
    }
    for (const PlugData& child : element.children) collectLeaves(child, leaves);
}

}  // namespace host
