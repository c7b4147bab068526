// Attributes and plugs: kinds, defaults, limits, names, compounds and sparse arrays.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/MFnAttribute.h>
#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MIntArray.h>
#include <maya/MPxNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestNode;

// Gives each test a fresh TestNode called "n", which is why the expected plug names begin with
// "n.". The tests reach attributes in two ways: by name through plug(), and through the static
// attribute objects of TestNode, which belong to the type and are shared by its nodes. Tests may
// therefore change values on the node freely, while changes to the shared attribute objects are
// expected to fail.
class AttributeTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        node = createNode(TestNode::typeName, "n");
    }
    MPlug plug(const char* attribute) const {
        MStatus status;
        // MFnDependencyNode takes a non-const MObject reference, and `node` is const inside this
        // method, so a copy is passed.
        MObject target = node;
        MPlug found = MFnDependencyNode(target).findPlug(attribute, &status);
        // This is EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value. An unknown name is reported and the plug found is still returned.
        EXPECT_TRUE(status) << attribute;
        return found;
    }
    // Copies the indices into a std::vector, which gtest can compare and print, in the order the
    // plug reports them.
    static std::vector<int> existingIndices(MPlug array) {
        MIntArray indices;
        array.getExistingArrayAttributeIndices(indices);
        std::vector<int> result;
        for (unsigned int i = 0; i < indices.length(); ++i) result.push_back(indices[i]);
        return result;
    }

    MObject node;
};

TEST_F(AttributeTest, NewNodesHoldTheDefaults) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"inFloat", 1.5},   {"inBool", 1},      {"inShort", -2},     {"inInt", 3},
        {"inDouble", 0.25}, {"inEnum", 1},      {"inFloat20", 1.0},  {"inFloat21", 2.0},
        {"inPointX", 1},    {"inPointY", 2},    {"inPointZ", 3},     {"inColorR", 0.5},
        {"inColorG", 0.25}, {"inColorB", 1.0},  {"inA", 4},          {"inB", 7},
        {"nodeState", 0},   {"caching", 0},
    };
    for (const auto& [name, expected] : cases) {
        MStatus status;
        EXPECT_DOUBLE_EQ(plug(name).asDouble(MDGContext::fsNormal, &status), expected) << name;
        // The status is checked as well as the value, since some expected defaults are 0 and a
        // failed read could look the same.
        EXPECT_TRUE(status) << name;
    }
}

TEST_F(AttributeTest, ValuesAreClampedToHardLimitsAndRoundedToTheirType) {
    struct Case {
        const char* attribute;
        double set;
        double expected;
    };
    // The numbers show the rounding rules. Halves go away from zero, so -2.5 becomes -3, while
    // -2.4 becomes -2 and 4.6 becomes 5. A bool does not round: 0.3 is nonzero and so becomes 1.
    // The 1e-9 case shows that a double is stored without rounding.
    const std::vector<Case> cases = {
        {"inFloat", 12.0, 10.0},  // hard maximum
        {"inFloat", -1.0, 0.0},   // hard minimum
        {"inFloat", 7.0, 7.0},    // above the soft maximum, which does not clamp
        {"inInt", 2.6, 3.0},      {"inInt", -2.5, -3.0},   {"inShort", -2.4, -2.0},
        {"inBool", 0.3, 1.0},     {"inBool", 0.0, 0.0},    {"inEnum", 4.6, 5.0},
        {"inPointZ", -5.0, -3.0},  // per-component minimum of a point
        {"inPointX", -5.0, -1.0}, {"inPointY", 5.0, 5.0},  {"inDouble", 1e-9, 1e-9},
    };
    for (const Case& c : cases) {
        MPlug target = plug(c.attribute);
        // An out-of-range value is not an error: setValue succeeds and stores the clamped number,
        // as when 12.0 goes into inFloat and 10.0 comes back.
        ASSERT_TRUE(target.setValue(c.set)) << c.attribute;
        EXPECT_DOUBLE_EQ(target.asDouble(), c.expected) << c.attribute << " set to " << c.set;
    }
}

TEST_F(AttributeTest, LongShortAndChildNamesFindTheSameAttribute) {
    const std::vector<std::pair<const char*, const char*>> sameAttribute = {
        {"inFloat", "inf"}, {"inColorR", "incr"}, {"inPointY", "inpy"},
        {"inCompound", "inco"}, {"inA", "ina"}, {"message", "msg"}, {"nodeState", "nds"},
    };
    MFnDependencyNode fn(node);
    for (const auto& [longName, shortName] : sameAttribute) {
        EXPECT_EQ(fn.attribute(longName), fn.attribute(shortName)) << longName;
        EXPECT_FALSE(fn.attribute(longName).isNull()) << longName;
        MObject attributeObject = fn.attribute(shortName);
        MFnAttribute attribute(attributeObject);
        EXPECT_EQ(attribute.name(), longName);
        EXPECT_EQ(attribute.shortName(), shortName);
    }
    MStatus status;
    // A failed lookup reports itself twice, by a null plug and by a failing status.
    EXPECT_TRUE(fn.findPlug("noSuchAttribute", &status).isNull());
    EXPECT_FALSE(status);
    EXPECT_FALSE(fn.hasAttribute("noSuchAttribute"));
    // The plug of a static attribute object of the type is the one the name finds.
    EXPECT_EQ(fn.findPlug(TestNode::inColor), plug("inc"));
    // name() gives the node name and the long attribute name, even for a plug found by the short
    // name "inc".
    EXPECT_EQ(fn.findPlug(TestNode::inColor).name(), "n.inColor");
    // By default partialName uses short names and leaves out the node, but it keeps the parent
    // compound in the path.
    EXPECT_EQ(plug("incr").partialName(), "inc.incr");
    // The first flag adds the node name and the last one switches to long names.
    EXPECT_EQ(plug("incr").partialName(true, false, false, false, false, true), "n.inColor.inColorR");
}

TEST_F(AttributeTest, NumericAttributeFunctionSetReportsTypesLimitsAndDefaults) {
    MFnNumericAttribute fn(TestNode::inFloat);
    EXPECT_EQ(fn.unitType(), MFnNumericData::kFloat);
    double limit = 0;
    EXPECT_TRUE(fn.hasMin());
    EXPECT_TRUE(fn.getMax(limit));
    EXPECT_DOUBLE_EQ(limit, 10.0);
    EXPECT_TRUE(fn.getSoftMax(limit));
    // The same variable held the hard maximum of 10, so reading 5 also shows that getSoftMax wrote
    // to it.
    EXPECT_DOUBLE_EQ(limit, 5.0);
    // The has and get calls must agree: where no soft minimum was set, the getter fails.
    EXPECT_FALSE(fn.hasSoftMin());
    EXPECT_FALSE(fn.getSoftMin(limit));
    float value = 0;
    EXPECT_TRUE(fn.getDefault(value));
    EXPECT_FLOAT_EQ(value, 1.5f);

    MFnNumericAttribute color(TestNode::inColor);
    EXPECT_EQ(color.unitType(), MFnNumericData::k3Float);
    EXPECT_TRUE(color.isUsedAsColor());
    float r = 0, g = 0, b = 0;
    EXPECT_TRUE(color.getDefault(r, g, b));
    // Green is the telling one to check: its default of 0.25 differs from red's 0.5 and blue's
    // 1.0, so swapped components would show.
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_FALSE(MFnNumericAttribute(TestNode::inPoint).isUsedAsColor());
    EXPECT_EQ(MFnNumericAttribute(TestNode::inFloat2).unitType(), MFnNumericData::k2Float);

    MStatus status;
    MFnNumericAttribute(TestNode::inEnum, &status);
    EXPECT_FALSE(status);  // an enum is not numeric for this function set
}

TEST_F(AttributeTest, NumericCompoundsAreMadeFromTwoOrThreeChildren) {
    // Each create call points this one function set at the new attribute. The returned objects
    // must be kept to be used as children, and unitType() answers for the latest success.
    MFnNumericAttribute fn;
    MObject x = fn.create("cx", "cx", MFnNumericData::kDouble);
    MObject y = fn.create("cy", "cy", MFnNumericData::kDouble);
    MObject z = fn.create("cz", "cz", MFnNumericData::kDouble);
    MStatus status;
    const MObject triple = fn.create("triple", "tri", x, y, z, &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(fn.unitType(), MFnNumericData::k3Double);
    MObject u = fn.create("cu", "cu", MFnNumericData::kFloat);
    MObject v = fn.create("cv", "cv", MFnNumericData::kFloat);
    // A null third child asks for a pair instead of a triple.
    fn.create("pair", "pr", u, v, MObject::kNullObj, &status);
    ASSERT_TRUE(status);
    EXPECT_EQ(fn.unitType(), MFnNumericData::k2Float);

    // Children that are missing or already used are refused, without a crash.
    fn.create("empty", "emp", MObject::kNullObj, MObject::kNullObj, MObject::kNullObj, &status);
    EXPECT_FALSE(status);
    // x and y already belong to "triple", and an attribute can have only one parent.
    fn.create("reused", "reu", x, y, MObject::kNullObj, &status);
    EXPECT_FALSE(status);
    // The refused create must not have moved x to another parent.
    EXPECT_EQ(MFnAttribute(x).parent(), triple);
    // kLast marks the end of the type list and is not itself a type.
    fn.create("bad", "bad", MFnNumericData::kLast, 0.0, &status);
    EXPECT_FALSE(status);
}

TEST_F(AttributeTest, EnumFieldsNameTheValues) {
    MFnEnumAttribute fn(TestNode::inEnum);
    EXPECT_EQ(fn.fieldName(5), "fifth");
    // fieldIndex returns the value bound to the name, the same number that fieldName takes.
    EXPECT_EQ(fn.fieldIndex("second"), 1);
    MStatus status;
    fn.fieldIndex("nothing", &status);
    EXPECT_FALSE(status);
    short bound = 0;
    EXPECT_TRUE(fn.getMin(bound));
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(fn.getMax(bound));
    // The upper bound equals the value of the "fifth" field, so every field lies within the range
    // from 0 to 5.
    EXPECT_EQ(bound, 5);
    // The default is given by field name here. It is the same default that reads as the number 1
    // from a new node.
    EXPECT_EQ(fn.defaultValue(), "second");

    MPlug value = plug("inEnum");
    EXPECT_EQ(value.asString(), "second");
    // The plug is set by number and read back either as the field's name or as its number.
    value.setValue(5);
    EXPECT_EQ(value.asString(), "fifth");
    EXPECT_EQ(value.asShort(), 5);

    MFnEnumAttribute fresh;
    fresh.create("mode", "mod", 0);
    // Names and values must both be unique within an enum, so each of the next two calls clashes
    // with this field in one respect.
    EXPECT_TRUE(fresh.addField("one", 1));
    EXPECT_FALSE(fresh.addField("one", 2));    // name taken
    EXPECT_FALSE(fresh.addField("uno", 1));    // value taken
    EXPECT_FALSE(fresh.addField("", 3));       // no name
    EXPECT_TRUE(fresh.setDefault("one"));
    // No field called "two" exists. The failed call leaves the default at 1, the value of "one",
    // as the read below shows.
    EXPECT_FALSE(fresh.setDefault("two"));
    short index = 0;
    fresh.getDefault(index);
    EXPECT_EQ(index, 1);
}

TEST_F(AttributeTest, MessageAndStringAttributesHoldNoNumbers) {
    MPlug message = plug("inMessage");
    float number = 0;
    EXPECT_FALSE(message.getValue(number));
    EXPECT_FALSE(message.setValue(1.0));
    EXPECT_FALSE(plug("message").getValue(number));

    MPlug text = plug("inString");
    EXPECT_EQ(text.asString(), "");
    EXPECT_TRUE(text.setValue("hello world"));
    EXPECT_EQ(text.asString(), "hello world");
    // A string plug refuses numbers in both directions, for writing here and for reading on the
    // next line.
    EXPECT_FALSE(text.setValue(2.0));
    EXPECT_FALSE(text.getValue(number));
    // Text is not parsed into a number, even when it spells one.
    EXPECT_FALSE(plug("inFloat").setValue("3"));
    // A number read as a string gives its text.
    EXPECT_EQ(plug("inInt").asString(), "3");
}

TEST_F(AttributeTest, CompoundPlugsReachTheirChildrenAndBack) {
    MPlug compound = plug("inCompound");
    EXPECT_TRUE(compound.isCompound());
    EXPECT_EQ(compound.numChildren(), 2u);
    EXPECT_EQ(compound.child(0), plug("inA"));
    // A child can be picked by position or by its attribute object, and both ways give equal
    // plugs.
    EXPECT_EQ(compound.child(TestNode::inB), plug("inB"));
    EXPECT_EQ(compound.child(1).parent(), compound);
    EXPECT_TRUE(compound.child(1).isChild());
    MStatus status;
    // The two children have positions 0 and 1, so 2 is the first position out of range.
    EXPECT_TRUE(compound.child(2, &status).isNull());
    EXPECT_FALSE(status);
    EXPECT_TRUE(compound.child(TestNode::inColor, &status).isNull());  // not its child
    EXPECT_FALSE(status);
    // A top-level compound has no parent, and asking for one is an error with a null plug as the
    // result.
    EXPECT_TRUE(compound.parent(&status).isNull());
    EXPECT_FALSE(status);
    float value = 0;
    // A compound has no single number of its own, so scalar reads and writes are refused.
    EXPECT_FALSE(compound.getValue(value));
    EXPECT_FALSE(compound.setValue(1.0f));
    EXPECT_EQ(MFnAttribute(TestNode::inB).parent(), TestNode::inCompound);

    // Children of the numeric compounds are plugs like any other.
    EXPECT_EQ(plug("inColor").child(2).name(), "n.inColor.inColorB");
    EXPECT_EQ(plug("inColor").numChildren(), 3u);
    EXPECT_TRUE(plug("inColor").isCompound());

    // A compound that is in use takes no more children.
    EXPECT_FALSE(MFnCompoundAttribute(TestNode::inCompound).addChild(
        MFnNumericAttribute().create("late", "lt", MFnNumericData::kInt)));
}

TEST_F(AttributeTest, ArrayElementsAreSparseByLogicalIndex) {
    MPlug array = plug("inArray");
    EXPECT_TRUE(array.isArray());
    EXPECT_FALSE(array.isElement());
    EXPECT_EQ(array.numElements(), 0u);
    EXPECT_TRUE(existingIndices(array).empty());

    // Writing to an element creates it. Index 7 is written before 2 so that the listing below can
    // show ascending order, not the order of creation.
    ASSERT_TRUE(array.elementByLogicalIndex(7).setValue(2.0f));
    ASSERT_TRUE(array.elementByLogicalIndex(2).setValue(5.0f));
    EXPECT_EQ(existingIndices(array), (std::vector<int>{2, 7}));
    EXPECT_EQ(array.numElements(), 2u);
    // A physical index counts only the existing elements, in ascending logical order. With
    // elements 2 and 7, physical 0 is logical 2 and physical 1 is logical 7.
    MPlug second = array.elementByPhysicalIndex(1);
    EXPECT_TRUE(second.isElement());
    EXPECT_EQ(second.logicalIndex(), 7u);
    EXPECT_FLOAT_EQ(second.asFloat(), 2.0f);
    // The subscript operator on an array plug takes a physical index too.
    EXPECT_EQ(array[0].logicalIndex(), 2u);
    EXPECT_EQ(second.array(), array);
    EXPECT_EQ(second.name(), "n.inArray[7]");

    MStatus status;
    // Two elements exist, so physical index 2 is past the end. Unlike a logical index, a physical
    // one cannot create an element.
    EXPECT_TRUE(array.elementByPhysicalIndex(2, &status).isNull());
    EXPECT_FALSE(status);
    // Only an element has a logical index, so asking the array itself fails.
    array.logicalIndex(&status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(second.elementByLogicalIndex(1, &status).isNull());  // not an array plug
    EXPECT_FALSE(status);
    EXPECT_TRUE(plug("inFloat").elementByLogicalIndex(0, &status).isNull());
    EXPECT_FALSE(status);
    EXPECT_FALSE(array.setValue(1.0f));  // the array itself holds no value
    MIntArray none;
    // Listing indices is an error on a plug that is not an array, which differs from an array with
    // no elements, where the list is just empty.
    plug("inFloat").getExistingArrayAttributeIndices(none, &status);
    EXPECT_FALSE(status);
}

TEST_F(AttributeTest, ChildrenOfArrayElementsNeedTheElementChosen) {
    MPlug looseChild = plug("elementValue");  // no element of inCompoundArray chosen
    // An index of -1 in the name marks an array ancestor whose element has not been chosen.
    EXPECT_EQ(looseChild.name(), "n.inCompoundArray[-1].elementValue");
    EXPECT_FALSE(looseChild.setValue(1.0f));

    // The call changes this plug in place, so the same object names element 3 from here on and can
    // take a value.
    ASSERT_TRUE(looseChild.selectAncestorLogicalIndex(3, TestNode::inCompoundArray));
    EXPECT_EQ(looseChild.name(), "n.inCompoundArray[3].elementValue");
    EXPECT_EQ(looseChild.partialName(), "inca[3].elv");
    ASSERT_TRUE(looseChild.setValue(1.25f));
    // The attribute passed must be an array above the plug. inCompound is not an ancestor of
    // elementValue, and elementValue is the plug's own attribute.
    EXPECT_FALSE(looseChild.selectAncestorLogicalIndex(1, TestNode::inCompound));
    EXPECT_FALSE(looseChild.selectAncestorLogicalIndex(1, TestNode::elementValue));

    MPlug element = plug("inCompoundArray").elementByLogicalIndex(3);
    // A plug reached downwards from the array equals one whose ancestor index was selected
    // afterwards.
    EXPECT_EQ(element.child(TestNode::elementValue), looseChild);
    EXPECT_FLOAT_EQ(element.child(0).asFloat(), 1.25f);
    EXPECT_FLOAT_EQ(element.child(1).asFloat(), 1.0f);  // the other child has its default
    // The refused write at -1 created nothing, so element 3 is the only one.
    EXPECT_EQ(existingIndices(plug("inCompoundArray")), (std::vector<int>{3}));
    // Going up takes two steps: parent() leads from the child to its element, and array() from the
    // element to the whole array.
    EXPECT_EQ(looseChild.parent(), element);
    EXPECT_EQ(looseChild.parent().array(), plug("inCompoundArray"));
}

TEST_F(AttributeTest, NodeListsItsAttributesParentsFirst) {
    MFnDependencyNode fn(node);
    std::vector<std::string> names;
    for (unsigned int i = 0; i < fn.attributeCount(); ++i) {
        MObject attribute = fn.attribute(i);
        names.push_back(MFnAttribute(attribute).name().asChar());
    }
    // A name that is not in the list gives names.size(), one past the last valid position.
    auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // Base attributes first, then the type's in the order added, each compound before its
    // children.
    EXPECT_EQ(names.front(), "message");
    EXPECT_LT(position("nodeState"), position("inFloat"));
    EXPECT_LT(position("inFloat"), position("inBool"));
    EXPECT_EQ(position("inColorR"), position("inColor") + 1);
    // outY is the second child of outCompound, so it stands two places after it, with the first
    // child between them.
    EXPECT_EQ(position("outY"), position("outCompound") + 2);
    EXPECT_EQ(static_cast<size_t>(position("outIgnored")), names.size() - 1);
    MStatus status;
    // Attributes are numbered from 0, so the count itself is the first invalid index.
    EXPECT_TRUE(fn.attribute(fn.attributeCount(), &status).isNull());
    EXPECT_FALSE(status);
}

TEST_F(AttributeTest, LayoutOfAttributesInUseCannotChange) {
    // Nodes of the type already rely on this attribute, so turning it into an array is refused
    // and, as the next line shows, changes nothing.
    EXPECT_FALSE(MFnAttribute(TestNode::inFloat).setArray(true));
    EXPECT_FALSE(plug("inFloat").isArray());
    EXPECT_FALSE(MPxNode::addAttribute(MFnNumericAttribute().create("x", "x",
                                                                     MFnNumericData::kInt)));
    // Dependencies are fixed along with the attributes, so this is refused even though both
    // attributes belong to the type.
    EXPECT_FALSE(MPxNode::attributeAffects(TestNode::inFloat, TestNode::outFloat));
}

// A child that loses its compound (taken out, or the compound let go of) stands alone: it can
// join a node as a top-level attribute and hold a value there.
TEST_F(AttributeTest, ChildThatLosesItsCompoundStandsAlone) {
    // The first round takes the child out explicitly. The second leaves it inside, so that the
    // compound goes away when the inner scope ends.
    for (const bool compoundGoes : {false, true}) {
        SCOPED_TRACE(compoundGoes ? "compound let go of" : "child taken out");
        MObject child = MFnNumericAttribute().create("loose", "ls", MFnNumericData::kInt);
        {
            // This function set is the only thing here that holds the compound. The child's own
            // object lives outside the scope and outlasts it.
            MFnCompoundAttribute compound;
            compound.create("holder", "hd");
            ASSERT_TRUE(compound.addChild(child));
            if (!compoundGoes) {
                ASSERT_TRUE(compound.removeChild(child));
            }
        }
        EXPECT_TRUE(MFnAttribute(child).parent().isNull());
        MObject host = createNode(TestNode::typeName, compoundGoes ? "gone" : "out");
        // The attribute is added to this one node, not to its type. That works only because it no
        // longer has a parent.
        ASSERT_TRUE(MFnDependencyNode(host).addAttribute(child));
        MPlug loose = MFnDependencyNode(host).findPlug("loose");
        EXPECT_FALSE(loose.isChild());
        EXPECT_TRUE(loose.setValue(4));
        EXPECT_EQ(loose.asInt(), 4);
    }
}

TEST_F(AttributeTest, LockedPlugsRefuseNewValues) {
    MPlug value = plug("inInt");
    value.setLocked(true);
    EXPECT_TRUE(value.isLocked());
    EXPECT_FALSE(value.setValue(9));
    // The refused write leaves the default of 3 in place, and a locked plug can still be read.
    EXPECT_EQ(value.asInt(), 3);
    value.setLocked(false);
    EXPECT_TRUE(value.setValue(9));
    EXPECT_EQ(value.asInt(), 9);
}

}  // namespace
