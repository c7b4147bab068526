/*
 * Moves mesh faces in and out of a set by editing an instance's face groups and their connections
 * to the set. addFaces and removeFaces first find the groups already connected to the set, then
 * read a group's faces, merge or subtract, and store the result. A whole-instance membership is a
 * separate connection from instObjGroups[instance] itself, so both methods check for it on its
 * own. The face lists must be ascending, because the merging and subtracting use the standard
 * sorted-range algorithms.
 */
#include "commands/setFaceMembers.h"

#include "dg/connections.h"
#include "dg/evaluation.h"
#include "shading/shadingAssignment.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"
#include "shapes/typedDataParsers.h"

#include <algorithm>
#include <iterator>

namespace host::commands {

namespace {

// A shape without mesh data counts as having no faces, so removeFaces then has nothing to add back
// for a whole member.
int faceCountOf(const std::shared_ptr<Node>& shape) {
    auto data = meshDataOf(shape);
    return data ? data->faceCount() : 0;
}

// The instance's face groups that are members of the set, by group index.
std::vector<int> groupsInSet(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                             int instance) {
    std::vector<int> groups;
    for (unsigned int group : objectGroupIndices(shape, static_cast<unsigned int>(instance)))
        for (const PlugRef& destination :
             destinationsOf(objectGroupPlug(shape, static_cast<unsigned int>(instance), group)))
            if (destination.node == set) {
                groups.push_back(static_cast<int>(group));
                // A group connected to the set at several elements is still listed once.
                break;
            }
    return groups;
}

std::vector<int> facesOfGroup(const std::shared_ptr<Node>& shape, int instance, int group) {
    auto data = meshDataOf(shape);
    return objectGroupFaces(shape, static_cast<unsigned int>(instance),
                            static_cast<unsigned int>(group), data.get(),
                            data ? data->faceCount() : 0);
}

bool storeFaces(const std::shared_ptr<Node>& shape, int instance, int group,
                const std::vector<int>& faces) {
    return storeGroupFaces(shape, static_cast<unsigned int>(instance),
                           static_cast<unsigned int>(group), faces);
}

// Both lists must be ascending: {1, 2, 3, 5} without {2, 5} gives {1, 3}. Faces in taken that are
// not in faces are ignored.
std::vector<int> without(const std::vector<int>& faces, const std::vector<int>& taken) {
    std::vector<int> kept;
    std::set_difference(faces.begin(), faces.end(), taken.begin(), taken.end(),
                        std::back_inserter(kept));
    return kept;
}

bool isWholeMember(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                   int instance) {
    for (const PlugRef& destination : destinationsOf(plugAt(shape, "instObjGroups", {instance})))
        if (destination.node == set) return true;
    return false;
}

}  // namespace

PlugRef plugAt(const std::shared_ptr<Node>& node, const char* attributeName,
               std::vector<int> indices) {
    PlugRef plug = makePlugRef(node, node->findAttribute(attributeName));
    // Callers test for the null plug with isNull() to report an attribute the node lacks.
    if (!plug.attribute) return PlugRef();
    plug.indices = std::move(indices);
    return plug;
}

// Members are added at the end, so the elements are usually 0 to n - 1 and the answer n,
// found at once.
int firstFreeElement(const std::shared_ptr<Node>& node, const PlugRef& arrayPlug) {
    const PlugData* data = node->plugData(arrayPlug, true);
    // Stands in when the plug has no data yet; it has to outlive the reference taken below.
    const ElementMap noElements;
    const auto& elements = data ? data->elements : noElements;
    unsigned int index = 0;
    // Indices are distinct, so when the highest is one less than their number there can be no gap:
    // {0, 1, 2} gives 3. With {0, 1, 4} the last index is 4, not 2, and the scan below stops at
    // the gap, 2.
    if (!elements.empty() && elements.rbegin()->first == elements.size() - 1) {
        index = static_cast<unsigned int>(elements.size());
    } else {
        for (auto it = elements.begin(); it != elements.end() && it->first == index; ++it) ++index;
    }
    PlugRef element = arrayPlug;
    // An index without data may still have a connection into it, so each candidate is checked and
    // the search goes on past it. With elements {0, 1, 4} and a connection into [2], the answer is
    // 3.
    for (;; ++index) {
        if (elements.count(index)) continue;
        // Overwrites the last index, so the caller's plug must already carry a placeholder there,
        // such as -1.
        element.indices.back() = static_cast<int>(index);
        if (!hasInputBelow(element)) return static_cast<int>(index);
    }
}

bool facesNamed(const std::string& components, int faceCount, std::vector<int>& faces) {
    size_t consumed = 0;
    auto parsed = std::dynamic_pointer_cast<ComponentListData>(
        parseTypedData("componentList", {"1", components}, consumed, nullptr));
    // Requires exactly one component, made of polygons; otherwise faces is left as the caller had
    // it.
    if (!parsed || parsed->components.size() != 1 ||
        parsed->components.front()->type != MFn::kMeshPolygonComponent)
        return false;
    faces = parsed->components.front()->elementsWithin(faceCount);
    return true;
}

bool addFaces(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape, int instance,
              const std::vector<int>& faces, std::string* error) {
    // A whole-instance member holds each face already, and a face group beside it would list them
    // twice.
    if (faces.empty() || isWholeMember(set, shape, instance)) return true;
    const std::vector<int> groups = groupsInSet(set, shape, instance);
    if (!groups.empty()) {
        // Faces join the group the set has already rather than a second one listing them again.
        std::vector<int> held = facesOfGroup(shape, instance, groups.front());
        std::vector<int> joined;
        // With {0, 1, 4} held and {1, 2} added, the union is {0, 1, 2, 4}.
        std::set_union(held.begin(), held.end(), faces.begin(), faces.end(),
                       std::back_inserter(joined));
        // The union cannot be smaller than what was held, so equal sizes mean no new face and the
        // write is skipped.
        if (joined.size() != held.size() && !storeFaces(shape, instance, groups.front(), joined)) {
            if (error) *error = "cannot record the faces of " + shape->name;
            return false;
        }
        return true;
    }
    // The -1 holds the place of the group index that firstFreeElement searches for.
    PlugRef groupList = plugAt(shape, "objectGroups", {instance, -1});
    if (groupList.isNull()) {
        if (error) *error = shape->name + " has no face groups";
        return false;
    }
    const int group = firstFreeElement(shape, groupList);
    // The faces are recorded before the group is connected, so the set gains a group that already
    // has its list.
    if (!storeFaces(shape, instance, group, faces)) {
        if (error) *error = "cannot record the faces of " + shape->name;
        return false;
    }
    PlugRef members = plugAt(set, "dagSetMembers", {-1});
    if (members.isNull()) {
        if (error) *error = set->name + " takes no DAG members";
        return false;
    }
    members.indices.back() = firstFreeElement(set, members);
    return connectPlugs(plugAt(shape, "objectGroups", {instance, group}), members, false, error);
}

bool removeFaces(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                 int instance, const std::vector<int>& faces, std::string* error) {
    if (faces.empty()) return true;
    // The group list is a separate vector, so cutting connections inside the loop does not disturb
    // it.
    for (int group : groupsInSet(set, shape, instance)) {
        const std::vector<int> held = facesOfGroup(shape, instance, group);
        const std::vector<int> kept = without(held, faces);
        // Equal sizes mean this group holds none of the faces to remove.
        if (kept.size() == held.size()) continue;
        const PlugRef groupPlug = plugAt(shape, "objectGroups", {instance, group});
        // A group left with no faces is disconnected from this set instead of being stored empty;
        // its connections to other sets stay.
        if (kept.empty()) {
            for (const PlugRef& destination : destinationsOf(groupPlug))
                if (destination.node == set) disconnectPlugs(groupPlug, destination);
        } else if (!storeFaces(shape, instance, group, kept)) {
            if (error) *error = "cannot record the faces of " + shape->name;
            return false;
        }
    }
    if (!isWholeMember(set, shape, instance)) return true;
    // The whole-instance connection has to go before addFaces is called, since addFaces returns at
    // once while the instance is a whole member.
    const PlugRef whole = plugAt(shape, "instObjGroups", {instance});
    for (const PlugRef& destination : destinationsOf(whole))
        if (destination.node == set) disconnectPlugs(whole, destination);
    std::vector<int> every(static_cast<size_t>(faceCountOf(shape)));
    for (size_t f = 0; f < every.size(); ++f) every[f] = static_cast<int>(f);
    // Removing {1, 2} from a whole member with six faces adds back {0, 3, 4, 5}. When all faces
    // are removed the list is empty, addFaces does nothing, and the instance is out of the set.
    return addFaces(set, shape, instance, without(every, faces), error);
}

// Cuts just the connections to this set; the stored face lists and connections to other sets are
// left as they are.
void dropFaceGroups(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                    int instance) {
    for (int group : groupsInSet(set, shape, instance)) {
        const PlugRef groupPlug = plugAt(shape, "objectGroups", {instance, group});
        for (const PlugRef& destination : destinationsOf(groupPlug))
            if (destination.node == set) disconnectPlugs(groupPlug, destination);
    }
}

}  // namespace host::commands
