/*
 * Gives plug-in nodes their default virtual behaviour and connects them to the host node behind
 * them. Identity queries read through the node_ pointer and return empty values while it is null.
 * The attribute registration calls instead work on the type the scene is currently initializing,
 * so they succeed only during that phase, and attributes have to be added before a dependency
 * between them is declared.
 */
#include <maya/MPxNode.h>

#include "dg/attribute.h"
#include "dg/node.h"
#include "dg/scene.h"

MObject MPxNode::message;
MObject MPxNode::isHistoricallyInteresting;
MObject MPxNode::caching;
MObject MPxNode::state;

MPxNode::MPxNode() = default;
MPxNode::~MPxNode() = default;

void MPxNode::postConstructor() {}

MStatus MPxNode::compute(const MPlug&, MDataBlock&) { return MS::kUnknownParameter; }

bool MPxNode::getInternalValue(const MPlug&, MDataHandle&) { return false; }

bool MPxNode::setInternalValue(const MPlug&, const MDataHandle&) { return false; }

#if MAYA_API_VERSION >= 450
void MPxNode::copyInternalData(MPxNode*) {}
#endif

MStatus MPxNode::legalConnection(const MPlug&, const MPlug&, bool, bool&) const {
    // The bool argument is left unwritten, so a caller has to look at the status before reading
    // it.
    return MS::kUnknownParameter;
}

MStatus MPxNode::legalDisconnection(const MPlug&, const MPlug&, bool, bool&) const {
    return MS::kUnknownParameter;
}

MStatus MPxNode::connectionMade(const MPlug&, const MPlug&, bool) {
    return MS::kUnknownParameter;
}

MStatus MPxNode::connectionBroken(const MPlug&, const MPlug&, bool) {
    return MS::kUnknownParameter;
}

#if MAYA_API_VERSION >= 20220000
bool MPxNode::shouldSave(const MPlug&, bool&) { return false; }
#else
// Unknown: the host decides as for any node.
MStatus MPxNode::shouldSave(const MPlug&, bool&) { return MS::kUnknownParameter; }
#endif

MPxNode::Type MPxNode::type() const { return kDependNode; }

bool MPxNode::isAbstractClass() const { return false; }

MObject MPxNode::thisMObject() const {
    // Joins the node's existing shared ownership. A new shared pointer made from the raw pointer
    // would delete the node a second time.
    return node_ ? host::ObjectAccess::wrap(node_->shared_from_this()) : MObject();
}

MTypeId MPxNode::typeId() const { return node_ ? MTypeId(node_->type->typeId) : MTypeId(); }

MString MPxNode::typeName() const {
    return node_ ? MString(node_->type->name.c_str()) : MString();
}

MString MPxNode::name() const { return node_ ? MString(node_->name.c_str()) : MString(); }

MStatus MPxNode::addAttribute(const MObject& attribute) {
    host::NodeType* type = host::scene().initializingType;
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    // Outside type initialization there is no type to add to, and the call fails.
    if (!type || !attributeObject) return MS::kFailure;
    return type->addAttribute(attributeObject);
}

MStatus MPxNode::attributeAffects(const MObject& whenChanges, const MObject& isAffected) {
    host::NodeType* type = host::scene().initializingType;
    auto from = host::ObjectAccess::as<host::Attribute>(whenChanges);
    auto to = host::ObjectAccess::as<host::Attribute>(isAffected);
    if (!type || !from || !to) return MS::kFailure;
    // Both ends must already be attributes of the type (or of its bases).
    auto belongs = [&](const host::Attribute& attribute) {
        // Ownership is checked on the top-level attribute, so a child of a compound is first
        // followed up to its outermost parent.
        const host::Attribute* top = &attribute;
        while (auto parent = top->parentAttribute()) top = parent.get();
        // Walking the bases lets a derived type declare effects on inherited attributes: one owned
        // by the direct base matches on the second pass. An attribute without an owner type never
        // matches.
        for (const host::NodeType* owner = type; owner; owner = owner->base)
            if (top->ownerType == owner) return true;
        return false;
    };
    // This status differs from the one above: kInvalidParameter means both attributes exist but at
    // least one does not belong to the type.
    if (!belongs(*from) || !belongs(*to)) return MS::kInvalidParameter;
    return type->addAffects(from.get(), to.get());
}
