/*
 * Wraps a sequence of ints behind the Maya array interface. Resizing and indexed edits are passed
 * to the shared arrayOps helpers, so the treatment of bad indices is decided there, while append,
 * copy, clear and get work on the container itself.
 */
#include <maya/MIntArray.h>

#include "values/arrayOps.h"

#include <algorithm>
#include <ostream>

MIntArray::MIntArray() = default;

MIntArray::MIntArray(const MIntArray& other) = default;

// Copies count values, so src must be at least that long; later changes to the buffer do not reach
// the array.
MIntArray::MIntArray(const int src[], unsigned int count) : values_(src, src + count) {}

// The size comes first and the value second, so (3, 7) makes three sevens.
MIntArray::MIntArray(unsigned int initialSize, int initialValue)
    : values_(initialSize, initialValue) {}

MIntArray::~MIntArray() = default;

MIntArray& MIntArray::operator=(const MIntArray& other) = default;

// Like scratchElement, returns a reference held outside values_, selected by element type.
const int& MIntArray::defaultElement() { return host::arrayOps::defaultValue<int>(); }

int& MIntArray::scratchElement() { return host::arrayOps::scratch<int>(); }

MStatus MIntArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MIntArray::set(int element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MIntArray::append(int element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MIntArray::insert(int element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MIntArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

// Previous elements are replaced, not kept in front of the new ones.
MStatus MIntArray::copy(const MIntArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MIntArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// Writes as many ints as the array holds, so dest must be sized from the array's length
// beforehand.
MStatus MIntArray::get(int dest[]) const {
    std::copy(values_.begin(), values_.end(), dest);
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MIntArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
