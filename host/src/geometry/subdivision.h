#ifndef INKLINE_HOST_GEOMETRY_SUBDIVISION_H
#define INKLINE_HOST_GEOMETRY_SUBDIVISION_H

#include "geometry/mesh.h"

#include <optional>
#include <string>

namespace host::geometry {

// Catmull-Clark subdivision of a polygon mesh, uniformly to the given depth (0 gives the mesh
// back). Boundaries are kept sharp at their edges and corners; hard edges are smoothed like
// all others. The result's edges are numbered in first-seen order and are all smooth. Gives
// no mesh, and a one-line reason in error, for a negative depth, a result too large to
// number, or a topology the refiner cannot take.
std::optional<Mesh> subdivide(const Mesh& base, int depth, std::string& error);

}  // namespace host::geometry

#endif
