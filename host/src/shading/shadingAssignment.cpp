/*
 * Decides which shading engine each face of a shape instance belongs to, and changes that
 * assignment. An instance joins an engine whole, through instObjGroups[instance], or by faces,
 * through an objectGroups element below it that stores a face list. assignShadingEngine first
 * takes faces away from the other engines and then adds the new membership. instanceShading reads
 * the same plugs back into one engine index per face, letting face groups override the whole
 * instance. The plug builders return a null plug when the node lacks the attribute.
 */
#include "shading/shadingAssignment.h"

#include "dg/connections.h"
#include "dg/evaluation.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

bool isShadingEngine(const Node& node) { return node.alive && node.type->isA("shadingEngine"); }

// The key needs one index for each level, and -1 stands for a level that is not an array. Child
// plugs of group 2 on instance 0 therefore have the indices {0, 2, -1}.
PlugRef groupChild(const std::shared_ptr<Node>& node, unsigned int instance, unsigned int group,
                   const char* child) {
    PlugRef plug = objectGroupPlug(node, instance, group);
    if (plug.isNull()) return plug;
    plug.attribute = node->findAttribute(child);
    plug.indices.push_back(-1);
    return plug;
}

// The engines an instance plug (or object group plug) is a member of.
std::vector<std::shared_ptr<Node>> enginesFed(const PlugRef& plug) {
    std::vector<std::shared_ptr<Node>> engines;
    if (plug.isNull()) return engines;
    for (const PlugRef& destination : destinationsOf(plug))
        if (isShadingEngine(*destination.node) &&
            std::find(engines.begin(), engines.end(), destination.node) == engines.end())
            engines.push_back(destination.node);
    return engines;
}

int faceCountOf(const std::shared_ptr<Node>& shape) {
    auto data = meshDataOf(shape);
    return data ? data->faceCount() : 0;
}

}  // namespace

// Stores the faces twice, as component data and as text, with neighbouring numbers joined into
// runs. {0, 1, 2, 5} becomes the ranges 0 to 2 and 5 to 5 and the text "2 f[0:2] f[5]", where the
// leading 2 counts the runs. Runs are found by comparing neighbours, so the faces should be in
// ascending order. An empty list stores an empty component and the text "0".
bool storeGroupFaces(const std::shared_ptr<Node>& shape, unsigned int instance, unsigned int group,
                     const std::vector<int>& faces) {
    const PlugRef list = groupChild(shape, instance, group, "objectGrpCompList");
    if (list.isNull()) return false;
    auto component = std::make_shared<Component>(MFn::kMeshPolygonComponent);
    std::string names;
    int runs = 0;
    for (size_t start = 0; start < faces.size();) {
        size_t end = start;
        while (end + 1 < faces.size() && faces[end + 1] == faces[end] + 1) ++end;
        component->addRange(faces[start], faces[end]);
        names += " f[" + std::to_string(faces[start]) +
                 (end == start ? "" : ":" + std::to_string(faces[end])) + "]";
        ++runs;
        start = end + 1;
    }
    auto data = std::make_shared<ComponentListData>();
    data->components.push_back(component);
    return setPlugData(list, data) && setPlugText(list, std::to_string(runs) + names);
}

bool addFaceGroup(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                  unsigned int instance, const std::vector<int>& faces, std::string* error) {
    const auto existing = objectGroupIndices(shape, instance);
    // A new group goes after the last one: with groups 0 and 3 it becomes 4. Since instanceShading
    // lets later groups win, the newest assignment decides where groups overlap.
    const unsigned int group = existing.empty() ? 0 : existing.back() + 1;
    storeGroupFaces(shape, instance, group, faces);
    return connectPlugs(objectGroupPlug(shape, instance, group),
                        nextMemberPlug(set, "dagSetMembers"), false, error);
}

bool addInstanceMember(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                       unsigned int instance, std::string* error) {
    const PlugRef whole = instanceGroupPlug(shape, instance);
    // Joining a set twice is not an error: the existing connection is kept and no second element
    // is used.
    for (const PlugRef& destination : destinationsOf(whole))
        if (destination.node == set) return true;
    return connectPlugs(whole, nextMemberPlug(set, "dagSetMembers"), false, error);
}

PlugRef nextMemberPlug(const std::shared_ptr<Node>& set, const char* attributeName) {
    auto attribute = set->findAttribute(attributeName);
    PlugRef plug = makePlugRef(set, attribute);
    PlugData* storage = set->plugData(plug, false);
    unsigned int next = 0;
    // The index follows the highest one in use, so gaps are not filled: elements 0, 1 and 4 give
    // 5, and an empty array gives 0.
    if (storage && !storage->elements.empty()) next = storage->elements.rbegin()->first + 1;
    plug.indices = {static_cast<int>(next)};
    return plug;
}

PlugRef instanceGroupPlug(const std::shared_ptr<Node>& node, unsigned int instance) {
    auto attribute = node ? node->findAttribute("instObjGroups") : nullptr;
    if (!attribute) return PlugRef();
    PlugRef plug = makePlugRef(node, attribute);
    plug.indices = {static_cast<int>(instance)};
    return plug;
}

PlugRef objectGroupPlug(const std::shared_ptr<Node>& node, unsigned int instance,
                        unsigned int group) {
    auto attribute = node ? node->findAttribute("objectGroups") : nullptr;
    if (!attribute) return PlugRef();
    PlugRef plug = makePlugRef(node, attribute);
    plug.indices = {static_cast<int>(instance), static_cast<int>(group)};
    return plug;
}

std::vector<unsigned int> objectGroupIndices(const std::shared_ptr<Node>& node,
                                             unsigned int instance) {
    std::vector<unsigned int> indices;
    PlugRef plug = instanceGroupPlug(node, instance);
    if (plug.isNull()) return indices;
    const PlugData* storage = node->plugData(plug, false);
    if (!storage || storage->children.empty()) return indices;
    // children[0] is read as the objectGroups array, so that must stay the first child of
    // instObjGroups.
    for (const auto& [index, element] : storage->children[0].elements) indices.push_back(index);
    return indices;
}

// Finds a group's faces in one of two ways. If objectGroupId is connected and the geometry has a
// face group tagged with that id, the tag decides, so the faces follow the geometry. Otherwise the
// list written by storeGroupFaces is used.
std::vector<int> objectGroupFaces(const std::shared_ptr<Node>& node, unsigned int instance,
                                  unsigned int group, const MeshData* geometry, int faceCount) {
    const PlugRef idPlug = groupChild(node, instance, group, "objectGroupId");
    if (geometry && !idPlug.isNull() && node->incoming.count(idPlug.key())) {
        const PlugData* id = evaluatePlug(idPlug);
        auto tagged = id ? geometry->faceGroups.find(static_cast<int>(id->number))
                         : geometry->faceGroups.end();
        if (tagged != geometry->faceGroups.end()) {
            std::vector<int> faces;
            // The tag may name faces that this geometry does not have: with a faceCount of 6, {2,
            // 5, 6} gives {2, 5}. instanceShading uses the result as indices without a check of
            // its own.
            std::copy_if(tagged->second.begin(), tagged->second.end(), std::back_inserter(faces),
                         [&](int f) { return f >= 0 && f < faceCount; });
            return faces;
        }
    }
    std::vector<int> faces;
    const PlugRef listPlug = groupChild(node, instance, group, "objectGrpCompList");
    const PlugData* stored = listPlug.isNull() ? nullptr : evaluatePlug(listPlug);
    auto list = stored ? std::dynamic_pointer_cast<ComponentListData>(stored->data) : nullptr;
    if (!list) return faces;
    for (const auto& component : list->components) {
        if (component->type != MFn::kMeshPolygonComponent) continue;
        const auto ids = component->elementsWithin(faceCount);
        faces.insert(faces.end(), ids.begin(), ids.end());
    }
    // Components in the list may overlap, so the joined faces are sorted and repeats dropped.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

// With four faces, engine A on the whole instance and a group {1, 2} on engine B, engines is {A,
// B} and faceEngines is {0, 1, 1, 0}. A face that no engine claims keeps -1.
InstanceShading instanceShading(const std::shared_ptr<Node>& shape, unsigned int instance,
                                const MeshData* geometry, int faceCount) {
    InstanceShading result;
    result.faceEngines.assign(static_cast<size_t>(std::max(faceCount, 0)), -1);
    // Gives an engine its position in result.engines, adding it on first sight, so the indices
    // already written stay valid.
    auto indexOf = [&](const std::shared_ptr<Node>& engine) {
        auto found = std::find(result.engines.begin(), result.engines.end(), engine);
        if (found != result.engines.end()) return static_cast<int>(found - result.engines.begin());
        result.engines.push_back(engine);
        return static_cast<int>(result.engines.size()) - 1;
    };
    // The whole-instance engines must be applied before the groups, because the fill would wipe
    // out what the groups had set.
    for (const auto& engine : enginesFed(instanceGroupPlug(shape, instance))) {
        const int index = indexOf(engine);
        std::fill(result.faceEngines.begin(), result.faceEngines.end(), index);
    }
    for (unsigned int group : objectGroupIndices(shape, instance)) {
        const auto engines = enginesFed(objectGroupPlug(shape, instance, group));
        if (engines.empty()) continue;
        const int index = indexOf(engines.back());
        for (int face : objectGroupFaces(shape, instance, group, geometry, faceCount))
            result.faceEngines[static_cast<size_t>(face)] = index;
    }
    return result;
}

// A null faces pointer assigns the whole instance, while a list assigns just those faces. Other
// engines lose what is taken and keep the rest.
bool assignShadingEngine(const std::shared_ptr<Node>& engine, const std::shared_ptr<Node>& shape,
                         unsigned int instance, const std::vector<int>* faces, std::string* error) {
    const PlugRef whole = instanceGroupPlug(shape, instance);
    if (whole.isNull() || !engine || !isShadingEngine(*engine)) {
        if (error) *error = "only the instances of DAG nodes can join a shading engine";
        return false;
    }
    auto geometry = meshDataOf(shape);
    const int faceCount = faceCountOf(shape);
    std::vector<int> taken;
    if (faces) {
        for (int f : *faces)
            if (f >= 0 && f < faceCount) taken.push_back(f);
        // Both the set_difference and the walk over the remaining faces below need taken in
        // ascending order and without repeats.
        std::sort(taken.begin(), taken.end());
        taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    }

    // Face groups of other engines give up the faces taken (all of them for a whole member).
    for (unsigned int group : objectGroupIndices(shape, instance)) {
        const PlugRef groupPlug = objectGroupPlug(shape, instance, group);
        for (const PlugRef& destination : destinationsOf(groupPlug)) {
            if (!isShadingEngine(*destination.node)) continue;
            // A whole assignment cuts the groups of the target engine too, since its membership of
            // the whole instance will cover them.
            if (!faces) {
                disconnectPlugs(groupPlug, destination);
                continue;
            }
            if (destination.node == engine) continue;
            const auto held = objectGroupFaces(shape, instance, group, geometry.get(), faceCount);
            std::vector<int> kept;
            std::set_difference(held.begin(), held.end(), taken.begin(), taken.end(),
                                std::back_inserter(kept));
            if (kept.size() != held.size()) storeGroupFaces(shape, instance, group, kept);
        }
    }
    // A whole-instance member of another engine keeps the faces not taken, as a face group.
    for (const PlugRef& destination : destinationsOf(whole)) {
        if (!isShadingEngine(*destination.node)) continue;
        // The engine already holds the whole instance. The groups of other engines gave up the
        // taken faces above, so those faces now fall back to this engine and no new group is
        // needed. This depends on the group loop having run first.
        if (destination.node == engine) return true;
        disconnectPlugs(whole, destination);
        if (!faces) continue;
        std::vector<int> rest;
        // next walks through taken alongside f: with five faces and {1, 3} taken, rest becomes {0,
        // 2, 4}.
        for (int f = 0, next = 0; f < faceCount; ++f) {
            if (next < static_cast<int>(taken.size()) && taken[static_cast<size_t>(next)] == f)
                ++next;
            else
                rest.push_back(f);
        }
        // If every face was taken, nothing is left to store and the old engine simply loses the
        // instance.
        if (!rest.empty() && !addFaceGroup(destination.node, shape, instance, rest, error))
            return false;
    }
    // The new membership is added last, so its group gets a higher index than the one just made
    // for the remaining faces.
    if (faces) return addFaceGroup(engine, shape, instance, taken, error);
    return addInstanceMember(engine, shape, instance, error);
}

}  // namespace host
