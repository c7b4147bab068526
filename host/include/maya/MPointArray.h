#ifndef INKLINE_HOST_MAYA_MPOINTARRAY_H
#define INKLINE_HOST_MAYA_MPOINTARRAY_H

#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of points. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MPointArray {
public:
    MPointArray();
    MPointArray(const MPointArray& other);
    MPointArray(const MPoint src[], unsigned int count);
    MPointArray(const double src[][4], unsigned int count);
    MPointArray(const float src[][4], unsigned int count);
    MPointArray(unsigned int initialSize, const MPoint& initialValue = MPoint::origin);
    ~MPointArray();

    MPointArray& operator=(const MPointArray& other);

    const MPoint& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    MPoint& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MPoint& element, unsigned int index);
    MStatus append(const MPoint& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MPoint& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MPointArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(double dest[][4]) const;
    MStatus get(float dest[][4]) const;
    MStatus append(double x, double y, double z = 0.0, double w = 1.0);
    MStatus set(unsigned int index, double x, double y, double z = 0.0, double w = 1.0);

    // Writes "[a, b, c]", each element as (x, y, z, w); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MPointArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const MPoint& defaultElement();
    static MPoint& scratchElement();

    std::vector<MPoint> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
