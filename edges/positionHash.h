#ifndef INKLINE_EDGES_POSITIONHASH_H
#define INKLINE_EDGES_POSITIONHASH_H

#include <maya/MPoint.h>

#include <cstdint>
#include <cstring>

// Hashing for the tables that find equal positions and vertex pairs.

// Spreads the bits of a key over the whole word (the finaliser of a well-known 64-bit hash).
inline std::uint64_t mixBits(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// A hash of a position's exact coordinates, alike for points that compare equal.
inline std::uint64_t positionHash(const MPoint& p) {
    std::uint64_t hash = 0;
    for (double value : {p.x, p.y, p.z}) {
        // Both zeros are one position.
        if (value == 0.0) value = 0.0;
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = mixBits(hash ^ bits);
    }
    return hash;
}

// Exactly the same position.
inline bool samePosition(const MPoint& a, const MPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

#endif
