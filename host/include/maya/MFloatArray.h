#ifndef INKLINE_HOST_MAYA_MFLOATARRAY_H
#define INKLINE_HOST_MAYA_MFLOATARRAY_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of floats. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MFloatArray {
public:
    MFloatArray();
    MFloatArray(const MFloatArray& other);
    MFloatArray(const float src[], unsigned int count);
    MFloatArray(const double src[], unsigned int count);
    MFloatArray(unsigned int initialSize, float initialValue = 0.0f);
    ~MFloatArray();

    MFloatArray& operator=(const MFloatArray& other);

    const float& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    float& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(float element, unsigned int index);
    MStatus append(float element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(float element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(float dest[]) const;
    MStatus get(double dest[]) const;

    // Writes "[a, b, c]"; "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const float& defaultElement();
    static float& scratchElement();

    std::vector<float> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
