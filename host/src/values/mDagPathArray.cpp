#include <maya/MDagPathArray.h>

#include "values/arrayOps.h"

#include <ostream>

MDagPathArray::MDagPathArray() = default;

MDagPathArray::MDagPathArray(const MDagPathArray& other) = default;

// `src` must hold at least `count` paths; they are copied, so the caller keeps its own array.
MDagPathArray::MDagPathArray(const MDagPath src[], unsigned int count)
    : values_(src, src + count) {}

MDagPathArray::MDagPathArray(unsigned int initialSize, const MDagPath& initialValue)
    : values_(initialSize, initialValue) {}

MDagPathArray::~MDagPathArray() = default;

MDagPathArray& MDagPathArray::operator=(const MDagPathArray& other) = default;

const MDagPath& MDagPathArray::operator[](unsigned int index) const {
    return host::arrayOps::at(values_, index);
}

// Assigning past the end does not grow the array; use append() or setLength() first.
MDagPath& MDagPathArray::operator[](unsigned int index) {
    return host::arrayOps::at(values_, index);
}

unsigned int MDagPathArray::length() const { return static_cast<unsigned int>(values_.size()); }

MStatus MDagPathArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MDagPathArray::set(const MDagPath& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MDagPathArray::append(const MDagPath& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

// An index equal to the length appends, and anything larger fails with the array unchanged.
MStatus MDagPathArray::insert(const MDagPath& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MDagPathArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MDagPathArray::copy(const MDagPathArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MDagPathArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

std::ostream& operator<<(std::ostream& os, const MDagPathArray& array) {
    // A printer is passed in so that each path appears as its full path name.
    return host::arrayOps::print(os, array.values_, [](std::ostream& out, const MDagPath& path) {
        out << path.fullPathName();
    });
}
