/*
 * Implements the plug-in node types that the graph tests create, and the fixture those tests run
 * in. Registration hands the host a creator and an initialize function for each type; initialize
 * fills the static attribute handles, which compute and legalConnection later compare plugs with.
 * The behaviour objects keep records of what the host called on them: plugs computed, connections
 * made and broken, paths drawn. SetUp registers the types before it empties the scene, since no
 * test node can be created until the host knows its type.
 */
#include "tests/host/dg/testNodeTypes.h"

#include "plugins/pluginRecord.h"

#include <maya/MArrayDataHandle.h>
#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGLImmediate.h>
#include <maya/MSelectionList.h>

#include <host/messages.h>
#include <host/scene.h>

#include <algorithm>
#include <memory>

namespace dgtest {

// The ids have to differ from type to type, because a node can be created by id alone.
const MTypeId TestNode::id(0x7f101);
const char* const TestNode::typeName = "dgTestNode";
// Null until initialize has run, and from then on shared by all nodes of the type.
MObject TestNode::inFloat, TestNode::inBool, TestNode::inShort, TestNode::inInt,
    TestNode::inDouble, TestNode::inFloat2, TestNode::inPoint, TestNode::inColor,
    TestNode::inEnum, TestNode::inMessage, TestNode::inString, TestNode::inCompound,
    TestNode::inA, TestNode::inB, TestNode::inArray, TestNode::inCompoundArray,
    TestNode::elementValue, TestNode::elementWeight, TestNode::outFloat, TestNode::outColor,
    TestNode::outSum, TestNode::outCompound, TestNode::outX, TestNode::outY,
    TestNode::outIgnored;
int TestNode::liveCount = 0;

const MTypeId RefusedNode::id(0x7f102);
const char* const RefusedNode::typeName = "dgRefusedNode";

const MTypeId PickyNode::id(0x7f103);
const char* const PickyNode::typeName = "dgPickyNode";
MObject PickyNode::guarded, PickyNode::open, PickyNode::result;

const MTypeId TestLocator::id(0x7f104);
const char* const TestLocator::typeName = "dgTestLocator";

namespace {

// A single double carries the default for every numeric type used here, so a boolean passes 1 and
// a short -2.
MObject scalar(const char* name, const char* shortName, MFnNumericData::Type type,
               double defaultValue) {
    MFnNumericAttribute fn;
    return fn.create(name, shortName, type, defaultValue);
}

// Makes an attribute that cannot be set or connected into and is not saved, since its value comes
// from compute. It returns its argument, so it can wrap the call that creates the attribute. Only
// the attribute passed in is changed, not the children of a compound.
MObject outputOnly(MObject attribute) {
    MFnAttribute fn(attribute);
    fn.setWritable(false);
    fn.setStorable(false);
    return attribute;
}

}  // namespace

// Function sets are reused here: each create attaches the set to the new attribute, and the
// setters and addChild calls that follow act on that one. Limits, defaults and children must
// therefore come before the next create on the same set.
MStatus TestNode::initialize() {
    MFnNumericAttribute numeric;
    inFloat = numeric.create("inFloat", "inf", MFnNumericData::kFloat, 1.5);
    numeric.setMin(0.0);
    numeric.setMax(10.0);
    numeric.setSoftMax(5.0);
    inBool = scalar("inBool", "inb", MFnNumericData::kBoolean, 1);
    inShort = scalar("inShort", "ins", MFnNumericData::kShort, -2);
    inInt = scalar("inInt", "ini", MFnNumericData::kInt, 3);
    inDouble = scalar("inDouble", "ind", MFnNumericData::kDouble, 0.25);
    inFloat2 = numeric.create("inFloat2", "if2", MFnNumericData::k2Float, 0.0);
    // create takes one default for all components, so differing ones have to be set afterwards.
    numeric.setDefault(1.0f, 2.0f);
    inPoint = numeric.createPoint("inPoint", "inp");
    numeric.setDefault(1.0f, 2.0f, 3.0f);
    numeric.setMin(-1.0, -2.0, -3.0);
    inColor = numeric.createColor("inColor", "inc");
    numeric.setDefault(0.5f, 0.25f, 1.0f);

    MFnEnumAttribute enumeration;
    // The default 1 is a field value, here second. The values need not be consecutive: after 0 and
    // 1 comes 5.
    inEnum = enumeration.create("inEnum", "ine", 1);
    enumeration.addField("first", 0);
    enumeration.addField("second", 1);
    enumeration.addField("fifth", 5);

    inMessage = MFnMessageAttribute().create("inMessage", "inm");
    inString = MFnTypedAttribute().create("inString", "inst", MFnData::kString);

    MFnCompoundAttribute compound;
    inA = scalar("inA", "ina", MFnNumericData::kFloat, 4.0);
    // Short names must be unique on the node too, and inb already belongs to inBool.
    inB = scalar("inB", "inbb", MFnNumericData::kInt, 7);
    inCompound = compound.create("inCompound", "inco");
    compound.addChild(inA);
    compound.addChild(inB);

    inArray = scalar("inArray", "inar", MFnNumericData::kFloat, 0.0);
    MFnAttribute(inArray).setArray(true);

    elementValue = scalar("elementValue", "elv", MFnNumericData::kFloat, 0.0);
    elementWeight = scalar("elementWeight", "elw", MFnNumericData::kFloat, 1.0);
    inCompoundArray = compound.create("inCompoundArray", "inca");
    compound.addChild(elementValue);
    compound.addChild(elementWeight);
    // Turns the compound itself into the array, so that each element holds its own elementValue
    // and elementWeight.
    compound.setArray(true);

    outFloat = outputOnly(scalar("outFloat", "outf", MFnNumericData::kFloat, 0.0));
    outColor = outputOnly(numeric.createColor("outColor", "outc"));
    outSum = outputOnly(scalar("outSum", "outs", MFnNumericData::kFloat, 0.0));
    // Flagged one by one, because marking outCompound does not reach its children.
    outX = outputOnly(scalar("outX", "ox", MFnNumericData::kFloat, 0.0));
    outY = outputOnly(scalar("outY", "oy", MFnNumericData::kInt, 0.0));
    outCompound = outputOnly(compound.create("outCompound", "outco"));
    compound.addChild(outX);
    compound.addChild(outY);
    outIgnored = outputOnly(scalar("outIgnored", "outi", MFnNumericData::kFloat, 9.0));

    // Lists the top-level attributes only. Children such as inA or outX come in with their
    // compound, which is why the compounds have to be complete by now.
    for (const MObject* attribute :
         {&inFloat, &inBool, &inShort, &inInt, &inDouble, &inFloat2, &inPoint, &inColor,
          &inEnum, &inMessage, &inString, &inCompound, &inArray, &inCompoundArray, &outFloat,
          &outColor, &outSum, &outCompound, &outIgnored}) {
        MStatus status = addAttribute(*attribute);
        if (!status) return status;
    }
    // Tells the host which outputs to mark dirty when an input changes. Without its line an output
    // would keep its old value. Both attributes must already have been added to the node.
    attributeAffects(inFloat, outFloat);
    attributeAffects(inFloat, outColor);
    attributeAffects(inColor, outColor);
    attributeAffects(inArray, outSum);
    attributeAffects(inCompound, outCompound);
    attributeAffects(inFloat, outIgnored);
    return MS::kSuccess;
}

// Records the plug on entry and the answer at the single exit, so that computed[i] and answers[i]
// belong together. A return from inside a branch would put the two lists out of step.
MStatus TestNode::compute(const MPlug& plug, MDataBlock& block) {
    computed.push_back(plug.partialName().asChar());
    const MObject attribute = plug.attribute();
    // The host may ask for one component, such as the red of outColor. Its attribute is then the
    // child, and the parent shows which output it belongs to. A plug that is no child gets a null
    // parent, which matches no output.
    const MObject parent = plug.isChild() ? plug.parent().attribute() : MObject();
    MStatus answer = MS::kSuccess;
    if (attribute == outFloat) {
        MDataHandle out = block.outputValue(outFloat);
        // Writes in place through the reference that asFloat returns. The default input 1.5 gives
        // 3.
        out.asFloat() = block.inputValue(inFloat).asFloat() * 2.0f;
        out.setClean();
    } else if (attribute == outColor || parent == outColor) {
        const float scale = block.inputValue(inFloat).asFloat();
        const MFloatVector color = block.inputValue(inColor).asFloatVector();
        MDataHandle out = block.outputValue(outColor);
        // All three components are written even when one was asked for. With the defaults, (0.5,
        // 0.25, 1) * 1.5 gives (0.75, 0.375, 1.5).
        out.asFloatVector() = color * scale;
        out.setClean();
    } else if (attribute == outSum) {
        MArrayDataHandle elements = block.inputArrayValue(inArray);
        float sum = 0.0f;
        // The counter i runs over the elements that exist, while elementIndex gives the logical
        // index, which may have gaps. With 2 at index 1 and 4 at index 5 the sum is 1 * 2 + 5 * 4
        // = 22. An element at index 0 adds nothing, and an empty array gives 0.
        for (unsigned int i = 0; i < elements.elementCount(); ++i, elements.next())
            sum += static_cast<float>(elements.elementIndex()) *
                   elements.inputValue().asFloat();
        MDataHandle out = block.outputValue(outSum);
        out.set(sum);
        out.setClean();
    } else if (attribute == outCompound || parent == outCompound) {
        MDataHandle in = block.inputValue(inCompound);
        MDataHandle out = block.outputValue(outCompound);
        out.child(outX).asFloat() = in.child(inA).asFloat();
        out.child(outY).asInt() = in.child(inB).asInt();
        // Names the plug that was asked for, which may be a child such as outX; the other branches
        // clean the handle of the whole output.
        block.setClean(plug);
    } else {
        // Reached for outIgnored, which depends on inFloat but has no branch here. The refusal is
        // recorded like any other answer.
        answer = MS::kUnknownParameter;
    }
    answers.push_back(answer);
    return answer;
}

// None of the three goes through outputOnly, so result can be written as well, and no dependency
// between them is declared.
MStatus PickyNode::initialize() {
    guarded = scalar("guarded", "gd", MFnNumericData::kFloat, 0.0);
    open = scalar("open", "op", MFnNumericData::kFloat, 0.0);
    result = scalar("result", "res", MFnNumericData::kFloat, 0.0);
    for (const MObject* attribute : {&guarded, &open, &result}) addAttribute(*attribute);
    return MS::kSuccess;
}

// kUnknownParameter leaves the decision to the host, and isLegal counts only together with
// kSuccess. The veto applies when guarded is the destination; as a source it may be connected.
MStatus PickyNode::legalConnection(const MPlug& plug, const MPlug&, bool asSrc,
                                   bool& isLegal) const {
    if (asSrc || plug.attribute() != guarded) return MS::kUnknownParameter;
    isLegal = false;
    return MS::kSuccess;
}

// Counts whichever end of the connection this node is on, as asSrc is ignored. The same holds for
// connectionBroken.
MStatus PickyNode::connectionMade(const MPlug&, const MPlug&, bool) {
    ++made;
    return MS::kSuccess;
}

MStatus PickyNode::connectionBroken(const MPlug&, const MPlug&, bool) {
    ++broken;
    return MS::kSuccess;
}

void TestLocator::draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle,
                       M3dView::DisplayStatus) {
    // The path tells apart the places in the DAG at which the same locator is drawn.
    drawnPaths.push_back(path.fullPathName().asChar());
    // The GL calls have to stay between beginGL and endGL. The line ends at the constant point (1,
    // 2, 3).
    view.beginGL();
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(1.0f, 2.0f, 3.0f);
    glEnd();
    view.endGL();
}

void registerTestTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work is done, so a registration that failed is not tried again by the next
    // test.
    registered = true;
    // The plug-in object, as the loader would hand it to initializePlugin. It stays for the
    // process: the types it registers are never removed.
    static const MObject pluginObject =
        host::ObjectAccess::wrap(std::make_shared<host::PluginRecord>());
    // MFnPlugin takes its object by non-const reference, hence the copy of the constant handle.
    MObject object = pluginObject;
    MFnPlugin plugin(object, "inkline tests", "1.0");
    ASSERT_TRUE(plugin.registerNode(TestNode::typeName, TestNode::id, TestNode::creator,
                                    TestNode::initialize));
    ASSERT_TRUE(plugin.registerNode(RefusedNode::typeName, RefusedNode::id, RefusedNode::creator,
                                    RefusedNode::initialize));
    ASSERT_TRUE(plugin.registerNode(PickyNode::typeName, PickyNode::id, PickyNode::creator,
                                    PickyNode::initialize));
    // The node kind makes this type a DAG shape; the three above take the default, a plain
    // dependency node.
    ASSERT_TRUE(plugin.registerNode(TestLocator::typeName, TestLocator::id, TestLocator::creator,
                                    TestLocator::initialize, MPxNode::kLocatorNode));
}

void GraphTest::SetUp() {
    registerTestTypes();
    host::newScene();
    host::setDisplayEcho(false);
    // Comes last, so that messages from registration and from the new scene are not mistaken for
    // errors of the test.
    host::clearDisplayedMessages();
}

// Drops the nodes of the test and turns the echo back on for tests that do not use this fixture.
void GraphTest::TearDown() {
    host::newScene();
    host::setDisplayEcho(true);
}

MObject GraphTest::createNode(const char* type, const char* name) {
    MStatus status;
    MObject node = MFnDependencyNode().create(type, name, &status);
    // Records a failure without ending the test, which goes on with whatever create returned.
    EXPECT_TRUE(status) << "creating a " << type;
    return node;
}

MObject GraphTest::createDagNode(const char* type, const char* name, const MObject& parent) {
    MStatus status;
    // MFnDagNode::create wants a non-const reference to the parent, so the constant argument is
    // copied.
    MObject parentNode = parent;
    MObject node = MFnDagNode().create(type, name, parentNode, &status);
    EXPECT_TRUE(status) << "creating a " << type;
    return node;
}

MPlug GraphTest::plugNamed(const std::string& name) {
    MSelectionList list;
    MPlug plug;
    // A pattern that matches several nodes gives a longer list, and the plug then stays null
    // instead of pointing at an arbitrary match.
    if (list.add(name.c_str()) && list.length() == 1) list.getPlug(0, plug);
    return plug;
}

// Finds the text anywhere in a message and skips other kinds, so a warning with the same words
// does not count.
bool GraphTest::errorShown(const std::string& text) {
    const auto& messages = host::displayedMessages();
    return std::any_of(messages.begin(), messages.end(), [&](const auto& message) {
        return message.kind == host::MessageKind::Error &&
               message.text.find(text) != std::string::npos;
    });
}

}  // namespace dgtest
