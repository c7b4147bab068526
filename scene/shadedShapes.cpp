#include "scene/shadedShapes.h"

#include "base/hostCalls.h"
#include "base/log.h"
#include "base/screenPoints.h"
#include "scene/dgQueries.h"

#include <maya/MBoundingBox.h>
#include <maya/MFloatPoint.h>
#include <maya/MFn.h>
#include <maya/MFnCamera.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MPoint.h>
#include <maya/MRenderData.h>
#include <maya/MVector.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Carries the instance number beside the plug, so that a connection found on a per-face plug can
// still be traced to its instance.
struct tInstancePlug {
    MPlug plug;
    unsigned int instance;
};

// The instance's whole-object plug and each of its per-face object-group plugs.
std::vector<tInstancePlug> instanceGroupPlugs(MPlug instObjGroups) {
    std::vector<tInstancePlug> plugs;
    MIntArray instances;
    // The array can be sparse, and its logical indices are the instance numbers. With elements 0
    // and 2 in use, the plugs are tagged 0 and 2, not 0 and 1. An instance with two face groups
    // yields three plugs: its own and one for each group.
    instObjGroups.getExistingArrayAttributeIndices(instances);
    for (unsigned int i = 0; i < instances.length(); ++i) {
        const unsigned int instance = static_cast<unsigned int>(instances[i]);
        const MPlug element = instObjGroups.elementByLogicalIndex(instance);
        plugs.push_back({element, instance});
        MPlug objectGroups = element.child(0);
        MIntArray groups;
        objectGroups.getExistingArrayAttributeIndices(groups);
        for (unsigned int k = 0; k < groups.length(); ++k)
            plugs.push_back(
                {objectGroups.elementByLogicalIndex(static_cast<unsigned int>(groups[k])),
                 instance});
    }
    return plugs;
}

// The paths listed so far, by full path name: looking each new one up among all of them made a
// scene of thousands of shapes cost the square of their number.
using tListedPaths = std::unordered_set<std::string>;

void appendOnce(MDagPathArray& paths, tListedPaths& listed, const MDagPath& path) {
    if (listed.insert(path.fullPathName().asChar()).second) paths.append(path);
}

void addShadedInstances(MObject shape, const MObject& shadingEngine, MDagPathArray& shapes,
                        tListedPaths& listed) {
    MFnDagNode shapeNode(shape);
    for (const tInstancePlug& candidate :
         instanceGroupPlugs(findPlugOf(shapeNode, "instObjGroups"))) {
        MPlugArray destinations;
        candidate.plug.connectedTo(destinations, false, true);
        for (unsigned int d = 0; d < destinations.length(); ++d)
            if (destinations[d].node() == shadingEngine)
                appendOnce(shapes, listed, getInstancePath(shapeNode, candidate.instance));
    }
}

// An integer plug of the node that is found and not 1.
bool isOff(const MFnDependencyNode& node, const char* attribute) {
    MStatus status;
    const MPlug plug = findPlugOf(node, attribute, &status);
    if (!status || plug.isNull()) return false;
    int value = 1;
    readPlug(plug, value);
    return value != 1;
}

// The node feeding `plug` when that node has the given type, else a null object.
MObject layerFeeding(const MPlug& plug, MFn::Type layerType) {
    MPlugArray sources;
    plug.connectedTo(sources, true, false);
    for (unsigned int s = 0; s < sources.length(); ++s) {
        MObject source = sources[s].node();
        if (source.hasFn(layerType)) return source;
    }
    return MObject::kNullObj;
}

// How many corners of the box lie nearer to the eye than the camera's near clipping plane
// (where a perspective projection stops meaning anything), and how many beyond its far one
// (none when the far plane is not beyond the near one): the renderer draws nothing there.
void cornersOutsideClipPlanes(const MPoint corners[8], const tCameraInfo& info, int& beforeNear,
                              int& beyondFar) {
    beforeNear = beyondFar = 0;
    MStatus status;
    const MFnCamera camera(info.camera, &status);
    if (!status) return;
    const MVector view = camera.viewDirection(MSpace::kWorld);
    const double nearPlane = camera.nearClippingPlane();
    const double farPlane = camera.farClippingPlane();
    for (int c = 0; c < 8; ++c) {
        const double depth = (corners[c] - info.eyePoint) * view;
        if (depth < nearPlane) ++beforeNear;
        if (farPlane > nearPlane && depth > farPlane) ++beyondFar;
    }
}

}  // namespace

void getShadedShapes(MDagPathArray& shapes) {
    shapes.clear();
    tListedPaths listed;
    const MObjectArray shaders = getShaderNodes();
    for (unsigned int s = 0; s < shaders.length(); ++s) {
        const MObjectArray engines = getDownstreamShadingEngines(shaders[s]);
        for (unsigned int e = 0; e < engines.length(); ++e) {
            MObjectArray shapeNodes;
            getUpstreamShapes(engines[e], shapeNodes);
            for (unsigned int n = 0; n < shapeNodes.length(); ++n)
                addShadedInstances(shapeNodes[n], engines[e], shapes, listed);
        }
    }
}

// In place: the host's path arrays have no copy, and assigning one would share its storage.
void filterVisibleShapes(MDagPathArray& shapes, const tCameraInfo& info) {
    unsigned int kept = 0;
    for (unsigned int i = 0; i < shapes.length(); ++i)
        if (!isHidden(shapes[i]) && !isClipped(shapes[i], info)) shapes[kept++] = shapes[i];
    shapes.setLength(kept);
}

bool isHidden(MDagPath shapePath) {
    MStatus status;
    MFnDagNode node(shapePath, &status);
    // A path that cannot be read is not called hidden here, but isClipped returns true for it, so
    // the filter drops it all the same.
    if (!status) return false;
    if (isOff(node, "primaryVisibility")) return true;

    // The shape itself, then the instance's own ancestors: another instance's parents say
    // nothing about this one. A shape whose own visibility is off is not rendered either.
    MDagPath member = shapePath;
    // Each pop moves the copied path one node up, and the loop ends before the world root. For a
    // shape under a transform under a group, it tests the shape, the transform and the group.
    do {
        const MFnDagNode dagNode(member);
        if (dagNode.isIntermediateObject()) return true;
        if (isOff(dagNode, "visibility")) return true;
        if (isHiddenByLayer(dagNode)) return true;
    } while (member.pop() && member.length() > 0);
    return false;
}

bool isHiddenByLayer(const MFnDagNode& node) {
    MStatus status;
    const MPlug drawOverride = findPlugOf(node, "drawOverride", &status);
    if (status && !drawOverride.isNull()) {
        MObject displayLayer = layerFeeding(drawOverride, MFn::kDisplayLayer);
        if (!displayLayer.isNull() && isOff(MFnDependencyNode(displayLayer), "visibility"))
            return true;
    }
    const MPlug layerInfo = findPlugOf(node, "renderLayerInfo", &status);
    if (!status || layerInfo.isNull()) return false;
    for (unsigned int i = 0; i < layerInfo.numElements(); ++i) {
        MObject renderLayer = layerFeeding(layerInfo.elementByPhysicalIndex(i), MFn::kRenderLayer);
        if (!renderLayer.isNull() && isOff(MFnDependencyNode(renderLayer), "renderable"))
            return true;
    }
    return false;
}

bool isClipped(MDagPath shapePath, const tCameraInfo& info) {
    logVerbose("     clipping shape");
    MStatus status;
    const MFnDagNode node(shapePath, &status);
    if (!status) return true;
    MBoundingBox box = node.boundingBox(&status);
    if (!status) return true;
    const MRenderData& data = *info.renderData;
    box.transformUsing(shapePath.inclusiveMatrix());

    const MPoint low = box.min();
    const MPoint high = box.max();
    MPoint corners[8];
    for (int c = 0; c < 8; ++c)
        corners[c] =
            MPoint((c & 1) ? high.x : low.x, (c & 2) ? high.y : low.y, (c & 4) ? high.z : low.z);
    // Wholly before the near plane or beyond the far one nothing of it is rendered; partly
    // before the near plane, it may fill the frame.
    int nearCorners = 0, farCorners = 0;
    cornersOutsideClipPlanes(corners, info, nearCorners, farCorners);
    if (nearCorners == 8 || farCorners == 8) return true;
    if (nearCorners > 0) return false;

    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    for (int c = 0; c < 8; ++c) {
        const MFloatPoint screen = screenPointOf(data, corners[c]);
        xMin = c == 0 ? screen.x : std::min(xMin, screen.x);
        xMax = c == 0 ? screen.x : std::max(xMax, screen.x);
        yMin = c == 0 ? screen.y : std::min(yMin, screen.y);
        yMax = c == 0 ? screen.y : std::max(yMax, screen.y);
    }
    const float left = data.left, right = data.right, bottom = data.bottom, top = data.top;
    auto inRegion = [&](float x, float y) {
        return left <= x && x < right && bottom <= y && y < top;
    };
    if (inRegion(xMin, yMin) || inRegion(xMax, yMax) || inRegion(xMax, yMin) ||
        inRegion(xMin, yMax))
        return false;
    // A rectangle of some area with no corner inside can still cover part of the region;
    // one that is a point or a line cannot.
    if (xMin < xMax && yMin < yMax)
        return !(xMin < right && xMax > left && yMin < top && yMax > bottom);
    return true;
}
