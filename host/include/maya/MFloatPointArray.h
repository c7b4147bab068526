#ifndef INKLINE_HOST_MAYA_MFLOATPOINTARRAY_H
#define INKLINE_HOST_MAYA_MFLOATPOINTARRAY_H

#include <maya/MFloatPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of single-precision points. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MFloatPointArray {
public:
    MFloatPointArray();
    MFloatPointArray(const MFloatPointArray& other);
    MFloatPointArray(const MFloatPoint src[], unsigned int count);
    MFloatPointArray(const float src[][4], unsigned int count);
    MFloatPointArray(const double src[][4], unsigned int count);
    MFloatPointArray(unsigned int initialSize,
                     const MFloatPoint& initialValue = MFloatPoint::origin);
    ~MFloatPointArray();

    MFloatPointArray& operator=(const MFloatPointArray& other);

    const MFloatPoint& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    MFloatPoint& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MFloatPoint& element, unsigned int index);
    MStatus append(const MFloatPoint& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MFloatPoint& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatPointArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(float dest[][4]) const;
    MStatus get(double dest[][4]) const;
    MStatus append(float x, float y, float z = 0.0f, float w = 1.0f);
    MStatus set(unsigned int index, float x, float y, float z = 0.0f, float w = 1.0f);

    // Writes "[a, b, c]", each element as (x, y, z, w); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os,
                                                    const MFloatPointArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const MFloatPoint& defaultElement();
    static MFloatPoint& scratchElement();

    std::vector<MFloatPoint> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
