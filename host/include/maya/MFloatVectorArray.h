#ifndef INKLINE_HOST_MAYA_MFLOATVECTORARRAY_H
#define INKLINE_HOST_MAYA_MFLOATVECTORARRAY_H

#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of single-precision vectors. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MFloatVectorArray {
public:
    MFloatVectorArray();
    MFloatVectorArray(const MFloatVectorArray& other);
    MFloatVectorArray(const MFloatVector src[], unsigned int count);
    MFloatVectorArray(const float src[][3], unsigned int count);
    MFloatVectorArray(const double src[][3], unsigned int count);
    MFloatVectorArray(unsigned int initialSize,
                      const MFloatVector& initialValue = MFloatVector::zero);
    ~MFloatVectorArray();

    MFloatVectorArray& operator=(const MFloatVectorArray& other);

    const MFloatVector& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    MFloatVector& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MFloatVector& element, unsigned int index);
    MStatus append(const MFloatVector& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MFloatVector& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatVectorArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(float dest[][3]) const;

    // Writes "[a, b, c]", each element as (x, y, z); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os,
                                                    const MFloatVectorArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const MFloatVector& defaultElement();
    static MFloatVector& scratchElement();

    std::vector<MFloatVector> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
