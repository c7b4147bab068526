/*
 * A bounds-checked list of callback ids held in a vector, where a bad index gives 0 or kFailure
 * instead of touching memory outside it. The ids are plain values: removing or clearing them here
 * deregisters no callback.
 */
#include <maya/MTypes.h>

// The array exists from API 2022 on.
#if MAYA_API_VERSION >= 20220000

#include <maya/MCallbackIdArray.h>

MCallbackIdArray::MCallbackIdArray() = default;
MCallbackIdArray::MCallbackIdArray(const MCallbackIdArray& other) = default;
MCallbackIdArray::MCallbackIdArray(unsigned int initialSize, MCallbackId initialValue)
    : ids_(initialSize, initialValue) {}
MCallbackIdArray::~MCallbackIdArray() = default;

MCallbackIdArray& MCallbackIdArray::operator=(const MCallbackIdArray& other) = default;

MCallbackId MCallbackIdArray::operator[](unsigned int index) const {
    return index < ids_.size() ? ids_[index] : 0;
}

MCallbackId& MCallbackIdArray::operator[](unsigned int index) {
    if (index < ids_.size()) return ids_[index];
    // Zeroed each time so that a value written through an earlier out-of-range reference is not
    // read back. Such writes never reach the list.
    scratch_ = 0;
    return scratch_;
}

unsigned int MCallbackIdArray::length() const { return static_cast<unsigned int>(ids_.size()); }

MStatus MCallbackIdArray::set(MCallbackId element, unsigned int index) {
    if (index >= ids_.size()) return MS::kFailure;
    ids_[index] = element;
    return MS::kSuccess;
}

MStatus MCallbackIdArray::append(MCallbackId element) {
    ids_.push_back(element);
    return MS::kSuccess;
}

MStatus MCallbackIdArray::insert(MCallbackId element, unsigned int index) {
    // An index equal to the length is allowed and appends: with 3 ids, 3 works and 4 fails.
    if (index > ids_.size()) return MS::kFailure;
    ids_.insert(ids_.begin() + index, element);
    return MS::kSuccess;
}

MStatus MCallbackIdArray::remove(unsigned int index) {
    if (index >= ids_.size()) return MS::kFailure;
    ids_.erase(ids_.begin() + index);
    return MS::kSuccess;
}

MStatus MCallbackIdArray::setLength(unsigned int length) {
    // Growing fills the new places with 0, the value an out-of-range read gives; shrinking drops
    // ids from the end.
    ids_.resize(length, 0);
    return MS::kSuccess;
}

MStatus MCallbackIdArray::clear() {
    ids_.clear();
    return MS::kSuccess;
}

#endif
