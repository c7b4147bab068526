#ifndef INKLINE_HOST_COMMANDS_SETFACEMEMBERS_H
#define INKLINE_HOST_COMMANDS_SETFACEMEMBERS_H

#include "dg/node.h"
#include "dg/plugRef.h"

#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// The faces of a set member: an instance of a mesh keeps them in object groups
// (objectGroups[k] of instObjGroups[instance]) connected to the set's dagSetMembers. A face is
// in at most one group of a set, so a set lists each face once and removing a face takes it
// out of the set for good.

// The plug of a node's attribute at the given indices, or a null plug when it has none.
PlugRef plugAt(const std::shared_ptr<Node>& node, const char* attributeName,
               std::vector<int> indices);
// The lowest index of an array plug that has no element and no connection into it.
int firstFreeElement(const std::shared_ptr<Node>& node, const PlugRef& arrayPlug);

// The faces among 0..faceCount-1 that component names such as "f[2:5]" give; false when the
// names are not faces alone.
bool facesNamed(const std::string& components, int faceCount, std::vector<int>& faces);

// Makes faces of a shape instance members of a set: nothing to add for faces it holds already,
// the others join its group of the instance's faces (a new one when it has none). False, with
// a reason in error, when the connection is refused.
bool addFaces(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape, int instance,
              const std::vector<int>& faces, std::string* error);
// Takes faces of a shape instance out of a set. A whole-instance member keeps the other faces,
// as a face group; a face group left with none leaves the set.
bool removeFaces(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                 int instance, const std::vector<int>& faces, std::string* error);
// Takes the instance's face groups out of a set, which the whole instance has joined.
void dropFaceGroups(const std::shared_ptr<Node>& set, const std::shared_ptr<Node>& shape,
                    int instance);

}  // namespace host::commands

#endif
