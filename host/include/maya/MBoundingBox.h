#ifndef INKLINE_HOST_MAYA_MBOUNDINGBOX_H
#define INKLINE_HOST_MAYA_MBOUNDINGBOX_H

#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MTypes.h>

#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

// An axis-aligned box. A box starts empty; the first point it is expanded by becomes both its
// corners. An empty box reports min, max and center at the origin and zero sizes, contains no
// point and intersects no box.
class OPENMAYA_EXPORT MBoundingBox {
public:
    MBoundingBox();
    // The smallest box holding both points, whichever corners they are.
    MBoundingBox(const MPoint& corner1, const MPoint& corner2);
    MBoundingBox(const MBoundingBox& other);
    ~MBoundingBox();

    MBoundingBox& operator=(const MBoundingBox& other);

    // Makes the box empty.
    void clear();
    // Replaces the box by the box around its eight corners, each mapped by the matrix (point
    // times matrix, then cartesianized). An empty box stays empty.
    void transformUsing(const MMatrix& matrix);
    void expand(const MPoint& point);
    void expand(const MBoundingBox& box);
    // Inclusive of the faces.
    bool contains(const MPoint& point) const;
#if MAYA_API_VERSION >= 20220000
    // Whether the boxes overlap or come within `tolerance` of each other.
    bool intersects(const MBoundingBox& box, double tolerance = 0.0) const;
#endif

    // Sizes along x, y and z.
    double width() const;
    double height() const;
    double depth() const;
    MPoint center() const;
    MPoint min() const;
    MPoint max() const;

    // Writes "[min, max]" with both corners as points, or "[]" for an empty box.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MBoundingBox& box);

private:
    MPoint min_;
    MPoint max_;
    bool empty_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
