#ifndef INKLINE_HOST_RIG_GEOMETRYFILTER_H
#define INKLINE_HOST_RIG_GEOMETRYFILTER_H

#include "dg/node.h"
#include "dg/plugRef.h"
#include "geometry/geometryTypes.h"

#include <functional>
#include <memory>

namespace host {

class Scene;

// geometryFilter: the abstract base of the deformers (input[i].inputGeometry and groupId,
// outputGeometry[i], originalGeometry[i], envelope).
void registerGeometryFilterType(Scene& scene);

namespace rig {

// Moves the points of geometry `index` of a deformer: its input mesh (a world mesh taken back
// to object space) with each point given by `deform(vertex, point)` (object space), blended
// with the input by the envelope, written to outputGeometry[index]. Geometry that is not a
// mesh passes through unchanged.
void deformGeometry(Node& deformer, const PlugRef& output,
                    const std::function<geometry::Vec3(int, const geometry::Vec3&)>& deform);

}  // namespace rig

}  // namespace host

#endif
