// The selection and deletion operations of MGlobal.
#include <maya/MGlobal.h>

#include "dag/dagPathAccess.h"
#include "dg/scene.h"

#include <maya/MSelectionList.h>

#include <algorithm>

namespace {

// Converts list entries to selection items, keeping their order. A DAG path is tried first,
// because a DAG node can also be fetched as a plain dependency node and would then lose the path
// that tells its instances apart. An entry that gives neither a path nor a node is skipped.
std::vector<host::SelectionItem> itemsOf(const MSelectionList& list) {
    std::vector<host::SelectionItem> items;
    for (unsigned int i = 0; i < list.length(); ++i) {
        host::SelectionItem item;
        MDagPath path;
        if (list.getDagPath(i, path)) {
            item.path = host::DagPathAccess::nodes(path);
            item.isDag = true;
        } else {
            MObject node;
            list.getDependNode(i, node);
            auto target = host::ObjectAccess::as<host::Node>(node);
            if (!target) continue;
            item.path = {target};
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

MStatus MGlobal::getActiveSelectionList(MSelectionList& dest) {
    dest.clear();
    for (const auto& item : host::scene().activeSelection) {
        // Items whose node is no longer alive are left out of the result but stay in the stored
        // selection.
        if (item.path.empty() || !item.path.back()->alive) continue;
        if (item.isDag)
            dest.add(host::DagPathAccess::make(item.path));
        else
            dest.add(host::ObjectAccess::wrap(item.path.back()));
    }
    return MS::kSuccess;
}

MStatus MGlobal::setActiveSelectionList(MSelectionList& src, ListAdjustment listAdjustment) {
    auto& active = host::scene().activeSelection;
    const auto items = itemsOf(src);
    // The search is repeated for each item because every change to the selection can move items
    // and invalidate earlier iterators.
    auto position = [&](const host::SelectionItem& item) {
        return std::find(active.begin(), active.end(), item);
    };
    switch (listAdjustment) {
        // The selection is emptied first, so the search here only finds repeats within the new
        // items.
        case kReplaceList:
            active.clear();
            for (const auto& item : items)
                if (position(item) == active.end()) active.push_back(item);
            break;
        // An item already selected keeps its old position.
        case kAddToList:
            for (const auto& item : items)
                if (position(item) == active.end()) active.push_back(item);
            break;
        case kAddToHeadOfList:
            // Walking backwards while inserting at the front preserves the order of src: adding
            // [B, C] to [A, B] gives [C, A, B] and then [B, C, A].
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                auto found = position(*it);
                if (found != active.end()) active.erase(found);
                active.insert(active.begin(), *it);
            }
            break;
        case kRemoveFromList:
            for (const auto& item : items) {
                auto found = position(item);
                if (found != active.end()) active.erase(found);
            }
            break;
        // Toggling [A, B] on a selection of [A] removes A and appends B, leaving [B].
        case kXORWithList:
            for (const auto& item : items) {
                auto found = position(item);
                if (found != active.end())
                    active.erase(found);
                else
                    active.push_back(item);
            }
            break;
    }
    return MS::kSuccess;
}

MStatus MGlobal::selectByName(const MString& name, ListAdjustment listAdjustment) {
    MSelectionList list;
    MStatus status = list.add(name);
    // A name that cannot be added returns here, before the selection is touched, even when the
    // list was to be replaced.
    if (!status) return status;
    return setActiveSelectionList(list, listAdjustment);
}

MStatus MGlobal::getSelectionListByName(const MString& name, MSelectionList& list) {
    // Earlier contents of the list are dropped even if the name is then not found.
    list.clear();
    return list.add(name);
}

MStatus MGlobal::clearSelectionList() {
    host::scene().activeSelection.clear();
    return MS::kSuccess;
}

MStatus MGlobal::deleteNode(MObject& node) {
    auto target = host::ObjectAccess::as<host::Node>(node);
    // The world node is refused with the same status as an object that is not a node.
    if (!target || target == host::scene().world()) return MS::kInvalidParameter;
    host::scene().deleteNode(target);
    return MS::kSuccess;
}
