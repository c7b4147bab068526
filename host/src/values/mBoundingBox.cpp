/*
 * Keeps an axis-aligned box as a minimum corner, a maximum corner and an empty flag. Growth goes
 * through the point form of expand, which the corner constructor, the box form of expand and
 * transformUsing all use, so the corners stay ordered on each axis. The flag, not the corner
 * values, says whether the box holds anything, which is why the containment and overlap tests
 * check it first.
 */
#include <maya/MBoundingBox.h>

#include <algorithm>
#include <ostream>

MBoundingBox::MBoundingBox() : empty_(true) {}

// The corners may be given in any order: (5,0,0) and (1,2,0) yield a minimum of (1,0,0) and a
// maximum of (5,2,0).
MBoundingBox::MBoundingBox(const MPoint& corner1, const MPoint& corner2) : empty_(true) {
    expand(corner1);
    expand(corner2);
}

MBoundingBox::MBoundingBox(const MBoundingBox& other) = default;

MBoundingBox::~MBoundingBox() = default;

MBoundingBox& MBoundingBox::operator=(const MBoundingBox& other) = default;

void MBoundingBox::clear() {
    min_ = MPoint::origin;
    max_ = MPoint::origin;
    empty_ = true;
}

void MBoundingBox::transformUsing(const MMatrix& matrix) {
    if (empty_) return;
    // A separate box collects the results because min_ and max_ are still being read for the
    // remaining corners.
    MBoundingBox result;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the counter picks one axis, so corner 5 (binary 101) is max x, min y, max z.
        // All eight are needed since a rotation can make any of them the new extreme.
        MPoint point(corner & 1 ? max_.x : min_.x, corner & 2 ? max_.y : min_.y,
                     corner & 4 ? max_.z : min_.z);
        result.expand((point * matrix).cartesianize());
    }
    *this = result;
}

void MBoundingBox::expand(const MPoint& point) {
    MPoint p = MPoint(point).cartesianize();
    // The first point sets both corners; merging it with the stored ones would drag stale values
    // into the box.
    if (empty_) {
        min_ = p;
        max_ = p;
        empty_ = false;
        return;
    }
    min_ = MPoint(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
    max_ = MPoint(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
}

void MBoundingBox::expand(const MBoundingBox& box) {
    if (box.empty_) return;
    expand(box.min_);
    expand(box.max_);
}

bool MBoundingBox::contains(const MPoint& point) const {
    if (empty_) return false;
    MPoint p = MPoint(point).cartesianize();
    return p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y && p.z >= min_.z &&
           p.z <= max_.z;
}

#if MAYA_API_VERSION >= 20220000
// Touching faces count as overlap, and tolerance bridges a gap: x ranges 0 to 1 and 1.5 to 2 meet
// at a tolerance of 0.5.
bool MBoundingBox::intersects(const MBoundingBox& box, double tolerance) const {
    if (empty_ || box.empty_) return false;
    return min_.x <= box.max_.x + tolerance && box.min_.x <= max_.x + tolerance &&
           min_.y <= box.max_.y + tolerance && box.min_.y <= max_.y + tolerance &&
           min_.z <= box.max_.z + tolerance && box.min_.z <= max_.z + tolerance;
}
#endif

double MBoundingBox::width() const { return max_.x - min_.x; }

double MBoundingBox::height() const { return max_.y - min_.y; }

double MBoundingBox::depth() const { return max_.z - min_.z; }

MPoint MBoundingBox::center() const {
    return MPoint((min_.x + max_.x) / 2.0, (min_.y + max_.y) / 2.0, (min_.z + max_.z) / 2.0);
}

MPoint MBoundingBox::min() const { return min_; }

MPoint MBoundingBox::max() const { return max_; }

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MBoundingBox& box) {
    if (box.empty_) return os << "[]";
    return os << '[' << box.min_ << ", " << box.max_ << ']';
}
INKLINE_API_NAMESPACE_CLOSE
