/*
 * Checks a primitive's settings and turns its points to the requested axis. Each function reports
 * failure by returning false with a message in error, so a builder can chain the checks and stop
 * at the first that fails. The size check belongs before any allocation, and the turn comes last,
 * once all points are laid out around +y.
 */
#include "geometry/primitiveSettings.h"

#include <cstdio>

#include <cmath>

namespace host::geometry {

bool checkPositive(double value, const char* command, const char* name, std::string& error) {
    // Written as a positive test so that NaN, which compares false, is refused along with zero and
    // negatives.
    if (value > 0.0) return true;
    error = std::string(command) + ": " + name + " must be positive, not " + std::to_string(value);
    return false;
}

bool checkAtLeast(int value, int minimum, const char* command, const char* name,
                  std::string& error) {
    if (value >= minimum) return true;
    error = std::string(command) + ": " + name + " must be at least " + std::to_string(minimum) +
            ", not " + std::to_string(value);
    return false;
}

bool checkMeshSize(double vertices, double faceCorners, const char* command, std::string& error) {
    if (vertices <= maxMeshVertices && faceCorners <= maxMeshFaceCorners) return true;
    auto whole = [](double count) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", count);
        return std::string(text);
    };
    error = std::string(command) + ": the settings make " + whole(vertices) + " vertices and " +
            whole(faceCorners) + " face corners, more than the " + whole(maxMeshVertices) +
            " and " + whole(maxMeshFaceCorners) + " a mesh may have";
    return false;
}

bool orientToAxis(std::vector<Vec3>& points, const Vec3& axis, const char* command,
                  std::string& error) {
    const Vec3 target = normalized(axis);
    if (target == Vec3{}) {
        error = std::string(command) + ": the axis has no length";
        return false;
    }
    const Vec3 up{0, 1, 0};
    const double cosine = dot(up, target);
    if (cosine > 1.0 - 1e-15) return true;
    // Near both poles the cross product below has almost no length and gives no usable rotation
    // axis, so these cases return early.
    if (cosine < -1.0 + 1e-15) {
        // Half a turn about x.
        for (Vec3& p : points) p = {p.x, -p.y, -p.z};
        return true;
    }
    // For axis +x, k is -z, cosine 0 and sine 1, which takes (0, 1, 0) to (1, 0, 0).
    const Vec3 k = normalized(cross(up, target));
    const double sine = std::sqrt(1.0 - cosine * cosine);
    for (Vec3& p : points) {
        // Rodrigues' rotation about k.
        p = p * cosine + cross(k, p) * sine + k * (dot(k, p) * (1.0 - cosine));
    }
    return true;
}

}  // namespace host::geometry
