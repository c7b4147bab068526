/*
 * A thin wrapper gives a vector of plugs the API's array interface, with bounds checks that answer
 * with a null plug or a status code instead of throwing.
 */
#include <maya/MPlugArray.h>

MPlugArray::MPlugArray() = default;

#if MAYA_API_VERSION >= 20220000
MPlugArray::MPlugArray(unsigned int initialSize, const MPlug& initialValue)
    : plugs_(initialSize, initialValue) {}
#endif

MPlug MPlugArray::operator[](unsigned int index) const {
    // Returns a copy, so changing the result does not change the array.
    return index < plugs_.size() ? plugs_[index] : MPlug();
}

unsigned int MPlugArray::length() const { return static_cast<unsigned int>(plugs_.size()); }

MStatus MPlugArray::append(const MPlug& element) {
    plugs_.push_back(element);
    return MS::kSuccess;
}

MStatus MPlugArray::insert(const MPlug& element, unsigned int index) {
    // An index equal to the length is allowed and appends: with 3 plugs, 3 is accepted and 4 is
    // refused.
    if (index > plugs_.size()) return MS::kInvalidParameter;
    plugs_.insert(plugs_.begin() + index, element);
    return MS::kSuccess;
}

MStatus MPlugArray::remove(unsigned int index) {
    if (index >= plugs_.size()) return MS::kInvalidParameter;
    plugs_.erase(plugs_.begin() + index);
    return MS::kSuccess;
}

MStatus MPlugArray::setLength(unsigned int length) {
    // Growing fills the new places with null plugs, while shrinking drops plugs from the end.
    plugs_.resize(length);
    return MS::kSuccess;
}

MStatus MPlugArray::clear() {
    plugs_.clear();
    return MS::kSuccess;
}
