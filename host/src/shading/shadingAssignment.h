#ifndef INKLINE_HOST_SHADING_SHADINGASSIGNMENT_H
#define INKLINE_HOST_SHADING_SHADINGASSIGNMENT_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

class MeshData;

// Set membership of one instance of a DAG node, as sets record it: the instance's
// instObjGroups[instance] element connects to a set's dagSetMembers for the whole instance;
// its objectGroups[k] elements connect for parts (face sets).

// The plug instObjGroups[instance] of a DAG node, and objectGroups[group] below it.
PlugRef instanceGroupPlug(const std::shared_ptr<Node>& node, unsigned int instance);
PlugRef objectGroupPlug(const std::shared_ptr<Node>& node, unsigned int instance,
                        unsigned int group);
// Logical indices of the existing objectGroups elements of an instance, ascending.
std::vector<unsigned int> objectGroupIndices(const std::shared_ptr<Node>& node,
                                             unsigned int instance);
// The faces of an object group, among 0..faceCount-1, ascending: those that the shape's
// history tagged with the group's id (groupId connected into objectGroupId), or else those of
// its stored component list (objectGrpCompList).
std::vector<int> objectGroupFaces(const std::shared_ptr<Node>& node, unsigned int instance,
                                  unsigned int group, const MeshData* geometry, int faceCount);

// The shading of one instance: the shading engines it reaches, and for each face the index of
// its engine among them, or -1 for a face in none. A whole-instance assignment gives every
// face its engine; object groups then give their faces theirs, later groups winning.
struct InstanceShading {
    std::vector<std::shared_ptr<Node>> engines;
    std::vector<int> faceEngines;
};
InstanceShading instanceShading(const std::shared_ptr<Node>& shape, unsigned int instance,
                                const MeshData* geometry, int faceCount);

// The next free element of a set's member list (dagSetMembers or dnSetMembers).
PlugRef nextMemberPlug(const std::shared_ptr<Node>& set, const char* attributeName);
// Makes an instance a member of a set (nothing to do when it is one), or adds an object group
// of the instance holding the faces and makes that a member. False, with a reason in error,
// when the connection is refused.
bool addInstanceMember(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                       unsigned int instance, std::string* error);
bool addFaceGroup(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                  unsigned int instance, const std::vector<int>& faces, std::string* error);

// Gives an object group the faces (ascending, unique), as component data, which shading reads,
// and as their text ("2 f[0:3] f[7]"), which set queries and getAttr give back.
bool storeGroupFaces(const std::shared_ptr<Node>& shape, unsigned int instance, unsigned int group,
                     const std::vector<int>& faces);

// Makes an instance, or some of its faces (when `faces` is given), a member of a shading
// engine and of no other, as `sets -forceElement` does: whole-instance and face assignments
// to other engines lose what the new one takes. False, with a reason in error, when the
// connections cannot be made.
bool assignShadingEngine(const std::shared_ptr<Node>& engine, const std::shared_ptr<Node>& shape,
                         unsigned int instance, const std::vector<int>* faces, std::string* error);

}  // namespace host

#endif
