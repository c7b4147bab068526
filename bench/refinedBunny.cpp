/*
 * Builds benchmark meshes by chaining import, subdivision and triangulation, where a failed step
 * prints its reason to stderr and exits with status 1.
 */
#include "bench/refinedBunny.h"

#include "geometry/modelImport.h"
#include "geometry/subdivision.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace inkline::bench {

namespace {

// Never returns, so callers dereference their result right after the check.
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
    std::exit(1);
}

}  // namespace

host::geometry::Mesh triangulated(const host::geometry::Mesh& mesh) {
    std::vector<int> counts;
    std::vector<int> vertices;
    for (int f = 0; f < mesh.faceCount(); ++f) {
        const auto loop = mesh.faceVertices(f);
        // All triangles of a face share loop[0] and keep its winding: a quad 0 1 2 3 gives 0 1 2
        // and 0 2 3. Loops under three vertices add nothing.
        for (size_t k = 1; k + 1 < loop.size(); ++k) {
            counts.push_back(3);
            vertices.insert(vertices.end(), {loop[0], loop[k], loop[k + 1]});
        }
    }
    std::string error;
    auto result = host::geometry::Mesh::fromPolygons(mesh.points(), counts, vertices, error);
    if (!result) fail("triangulation: " + error);
    return std::move(*result);
}

host::geometry::Mesh refinedBunnyMesh(const std::string& testDataDir) {
    std::string error;
    auto models = host::geometry::importModel(testDataDir + "/models/bunny.obj", error);
    if (!models || models->empty()) fail(error);
    // Only the file's first model is used.
    auto refined = host::geometry::subdivide(models->front().mesh, 3, error);
    if (!refined) fail(error);
    return triangulated(*refined);
}

}  // namespace inkline::bench
