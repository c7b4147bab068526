#ifndef INKLINE_HOST_MAYA_MDOUBLEARRAY_H
#define INKLINE_HOST_MAYA_MDOUBLEARRAY_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of doubles. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MDoubleArray {
public:
    MDoubleArray();
    MDoubleArray(const MDoubleArray& other);
    MDoubleArray(const double src[], unsigned int count);
    MDoubleArray(const float src[], unsigned int count);
    MDoubleArray(unsigned int initialSize, double initialValue = 0.0);
    ~MDoubleArray();

    MDoubleArray& operator=(const MDoubleArray& other);

#if MAYA_API_VERSION >= 20220000
    const double& operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
#else
    double operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
#endif
    double& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(double element, unsigned int index);
    MStatus append(double element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(double element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MDoubleArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(double dest[]) const;
    MStatus get(float dest[]) const;

    // Writes "[a, b, c]"; "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MDoubleArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const double& defaultElement();
    static double& scratchElement();

    std::vector<double> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
