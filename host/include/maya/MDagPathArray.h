#ifndef INKLINE_HOST_MAYA_MDAGPATHARRAY_H
#define INKLINE_HOST_MAYA_MDAGPATHARRAY_H

#include <maya/MDagPath.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of DAG paths. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MDagPathArray {
public:
    MDagPathArray();
#if MAYA_API_VERSION >= 20220000
    MDagPathArray(const MDagPathArray& other);
    MDagPathArray(const MDagPath src[], unsigned int count);
    MDagPathArray(unsigned int initialSize, const MDagPath& initialValue = MDagPath());
#else
    // The older APIs declare no copy: their implicit one would share the host's array.
    MDagPathArray(const MDagPathArray& other) = delete;
#endif
    ~MDagPathArray();

#if MAYA_API_VERSION >= 20220000
    MDagPathArray& operator=(const MDagPathArray& other);
#else
    MDagPathArray& operator=(const MDagPathArray& other) = delete;
#endif

    const MDagPath& operator[](unsigned int index) const;
    MDagPath& operator[](unsigned int index);
    unsigned int length() const;
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
#if MAYA_API_VERSION >= 20220000
    // kFailure past the end.
    MStatus set(const MDagPath& element, unsigned int index);
#endif
    MStatus append(const MDagPath& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MDagPath& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
#if MAYA_API_VERSION >= 20220000
    MStatus copy(const MDagPathArray& source);
#endif
    MStatus clear();

    // Writes "[a, b, c]", each element as its fullPathName(); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MDagPathArray& array);

private:
    std::vector<MDagPath> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
