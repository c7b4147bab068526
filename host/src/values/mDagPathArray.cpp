/*
 * Wraps a sequence of DAG paths behind the Maya array interface. Element access, resizing, set,
 * insert and remove are handed to the shared arrayOps helpers, so their index handling is decided
 * there, while append, copy and clear act on the container directly. Part of the interface exists
 * only from API version 20220000 on.
 */
#include <maya/MDagPathArray.h>

#include "values/arrayOps.h"

#include <ostream>

MDagPathArray::MDagPathArray() = default;

#if MAYA_API_VERSION >= 20220000
MDagPathArray::MDagPathArray(const MDagPathArray& other) = default;

// Reads exactly count elements, so src must hold at least that many.
MDagPathArray::MDagPathArray(const MDagPath src[], unsigned int count)
    : values_(src, src + count) {}

MDagPathArray::MDagPathArray(unsigned int initialSize, const MDagPath& initialValue)
    : values_(initialSize, initialValue) {}
#endif

MDagPathArray::~MDagPathArray() = default;

#if MAYA_API_VERSION >= 20220000
MDagPathArray& MDagPathArray::operator=(const MDagPathArray& other) = default;
#endif

// The index goes to the helper unchecked, so what an out-of-range index yields is settled by
// arrayOps::at for this and the writable overload alike.
const MDagPath& MDagPathArray::operator[](unsigned int index) const {
    return host::arrayOps::at(values_, index);
}

MDagPath& MDagPathArray::operator[](unsigned int index) {
    return host::arrayOps::at(values_, index);
}

unsigned int MDagPathArray::length() const { return static_cast<unsigned int>(values_.size()); }

MStatus MDagPathArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

#if MAYA_API_VERSION >= 20220000
MStatus MDagPathArray::set(const MDagPath& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}
#endif

// Reports success unconditionally; a failed allocation would surface as an exception, not as a
// status.
MStatus MDagPathArray::append(const MDagPath& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MDagPathArray::insert(const MDagPath& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MDagPathArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

#if MAYA_API_VERSION >= 20220000
// Replaces the whole previous content with the elements of source instead of adding to it.
MStatus MDagPathArray::copy(const MDagPathArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}
#endif

MStatus MDagPathArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MDagPathArray& array) {
    // The lambda tells the shared printer how to write one element: as its full path name.
    return host::arrayOps::print(os, array.values_, [](std::ostream& out, const MDagPath& path) {
        out << path.fullPathName();
    });
}
INKLINE_API_NAMESPACE_CLOSE
