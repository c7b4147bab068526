#include "dg/nodeType.h"

#include "dg/plugData.h"

#include <algorithm>

namespace host {

namespace {

// Counts the edits of any type's attributes or dependencies: a type's new-node storage also
// depends on its bases' dependencies.
std::atomic<unsigned long> typeEdits{0};

void indexNames(const std::shared_ptr<Attribute>& attribute,
                std::unordered_map<std::string, std::shared_ptr<Attribute>>& byName) {
    byName.emplace(attribute->name, attribute);
    byName.emplace(attribute->shortName, attribute);
    for (const auto& child : attribute->children) indexNames(child, byName);
}

// Computed values start out of date, so the first read computes them: a computed attribute
// with all its children, and computed children of other compounds.
void markComputedDirty(PlugData& data, const Attribute& attribute, const NodeType& type) {
    if (type.isAffected(&attribute)) {
        markSubtreeDirty(data);
        return;
    }
    for (size_t i = 0; i < attribute.children.size() && i < data.children.size(); ++i)
        markComputedDirty(data.children[i], *attribute.children[i], type);
}

// Children share their top-level ancestor's index: if a compound lands at 3, its children carry 3
// too.
void claim(Attribute& attribute, const NodeType* owner, int topLevelIndex) {
    attribute.ownerType = owner;
    attribute.topLevelIndex = topLevelIndex;
    for (const auto& child : attribute.children) claim(*child, owner, topLevelIndex);
}

// Compares every attribute of one tree with every attribute of the other, long and short names
// alike, so a child may not reuse a name from anywhere in the type. Empty names never clash.
bool nameClashes(const Attribute& existing, const Attribute& added) {
    auto clashesWith = [&](const std::string& name) {
        return !name.empty() && (existing.name == name || existing.shortName == name);
    };
    if (clashesWith(added.name) || clashesWith(added.shortName)) return true;
    for (const auto& child : added.children)
        if (nameClashes(existing, *child)) return true;
    for (const auto& child : existing.children)
        if (nameClashes(*child, added)) return true;
    return false;
}

}  // namespace

MStatus NodeType::addAttribute(const std::shared_ptr<Attribute>& attribute) {
    if (!attribute || attribute->ownerType || attribute->parentAttribute())
        return MS::kInvalidParameter;
    for (const auto& existing : attributes)
        if (nameClashes(*existing, *attribute)) return MS::kInvalidParameter;
    claim(*attribute, this, static_cast<int>(attributes.size()));
    attributes.push_back(attribute);
    ++typeEdits;
    return MS::kSuccess;
}

MStatus NodeType::addAffects(const Attribute* from, const Attribute* to) {
    if (!from || !to) return MS::kInvalidParameter;
    auto& list = affects[from];
    if (std::find(list.begin(), list.end(), to) == list.end()) list.push_back(to);
    if (std::find(computedAttributes.begin(), computedAttributes.end(), to) ==
        computedAttributes.end())
        computedAttributes.push_back(to);
    ++typeEdits;
    return MS::kSuccess;
}

// Attributes are added while the type is registered, on one thread; afterwards the names are
// only read, from any thread, without a lock.
std::shared_ptr<Attribute> NodeType::findAttribute(const std::string& attributeName) const {
    if (namedCount_.load(std::memory_order_acquire) != attributes.size()) {
        std::lock_guard<std::mutex> lock(namesMutex_);
        size_t named = namedCount_.load(std::memory_order_relaxed);
        // The list is only ever appended to, but a type made from a base takes its list whole.
        if (named > attributes.size()) {
            byName_.clear();
            named = 0;
        }
        for (; named < attributes.size(); ++named) indexNames(attributes[named], byName_);
        namedCount_.store(named, std::memory_order_release);
    }
    auto found = byName_.find(attributeName);
    return found == byName_.end() ? nullptr : found->second;
}

std::vector<PlugData> NodeType::newNodeData() const {
    std::lock_guard<std::mutex> lock(newDataMutex_);
    const unsigned long edits = typeEdits.load();
    if (!newData_ || newDataEdit_ != edits || newDataAttributes_ != attributes.size()) {
        auto data = std::make_shared<std::vector<PlugData>>(attributes.size());
        for (size_t i = 0; i < attributes.size(); ++i) {
            initializePlugData((*data)[i], *attributes[i]);
            markComputedDirty((*data)[i], *attributes[i], *this);
        }
        newData_ = std::move(data);
        newDataEdit_ = edits;
        newDataAttributes_ = attributes.size();
    }
    return *newData_;
}

bool NodeType::isA(const std::string& typeName) const {
    for (const NodeType* type = this; type; type = type->base)
        if (type->name == typeName) return true;
    return false;
}

bool NodeType::isAffected(const Attribute* attribute) const {
    // Each type lists only the dependencies recorded on it, so an attribute computed by a base is
    // found further up.
    for (const NodeType* type = this; type; type = type->base) {
        const auto& list = type->computedAttributes;
        if (std::find(list.begin(), list.end(), attribute) != list.end()) return true;
    }
    return false;
}

}  // namespace host
