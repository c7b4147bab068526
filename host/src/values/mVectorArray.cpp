/*
 * Stores vectors in values_ and converts between them and plain rows of three numbers. Operations
 * with an index or a length go to host::arrayOps; append, copy and clear work on the container
 * directly and report success.
 */
#include <maya/MVectorArray.h>

#include "values/arrayOps.h"

#include <ostream>

MVectorArray::MVectorArray() = default;

MVectorArray::MVectorArray(const MVectorArray& other) = default;

// Copies count vectors starting at src; the array keeps no link to the caller's memory.
MVectorArray::MVectorArray(const MVector src[], unsigned int count) : values_(src, src + count) {}

MVectorArray::MVectorArray(const double src[][3], unsigned int count) {
    // The size is known, so one allocation up front spares the loop from growing the container.
    // src must hold at least count rows of three.
    values_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) values_.emplace_back(src[i][0], src[i][1], src[i][2]);
}

MVectorArray::MVectorArray(const float src[][3], unsigned int count) {
    values_.reserve(count);
    // The same loop as for doubles; the floats are widened as the vectors are built.
    for (unsigned int i = 0; i < count; ++i) values_.emplace_back(src[i][0], src[i][1], src[i][2]);
}

MVectorArray::MVectorArray(unsigned int initialSize, const MVector& initialValue)
    : values_(initialSize, initialValue) {}

MVectorArray::~MVectorArray() = default;

MVectorArray& MVectorArray::operator=(const MVectorArray& other) = default;

const MVector& MVectorArray::defaultElement() { return host::arrayOps::defaultValue<MVector>(); }

// Returns a writable reference, whereas the one from defaultElement is const.
MVector& MVectorArray::scratchElement() { return host::arrayOps::scratch<MVector>(); }

MStatus MVectorArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MVectorArray::set(const MVector& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MVectorArray::append(const MVector& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MVectorArray::insert(const MVector& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MVectorArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MVectorArray::copy(const MVectorArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MVectorArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// Fills one row of three per vector; dest needs room for the whole array, and an empty array
// writes nothing.
MStatus MVectorArray::get(double dest[][3]) const {
    for (size_t i = 0; i < values_.size(); ++i) values_[i].get(dest[i]);
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MVectorArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
