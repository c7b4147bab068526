#ifndef INKLINE_HOST_MAYA_MSTRINGARRAY_H
#define INKLINE_HOST_MAYA_MSTRINGARRAY_H

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <iosfwd>
#include <vector>

INKLINE_API_NAMESPACE_OPEN

// A growable list of texts. An index past the end reads the default element and
// writes to a scratch element that the array does not keep; set and remove fail there.
class OPENMAYA_EXPORT MStringArray {
public:
    MStringArray();
    MStringArray(const MStringArray& other);
    MStringArray(const MString src[], unsigned int count);
    MStringArray(const char* const src[], unsigned int count);
#if MAYA_API_VERSION >= 20220000
    MStringArray(unsigned int initialSize, const MString& initialValue = MString());
#else
    MStringArray(unsigned int initialSize, const MString& initialValue);
#endif
    ~MStringArray();

    MStringArray& operator=(const MStringArray& other);

#if MAYA_API_VERSION >= 20220000
    const MString& operator[](unsigned int index) const;
#else
    MString operator[](unsigned int index) const;
#endif
    MString& operator[](unsigned int index);
    unsigned int length() const;
    // Grows with default elements or cuts the end off.
    MStatus setLength(unsigned int length);
    // kFailure past the end.
    MStatus set(const MString& element, unsigned int index);
    MStatus append(const MString& element);
    // Before position `index`; at the length it appends, past it kFailure.
    MStatus insert(const MString& element, unsigned int index);
    // kFailure past the end.
    MStatus remove(unsigned int index);
    MStatus copy(const MStringArray& source);
    MStatus clear();

    // Writes "[a, b, c]", each element unquoted; "[]" when empty.
    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MStringArray& array);

private:
    std::vector<MString> values_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
