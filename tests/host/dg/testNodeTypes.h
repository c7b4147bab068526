#ifndef INKLINE_TESTS_HOST_DG_TESTNODETYPES_H
#define INKLINE_TESTS_HOST_DG_TESTNODETYPES_H

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MDataBlock.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPxLocatorNode.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Node types of a small test plug-in, registered with the host through MFnPlugin the way a
// loaded module registers its own. They exercise attributes of every kind and a compute that
// reads inputs, arrays and compounds and writes outputs through handle references.
namespace dgtest {

// Registers the test types once per process; later calls do nothing. Fails the calling test
// when the host refuses a type.
void registerTestTypes();

// Attributes of every kind, plus computed outputs:
//   outFloat    = inFloat * 2
//   outColor    = inColor * inFloat             (written through asFloatVector() references)
//   outSum      = sum of (logical index) * value over the elements of inArray
//   outCompound = (inCompound.inA, inCompound.inB) through child handles
//   outIgnored  is affected by inFloat but compute refuses it (kUnknownParameter)
class TestNode : public MPxNode {
public:
    static const MTypeId id;
    static const char* const typeName;
    static MObject inFloat, inBool, inShort, inInt, inDouble, inFloat2, inPoint, inColor, inEnum,
        inMessage, inString, inCompound, inA, inB, inArray, inCompoundArray, elementValue,
        elementWeight, outFloat, outColor, outSum, outCompound, outX, outY, outIgnored;

    // Behaviour objects alive now, to see when the host destroys them.
    static int liveCount;

    TestNode() { ++liveCount; }
    ~TestNode() override { --liveCount; }

    static void* creator() { return new TestNode; }
    static MStatus initialize();
    MStatus compute(const MPlug& plug, MDataBlock& block) override;

    // The plugs compute was asked for, by partial name ("outF", "outColorR"), and what it
    // answered for each.
    std::vector<std::string> computed;
    std::vector<MStatus> answers;
};

// A node whose creator refuses to make one.
struct RefusedNode {
    static const MTypeId id;
    static const char* const typeName;
    static void* creator() { return nullptr; }
    static MStatus initialize() { return MS::kSuccess; }
};

// A node that vetoes connections into its `guarded` input and counts the connections made
// and broken on it.
class PickyNode : public MPxNode {
public:
    static const MTypeId id;
    static const char* const typeName;
    static MObject guarded, open, result;

    static void* creator() { return new PickyNode; }
    static MStatus initialize();
    MStatus legalConnection(const MPlug& plug, const MPlug& otherPlug, bool asSrc,
                            bool& isLegal) const override;
    MStatus connectionMade(const MPlug& plug, const MPlug& otherPlug, bool asSrc) override;
    MStatus connectionBroken(const MPlug& plug, const MPlug& otherPlug, bool asSrc) override;

    int made = 0;
    int broken = 0;
};

// A plug-in locator that draws one line from the origin to its localPosition.
class TestLocator : public MPxLocatorNode {
public:
    static const MTypeId id;
    static const char* const typeName;

    static void* creator() { return new TestLocator; }
    static MStatus initialize() { return MS::kSuccess; }
    void draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
              M3dView::DisplayStatus status) override;

    std::vector<std::string> drawnPaths;  // full path names, one per draw call
};

// A clean scene with the test types registered, and host messages recorded, not echoed.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a DG node; fails the test when the host refuses.
    static MObject createNode(const char* type, const char* name = "");
    // Creates a DAG node under `parent` (the world when null) through MFnDagNode.
    static MObject createDagNode(const char* type, const char* name = "",
                                 const MObject& parent = MObject::kNullObj);
    // The plug a name such as "node.attr[2].child" gives; a null plug when it names none.
    static MPlug plugNamed(const std::string& name);
    // Whether an error containing the text was displayed since the test began.
    static bool errorShown(const std::string& text);
};

// The behaviour object of a node of one of the test types; null for other nodes.
template <class T>
T* behaviourOf(MObject node) {
    return dynamic_cast<T*>(MFnDependencyNode(node).userNode());
}

}  // namespace dgtest

#endif
