/*
 * Wraps a sequence of float vectors behind the Maya array interface, with conversion from raw
 * buffers of three numbers per vector and back to float rows. Resizing and indexed edits go to the
 * shared arrayOps helpers, which settle what happens at the bounds, while append, copy, clear and
 * get use the container directly.
 */
#include <maya/MFloatVectorArray.h>

#include "values/arrayOps.h"

#include <ostream>

MFloatVectorArray::MFloatVectorArray() = default;

MFloatVectorArray::MFloatVectorArray(const MFloatVectorArray& other) = default;

MFloatVectorArray::MFloatVectorArray(const MFloatVector src[], unsigned int count)
    : values_(src, src + count) {}

// Builds each vector from its three components, so src must hold count rows of three. A count of
// zero reads nothing and leaves the array empty.
MFloatVectorArray::MFloatVectorArray(const float src[][3], unsigned int count) {
    values_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) values_.emplace_back(src[i][0], src[i][1], src[i][2]);
}

// The casts make the loss of precision explicit as doubles are narrowed to float.
MFloatVectorArray::MFloatVectorArray(const double src[][3], unsigned int count) {
    values_.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        values_.emplace_back(static_cast<float>(src[i][0]), static_cast<float>(src[i][1]),
                             static_cast<float>(src[i][2]));
}

// Every one of the initialSize elements starts as a copy of initialValue.
MFloatVectorArray::MFloatVectorArray(unsigned int initialSize, const MFloatVector& initialValue)
    : values_(initialSize, initialValue) {}

MFloatVectorArray::~MFloatVectorArray() = default;

MFloatVectorArray& MFloatVectorArray::operator=(const MFloatVectorArray& other) = default;

// Together with scratchElement this supplies references that do not point into values_; the helper
// picks them by element type.
const MFloatVector& MFloatVectorArray::defaultElement() {
    return host::arrayOps::defaultValue<MFloatVector>();
}

MFloatVector& MFloatVectorArray::scratchElement() {
    return host::arrayOps::scratch<MFloatVector>();
}

MStatus MFloatVectorArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

// The helper takes the element before the index, matching the parameter order here.
MStatus MFloatVectorArray::set(const MFloatVector& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

// Grows the array by one at the end and always returns success, as no index can be wrong.
MStatus MFloatVectorArray::append(const MFloatVector& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatVectorArray::insert(const MFloatVector& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MFloatVectorArray::remove(unsigned int index) {
    return host::arrayOps::remove(values_, index);
}

// Assigns rather than appends: an array of five that copies one of two ends with two elements.
MStatus MFloatVectorArray::copy(const MFloatVectorArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MFloatVectorArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// Each vector fills one row of three floats. The caller must provide a row for every stored
// vector, as no capacity is passed.
MStatus MFloatVectorArray::get(float dest[][3]) const {
    for (size_t i = 0; i < values_.size(); ++i) values_[i].get(dest[i]);
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MFloatVectorArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
