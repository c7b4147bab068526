#include <maya/MPlug.h>

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/node.h"
#include "dg/plugAccess.h"

#include <maya/MIntArray.h>
#include <maya/MPlugArray.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>

namespace {

using host::PlugAccess;
using host::PlugRef;

void setStatus(MStatus* status, bool ok, MS::MStatusCode failure = MS::kFailure) {
    if (status) *status = ok ? MStatus(MS::kSuccess) : MStatus(failure);
}

// The stored data of a readable, valued plug, brought up to date.
const host::PlugData* valueOf(const MPlug& plug) {
    PlugRef ref = PlugAccess::get(plug);
    if (ref.isNull() || !ref.node->alive) return nullptr;
    if (ref.attribute->kind == host::AttributeKind::Message) return nullptr;
    if (ref.attribute->array && ref.indices.back() < 0) return nullptr;
    return host::evaluatePlug(ref);
}

template <class T>
MStatus readNumber(const MPlug& plug, T& value) {
    const host::PlugData* data = valueOf(plug);
    PlugRef ref = PlugAccess::get(plug);
    if (!data || ref.attribute->isCompoundLike() || ref.attribute->kind == host::AttributeKind::Typed)
        return MS::kFailure;
    // A stored number the type cannot hold (a connection may bring one) is a failure, not a
    // conversion of undefined result.
    const double number = data->number;
    if (!std::is_same<T, double>::value &&
        !(number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          number <= static_cast<double>(std::numeric_limits<T>::max())))
        return MS::kFailure;
    value = static_cast<T>(number);
    return MS::kSuccess;
}

std::string plugNameText(const PlugRef& ref, bool longNames, bool withNode) {
    std::string text = withNode ? ref.node->name + "." : std::string();
    const auto chain = ref.chain();
    for (size_t i = 0; i < chain.size(); ++i) {
        if (i > 0) text += ".";
        text += longNames || chain[i]->shortName.empty() ? chain[i]->name : chain[i]->shortName;
        if (chain[i]->array && !(i + 1 == chain.size() && ref.indices[i] < 0))
            text += "[" + std::to_string(ref.indices[i]) + "]";
    }
    return text;
}

}  // namespace

MPlug::MPlug() = default;

MPlug::MPlug(const MObject& node, const MObject& attribute) {
    auto nodeObject = host::ObjectAccess::as<host::Node>(node);
    auto attributeObject = host::ObjectAccess::as<host::Attribute>(attribute);
    if (!nodeObject || !attributeObject || !nodeObject->hasAttribute(*attributeObject)) return;
    *this = PlugAccess::wrap(host::makePlugRef(nodeObject, attributeObject));
}

MPlug::MPlug(const MPlug& other) = default;
MPlug& MPlug::operator=(const MPlug& other) = default;
MPlug::~MPlug() = default;

MObject MPlug::attribute(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, attribute_ != nullptr);
    if (!attribute_) return MObject();
    // A static attribute lives as long as its node type, as the attribute objects of the
    // type's class do: it is handed out without counting a reference, which computes on
    // several threads would otherwise contend for. A dynamic one gets an owning reference (a
    // plug handed out by a compute may not count one).
    if (attribute_->ownerType)
        return host::ObjectAccess::wrap(
            std::shared_ptr<host::Object>(std::shared_ptr<host::Object>(), attribute_.get()));
    return host::ObjectAccess::wrap(attribute_->shared_from_this());
}

MObject MPlug::node(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, node_ != nullptr);
    return node_ ? host::ObjectAccess::wrap(node_) : MObject();
}

MString MPlug::name(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return MString();
    return MString(plugNameText(PlugAccess::get(*this), true, true).c_str());
}

MString MPlug::partialName(bool includeNodeName, bool, bool, bool, bool, bool useLongNames,
                           MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return MString();
    return MString(plugNameText(PlugAccess::get(*this), useLongNames, includeNodeName).c_str());
}

bool MPlug::isNull(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, true);
    return !node_ || !attribute_;
}

bool MPlug::isArray(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->array && indices_.back() < 0;
}

bool MPlug::isElement(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->array && indices_.back() >= 0;
}

bool MPlug::isCompound(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->isCompoundLike();
}

bool MPlug::isChild(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->parentInChain() != nullptr;
}

bool MPlug::isConnected(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return false;
    PlugRef ref = PlugAccess::get(*this);
    return !host::sourceOf(ref).isNull() || !host::destinationsOf(ref).empty();
}

bool MPlug::isLocked(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return false;
    const host::PlugData* data = node_->plugData(PlugAccess::get(*this), false);
    return data && data->locked;
}

MStatus MPlug::setLocked(bool locked) {
    host::PlugData* data = isNull() ? nullptr : node_->plugData(PlugAccess::get(*this), true);
    if (!data) return MS::kFailure;
    data->locked = locked;
    return MS::kSuccess;
}

bool MPlug::isKeyable(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->keyable;
}

#if MAYA_API_VERSION >= 20220000
bool MPlug::isDynamic(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    return !isNull() && attribute_->dynamic;
}
#endif

unsigned int MPlug::logicalIndex(MStatus* ReturnStatus) const {
    const bool element = isElement();
    setStatus(ReturnStatus, element);
    return element ? static_cast<unsigned int>(indices_.back()) : 0;
}

MPlug MPlug::elementByLogicalIndex(unsigned int logicalIndex, MStatus* ReturnStatus) const {
    if (!isArray()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    MPlug element = *this;
    element.indices_.back() = static_cast<int>(logicalIndex);
    setStatus(ReturnStatus, true);
    return element;
}

MPlug MPlug::elementByPhysicalIndex(unsigned int physicalIndex, MStatus* ReturnStatus) const {
    const host::PlugData* data = isArray() ? node_->plugData(PlugAccess::get(*this), false) : nullptr;
    if (!data || physicalIndex >= data->elements.size()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    auto element = std::next(data->elements.begin(), static_cast<std::ptrdiff_t>(physicalIndex));
    return elementByLogicalIndex(element->first, ReturnStatus);
}

MPlug MPlug::operator[](unsigned int physicalIndex) const {
    return elementByPhysicalIndex(physicalIndex);
}

unsigned int MPlug::numElements(MStatus* ReturnStatus) const {
    const host::PlugData* data = isArray() ? node_->plugData(PlugAccess::get(*this), false) : nullptr;
    setStatus(ReturnStatus, isArray(), MS::kInvalidParameter);
    return data ? static_cast<unsigned int>(data->elements.size()) : 0;
}

unsigned int MPlug::evaluateNumElements(MStatus* ReturnStatus) const {
    if (isArray()) host::evaluatePlug(PlugAccess::get(*this));
    return numElements(ReturnStatus);
}

unsigned MPlug::getExistingArrayAttributeIndices(MIntArray& indices, MStatus* ReturnStatus) {
    indices.clear();
    if (!isArray()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return 0;
    }
    setStatus(ReturnStatus, true);
    const host::PlugData* data = node_->plugData(PlugAccess::get(*this), false);
    if (!data) return 0;
    for (const auto& [index, element] : data->elements) indices.append(static_cast<int>(index));
    return indices.length();
}

MPlug MPlug::array(MStatus* ReturnStatus) const {
    if (!isElement()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    MPlug arrayPlug = *this;
    arrayPlug.indices_.back() = -1;
    setStatus(ReturnStatus, true);
    return arrayPlug;
}

MStatus MPlug::selectAncestorLogicalIndex(unsigned int index, const MObject& attribute) {
    if (isNull()) return MS::kInvalidParameter;
    const auto chain = PlugAccess::get(*this).chain();
    const host::Attribute* wanted = attribute.isNull()
                                        ? attribute_.get()
                                        : host::ObjectAccess::as<host::Attribute>(attribute).get();
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i] == wanted) {
            if (!chain[i]->array) return MS::kInvalidParameter;
            indices_[i] = static_cast<int>(index);
            return MS::kSuccess;
        }
    }
    return MS::kInvalidParameter;
}

unsigned int MPlug::numChildren(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, isCompound(), MS::kInvalidParameter);
    return isCompound() ? static_cast<unsigned int>(attribute_->children.size()) : 0;
}

#if MAYA_API_VERSION >= 20220000
MPlug MPlug::child(const MObject& attribute, MStatus* ReturnStatus) const {
#else
MPlug MPlug::child(MObject& attribute, MStatus* ReturnStatus) const {
#endif
    auto childAttribute = host::ObjectAccess::as<host::Attribute>(attribute);
    if (isNull() || !childAttribute || childAttribute->parentAttribute() != attribute_) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    return child(static_cast<unsigned int>(childAttribute->childIndex), ReturnStatus);
}

MPlug MPlug::child(unsigned int index, MStatus* ReturnStatus) const {
    if (!isCompound() || index >= attribute_->children.size()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    MPlug childPlug = *this;
    childPlug.attribute_ = attribute_->children[index];
    childPlug.indices_.push_back(-1);
    setStatus(ReturnStatus, true);
    return childPlug;
}

MPlug MPlug::parent(MStatus* ReturnStatus) const {
    if (!isChild()) {
        setStatus(ReturnStatus, false, MS::kInvalidParameter);
        return MPlug();
    }
    MPlug parentPlug = *this;
    // A plug that refers to its attribute without counting (the plug handed to a compute)
    // refers to the parent so too: threads computing the same node would otherwise contend
    // for the parent's count on every sample.
    if (attribute_.use_count() == 0)
        parentPlug.attribute_ = std::shared_ptr<host::Attribute>(
            std::shared_ptr<host::Attribute>(),
            const_cast<host::Attribute*>(attribute_->parentInChain()));
    else
        parentPlug.attribute_ = attribute_->parentAttribute();
    parentPlug.indices_.pop_back();
    setStatus(ReturnStatus, true);
    return parentPlug;
}

bool MPlug::connectedTo(MPlugArray& array, bool asDst, bool asSrc, MStatus* ReturnStatus) const {
    array.clear();
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return false;
    PlugRef ref = PlugAccess::get(*this);
    if (asDst) {
        PlugRef source = host::sourceOf(ref);
        if (!source.isNull()) array.append(PlugAccess::wrap(source));
    }
    if (asSrc)
        for (const auto& destination : host::destinationsOf(ref))
            array.append(PlugAccess::wrap(destination));
    return array.length() > 0;
}

#if MAYA_API_VERSION >= 20220000
MPlug MPlug::source(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, !isNull());
    if (isNull()) return MPlug();
    PlugRef source = host::sourceOf(PlugAccess::get(*this));
    return source.isNull() ? MPlug() : PlugAccess::wrap(source);
}

bool MPlug::destinations(MPlugArray& theDestinations, MStatus* ReturnStatus) const {
    return connectedTo(theDestinations, false, true, ReturnStatus);
}
#endif

MStatus MPlug::getValue(bool& value, MDGContext&) const {
    double number = 0;
    MStatus status = readNumber(*this, number);
    if (status) value = number != 0.0;
    return status;
}
MStatus MPlug::getValue(char& value, MDGContext&) const { return readNumber(*this, value); }
MStatus MPlug::getValue(short& value, MDGContext&) const { return readNumber(*this, value); }
MStatus MPlug::getValue(int& value, MDGContext&) const { return readNumber(*this, value); }
MStatus MPlug::getValue(float& value, MDGContext&) const { return readNumber(*this, value); }
MStatus MPlug::getValue(double& value, MDGContext&) const { return readNumber(*this, value); }

MStatus MPlug::getValue(MString& value, MDGContext&) const {
    const host::PlugData* data = valueOf(*this);
    if (!data) return MS::kFailure;
    if (attribute_->kind == host::AttributeKind::Typed) {
        value = MString(data->text.c_str());
    } else if (attribute_->kind == host::AttributeKind::Enum) {
        short field = 0;
        if (!readNumber(*this, field)) return MS::kFailure;
        value = MString(attribute_->enumName(field).c_str());
    } else if (!attribute_->isCompoundLike()) {
        value = data->number;
    } else {
        return MS::kFailure;
    }
    return MS::kSuccess;
}

MStatus MPlug::getValue(MObject& value, MDGContext&) const {
    const host::PlugData* data = valueOf(*this);
    if (!data || !data->data) return MS::kFailure;
    value = host::ObjectAccess::wrap(data->data);
    return MS::kSuccess;
}

MStatus MPlug::setValue(bool value) { return setValue(value ? 1.0 : 0.0); }
MStatus MPlug::setValue(char value) { return setValue(static_cast<double>(value)); }
MStatus MPlug::setValue(short value) { return setValue(static_cast<double>(value)); }
MStatus MPlug::setValue(int value) { return setValue(static_cast<double>(value)); }
MStatus MPlug::setValue(float value) { return setValue(static_cast<double>(value)); }

MStatus MPlug::setValue(double value) {
    if (isNull() || !node_->alive) return MS::kFailure;
    return host::setPlugNumber(PlugAccess::get(*this), value) ? MS::kSuccess : MS::kFailure;
}

#if MAYA_API_VERSION >= 20220000
MStatus MPlug::setValue(const MString& value) {
#else
MStatus MPlug::setValue(MString& value) {
#endif
    if (isNull() || !node_->alive) return MS::kFailure;
    return host::setPlugText(PlugAccess::get(*this), value.asChar()) ? MS::kSuccess : MS::kFailure;
}

MStatus MPlug::setValue(const char* value) {
    MString text(value);
    return setValue(text);
}

MStatus MPlug::setValue(MObject& value) {
    if (isNull() || !node_->alive) return MS::kFailure;
    return host::setPlugData(PlugAccess::get(*this), host::ObjectAccess::get(value))
               ? MS::kSuccess
               : MS::kFailure;
}

#if MAYA_API_VERSION >= 20220000
bool MPlug::asBool(MStatus* ReturnStatus) const {
    return asBool(MDGContext::fsNormal, ReturnStatus);
}

short MPlug::asShort(MStatus* ReturnStatus) const {
    return asShort(MDGContext::fsNormal, ReturnStatus);
}

int MPlug::asInt(MStatus* ReturnStatus) const {
    return asInt(MDGContext::fsNormal, ReturnStatus);
}

float MPlug::asFloat(MStatus* ReturnStatus) const {
    return asFloat(MDGContext::fsNormal, ReturnStatus);
}

double MPlug::asDouble(MStatus* ReturnStatus) const {
    return asDouble(MDGContext::fsNormal, ReturnStatus);
}

MString MPlug::asString(MStatus* ReturnStatus) const {
    return asString(MDGContext::fsNormal, ReturnStatus);
}

MObject MPlug::asMObject(MStatus* ReturnStatus) const {
    return asMObject(MDGContext::fsNormal, ReturnStatus);
}

bool MPlug::asBool(MDGContext& context, MStatus* ReturnStatus) const {
    bool value = false;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

short MPlug::asShort(MDGContext& context, MStatus* ReturnStatus) const {
    short value = 0;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

int MPlug::asInt(MDGContext& context, MStatus* ReturnStatus) const {
    int value = 0;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

float MPlug::asFloat(MDGContext& context, MStatus* ReturnStatus) const {
    float value = 0;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

double MPlug::asDouble(MDGContext& context, MStatus* ReturnStatus) const {
    double value = 0;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

MString MPlug::asString(MDGContext& context, MStatus* ReturnStatus) const {
    MString value;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}

MObject MPlug::asMObject(MDGContext& context, MStatus* ReturnStatus) const {
    MObject value;
    MStatus status = getValue(value, context);
    if (ReturnStatus) *ReturnStatus = status;
    return value;
}
#endif

bool MPlug::operator==(const MPlug& other) const {
    return node_ == other.node_ && attribute_ == other.attribute_ && indices_ == other.indices_;
}

bool MPlug::operator!=(const MPlug& other) const { return !(*this == other); }

bool MPlug::operator==(const MObject& attribute) const {
    // Compared without copying the object's reference: computes compare their plug with the
    // plug-in's attribute objects on every call, from several threads at once.
    const std::shared_ptr<host::Object>& object = host::ObjectAccess::get(attribute);
    return attribute_ && object.get() == attribute_.get() && object->isAlive();
}

bool MPlug::operator!=(const MObject& attribute) const { return !(*this == attribute); }
