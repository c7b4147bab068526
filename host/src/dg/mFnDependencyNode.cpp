#include <maya/MFnDependencyNode.h>

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/node.h"
#include "dg/plugAccess.h"
#include "dg/scene.h"

#include <maya/MGlobal.h>
#include <maya/MPlugArray.h>

#include <functional>

namespace {

std::shared_ptr<host::Node> nodeOf(const MObject& object) {
    return host::ObjectAccess::as<host::Node>(object);
}

void setStatus(MStatus* status, bool ok, MS::MStatusCode failure = MS::kFailure) {
    if (status) *status = ok ? MStatus(MS::kSuccess) : MStatus(failure);
}

// Every attribute of the node, parents before their children, static before dynamic.
std::vector<std::shared_ptr<host::Attribute>> allAttributes(const host::Node& node) {
    std::vector<std::shared_ptr<host::Attribute>> result;
    std::function<void(const std::shared_ptr<host::Attribute>&)> visit =
        [&](const std::shared_ptr<host::Attribute>& attribute) {
            result.push_back(attribute);
            for (const auto& child : attribute->children) visit(child);
        };
    for (const auto& attribute : node.topLevelAttributes()) visit(attribute);
    return result;
}

}  // namespace

MFnDependencyNode::MFnDependencyNode() = default;

MFnDependencyNode::MFnDependencyNode(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnDependencyNode::~MFnDependencyNode() = default;

MFn::Type MFnDependencyNode::type() const { return MFn::kDependencyNode; }

MObject MFnDependencyNode::create(const MTypeId& typeId, MStatus* ReturnStatus) {
    return create(typeId, MString(), ReturnStatus);
}

MObject MFnDependencyNode::create(const MTypeId& typeId, const MString& name,
                                  MStatus* ReturnStatus) {
    auto type = host::scene().findType(typeId.id());
    if (!type) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MObject();
    }
    return create(MString(type->name.c_str()), name, ReturnStatus);
}

MObject MFnDependencyNode::create(const MString& type, MStatus* ReturnStatus) {
    return create(type, MString(), ReturnStatus);
}

MObject MFnDependencyNode::create(const MString& type, const MString& name,
                                  MStatus* ReturnStatus) {
    auto nodeType = host::scene().findType(type.asChar());
    if (nodeType && nodeType->isDag) {
        // DAG nodes are made through the DAG function set, which places them in the hierarchy.
        MGlobal::displayError(MString("Cannot create the DAG node type ") + type +
                              " as a dependency node");
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MObject();
    }
    std::string error;
    auto node = host::scene().createNode(type.asChar(), name.asChar(), nullptr, &error);
    if (!node) {
        MGlobal::displayError(MString(error.c_str()));
        setStatus(ReturnStatus, false);
        object_ = MObject();
        return MObject();
    }
    object_ = host::ObjectAccess::wrap(node);
    setStatus(ReturnStatus, true);
    return object_;
}

MTypeId MFnDependencyNode::typeId(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? MTypeId(node->type->typeId) : MTypeId();
}

MString MFnDependencyNode::typeName(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? MString(node->type->name.c_str()) : MString();
}

MString MFnDependencyNode::name(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? MString(node->name.c_str()) : MString();
}

#if MAYA_API_VERSION >= 20220000
MString MFnDependencyNode::setName(const MString& name, bool, MStatus* ReturnStatus) {
#else
MString MFnDependencyNode::setName(const MString& name, MStatus* ReturnStatus) {
#endif
    auto node = nodeOf(object_);
    const bool valid = node && name.length() > 0;
    setStatus(ReturnStatus, valid, MS::kInvalidParameter);
    if (!valid) return node ? MString(node->name.c_str()) : MString();
    return MString(host::scene().renameNode(node, name.asChar()).c_str());
}

#if MAYA_API_VERSION >= 20220000
MString MFnDependencyNode::classification(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? MString(node->type->classification.c_str()) : MString();
}
#endif

MString MFnDependencyNode::classification(const MString& nodeTypeName) {
    auto type = host::scene().findType(nodeTypeName.asChar());
    return type ? MString(type->classification.c_str()) : MString();
}

#if MAYA_API_VERSION >= 600
MPlug MFnDependencyNode::findPlug(const MObject& attribute, bool, MStatus* ReturnStatus) const {
    return findPlug(attribute, ReturnStatus);
}
#endif

MPlug MFnDependencyNode::findPlug(const MString& attributeName, bool,
                                  MStatus* ReturnStatus) const {
    return findPlug(attributeName, ReturnStatus);
}

MPlug MFnDependencyNode::findPlug(const MObject& attribute, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    const bool found = node && attributeObject && node->hasAttribute(*attributeObject);
    setStatus(ReturnStatus, found, MS::kInvalidParameter);
    return found ? host::PlugAccess::wrap(host::makePlugRef(node, attributeObject)) : MPlug();
}

MPlug MFnDependencyNode::findPlug(const MString& attributeName, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    auto attribute = node ? node->findAttribute(attributeName.asChar()) : nullptr;
    setStatus(ReturnStatus, attribute != nullptr, MS::kInvalidParameter);
    return attribute ? host::PlugAccess::wrap(host::makePlugRef(node, attribute)) : MPlug();
}

unsigned int MFnDependencyNode::attributeCount(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node ? static_cast<unsigned int>(allAttributes(*node).size()) : 0;
}

MObject MFnDependencyNode::attribute(unsigned int index, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    if (!node) {
        setStatus(ReturnStatus, false);
        return MObject();
    }
    const auto attributes = allAttributes(*node);
    setStatus(ReturnStatus, index < attributes.size(), MS::kInvalidParameter);
    return index < attributes.size() ? host::ObjectAccess::wrap(attributes[index]) : MObject();
}

MObject MFnDependencyNode::attribute(const MString& attributeName, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    auto attribute = node ? node->findAttribute(attributeName.asChar()) : nullptr;
    setStatus(ReturnStatus, attribute != nullptr, MS::kInvalidParameter);
    return attribute ? host::ObjectAccess::wrap(attribute) : MObject();
}

#if MAYA_API_VERSION >= 20220000
bool MFnDependencyNode::hasAttribute(const MString& attributeName, MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node != nullptr);
    return node && node->findAttribute(attributeName.asChar()) != nullptr;
}
#endif

MFnDependencyNode::MAttrClass MFnDependencyNode::attributeClass(const MObject& attribute,
                                                               MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!node || !attributeObject || !node->hasAttribute(*attributeObject)) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
#if MAYA_API_VERSION >= 20220000
        return kInvalidAttr;
#else
        // The older APIs have no class for an attribute the node lacks; the status tells.
        return kNormalAttr;
#endif
    }
    setStatus(ReturnStatus, true);
    return attributeObject->dynamic ? kLocalDynamicAttr : kNormalAttr;
}

MStatus MFnDependencyNode::addAttribute(const MObject& attribute, MAttrClass type) {
    auto node = nodeOf(object_);
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!node || !attributeObject || type != kLocalDynamicAttr) return MS::kInvalidParameter;
    return node->addDynamicAttribute(attributeObject) ? MS::kSuccess : MS::kFailure;
}

MStatus MFnDependencyNode::removeAttribute(const MObject& attribute, MAttrClass type) {
    auto node = nodeOf(object_);
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!node || !attributeObject || type != kLocalDynamicAttr || !attributeObject->dynamic)
        return MS::kInvalidParameter;
    const host::PlugRef plug = host::makePlugRef(node, attributeObject);
    for (const auto& [own, other] : host::connectionsBelow(plug, true, false))
        host::disconnectPlugs(other, own);
    for (const auto& [own, other] : host::connectionsBelow(plug, false, true))
        host::disconnectPlugs(own, other);
    return node->removeDynamicAttribute(attributeObject) ? MS::kSuccess : MS::kFailure;
}

MStatus MFnDependencyNode::getConnections(MPlugArray& array) const {
    array.clear();
    auto node = nodeOf(object_);
    if (!node) return MS::kFailure;
    std::vector<host::PlugKey> seen;
    auto add = [&](const host::PlugRef& plug) {
        const host::PlugKey key = plug.key();
        for (const auto& existing : seen)
            if (existing == key) return;
        seen.push_back(key);
        array.append(host::PlugAccess::wrap(plug));
    };
    for (const auto& [key, connection] : node->incoming) add(connection.plug);
    for (const auto& [key, connection] : node->outgoing) add(connection.plug);
    return MS::kSuccess;
}

MPxNode* MFnDependencyNode::userNode(MStatus* ReturnStatus) const {
    auto node = nodeOf(object_);
    setStatus(ReturnStatus, node && node->behaviour);
    return node ? node->behaviour.get() : nullptr;
}
