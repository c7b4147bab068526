/*
 * Wraps a sequence of doubles behind the Maya array interface, with conversion from and to float
 * buffers. Operations that take an index or a new length go through the shared arrayOps helpers,
 * so bounds behavior is decided there, while append, copy, clear and get work on the container
 * directly.
 */
#include <maya/MDoubleArray.h>

#include "values/arrayOps.h"

#include <algorithm>
#include <ostream>

MDoubleArray::MDoubleArray() = default;

MDoubleArray::MDoubleArray(const MDoubleArray& other) = default;

MDoubleArray::MDoubleArray(const double src[], unsigned int count) : values_(src, src + count) {}

// Each float widens to double without loss.
MDoubleArray::MDoubleArray(const float src[], unsigned int count) : values_(src, src + count) {}

MDoubleArray::MDoubleArray(unsigned int initialSize, double initialValue)
    : values_(initialSize, initialValue) {}

MDoubleArray::~MDoubleArray() = default;

MDoubleArray& MDoubleArray::operator=(const MDoubleArray& other) = default;

// Takes the reference from the helper by element type alone, not from values_, so it belongs to no
// element of this array. The same goes for the writable scratch element below.
const double& MDoubleArray::defaultElement() { return host::arrayOps::defaultValue<double>(); }

double& MDoubleArray::scratchElement() { return host::arrayOps::scratch<double>(); }

MStatus MDoubleArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MDoubleArray::set(double element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MDoubleArray::append(double element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MDoubleArray::insert(double element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MDoubleArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MDoubleArray::copy(const MDoubleArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MDoubleArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// No capacity is passed in, so dest must have room for every stored element; an empty array writes
// nothing.
MStatus MDoubleArray::get(double dest[]) const {
    std::copy(values_.begin(), values_.end(), dest);
    return MS::kSuccess;
}

MStatus MDoubleArray::get(float dest[]) const {
    // The explicit cast marks the narrowing: 16777217.0 has no float form and arrives as 16777216.
    // The room needed in dest is the same as for the double overload.
    std::transform(values_.begin(), values_.end(), dest,
                   [](double value) { return static_cast<float>(value); });
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MDoubleArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
