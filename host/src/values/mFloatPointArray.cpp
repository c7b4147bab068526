/*
 * Wraps a sequence of homogeneous float points behind the Maya array interface, with conversion
 * from and to raw buffers of four numbers per point. Indexed edits and resizing rely on the shared
 * arrayOps helpers for their bounds behavior. The overloads that take separate components build a
 * point and forward to the point overloads, so each edit has a single implementation.
 */
#include <maya/MFloatPointArray.h>

#include "values/arrayOps.h"

#include <ostream>

MFloatPointArray::MFloatPointArray() = default;

MFloatPointArray::MFloatPointArray(const MFloatPointArray& other) = default;

MFloatPointArray::MFloatPointArray(const MFloatPoint src[], unsigned int count)
    : values_(src, src + count) {}

// Every row of four floats is converted to a point as the range is copied, so src must hold count
// full rows.
MFloatPointArray::MFloatPointArray(const float src[][4], unsigned int count)
    : values_(src, src + count) {}

// Doubles need an explicit cast per component, which rules out the range copy used for floats. The
// w value is taken from the source as it stands, without normalizing.
MFloatPointArray::MFloatPointArray(const double src[][4], unsigned int count) {
    values_.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        values_.emplace_back(static_cast<float>(src[i][0]), static_cast<float>(src[i][1]),
                             static_cast<float>(src[i][2]), static_cast<float>(src[i][3]));
}

MFloatPointArray::MFloatPointArray(unsigned int initialSize, const MFloatPoint& initialValue)
    : values_(initialSize, initialValue) {}

MFloatPointArray::~MFloatPointArray() = default;

MFloatPointArray& MFloatPointArray::operator=(const MFloatPointArray& other) = default;

// The reference comes from the helper for this element type and not from values_, as does the one
// from scratchElement.
const MFloatPoint& MFloatPointArray::defaultElement() {
    return host::arrayOps::defaultValue<MFloatPoint>();
}

MFloatPoint& MFloatPointArray::scratchElement() { return host::arrayOps::scratch<MFloatPoint>(); }

MStatus MFloatPointArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MFloatPointArray::set(const MFloatPoint& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MFloatPointArray::append(const MFloatPoint& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatPointArray::insert(const MFloatPoint& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MFloatPointArray::remove(unsigned int index) {
    return host::arrayOps::remove(values_, index);
}

// Overwrites the current content entirely, so the length becomes that of source.
MStatus MFloatPointArray::copy(const MFloatPointArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MFloatPointArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

// Writes one row of four floats per point, so dest needs at least as many rows as there are
// points. An empty array leaves dest untouched.
MStatus MFloatPointArray::get(float dest[][4]) const {
    for (size_t i = 0; i < values_.size(); ++i) values_[i].get(dest[i]);
    return MS::kSuccess;
}

// Copies component by component because the widening to double happens in each assignment; the
// values themselves are unchanged.
MStatus MFloatPointArray::get(double dest[][4]) const {
    for (size_t i = 0; i < values_.size(); ++i)
        for (unsigned int c = 0; c < 4; ++c) dest[i][c] = values_[i][c];
    return MS::kSuccess;
}

// Resolves to the single-point overload, since only one argument is passed on.
MStatus MFloatPointArray::append(float x, float y, float z, float w) {
    return append(MFloatPoint(x, y, z, w));
}

// The index comes first here but second in the point overload, so the forwarding call swaps the
// order.
MStatus MFloatPointArray::set(unsigned int index, float x, float y, float z, float w) {
    return set(MFloatPoint(x, y, z, w), index);
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MFloatPointArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
