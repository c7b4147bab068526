#ifndef INKLINE_TESTS_NODES_NODESFIXTURE_H
#define INKLINE_TESTS_NODES_NODESFIXTURE_H

#include "tests/plugin/pluginFixture.h"

#include <maya/MObject.h>
#include <maya/MPlug.h>

#include <array>
#include <string>

// Plug helpers over a node's attributes, by name.
MPlug plugOf(MObject node, const char* attribute);
void setFloat3(const MObject& node, const char* attribute, float x, float y, float z);
std::array<float, 3> readFloat3(const MObject& node, const char* attribute);
void setPixel(const MObject& shader, float x, float y);
// A new outline shader with the given name and a grid of the given size.
MObject createShader(const char* name, int gridWidth = 0, int gridHeight = 0, bool useMap = false);
// A new indicator under a new transform of the given name.
struct Indicator {
    MObject transform;
    MObject shape;
};
Indicator createIndicator(const char* transformName);
// The name a node got.
std::string nodeName(MObject node);

// A test of the loaded plug-in's nodes. It ends the frame the test may have left open, as the
// host always does, so that the plug-in unloads without a frame's records.
class NodesTest : public PluginTest {
protected:
    void TearDown() override;
};

#endif
