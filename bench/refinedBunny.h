#ifndef INKLINE_BENCH_REFINEDBUNNY_H
#define INKLINE_BENCH_REFINEDBUNNY_H

#include "geometry/mesh.h"

#include <string>

namespace inkline::bench {

// Every face split into a fan of triangles; a mesh that cannot be made ends the run.
host::geometry::Mesh triangulated(const host::geometry::Mesh& mesh);

// The test data's bunny, three levels of Catmull-Clark subdivision, triangulated: 352,704
// triangles. A model that cannot be read ends the run.
host::geometry::Mesh refinedBunnyMesh(const std::string& testDataDir);

}  // namespace inkline::bench

#endif
