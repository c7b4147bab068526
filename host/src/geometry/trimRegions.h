#ifndef INKLINE_HOST_GEOMETRY_TRIMREGIONS_H
#define INKLINE_HOST_GEOMETRY_TRIMREGIONS_H

#include "geometry/mesh.h"
#include "geometry/nurbsSurface.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host::geometry {

// A point in a surface's parameter space.
using UvPoint = std::pair<double, double>;

// One trim of a surface: curves on the surface (polylines in parameter space) cut it into
// regions; the regions holding a locator point are kept, or, when `keepLocated` is false,
// discarded while all others are kept. Curve pieces that meet end to end form one boundary; a
// boundary that does not close is closed by a straight line between its ends.
struct SurfaceTrim {
    std::vector<std::vector<UvPoint>> curves;
    std::vector<UvPoint> locators;
    bool keepLocated = true;
};

// The closed boundaries the curves of a trim form, each a polyline whose last point is
// joined back to its first. Pieces join where their ends lie within `tolerance`.
std::vector<std::vector<UvPoint>> trimBoundaries(const std::vector<std::vector<UvPoint>>& curves,
                                                 double tolerance);

// Tessellates a surface as NurbsSurface::tessellate does, keeping only what every trim keeps.
// Cells that a boundary crosses are cut along it, so the mesh's border follows the boundaries;
// cut cells share their vertices with their neighbours (no T-junctions), so the only border
// edges are those of the kept region; a trim that keeps nothing gives a mesh without faces.
// No mesh, and a reason, for fewer than one step per span.
std::optional<Mesh> tessellateTrimmed(const NurbsSurface& surface,
                                      const std::vector<SurfaceTrim>& trims, int stepsPerSpanU,
                                      int stepsPerSpanV, std::string& error);

}  // namespace host::geometry

#endif
