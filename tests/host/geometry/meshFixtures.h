#ifndef INKLINE_TESTS_HOST_GEOMETRY_MESHFIXTURES_H
#define INKLINE_TESTS_HOST_GEOMETRY_MESHFIXTURES_H

#include "geometry/mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::geometry::test {

using Polygons = std::vector<std::vector<int>>;

// Builds a mesh from vertex loops; a failure is reported and gives an empty mesh.
inline Mesh meshFromPolygons(std::vector<Vec3> points, const Polygons& polygons) {
    std::vector<int> counts;
    std::vector<int> ids;
    for (const auto& polygon : polygons) {
        counts.push_back(static_cast<int>(polygon.size()));
        ids.insert(ids.end(), polygon.begin(), polygon.end());
    }
    std::string error;
    auto mesh = Mesh::fromPolygons(std::move(points), counts, ids, error);
    EXPECT_TRUE(mesh) << error;
    return mesh ? *mesh : Mesh();
}

// A unit cube around the origin, faces wound outwards.
inline Mesh unitCube() {
    return meshFromPolygons(
        {{-0.5, -0.5, 0.5},
         {0.5, -0.5, 0.5},
         {-0.5, 0.5, 0.5},
         {0.5, 0.5, 0.5},
         {-0.5, 0.5, -0.5},
         {0.5, 0.5, -0.5},
         {-0.5, -0.5, -0.5},
         {0.5, -0.5, -0.5}},
        {{0, 1, 3, 2}, {2, 3, 5, 4}, {4, 5, 7, 6}, {6, 7, 1, 0}, {1, 7, 5, 3}, {6, 0, 2, 4}});
}

// Near-equality of vectors with a message naming what is compared.
inline void expectNear(const Vec3& actual, const Vec3& expected, double tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline std::vector<int> ids(IndexSpan span) { return {span.begin(), span.end()}; }

}  // namespace host::geometry::test

#endif
