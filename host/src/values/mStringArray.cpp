#include <maya/MStringArray.h>

#include "values/arrayOps.h"

#include <ostream>

MStringArray::MStringArray() = default;

MStringArray::MStringArray(const MStringArray& other) = default;

MStringArray::MStringArray(const MString src[], unsigned int count) : values_(src, src + count) {}

MStringArray::MStringArray(const char* const src[], unsigned int count)
    : values_(src, src + count) {}

MStringArray::MStringArray(unsigned int initialSize, const MString& initialValue)
    : values_(initialSize, initialValue) {}

MStringArray::~MStringArray() = default;

MStringArray& MStringArray::operator=(const MStringArray& other) = default;

#if MAYA_API_VERSION >= 20220000
const MString& MStringArray::operator[](unsigned int index) const {
#else
MString MStringArray::operator[](unsigned int index) const {
#endif
    return host::arrayOps::at(values_, index);
}

MString& MStringArray::operator[](unsigned int index) { return host::arrayOps::at(values_, index); }

unsigned int MStringArray::length() const { return static_cast<unsigned int>(values_.size()); }

MStatus MStringArray::setLength(unsigned int length) {
    return host::arrayOps::setLength(values_, length);
}

MStatus MStringArray::set(const MString& element, unsigned int index) {
    return host::arrayOps::set(values_, element, index);
}

MStatus MStringArray::append(const MString& element) {
    values_.push_back(element);
    return MS::kSuccess;
}

MStatus MStringArray::insert(const MString& element, unsigned int index) {
    return host::arrayOps::insert(values_, element, index);
}

MStatus MStringArray::remove(unsigned int index) { return host::arrayOps::remove(values_, index); }

MStatus MStringArray::copy(const MStringArray& source) {
    values_ = source.values_;
    return MS::kSuccess;
}

MStatus MStringArray::clear() {
    values_.clear();
    return MS::kSuccess;
}

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MStringArray& array) {
    return host::arrayOps::print(os, array.values_);
}
INKLINE_API_NAMESPACE_CLOSE
