/*
 * Implements a four-channel float color with component-wise arithmetic, comparison and printing.
 * The binary operators build new colors, and the compound forms assign the binary result back to
 * the object. Alpha takes part in the arithmetic and comparisons just like the other channels, and
 * no result is clamped to a range.
 */
#include <maya/MColor.h>

#include <cmath>
#include <ostream>

MColor::MColor() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}

MColor::MColor(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}

// Reads three floats only, so alpha is set to 1 here.
MColor::MColor(const float rgb[3]) : r(rgb[0]), g(rgb[1]), b(rgb[2]), a(1.0f) {}

MColor::MColor(const MColor& other) = default;

MColor::~MColor() = default;

MColor& MColor::operator=(const MColor& other) = default;

float MColor::operator()(unsigned int index) const { return (*this)[index]; }

// No index is rejected: 3 and everything above it select alpha, so index 7 reads a.
float MColor::operator[](unsigned int index) const {
    return index == 0 ? r : index == 1 ? g : index == 2 ? b : a;
}

// The reference points into this color, so a write through an index above 3 changes alpha.
float& MColor::operator[](unsigned int index) {
    return index == 0 ? r : index == 1 ? g : index == 2 ? b : a;
}

MStatus MColor::get(float rgba[4]) const {
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = a;
    return MS::kSuccess;
}

MColor MColor::operator+(const MColor& other) const {
    return MColor(r + other.r, g + other.g, b + other.b, a + other.a);
}

MColor MColor::operator-(const MColor& other) const {
    return MColor(r - other.r, g - other.g, b - other.b, a - other.a);
}

// Channels multiply pairwise, alpha included: two colors with alpha 0.5 give alpha 0.25.
MColor MColor::operator*(const MColor& other) const {
    return MColor(r * other.r, g * other.g, b * other.b, a * other.a);
}

// The sum is complete before the assignment, so adding a color to itself is well defined.
MColor& MColor::operator+=(const MColor& other) { return *this = *this + other; }

MColor& MColor::operator-=(const MColor& other) { return *this = *this - other; }

MColor& MColor::operator*=(const MColor& other) { return *this = *this * other; }

MColor MColor::operator*(float scale) const {
    return MColor(r * scale, g * scale, b * scale, a * scale);
}

// Alpha is divided too, and a zero divisor is not checked for, so the channels then follow
// floating-point division rules.
MColor MColor::operator/(float divisor) const {
    return MColor(r / divisor, g / divisor, b / divisor, a / divisor);
}

MColor& MColor::operator*=(float scale) { return *this = *this * scale; }

MColor& MColor::operator/=(float divisor) { return *this = *this / divisor; }

// Comparison is exact, so a color with a NaN channel is unequal even to itself.
bool MColor::operator==(const MColor& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
}

bool MColor::operator!=(const MColor& other) const { return !(*this == other); }

// The limit is inclusive and applies to each channel alone; a difference of 0.25 in all four still
// passes at tolerance 0.25.
bool MColor::isEquivalent(const MColor& other, float tolerance) const {
    return std::fabs(r - other.r) <= tolerance && std::fabs(g - other.g) <= tolerance &&
           std::fabs(b - other.b) <= tolerance && std::fabs(a - other.a) <= tolerance;
}

INKLINE_API_NAMESPACE_OPEN
MColor operator*(float scale, const MColor& color) { return color * scale; }

std::ostream& operator<<(std::ostream& os, const MColor& color) {
    return os << '(' << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ')';
}
INKLINE_API_NAMESPACE_CLOSE
