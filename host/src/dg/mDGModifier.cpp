/*
 * Queues changes to the dependency graph as closures in operations_ and applies them in order when
 * doIt runs. Arguments are checked when a change is queued, while failures that depend on the
 * graph's state, such as a refused connection, show only in the status doIt returns. Node creation
 * is the exception: it happens at once. The overloads that take nodes and attributes, or narrower
 * number types, end in the plug and double versions, which do the queueing.
 */
#include <maya/MDGModifier.h>

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/plugAccess.h"
#include "dg/scene.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

namespace {

std::shared_ptr<host::Node> nodeOf(const MObject& object) {
    return host::ObjectAccess::as<host::Node>(object);
}

host::PlugRef plugOf(const MObject& node, const MObject& attribute) {
    return host::PlugAccess::get(MPlug(node, attribute));
}

}  // namespace

MDGModifier::MDGModifier() = default;
MDGModifier::~MDGModifier() = default;

// Creates the node right away instead of queueing it, because the caller needs the returned object
// to name the node in later connect or rename calls, before doIt.
MObject MDGModifier::createNode(const MTypeId& typeId, MStatus* ReturnStatus) {
    MFnDependencyNode fn;
    return fn.create(typeId, ReturnStatus);
}

MObject MDGModifier::createNode(const MString& type, MStatus* ReturnStatus) {
    MFnDependencyNode fn;
    return fn.create(type, ReturnStatus);
}

MStatus MDGModifier::deleteNode(const MObject& node) {
    auto target = nodeOf(node);
    if (!target) return MS::kInvalidParameter;
    // The closure holds a shared pointer, so the node object outlives the wait for doIt. Whether
    // it is alive is asked only when the closure runs, since an earlier operation may have deleted
    // it: queueing the same node twice makes the second deletion fail.
    operations_.push_back([target] {
        if (!target->alive) return MStatus(MS::kFailure);
        host::scene().deleteNode(target);
        return MStatus(MS::kSuccess);
    });
    return MS::kSuccess;
}

MStatus MDGModifier::renameNode(const MObject& node, const MString& newName) {
    auto target = nodeOf(node);
    if (!target || newName.length() == 0) return MS::kInvalidParameter;
    // Copied into a string of its own, as the caller's MString may be gone by the time doIt runs.
    const std::string name = newName.asChar();
    operations_.push_back([target, name] {
        if (!target->alive) return MStatus(MS::kFailure);
        host::scene().renameNode(target, name);
        return MStatus(MS::kSuccess);
    });
    return MS::kSuccess;
}

MStatus MDGModifier::connect(const MObject& sourceNode, const MObject& sourceAttr,
                             const MObject& destNode, const MObject& destAttr) {
    return connect(host::PlugAccess::wrap(plugOf(sourceNode, sourceAttr)),
                   host::PlugAccess::wrap(plugOf(destNode, destAttr)));
}

MStatus MDGModifier::disconnect(const MObject& sourceNode, const MObject& sourceAttr,
                                const MObject& destNode, const MObject& destAttr) {
    return disconnect(host::PlugAccess::wrap(plugOf(sourceNode, sourceAttr)),
                      host::PlugAccess::wrap(plugOf(destNode, destAttr)));
}

MStatus MDGModifier::connect(const MPlug& source, const MPlug& dest) {
    if (source.isNull() || dest.isNull()) return MS::kInvalidParameter;
    // The plug references are taken by value now, so changing the caller's MPlug afterwards does
    // not redirect the queued connection.
    const host::PlugRef from = host::PlugAccess::get(source);
    const host::PlugRef to = host::PlugAccess::get(dest);
    operations_.push_back([from, to] {
        std::string error;
        if (host::connectPlugs(from, to, false, &error)) return MStatus(MS::kSuccess);
        MGlobal::displayError(MString(error.c_str()));
        return MStatus(MS::kFailure);
    });
    return MS::kSuccess;
}

MStatus MDGModifier::disconnect(const MPlug& source, const MPlug& dest) {
    if (source.isNull() || dest.isNull()) return MS::kInvalidParameter;
    const host::PlugRef from = host::PlugAccess::get(source);
    const host::PlugRef to = host::PlugAccess::get(dest);
    operations_.push_back([from, to] {
        return host::disconnectPlugs(from, to) ? MStatus(MS::kSuccess) : MStatus(MS::kFailure);
    });
    return MS::kSuccess;
}

#if MAYA_API_VERSION >= 20220000
MStatus MDGModifier::newPlugValueInt(const MPlug& plug, int value) {
    // A double holds each 32-bit int exactly, so going through the double version loses nothing.
    return newPlugValueDouble(plug, value);
}

MStatus MDGModifier::newPlugValueFloat(const MPlug& plug, float value) {
    return newPlugValueDouble(plug, value);
}

MStatus MDGModifier::newPlugValueBool(const MPlug& plug, bool value) {
    return newPlugValueDouble(plug, value ? 1.0 : 0.0);
}

MStatus MDGModifier::newPlugValueDouble(const MPlug& plug, double value) {
    if (plug.isNull()) return MS::kInvalidParameter;
    operations_.push_back([plug, value] {
        // The captured plug is const inside the closure, so the value is set through a copy that
        // refers to the same plug.
        MPlug target = plug;
        return target.setValue(value);
    });
    return MS::kSuccess;
}

MStatus MDGModifier::newPlugValueString(const MPlug& plug, const MString& value) {
    if (plug.isNull()) return MS::kInvalidParameter;
    operations_.push_back([plug, value] {
        MPlug target = plug;
        return target.setValue(value);
    });
    return MS::kSuccess;
}
#endif

MStatus MDGModifier::doIt() {
    MStatus result = MS::kSuccess;
    // The queue is taken out before it runs, so a second doIt does not repeat it and an operation
    // that queues more on this modifier does not disturb the loop.
    auto operations = std::move(operations_);
    operations_.clear();
    // A failure does not stop the rest: with three operations of which the second fails, the third
    // still runs and the result is kFailure, whatever code the second returned.
    for (auto& operation : operations)
        if (!operation()) result = MS::kFailure;
    return result;
}
