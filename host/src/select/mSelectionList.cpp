/*
 * Keeps an ordered list of scene items, where an entry is a plug, a DAG path with an optional
 * component, or a plain node, told apart by isPlug and isDag. The add overloads build an entry and
 * hand it to append, which asks contains when duplicates are to be dropped. merge combines two
 * lists through the same equality test. Plug and DAG entries carry their node as well, so
 * getDependNode can answer for them too.
 */
#include <maya/MSelectionList.h>

#include "dag/dagPathAccess.h"
#include "dg/plugAccess.h"
#include "select/nameMatch.h"

MSelectionList::MSelectionList() = default;
MSelectionList::MSelectionList(const MSelectionList& other) = default;
MSelectionList& MSelectionList::operator=(const MSelectionList& other) = default;
MSelectionList::~MSelectionList() = default;

MStatus MSelectionList::clear() {
    items_.clear();
    return MS::kSuccess;
}

bool MSelectionList::isEmpty(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return items_.empty();
}

unsigned int MSelectionList::length(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return static_cast<unsigned int>(items_.size());
}

// Two entries are equal only when they are of the same kind, so a plug never equals its own node.
// Plugs compare by plug, DAG entries by path and component together, and the rest by node. Two
// face selections on one path are therefore different entries.
bool MSelectionList::contains(const Item& item) const {
    for (const Item& existing : items_) {
        if (existing.isPlug != item.isPlug || existing.isDag != item.isDag) continue;
        if (item.isPlug ? existing.plug == item.plug
                        : item.isDag ? existing.path == item.path && existing.component == item.component
                                     : existing.node == item.node)
            return true;
    }
    return false;
}

void MSelectionList::append(const Item& item, bool merge) {
    if (merge && contains(item)) return;
    items_.push_back(item);
}

MStatus MSelectionList::add(const MString& matchString) {
    std::string error;
    const auto matches = host::matchName(matchString.asChar(), &error);
    if (matches.empty()) return MS::kInvalidParameter;
    // A pattern can match many things, and each match becomes its own entry. The plug is tested
    // first because a plug match carries its node too.
    for (const auto& match : matches) {
        Item item;
        if (!match.plug.isNull()) {
            item.plug = host::PlugAccess::wrap(match.plug);
            item.node = host::ObjectAccess::wrap(match.node);
            item.isPlug = true;
        } else if (!match.path.empty()) {
            item.path = host::DagPathAccess::make(match.path);
            item.node = host::ObjectAccess::wrap(match.node);
            item.isDag = true;
        } else {
            item.node = host::ObjectAccess::wrap(match.node);
        }
        append(item, true);
    }
    return MS::kSuccess;
}

// A DAG node is stored under the one path that getAPathTo picks, with a null component. To list a
// particular instance, use the overload that takes an MDagPath.
MStatus MSelectionList::add(const MObject& object, bool mergeWithExisting) {
    auto node = host::ObjectAccess::as<host::Node>(object);
    if (!node) return MS::kInvalidParameter;
    Item item;
    item.node = object;
    if (node->isDag()) {
        MDagPath::getAPathTo(object, item.path);
        item.isDag = true;
    }
    append(item, mergeWithExisting);
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MDagPath& object, const MObject& component,
                            bool mergeWithExisting) {
    if (!object.isValid()) return MS::kInvalidParameter;
    Item item;
    item.path = object;
    item.node = object.node();
    item.component = component;
    item.isDag = true;
    append(item, mergeWithExisting);
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MPlug& plug, bool) {
    if (plug.isNull()) return MS::kInvalidParameter;
    Item item;
    item.plug = plug;
    item.node = plug.node();
    item.isPlug = true;
    // A plug equal to one already listed leaves the list as it was, and the call still succeeds.
    append(item, true);
    return MS::kSuccess;
}

// kMergeNormal adds what is absent. Under the other strategies an entry present in both lists is
// taken out, and kXORWithList also adds what was absent. With {A, B} merged with {B, C}, normal
// gives {A, B, C}, XOR gives {A, C}, and a strategy that is neither leaves {A}.
MStatus MSelectionList::merge(const MSelectionList& other, MergeStrategy strategy) {
    for (const Item& item : other.items_) {
        const bool present = contains(item);
        if (strategy == kMergeNormal) {
            if (!present) items_.push_back(item);
            continue;
        }
        if (present) {
            for (auto it = items_.begin(); it != items_.end(); ++it) {
                // A one-entry list lets contains compare this single entry, which keeps the rule
                // for equality in one place.
                MSelectionList single;
                single.items_.push_back(*it);
                if (single.contains(item)) {
                    items_.erase(it);
                    // The erase invalidates the iterator, so the loop must end here. It takes out
                    // the first equal entry.
                    break;
                }
            }
        } else if (strategy == kXORWithList) {
            items_.push_back(item);
        }
    }
    return MS::kSuccess;
}

MStatus MSelectionList::remove(unsigned int index) {
    if (index >= items_.size()) return MS::kInvalidParameter;
    // Later entries move down by one, so a caller that removes several by index should go from the
    // highest to the lowest.
    items_.erase(items_.begin() + index);
    return MS::kSuccess;
}

bool MSelectionList::hasItem(const MObject& item, MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    // Plug entries are passed over because their node is just the plug's owner. A DAG entry
    // matches through any of its paths, since the path is not compared.
    for (const Item& existing : items_)
        if (!existing.isPlug && existing.node == item) return true;
    return false;
}

// The component must equal the stored one: an entry for the whole object does not answer for some
// of its faces.
bool MSelectionList::hasItem(const MDagPath& item, const MObject& component,
                             MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    for (const Item& existing : items_)
        if (existing.isDag && existing.path == item && existing.component == component) return true;
    return false;
}

// For a plug entry this gives the node that owns the plug. An index out of range leaves depNode
// untouched.
MStatus MSelectionList::getDependNode(unsigned int index, MObject& depNode) const {
    if (index >= items_.size()) return MS::kInvalidParameter;
    depNode = items_[index].node;
    return depNode.isNull() ? MStatus(MS::kFailure) : MStatus(MS::kSuccess);
}

MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& dagPath,
                                   MObject& component) const {
    if (index >= items_.size() || !items_[index].isDag) return MS::kInvalidParameter;
    dagPath = items_[index].path;
    // The default binds the shared null object, which must stay null for every caller.
    if (&component != &MObject::kNullObj) component = items_[index].component;
    return MS::kSuccess;
}

MStatus MSelectionList::getPlug(unsigned int index, MPlug& plug) const {
    if (index >= items_.size() || !items_[index].isPlug) return MS::kInvalidParameter;
    plug = items_[index].plug;
    return MS::kSuccess;
}

MStatus MSelectionList::getSelectionStrings(MStringArray& array) const {
    array.clear();
    for (unsigned int i = 0; i < items_.size(); ++i) {
        // The indexed overload clears the array it is given, so each entry's strings are gathered
        // separately before being appended.
        MStringArray one;
        getSelectionStrings(i, one);
        for (unsigned int j = 0; j < one.length(); ++j) array.append(one[j]);
    }
    return MS::kSuccess;
}

// A node that can no longer be resolved gives an empty string, so a valid index still yields one
// string.
MStatus MSelectionList::getSelectionStrings(unsigned int index, MStringArray& array) const {
    array.clear();
    if (index >= items_.size()) return MS::kInvalidParameter;
    const Item& item = items_[index];
    if (item.isPlug)
        array.append(item.plug.name());
    else if (item.isDag)
        array.append(item.path.partialPathName());
    else
        array.append(host::ObjectAccess::as<host::Node>(item.node)
                         ? MString(host::ObjectAccess::as<host::Node>(item.node)->name.c_str())
                         : MString());
    return MS::kSuccess;
}
