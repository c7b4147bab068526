/*
 * Supplies the default behaviour of a locator that overrides nothing: it draws nothing, reports
 * itself unbounded and returns a default bounding box. The static attribute objects are only
 * defined here and receive no value.
 */
#include <maya/MPxLocatorNode.h>

MObject MPxLocatorNode::localPosition;
MObject MPxLocatorNode::localPositionX;
MObject MPxLocatorNode::localPositionY;
MObject MPxLocatorNode::localPositionZ;
#if MAYA_API_VERSION >= 20220000
MObject MPxLocatorNode::localScale;
MObject MPxLocatorNode::localScaleX;
MObject MPxLocatorNode::localScaleY;
MObject MPxLocatorNode::localScaleZ;
#endif

MPxLocatorNode::MPxLocatorNode() = default;
MPxLocatorNode::~MPxLocatorNode() = default;

MPxNode::Type MPxLocatorNode::type() const { return kLocatorNode; }

void MPxLocatorNode::draw(M3dView&, const MDagPath&, M3dView::DisplayStyle,
                          M3dView::DisplayStatus) {}

// A subclass with a real extent has to override this together with boundingBox, since the two
// defaults describe a node without bounds.
bool MPxLocatorNode::isBounded() const { return false; }

MBoundingBox MPxLocatorNode::boundingBox() const { return MBoundingBox(); }

#if MAYA_API_VERSION >= 450
bool MPxLocatorNode::excludeAsLocator() const { return false; }
#endif
