#ifndef INKLINE_BASE_HOSTCALLS_H
#define INKLINE_BASE_HOSTCALLS_H

#include <maya/M3dView.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MItDependencyGraph.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <type_traits>

// The host calls whose form depends on the API version the module is built against. API 2022
// deprecates what the older versions offer: a plug lookup says whether it wants the networked
// plug, a plug's value is read with its typed reads, the iterators name their current node
// anew, and a locator draws in the view's context without opening it.

// The node's plug of the attribute, the one its connections use.
inline MPlug findPlugOf(const MFnDependencyNode& node, const MString& attributeName,
                        MStatus* status = nullptr) {
#if MAYA_API_VERSION >= 20220000
    return node.findPlug(attributeName, true, status);
#else
    return node.findPlug(attributeName, status);
#endif
}

inline MPlug findPlugOf(const MFnDependencyNode& node, const MObject& attribute,
                        MStatus* status = nullptr) {
#if MAYA_API_VERSION >= 20220000
    return node.findPlug(attribute, true, status);
#else
    return node.findPlug(attribute, status);
#endif
}

// Reads the plug's value in the normal context; `value` keeps what it held on failure.
template <class Value>
MStatus readPlug(const MPlug& plug, Value& value) {
#if MAYA_API_VERSION >= 20220000
    MStatus status;
    Value read;
    if constexpr (std::is_same_v<Value, bool>)
        read = plug.asBool(&status);
    else if constexpr (std::is_same_v<Value, short>)
        read = plug.asShort(&status);
    else if constexpr (std::is_same_v<Value, int>)
        read = plug.asInt(&status);
    else if constexpr (std::is_same_v<Value, float>)
        read = plug.asFloat(&status);
    else if constexpr (std::is_same_v<Value, double>)
        read = plug.asDouble(&status);
    else if constexpr (std::is_same_v<Value, MString>)
        read = plug.asString(&status);
    else
        read = plug.asMObject(&status);
    if (status) value = read;
    return status;
#else
    return plug.getValue(value);
#endif
}

// The node an iterator is on.
inline MObject currentNode(const MItDependencyNodes& iterator) {
#if MAYA_API_VERSION >= 20220000
    return iterator.thisNode();
#else
    return iterator.item();
#endif
}

inline MObject currentNode(MItDependencyGraph& iterator) {
#if MAYA_API_VERSION >= 20220000
    return iterator.currentItem();
#else
    return iterator.thisNode();
#endif
}

// Holds the view's GL context open while a locator draws, where the API asks the locator to.
class tViewDrawing {
public:
    explicit tViewDrawing(M3dView& view) : view_(view) {
#if MAYA_API_VERSION < 20220000
        view_.beginGL();
#else
        static_cast<void>(view_);
#endif
    }
    ~tViewDrawing() {
#if MAYA_API_VERSION < 20220000
        view_.endGL();
#endif
    }
    tViewDrawing(const tViewDrawing&) = delete;
    tViewDrawing& operator=(const tViewDrawing&) = delete;

private:
    M3dView& view_;
};

#endif
