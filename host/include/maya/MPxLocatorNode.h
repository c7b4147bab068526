/*
 * Adds viewport drawing and bounds to MPxNode, as virtual operations for a plug-in to override,
 * with static handles for the local position and scale attributes.
 */
#ifndef INKLINE_HOST_MAYA_MPXLOCATORNODE_H
#define INKLINE_HOST_MAYA_MPXLOCATORNODE_H

#include <maya/M3dView.h>
#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MPxNode.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Base of plug-in locators: DAG shapes that draw themselves in the viewports and render
// nothing.
class OPENMAYA_EXPORT MPxLocatorNode : public MPxNode {
public:
    MPxLocatorNode();
    ~MPxLocatorNode() override;

    MPxNode::Type type() const override;

    virtual void draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
                      M3dView::DisplayStatus status);
    virtual bool isBounded() const;
    virtual MBoundingBox boundingBox() const;
#if MAYA_API_VERSION >= 450
    // Declared from API 450 on, so an override marked as such needs the same condition.
    virtual bool excludeAsLocator() const;
#endif

    // One handle serves all locators; pair it with a node, as in MPlug(thisMObject(),
    // localPositionX), to reach a value.
    static MObject localPosition;
    static MObject localPositionX;
    static MObject localPositionY;
    static MObject localPositionZ;
#if MAYA_API_VERSION >= 20220000
    static MObject localScale;
    static MObject localScaleX;
    static MObject localScaleY;
    static MObject localScaleZ;
#endif
};

INKLINE_API_NAMESPACE_CLOSE

#endif
