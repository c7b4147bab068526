#ifndef INKLINE_HOST_GEOMETRY_NURBSPRIMITIVES_H
#define INKLINE_HOST_GEOMETRY_NURBSPRIMITIVES_H

#include "geometry/nurbsSurface.h"

#include <optional>
#include <string>

namespace host::geometry {

// The NURBS modelling primitives with the host's default settings, centred on the origin and
// built around +y, then turned so that +y points along `axis`. Surface normals (u cross v)
// point outwards. Each gives no surface, and a one-line reason in error, for sizes that are
// not positive, too few sections or spans, an unsupported degree, or an axis of no length.

struct NurbsSphereOptions {
    double radius = 1.0;
    int sections = 8;  // around the axis (v, periodic)
    int spans = 4;     // from pole to pole (u, open)
    int degree = 3;    // 1 or 3
    Vec3 axis{0, 1, 0};
};

struct NurbsPlaneOptions {
    double width = 1.0;        // along x (u)
    double lengthRatio = 1.0;  // length along z (v) over width
    int patchesU = 1;
    int patchesV = 1;
    int degree = 3;  // 1 to 7
    Vec3 axis{0, 1, 0};
};

// A sphere: u runs from the pole at -axis to the pole at +axis through spans + degree rows of
// CVs, v around it through sections + degree columns (the last `degree` repeating the first).
// Surface points at the knots lie exactly on the sphere; between them a cubic sphere stays
// within a small fraction of the radius, as a non-rational cubic can.
std::optional<NurbsSurface> nurbsSphere(const NurbsSphereOptions& options, std::string& error);

// A flat rectangle whose points move linearly with the parameters: u from -x to +x, v from +z
// to -z, over patch counts of uniform knot spans.
std::optional<NurbsSurface> nurbsPlane(const NurbsPlaneOptions& options, std::string& error);

}  // namespace host::geometry

#endif
