/*
 * Helpers that create the plug-in's nodes and set or read their plugs through Maya's function
 * sets, so tests can work with node handles and attribute names. The float and pixel helpers look
 * plugs up with `plugOf`, and the creators report a failed creation as a test failure but still
 * return. The fixture's teardown ends any frame before the plug-in test base cleans up.
 */
#include "tests/nodes/nodesFixture.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MSceneMessage.h>

#include <host/sceneMessages.h>

#include <gtest/gtest.h>

MPlug plugOf(MObject node, const char* attribute) {
    return findPlugOf(MFnDependencyNode(node), attribute);
}

void setFloat3(const MObject& node, const char* attribute, float x, float y, float z) {
    // The compound's children are set one by one, in x, y, z order.
    const MPlug plug = plugOf(node, attribute);
    plug.child(0).setValue(x);
    plug.child(1).setValue(y);
    plug.child(2).setValue(z);
}

std::array<float, 3> readFloat3(const MObject& node, const char* attribute) {
    const MPlug plug = plugOf(node, attribute);
    std::array<float, 3> value{};
    for (unsigned int i = 0; i < 3; ++i) readPlug(plug.child(i), value[i]);
    return value;
}

void setPixel(const MObject& shader, float x, float y) {
    plugOf(shader, "pixelCenterX").setValue(x);
    plugOf(shader, "pixelCenterY").setValue(y);
}

// The grid size is written as the upper bounds of the render region, which decide how large a
// pixel buffer is asked for.
MObject createShader(const char* name, int gridWidth, int gridHeight, bool useMap) {
    MFnDependencyNode shader;
    MObject node = shader.create("inklineShader", name);
    EXPECT_FALSE(node.isNull()) << "inklineShader " << name << " not created";
    findPlugOf(shader, "xHighRenderRegion").setValue(gridWidth);
    findPlugOf(shader, "yHighRenderRegion").setValue(gridHeight);
    findPlugOf(shader, "useMap").setValue(useMap);
    return node;
}

Indicator createIndicator(const char* transformName) {
    MFnDagNode dag;
    Indicator indicator;
    // Creating a shape type without a parent gives back the new transform, not the shape.
    indicator.transform = dag.create("indicator");
    EXPECT_FALSE(indicator.transform.isNull()) << "indicator not created";
    MFnDependencyNode(indicator.transform).setName(transformName);
    // The locator is the transform's only child. Just the transform was given a name, so tests ask
    // `nodeName` for the shape's.
    indicator.shape = MFnDagNode(indicator.transform).child(0);
    return indicator;
}

std::string nodeName(MObject node) { return MFnDependencyNode(node).name().asChar(); }

void NodesTest::TearDown() {
    // Lets the plug-in's end-of-frame handler run while it can still be reached, before the base
    // teardown. With no plug-in name there is no frame to end.
    if (!pluginName.empty()) host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender);
    PluginTest::TearDown();
}
