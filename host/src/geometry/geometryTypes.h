#ifndef INKLINE_HOST_GEOMETRY_GEOMETRYTYPES_H
#define INKLINE_HOST_GEOMETRY_GEOMETRYTYPES_H

#include <cmath>

namespace host::geometry {

constexpr double kPi = 3.14159265358979323846;

// A point or a vector in 3D, in double precision like the host's MPoint and MVector.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vec3& operator+=(const Vec3& other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    Vec3& operator*=(double factor) {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }
};

inline Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
inline Vec3 operator-(Vec3 a, const Vec3& b) { return a -= b; }
inline Vec3 operator*(Vec3 a, double factor) { return a *= factor; }
inline Vec3 operator*(double factor, Vec3 a) { return a *= factor; }
inline bool operator==(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const Vec3& a, const Vec3& b) { return !(a == b); }

inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

// The vector scaled to unit length, or the zero vector when it has no length.
inline Vec3 normalized(const Vec3& a) {
    const double len = length(a);
    return len > 0.0 ? a * (1.0 / len) : Vec3{};
}

// An axis-aligned box; empty until a point is added.
struct BoundingBox {
    Vec3 min;
    Vec3 max;
    bool empty = true;

    void expand(const Vec3& p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
        max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
    }
};

// A 4x4 affine transform in the host's row-vector convention: p' = p * m, translation in row 3.
struct Matrix4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Vec3 transformPoint(const Vec3& p) const {
        return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
                p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
                p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    }
};

}  // namespace host::geometry

#endif
