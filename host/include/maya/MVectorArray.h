#ifndef INKLINE_HOST_MAYA_MVECTORARRAY_H
#define INKLINE_HOST_MAYA_MVECTORARRAY_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of vectors. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MVectorArray {
public:
    MVectorArray();
    MVectorArray(const MVectorArray& other);
    MVectorArray(const MVector src[], unsigned int count);
    MVectorArray(const double src[][3], unsigned int count);
    MVectorArray(const float src[][3], unsigned int count);
    MVectorArray(unsigned int initialSize, const MVector& initialValue = MVector::zero);
    ~MVectorArray();

    MVectorArray& operator=(const MVectorArray& other);

    const MVector& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    MVector& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MVector& element, unsigned int index);
    MStatus append(const MVector& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MVector& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MVectorArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(double dest[][3]) const;

    // Writes "[a, b, c]", each element as (x, y, z); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MVectorArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const MVector& defaultElement();
    static MVector& scratchElement();

    std::vector<MVector> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
