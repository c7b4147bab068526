#ifndef INKLINE_HOST_COMMANDS_MESHNODES_H
#define INKLINE_HOST_COMMANDS_MESHNODES_H

#include "dg/node.h"
#include "geometry/mesh.h"
#include "mel/value.h"

#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// Makes a transform "<baseName>N" at the top of the DAG with a mesh shape "<baseName>ShapeN"
// holding the mesh. The points are taken to be in the object space of `sourcePath` (a DAG
// path, top node first) and are moved into world space; an empty path leaves them as they
// are. Gives the transform, or null with a one-line reason in error.
std::shared_ptr<Node> createMeshNodes(const std::string& baseName, geometry::Mesh mesh,
                                      const std::vector<std::shared_ptr<Node>>& sourcePath,
                                      std::string& error);

// Makes the shape under a transform a whole-object member of a shading group.
bool joinShadingGroup(const std::shared_ptr<Node>& transform, const std::string& groupName,
                      std::string& error);
// Makes the shape under a transform a member of the shading groups the source instance (or its
// first face group) is in.
void assignLikeSource(const std::shared_ptr<Node>& transform,
                      const std::vector<std::shared_ptr<Node>>& sourcePath);

// Imports a model file (OBJ, PLY, STL, glTF, ...) as one transform and mesh per mesh of the
// file, named after the file's nodes where those are valid names, each in
// initialShadingGroup. Gives the transforms' names, or false with a one-line reason naming the
// file in error.
bool importModelFile(const std::string& path, mel::Value::StringArray& created,
                     std::string& error);

}  // namespace host::commands

#endif
