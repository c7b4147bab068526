#ifndef INKLINE_HOST_SHAPES_SHAPEGEOMETRY_H
#define INKLINE_HOST_SHAPES_SHAPEGEOMETRY_H

#include "dg/node.h"
#include "geometry/mesh.h"
#include "geometry/nurbsSurface.h"
#include "shapes/shapeData.h"

#include <memory>
#include <optional>
#include <string>

namespace host {

// The geometry of shape nodes, up to date: built from the shape's inputs when one of them has
// changed since the last build, otherwise the cached result.

// The mesh of a mesh node (its outMesh) or of a mesh data object; null for anything else. A
// mesh node whose geometry cannot be built gives empty mesh data (mesh null).
std::shared_ptr<const MeshData> meshDataOf(const std::shared_ptr<Object>& object);
// The surface of a nurbsSurface node (its local output) or of NURBS surface data; null when
// there is none.
std::shared_ptr<const geometry::NurbsSurface> nurbsSurfaceOf(const std::shared_ptr<Object>& object);
// The same as NURBS surface data, with the trims the surface's history applied.
std::shared_ptr<const NurbsSurfaceData> nurbsSurfaceDataOf(const std::shared_ptr<Object>& object);
// The control mesh of a subdiv node or of subdiv data; null when there is none.
std::shared_ptr<const geometry::Mesh> subdivBaseOf(const std::shared_ptr<Object>& object);

// Gives a mesh node geometry of its own (as creation through the API and imports do); it is
// used while inMesh is not connected and no vertex/face data is stored on the node.
void setMeshGeometry(Node& meshNode, geometry::Mesh mesh);
// Gives a subdiv node its control mesh.
void setSubdivBase(Node& subdivNode, geometry::Mesh base);

// The polygon mesh of a NURBS surface as the host tessellates it for rendering and for
// displacementToPoly: each knot span of a curved direction split into `stepsPerSpan` steps,
// a degree-1 direction into one; a trimmed surface keeps only its trimmed region. No mesh, and a one-line reason naming the node, when the
// node has no surface.
std::optional<geometry::Mesh> tessellateNurbsShape(Node& shape, std::string& error,
                                                   int stepsPerSpan = 4);

// The Catmull-Clark refinement of a subdiv node's control mesh, as subdToPoly makes it: the
// refinement level is depth plus log2(sampleCount) rounded up, and at least 1. Format 0
// (uniform) and 1 (adaptive) refine alike. No mesh, and a one-line reason naming the node,
// for a shape without a control mesh or settings out of range.
std::optional<geometry::Mesh> tessellateSubdivShape(Node& shape, int format, int depth,
                                                    int sampleCount, std::string& error);
// The same with the node's own format, depth and sampleCount attributes.
std::optional<geometry::Mesh> tessellateSubdivShape(Node& shape, std::string& error);

}  // namespace host

#endif
