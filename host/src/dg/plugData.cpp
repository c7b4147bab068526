/*
 * Gives array element storage its copy and creation behaviour, and recursively sets a plug's
 * stored value to defaults or marks it out of date.
 */
#include "dg/plugData.h"

#include "dg/attribute.h"

namespace host {

// Copies the whole tree below, since each element has its own map; data objects stay shared
// through their pointers.
ElementMap::ElementMap(const ElementMap& other)
    : map_(other.map_ ? std::make_unique<Map>(*other.map_) : nullptr) {}

ElementMap& ElementMap::operator=(const ElementMap& other) {
    if (this != &other) map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
    return *this;
}

ElementMap::ElementMap(ElementMap&&) noexcept = default;
ElementMap& ElementMap::operator=(ElementMap&&) noexcept = default;
ElementMap::~ElementMap() = default;

PlugData& ElementMap::operator[](unsigned int index) { return made()[index]; }

ElementMap::Map& ElementMap::made() {
    if (!map_) map_ = std::make_unique<Map>();
    return *map_;
}

// One map for all, so begin() and end() of an array without elements come from the same container
// and compare equal.
ElementMap::Map& ElementMap::none() {
    static Map empty;
    return empty;
}

void initializePlugData(PlugData& data, const Attribute& attribute, bool asElement) {
    data = PlugData();
    // Defaults belong to elements: a float3 array starts with no children, while each element set
    // up with asElement gets three.
    if (attribute.array && !asElement) return;
    data.number = attribute.defaultValue;
    data.text = attribute.defaultString;
    data.hasText = !attribute.defaultString.empty();
    data.data = ObjectAccess::get(attribute.defaultData);
    data.children.resize(attribute.children.size());
    for (size_t i = 0; i < attribute.children.size(); ++i)
        initializePlugData(data.children[i], *attribute.children[i]);
}

void markSubtreeDirty(PlugData& data) {
    data.dirty = true;
    for (auto& child : data.children) markSubtreeDirty(child);
    for (auto& [index, element] : data.elements) markSubtreeDirty(element);
}

}  // namespace host
