/*
 * Names a place on a node without holding its value: a plug is a node, an attribute and a path of
 * logical indices, and values are read and written through it. Navigation calls such as child(),
 * parent() and elementByLogicalIndex() hand back further plugs, which can be read, written or
 * connected in turn. Setters return an MStatus, while the typed reads and the named navigation
 * calls take an optional ReturnStatus pointer. Parts of the interface depend on MAYA_API_VERSION,
 * so callers that use them need the same conditions.
 */
#ifndef INKLINE_HOST_MAYA_MPLUG_H
#define INKLINE_HOST_MAYA_MPLUG_H

#include <maya/MDGContext.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <memory>
#include <vector>

namespace host {
class Node;
class Attribute;
struct PlugAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

class MPlugArray;
// References to the two arrays are all that appears below, so declarations are enough.
// MPlugArray.h includes this header, and including it here would make a cycle.
class MIntArray;

// One attribute of one node, with the logical indices of its array attributes: the place where
// a value is read, written or connected.
class OPENMAYA_EXPORT MPlug {
public:
    MPlug();
    MPlug(const MObject& node, const MObject& attribute);
    MPlug(const MPlug& other);
    MPlug& operator=(const MPlug& other);
    ~MPlug();

    MObject attribute(MStatus* ReturnStatus = nullptr) const;
    MObject node(MStatus* ReturnStatus = nullptr) const;
    MString name(MStatus* ReturnStatus = nullptr) const;
    // A pointer converts to bool, so partialName(&status) compiles but turns includeNodeName on
    // and leaves status untouched; the status must be the seventh argument.
    MString partialName(bool includeNodeName = false, bool includeNonMandatoryIndices = false,
                        bool includeInstancedIndices = false, bool useAlias = false,
                        bool useFullAttributePath = false, bool useLongNames = false,
                        MStatus* ReturnStatus = nullptr) const;
    bool isNull(MStatus* ReturnStatus = nullptr) const;

    bool isArray(MStatus* ReturnStatus = nullptr) const;
    bool isElement(MStatus* ReturnStatus = nullptr) const;
    bool isCompound(MStatus* ReturnStatus = nullptr) const;
    bool isChild(MStatus* ReturnStatus = nullptr) const;
    bool isConnected(MStatus* ReturnStatus = nullptr) const;
    bool isLocked(MStatus* ReturnStatus = nullptr) const;
    MStatus setLocked(bool locked);
    bool isKeyable(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    bool isDynamic(MStatus* ReturnStatus = nullptr) const;
#endif

    unsigned int logicalIndex(MStatus* ReturnStatus = nullptr) const;
    MPlug elementByLogicalIndex(unsigned int logicalIndex, MStatus* ReturnStatus = nullptr) const;
    // Counts the elements that exist, not their logical numbers: in a sparse array with logical
    // elements 2 and 7, physical index 1 is logical element 7.
    MPlug elementByPhysicalIndex(unsigned int physicalIndex, MStatus* ReturnStatus = nullptr) const;
    // Takes a physical index despite the array syntax, and has no way to report a failure.
    MPlug operator[](unsigned int physicalIndex) const;
    unsigned int numElements(MStatus* ReturnStatus = nullptr) const;
    unsigned int evaluateNumElements(MStatus* ReturnStatus = nullptr) const;
    // Not const, unlike the other queries: code that holds a const MPlug&, as MPxNode::compute()
    // does, has to copy the plug first.
    unsigned getExistingArrayAttributeIndices(MIntArray& indices, MStatus* ReturnStatus = nullptr);
    MPlug array(MStatus* ReturnStatus = nullptr) const;
    // Puts the index into this plug itself, where elementByLogicalIndex() returns another plug and
    // leaves this one alone.
    MStatus selectAncestorLogicalIndex(unsigned int index,
                                       const MObject& attribute = MObject::kNullObj);

    unsigned int numChildren(MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    MPlug child(const MObject& attribute, MStatus* ReturnStatus = nullptr) const;
#else
    // The non-const reference needs a named MObject here; the result of attribute(), being a
    // temporary, does not bind to it.
    MPlug child(MObject& attribute, MStatus* ReturnStatus = nullptr) const;
#endif
    MPlug child(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MPlug parent(MStatus* ReturnStatus = nullptr) const;

    bool connectedTo(MPlugArray& array, bool asDst, bool asSrc,
                     MStatus* ReturnStatus = nullptr) const;
#if MAYA_API_VERSION >= 20220000
    // A plug has at most one incoming connection but can feed many others, hence a single plug
    // here and an array for destinations().
    MPlug source(MStatus* ReturnStatus = nullptr) const;
    bool destinations(MPlugArray& theDestinations, MStatus* ReturnStatus = nullptr) const;
#endif

    // Reads in the given context. API 2022 has the typed reads (asInt() and the like) for
    // them, which read in the normal context.
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(bool& value, MDGContext& context = MDGContext::fsNormal) const;
    // The as<Type>() reads below cover the other value types of getValue() but not char.
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(char& value, MDGContext& context = MDGContext::fsNormal) const;
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(short& value, MDGContext& context = MDGContext::fsNormal) const;
    // The variable's type must match an overload exactly, because a non-const reference does not
    // bind to a converted value: an unsigned int fails to compile.
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(int& value, MDGContext& context = MDGContext::fsNormal) const;
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(float& value, MDGContext& context = MDGContext::fsNormal) const;
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(double& value, MDGContext& context = MDGContext::fsNormal) const;
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(MString& value, MDGContext& context = MDGContext::fsNormal) const;
    INKLINE_API_DEPRECATED("read the value with the plug's as<Type>() instead")
    MStatus getValue(MObject& value, MDGContext& context = MDGContext::fsNormal) const;

    // These overloads take values, so conversions apply: setValue(2u) is ambiguous, since unsigned
    // int converts equally well to several of them. Cast to the attribute's type.
    MStatus setValue(bool value);
    MStatus setValue(char value);
    MStatus setValue(short value);
    MStatus setValue(int value);
    MStatus setValue(float value);
    MStatus setValue(double value);
#if MAYA_API_VERSION >= 20220000
    MStatus setValue(const MString& value);
#else
    MStatus setValue(MString& value);
#endif
    // Keeps string literals away from setValue(bool): a pointer converts to bool by a standard
    // conversion, which overload resolution prefers to constructing an MString.
    MStatus setValue(const char* value);
    MStatus setValue(MObject& value);

#if MAYA_API_VERSION >= 20220000
    bool asBool(MStatus* ReturnStatus = nullptr) const;
    short asShort(MStatus* ReturnStatus = nullptr) const;
    int asInt(MStatus* ReturnStatus = nullptr) const;
    float asFloat(MStatus* ReturnStatus = nullptr) const;
    double asDouble(MStatus* ReturnStatus = nullptr) const;
    MString asString(MStatus* ReturnStatus = nullptr) const;
    MObject asMObject(MStatus* ReturnStatus = nullptr) const;
    // The context is a non-const reference, so it has to be a named object that the caller keeps
    // for the call.
    bool asBool(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    short asShort(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    int asInt(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    float asFloat(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    double asDouble(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    MString asString(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
    MObject asMObject(MDGContext& context, MStatus* ReturnStatus = nullptr) const;
#endif

    bool operator==(const MPlug& other) const;
    bool operator!=(const MPlug& other) const;
    // Whether the plug is of that attribute, on whatever node and element.
    bool operator==(const MObject& attribute) const;
    bool operator!=(const MObject& attribute) const;

private:
    // Shared ownership: a stored plug keeps the host's node and attribute objects in memory for as
    // long as it exists.
    std::shared_ptr<host::Node> node_;
    std::shared_ptr<host::Attribute> attribute_;
    // For a plug written a[3].b[5] the entries are 3, then 5. They only have meaning together with
    // attribute_, whose ancestors they follow.
    std::vector<int> indices_;  // logical index per attribute from the top-level one down
    // The host's way to the fields above; the public constructors take MObject handles and no
    // indices.
    friend struct host::PlugAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
