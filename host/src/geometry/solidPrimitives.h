#ifndef INKLINE_HOST_GEOMETRY_SOLIDPRIMITIVES_H
#define INKLINE_HOST_GEOMETRY_SOLIDPRIMITIVES_H

#include "geometry/mesh.h"

#include <optional>
#include <string>

namespace host::geometry {

// More polygon modelling primitives, laid out like those in primitives.h: centred on the
// origin around +y, then turned to `axis`, faces wound outwards. An edge is hard where its
// faces meet at more than 30 degrees. No mesh, and a one-line reason, for sizes that are not
// positive or too few subdivisions.

struct ConeOptions {
    double radius = 1.0;
    double height = 2.0;
    int subdivisionsAxis = 20;
    int subdivisionsHeight = 1;
    int subdivisionsCap = 0;  // rings in the base; 0 closes it with one polygon
    Vec3 axis{0, 1, 0};
};

struct PipeOptions {
    double radius = 1.0;  // outside
    double height = 2.0;
    double thickness = 0.5;  // of the wall, inwards from the radius
    int subdivisionsAxis = 20;
    int subdivisionsHeight = 1;
    int subdivisionsCaps = 1;  // rings across each end of the wall
    Vec3 axis{0, 1, 0};
};

struct PrismOptions {
    double length = 2.0;      // along the axis
    double sideLength = 2.0;  // of each side of the end polygons
    int numberOfSides = 3;
    int subdivisionsHeight = 1;
    int subdivisionsCaps = 0;  // rings in each end; 0 closes it with one polygon
    Vec3 axis{0, 1, 0};
};

// Side rings bottom to top, the apex, then the base's inner rings and its centre.
std::optional<Mesh> polyCone(const ConeOptions& options, std::string& error);
// Outer rings bottom to top, inner rings bottom to top, then the rings across each end.
std::optional<Mesh> polyPipe(const PipeOptions& options, std::string& error);
// Side rings bottom to top, then each end's inner rings and centre.
std::optional<Mesh> polyPrism(const PrismOptions& options, std::string& error);

}  // namespace host::geometry

#endif
