#ifndef INKLINE_HOST_GEOMETRY_MODELIMPORT_H
#define INKLINE_HOST_GEOMETRY_MODELIMPORT_H

#include "geometry/geometryTypes.h"
#include "geometry/mesh.h"
#include "geometry/modelDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace host::geometry {

// One mesh placed by one node of an imported model.
struct ImportedMesh {
    std::string name;     // the node's name, then "/" and its mesh's name when it has one mesh
    Mesh mesh;            // in world space: the node's transform is applied to the points
    Matrix4 worldMatrix;  // that transform (object to world)
    // Per face, an index into `materials`: the file's materials as the model's faces use them.
    std::vector<int> faceMaterials;
    std::vector<ModelMaterial> materials;
};

// Reads a model file in any format the import library reads (OBJ, PLY, STL, glTF, Collada,
// FBX, 3DS, ...) into meshes, one per node of the file's node tree that places polygons, in
// tree order. Polygons are kept as they are (quads stay quads); points at exactly the same
// object-space position are joined, so that faces share their edges, and an edge is made hard
// where the file gives its faces different normals at either end (a file without normals has
// smooth edges only); points, lines and faces of fewer than three corners are left out. The
// library runs in a child process, so a file that crashes it or keeps it busy for ever ends
// as an error like any other. Gives nothing, and one line naming the file and the reason in
// error, when the file cannot be read or holds no polygons.
std::optional<std::vector<ImportedMesh>> importModel(const std::string& path, std::string& error);

// Whether the import library knows the file's extension (case aside).
bool isModelFormat(const std::string& path);

}  // namespace host::geometry

#endif
