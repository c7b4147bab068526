/*
 * Wraps a sequence of floats behind the Maya array interface and converts from and to double
 * buffers. Indexed edits and resizing are passed to the shared arrayOps helpers, which decide the
 * bounds behavior, while append, copy, clear and get touch the container directly.
 */
#include <maya/MFloatArray.h>

#include "values/arrayOps.h"

#include <algorithm>
#include <ostream>

MFloatArray::MFloatArray() = default;

MFloatArray::MFloatArray(const MFloatArray& other) = default;

MFloatArray::MFloatArray(const float src[], unsigned int count) : values_(src, src + count) {}

// Converts one value at a time so that the narrowing is an explicit cast; precision beyond a float
// is lost, so 16777217.0 is stored as 16777216.
MFloatArray::MFloatArray(const double src[], unsigned int count) {
    // Reserving up front keeps the loop from reallocating as it appends.
    values_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) values_.push_back(static_cast<float>(src[i]));
}

MFloatArray::MFloatArray(unsigned int initialSize, float initialValue)
    : values_(initialSize, initialValue) {}

MFloatArray::~MFloatArray() = default;

MFloatArray& MFloatArray::operator=(const MFloatArray& other) = default;

// Both this and scratchElement return references chosen by element type, independent of what
// values_ contains.
const float& MFloatArray::defaultElement() { return host::arrayOps::defaultValue<float>(); }

float& MFloatArray::scratchElement() { return host::arrayOps::scratch<float>(); }

MStatus MFloatArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MFloatArray::set(float element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MFloatArray::append(float element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatArray::insert(float element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MFloatArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

// The old elements are discarded, so the length afterwards equals that of source.
MStatus MFloatArray::copy(const MFloatArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MFloatArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// The caller must supply a buffer at least as long as the array, since its size cannot be checked
// here.
MStatus MFloatArray::get(float dest[]) const {
    std::copy(values_.begin(), values_.end(), dest);
    return MS::kSuccess;
}

// Widening to double is exact, so a plain copy does the conversion without a cast.
MStatus MFloatArray::get(double dest[]) const {
    std::copy(values_.begin(), values_.end(), dest);
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MFloatArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
