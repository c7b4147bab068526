/*
 * Builds compound attributes and edits their list of children. create makes a new compound and
 * holds it, after which children can be added or removed as long as it belongs to no node type and
 * no node. The link runs both ways, from the parent's list and from each child's parent and
 * childIndex, so adoptChildren follows each change to the list.
 */
#include <maya/MFnCompoundAttribute.h>

#include "dg/attribute.h"

#include <algorithm>

namespace {

// An attribute of another kind gives null as well, so one test covers both cases.
std::shared_ptr<host::Attribute> compoundOf(const MObject& object) {
    auto attribute = host::ObjectAccess::as<host::Attribute>(object);
    return attribute && attribute->kind == host::AttributeKind::Compound ? attribute : nullptr;
}

}  // namespace

MFnCompoundAttribute::MFnCompoundAttribute() = default;

MFnCompoundAttribute::MFnCompoundAttribute(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnCompoundAttribute::~MFnCompoundAttribute() = default;

MFn::Type MFnCompoundAttribute::type() const { return MFn::kCompoundAttribute; }

MObject MFnCompoundAttribute::create(const MString& fullName, const MString& briefName,
                                     MStatus* ReturnStatus) {
    auto attribute = std::make_shared<host::Attribute>();
    attribute->name = fullName.asChar();
    attribute->shortName = briefName.asChar();
    attribute->kind = host::AttributeKind::Compound;
    // Replaces the object held before, so an addChild that follows works on the new compound.
    object_ = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}

MStatus MFnCompoundAttribute::addChild(const MObject& child) {
    // A child may have one parent at most, and a compound cannot be its own child.
    auto parent = compoundOf(object_);
    auto attribute = host::ObjectAccess::as<host::Attribute>(child);
    // Children join before the compound is added anywhere, so no node's storage changes shape.
    if (!parent || !attribute || parent->ownerType || parent->dynamic || attribute->ownerType ||
        attribute->parentAttribute() || attribute == parent)
        return MS::kInvalidParameter;
    parent->children.push_back(attribute);
    host::adoptChildren(parent);
    return MS::kSuccess;
}

MStatus MFnCompoundAttribute::removeChild(const MObject& child) {
    auto parent = compoundOf(object_);
    auto attribute = host::ObjectAccess::as<host::Attribute>(child);
    if (!parent || !attribute || parent->ownerType || parent->dynamic) return MS::kInvalidParameter;
    auto found = std::find(parent->children.begin(), parent->children.end(), attribute);
    if (found == parent->children.end()) return MS::kInvalidParameter;
    // The local pointer keeps the child alive after the erase, so its links can still be cleared.
    parent->children.erase(found);
    attribute->setParent(nullptr);
    attribute->childIndex = -1;
    // Children behind the removed one have moved down, for instance from place 2 to 1, so the list
    // is adopted again.
    host::adoptChildren(parent);
    return MS::kSuccess;
}

unsigned int MFnCompoundAttribute::numChildren(MStatus* ReturnStatus) const {
    auto parent = compoundOf(object_);
    if (ReturnStatus) *ReturnStatus = parent ? MS::kSuccess : MS::kFailure;
    return parent ? static_cast<unsigned int>(parent->children.size()) : 0;
}

MObject MFnCompoundAttribute::child(unsigned int index, MStatus* ReturnStatus) const {
    auto parent = compoundOf(object_);
    const bool valid = parent && index < parent->children.size();
    if (ReturnStatus) *ReturnStatus = valid ? MS::kSuccess : MS::kInvalidParameter;
    return valid ? host::ObjectAccess::wrap(parent->children[index]) : MObject();
}
