#ifndef INKLINE_HOST_GEOMETRY_MESHSCENEFORM_H
#define INKLINE_HOST_GEOMETRY_MESHSCENEFORM_H

#include "geometry/mesh.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::geometry {

// A mesh as a scene file stores it on a mesh node.
struct SceneMeshData {
    std::vector<double> points;  // ".vt": x y z per vertex
    std::vector<int> edges;      // ".ed": v0 v1 smoothFlag per edge, 1 smooth and 0 hard
    std::string faces;           // ".fc": the polyFaces text, "f N e0 e1 ..." per face
};

// Reads polyFaces text: "f N r0 ... rN-1" per face with signed edge references (-1 - e for
// edge e walked backwards). Uv ("mu set N ids"), colour ("mc set N ids") and face-colour
// ("fc N ids") lines are skipped. Gives false and a one-line reason naming the line of the
// text for anything else, including holed faces ("h"), which meshes do not hold.
bool parsePolyFaces(std::string_view text, std::vector<int>& faceCounts, std::vector<int>& edgeRefs,
                    std::string& error);

// Builds a mesh from scene data; no mesh, and a one-line reason, when the data is malformed
// or refers to ids out of range (see Mesh::fromSceneForm).
std::optional<Mesh> meshFromSceneData(const SceneMeshData& data, std::string& error);

// The scene data of a mesh, as a scene file would store it.
SceneMeshData sceneDataFromMesh(const Mesh& mesh);

}  // namespace host::geometry

#endif
