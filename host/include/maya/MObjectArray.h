#ifndef INKLINE_HOST_MAYA_MOBJECTARRAY_H
#define INKLINE_HOST_MAYA_MOBJECTARRAY_H

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of object handles. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MObjectArray {
public:
    MObjectArray();
    MObjectArray(const MObjectArray& other);
    MObjectArray(const MObject src[], unsigned int count);
    MObjectArray(unsigned int initialSize, const MObject& initialValue = MObject());
    ~MObjectArray();

#if MAYA_API_VERSION >= 20220000
    MObjectArray& operator=(const MObjectArray& other);
#endif

    const MObject& operator[](unsigned int index) const;
    MObject& operator[](unsigned int index);
    unsigned int length() const;
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MObject& element, unsigned int index);
    MStatus append(const MObject& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MObject& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MObjectArray& source);
    MStatus clear();

    // Writes "[a, b, c]", each element as its apiTypeStr(); "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MObjectArray& array);

private:
#if MAYA_API_VERSION < 20220000
    MObjectArray& operator=(const MObjectArray& other) = delete;
#endif
    std::vector<MObject> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
