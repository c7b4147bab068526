#ifndef INKLINE_HOST_MAYA_MCOLOR_H
#define INKLINE_HOST_MAYA_MCOLOR_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

// A colour with opacity, as four floats; channels are not clamped.
class OPENMAYA_EXPORT MColor {
public:
    // Black, opaque.
    MColor();
    MColor(float rr, float gg, float bb = 0.0f, float aa = 1.0f);
    // Red, green and blue from the array, opaque.
    MColor(const float rgb[3]);
    MColor(const MColor& other);
    ~MColor();

    MColor& operator=(const MColor& other);

    // Channels 0 (r) to 3 (a); other indices give a.
    float operator()(unsigned int index) const;
    float operator[](unsigned int index) const;
    float& operator[](unsigned int index);
    MStatus get(float rgba[4]) const;

    // Channel by channel, alpha included; scaling also scales alpha.
    MColor operator+(const MColor& other) const;
    MColor operator-(const MColor& other) const;
    MColor operator*(const MColor& other) const;
    MColor& operator+=(const MColor& other);
    MColor& operator-=(const MColor& other);
    MColor& operator*=(const MColor& other);
    MColor operator*(float scale) const;
    MColor operator/(float divisor) const;
    MColor& operator*=(float scale);
    MColor& operator/=(float divisor);

    bool operator==(const MColor& other) const;
    bool operator!=(const MColor& other) const;
    bool isEquivalent(const MColor& other, float tolerance = 1.0e-5f) const;

    float r;
    float g;
    float b;
    float a;
};

OPENMAYA_EXPORT MColor operator*(float scale, const MColor& color);
// Writes "(r, g, b, a)".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MColor& color);

INKLINE_API_NAMESPACE_CLOSE

#endif
