#ifndef INKLINE_HOST_GEOMETRY_PRIMITIVES_H
#define INKLINE_HOST_GEOMETRY_PRIMITIVES_H

#include "geometry/mesh.h"

#include <optional>
#include <string>

namespace host::geometry {

// The polygon modelling primitives, with the host's default settings and its vertex, edge
// and face counts. Each is centred on the origin and built around +y, then turned so that +y
// points along `axis`. Faces are wound so that their normals point outwards. Each builder
// gives no mesh, and a one-line reason in error, for sizes that are not positive, too few
// subdivisions, or an axis of no length.

struct CubeOptions {
    double width = 1.0;   // along x
    double height = 1.0;  // along y
    double depth = 1.0;   // along z
    int subdivisionsWidth = 1;
    int subdivisionsHeight = 1;
    int subdivisionsDepth = 1;
    Vec3 axis{0, 1, 0};
};

struct PlaneOptions {
    double width = 1.0;   // along x
    double height = 1.0;  // along z
    int subdivisionsWidth = 10;
    int subdivisionsHeight = 10;
    Vec3 axis{0, 1, 0};
};

struct SphereOptions {
    double radius = 1.0;
    int subdivisionsAxis = 20;    // around the axis
    int subdivisionsHeight = 20;  // from pole to pole
    Vec3 axis{0, 1, 0};
};

struct CylinderOptions {
    double radius = 1.0;
    double height = 2.0;
    int subdivisionsAxis = 20;
    int subdivisionsHeight = 1;
    int subdivisionsCaps = 1;  // rings per cap; 0 closes each end with one polygon
    Vec3 axis{0, 1, 0};
};

struct TorusOptions {
    double radius = 1.0;          // from the centre to the middle of the tube
    double sectionRadius = 0.5;   // of the tube
    double twist = 0.0;           // degrees the tube's rings are turned by
    int subdivisionsAxis = 20;    // around the main axis
    int subdivisionsHeight = 20;  // around the tube
    Vec3 axis{0, 1, 0};
};

// A box; the default one has the host's vertex, edge and face numbering. All edges are hard.
std::optional<Mesh> polyCube(const CubeOptions& options, std::string& error);
// A flat grid, rows from +z to -z, each row from -x to +x. All edges are smooth.
std::optional<Mesh> polyPlane(const PlaneOptions& options, std::string& error);
// A sphere of latitude rings (bottom to top) and the two poles last. All edges are smooth.
std::optional<Mesh> polySphere(const SphereOptions& options, std::string& error);
// A capped cylinder: side rings, inner cap rings, then the two cap centres. The rims are hard,
// all other edges smooth.
std::optional<Mesh> polyCylinder(const CylinderOptions& options, std::string& error);
// A torus of rings around the main axis, one per step around the tube. All edges are smooth.
std::optional<Mesh> polyTorus(const TorusOptions& options, std::string& error);

}  // namespace host::geometry

#endif
