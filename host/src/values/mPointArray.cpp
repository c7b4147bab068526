/*
 * Stores points in values_ and converts between them and plain rows of four numbers. Operations
 * with an index or a length are left to host::arrayOps, and the overloads that take x, y, z and w
 * build an MPoint and pass it to the overload that takes a point.
 */
#include <maya/MPointArray.h>

#include "values/arrayOps.h"

#include <ostream>

MPointArray::MPointArray() = default;

MPointArray::MPointArray(const MPointArray& other) = default;

MPointArray::MPointArray(const MPoint src[], unsigned int count) : values_(src, src + count) {}

// The range constructor turns each row of four doubles into one MPoint; src must hold at least
// count rows.
MPointArray::MPointArray(const double src[][4], unsigned int count) : values_(src, src + count) {}

MPointArray::MPointArray(const float src[][4], unsigned int count) : values_(src, src + count) {}

MPointArray::MPointArray(unsigned int initialSize, const MPoint& initialValue)
    : values_(initialSize, initialValue) {}

MPointArray::~MPointArray() = default;

MPointArray& MPointArray::operator=(const MPointArray& other) = default;

const MPoint& MPointArray::defaultElement() { return host::arrayOps::defaultValue<MPoint>(); }

// Unlike defaultElement, this returns a reference the caller can write through.
MPoint& MPointArray::scratchElement() { return host::arrayOps::scratch<MPoint>(); }

MStatus MPointArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MPointArray::set(const MPoint& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MPointArray::append(const MPoint& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MPointArray::insert(const MPoint& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MPointArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MPointArray::copy(const MPointArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MPointArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// Writes one row per point, so dest needs room for as many rows as the array has points; an empty
// array leaves dest untouched.
MStatus MPointArray::get(double dest[][4]) const {
    for (size_t i = 0; i < values_.size(); ++i) values_[i].get(dest[i]);
    return MS::kSuccess;
}

// Same layout as the double version, but the components are narrowed to float.
MStatus MPointArray::get(float dest[][4]) const {
    for (size_t i = 0; i < values_.size(); ++i) values_[i].get(dest[i]);
    return MS::kSuccess;
}

MStatus MPointArray::append(double x, double y, double z, double w) {
    return append(MPoint(x, y, z, w));
}

// The index comes first here and last in the overload it calls.
MStatus MPointArray::set(unsigned int index, double x, double y, double z, double w) {
    return set(MPoint(x, y, z, w), index);
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MPointArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
