#ifndef INKLINE_HOST_GEOMETRY_MODELIMPORT_H
#define INKLINE_HOST_GEOMETRY_MODELIMPORT_H

#include "geometry/geometryTypes.h"
#include "geometry/mesh.h"

#include <optional>
#include <string>
#include <vector>

namespace host::geometry {

// One mesh placed by one node of an imported model.
struct ImportedMesh {
    std::string name;     // the node's name, then "/" and the mesh's name when it has one
    Mesh mesh;            // in world space: the node's transform is applied to the points
    Matrix4 worldMatrix;  // that transform (object to world)
};

// Reads a model file (OBJ, PLY, STL, glTF and the other formats the importer knows) into
// meshes, one per mesh instance in the file's node tree, in tree order. Polygons are kept as
// they are (quads stay quads); points at exactly the same object-space position are joined,
// so that faces share their edges; points, lines and faces of fewer than three corners are
// left out. Gives nothing, and one line naming the file and the reason in error, when the
// file cannot be read or holds no polygons.
std::optional<std::vector<ImportedMesh>> importModel(const std::string& path, std::string& error);

}  // namespace host::geometry

#endif
