/*
 * Holds the object that a function set works on; attach accepts it if it exists, is alive and
 * supports the type() that subclasses override.
 */
#include <maya/MFnBase.h>

#include "core/object.h"

MFnBase::MFnBase() = default;
MFnBase::~MFnBase() = default;

MFn::Type MFnBase::type() const { return MFn::kBase; }

bool MFnBase::hasObj(MFn::Type type) const { return object_.hasFn(type); }

bool MFnBase::hasObj(const MObject& object) const { return object.hasFn(type()); }

MObject MFnBase::object(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = object_.isNull() ? MS::kFailure : MS::kSuccess;
    return object_;
}

MStatus MFnBase::setObject(MObject& object) { return attach(object); }

MStatus MFnBase::setObject(const MObject& object) { return attach(object); }

MStatus MFnBase::attach(const MObject& object) {
    const auto& target = host::ObjectAccess::get(object);
    if (!target || !target->isAlive() || !object.hasFn(type())) {
        // Dropping the previous object keeps later calls from acting on it after a failed attach.
        object_ = MObject();
        return MS::kInvalidParameter;
    }
    object_ = object;
    return MS::kSuccess;
}
