/*
 * Implements MObjectArray as a thin layer over one container, values_. Calls that take an index or
 * a new length go to the host::arrayOps helpers, which the point, string and vector arrays use as
 * well, while append, copy and clear change the container directly and report success. Printing
 * passes a callback, because an object is shown by its type name.
 */
#include <maya/MObjectArray.h>

#include "values/arrayOps.h"

#include <ostream>

MObjectArray::MObjectArray() = default;

MObjectArray::MObjectArray(const MObjectArray& other) = default;

// Copies src[0] to src[count - 1], so src must hold at least count elements; a count of 0 gives an
// empty array.
MObjectArray::MObjectArray(const MObject src[], unsigned int count) : values_(src, src + count) {}

MObjectArray::MObjectArray(unsigned int initialSize, const MObject& initialValue)
    : values_(initialSize, initialValue) {}

MObjectArray::~MObjectArray() = default;

#if MAYA_API_VERSION >= 20220000
MObjectArray& MObjectArray::operator=(const MObjectArray& other) = default;
#endif

const MObject& MObjectArray::operator[](unsigned int index) const {
    return host::arrayOps::at(values_, index);
}

MObject& MObjectArray::operator[](unsigned int index) { return host::arrayOps::at(values_, index); }

unsigned int MObjectArray::length() const { return static_cast<unsigned int>(values_.size()); }

MStatus MObjectArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MObjectArray::set(const MObject& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MObjectArray::append(const MObject& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MObjectArray::insert(const MObject& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MObjectArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MObjectArray::copy(const MObjectArray& source) {
    // Replaces both content and length; nothing held before is kept.
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MObjectArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MObjectArray& array) {
    return host::arrayOps::print(os, array.values_, [](std::ostream& out, const MObject& object) {
        out << object.apiTypeStr();
    });
}
INKLINE_API_NAMESPACE_CLOSE
