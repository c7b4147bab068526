/*
 * Implements MObject as a shared handle on a host Object: copies refer to the same object, and
 * equality compares identity, not content. Type questions go from the handle through the object's
 * apiType to the type hierarchy. An empty handle is null, reports kInvalid and matches no function
 * set.
 */
#include "core/object.h"

#include "core/typeHierarchy.h"

#include <maya/MObject.h>

namespace host {

bool Object::hasFn(MFn::Type type) const { return typeHierarchy().isA(apiType(), type); }

MObject ObjectAccess::wrap(std::shared_ptr<Object> object) {
    MObject result;
    result.object_ = std::move(object);
    return result;
}

}  // namespace host

MObject MObject::kNullObj;

MObject::MObject() = default;
MObject::MObject(const MObject& other) = default;
MObject& MObject::operator=(const MObject& other) = default;
MObject::~MObject() = default;

bool MObject::hasFn(MFn::Type type) const { return object_ && object_->hasFn(type); }

bool MObject::isNull() const { return !object_; }

MFn::Type MObject::apiType() const { return object_ ? object_->apiType() : MFn::kInvalid; }

const char* MObject::apiTypeStr() const { return host::typeHierarchy().name(apiType()); }

bool MObject::operator==(const MObject& other) const { return object_ == other.object_; }

bool MObject::operator!=(const MObject& other) const { return !(*this == other); }
