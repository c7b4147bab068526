#ifndef INKLINE_HOST_MAYA_MINTARRAY_H
#define INKLINE_HOST_MAYA_MINTARRAY_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of ints. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MIntArray {
public:
    MIntArray();
    MIntArray(const MIntArray& other);
    MIntArray(const int src[], unsigned int count);
    MIntArray(unsigned int initialSize, int initialValue = 0);
    ~MIntArray();

    MIntArray& operator=(const MIntArray& other);

    int operator[](unsigned int index) const {
        return index < values_.size() ? values_[index] : defaultElement();
    }
    int& operator[](unsigned int index) {
        return index < values_.size() ? values_[index] : scratchElement();
    }
    unsigned int length() const { return static_cast<unsigned int>(values_.size()); }
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(int element, unsigned int index);
    MStatus append(int element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(int element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MIntArray& source);
    MStatus clear();
    // Copies every element into `dest`, which must hold length() of them.
    MStatus get(int dest[]) const;

    // Writes "[a, b, c]"; "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MIntArray& array);

private:
    // What an index past the end reads, and the scratch element it writes to.
    static const int& defaultElement();
    static int& scratchElement();

    std::vector<int> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
