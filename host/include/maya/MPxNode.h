/*
 * Connects a plug-in's node behaviour to the host's node: the host calls the virtual operations,
 * and the object reaches its node through a private back pointer. Attributes belong to the type
 * and are built once by static calls in its initializer, while compute() and the connection hooks
 * work per node, with plugs naming the attribute concerned.
 */
#ifndef INKLINE_HOST_MAYA_MPXNODE_H
#define INKLINE_HOST_MAYA_MPXNODE_H

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

namespace host {
class Node;
struct PxNodeAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// Base of the behaviour objects of plug-in node types. The host creates one per node through
// the type's creator and calls its virtual operations.
class OPENMAYA_EXPORT MPxNode {
public:
    enum Type {
        kDependNode,
        kLocatorNode,
        kDeformerNode,
        kManipContainer,
        kSurfaceShape,
        kFieldNode,
        kEmitterNode,
        kSpringNode,
        kIkSolverNode,
        kHardwareShader,
        kHwShaderNode,
        kTransformNode,
        kObjectSet,
        // Values count up from 0, so kLast is 13, the number of kinds before it.
        kLast
    };

    MPxNode();
    virtual ~MPxNode();

    // The constructor is given no node and node_ starts out null, so setup that needs
    // thisMObject() belongs here.
    virtual void postConstructor();
    virtual MStatus compute(const MPlug& plug, MDataBlock& dataBlock);
    virtual bool getInternalValue(const MPlug& plug, MDataHandle& dataHandle);
    virtual bool setInternalValue(const MPlug& plug, const MDataHandle& dataHandle);
#if MAYA_API_VERSION >= 450
    virtual void copyInternalData(MPxNode* source);
#endif
    virtual MStatus legalConnection(const MPlug& plug, const MPlug& otherPlug, bool asSrc,
                                    bool& isLegal) const;
    virtual MStatus legalDisconnection(const MPlug& plug, const MPlug& otherPlug, bool asSrc,
                                       bool& isLegal) const;
    virtual MStatus connectionMade(const MPlug& plug, const MPlug& otherPlug, bool asSrc);
    virtual MStatus connectionBroken(const MPlug& plug, const MPlug& otherPlug, bool asSrc);
#if MAYA_API_VERSION >= 20220000
    virtual bool shouldSave(const MPlug& plug, bool& isSaving);
#else
    // The return type differs between the API ranges, and an override with the wrong one does not
    // compile.
    virtual MStatus shouldSave(const MPlug& plug, bool& isSaving);
#endif
    virtual MPxNode::Type type() const;
    virtual bool isAbstractClass() const;

    MObject thisMObject() const;
    MTypeId typeId() const;
    MString typeName() const;
    MString name() const;

    // Build the attributes of the type whose initializer is running.
    static MStatus addAttribute(const MObject& attribute);
    // Both attributes must have been added with addAttribute() first.
    static MStatus attributeAffects(const MObject& whenChanges, const MObject& isAffected);

    static MObject message;
    static MObject isHistoricallyInteresting;
    static MObject caching;
    static MObject state;

private:
    // Not an owning pointer, unlike the one in MPlug: it does not keep the node alive.
    host::Node* node_ = nullptr;
    friend struct host::PxNodeAccess;
};

// The void* drops the class type, so no base-class adjustment can happen when it is cast back.
typedef void* (*MCreatorFunction)();
typedef MStatus (*MInitializeFunction)();

INKLINE_API_NAMESPACE_CLOSE

#endif
