/*
 * Runs one set of behaviour tests over eight value array types, then checks conversions and the
 * object array separately. Samples supplies three values per type, from which the ArrayTest
 * fixture derives its element type and its members a, b and c. Tests build arrays with make, edit
 * them, and compare the outcome through contents as a plain vector. The rule they share is that a
 * bad index makes an edit fail, or a read give a default element, while the array itself stays
 * unchanged.
 */
#include <maya/MDoubleArray.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MPointArray.h>
#include <maya/MStringArray.h>
#include <maya/MVectorArray.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three distinct elements for each array type; the default element differs from all three.
template <class Array>
struct Samples;

template <>
struct Samples<MIntArray> {
    static std::vector<int> get() { return {3, -1, 42}; }
};
template <>
struct Samples<MDoubleArray> {
    static std::vector<double> get() { return {0.5, -2.0, 1e9}; }
};
template <>
struct Samples<MFloatArray> {
    static std::vector<float> get() { return {0.5f, -2.0f, 7.25f}; }
};
template <>
struct Samples<MStringArray> {
    static std::vector<MString> get() { return {"pCube1", "lambert1", "|a|b"}; }
};
template <>
struct Samples<MPointArray> {
    // The second point has w = 2 while the others take the default w, so a dropped w would show up
    // in comparisons.
    static std::vector<MPoint> get() { return {{1, 2, 3}, {-1, 0, 0, 2}, {4, 5, 6}}; }
};
template <>
struct Samples<MFloatPointArray> {
    static std::vector<MFloatPoint> get() { return {{1, 2, 3}, {-1, 0, 0, 2}, {4, 5, 6}}; }
};
template <>
struct Samples<MVectorArray> {
    static std::vector<MVector> get() { return {{1, 0, 0}, {0, 1, 0}, {1, 2, 3}}; }
};
template <>
struct Samples<MFloatVectorArray> {
    static std::vector<MFloatVector> get() { return {{1, 0, 0}, {0, 1, 0}, {1, 2, 3}}; }
};

// Supplies the samples and the conversions to and from std::vector. Adding an array type takes a
// Samples specialization and an entry in ArrayTypes.
template <class Array>
class ArrayTest : public testing::Test {
protected:
    using Element = typename decltype(Samples<Array>::get())::value_type;

    ArrayTest() {
        std::vector<Element> s = Samples<Array>::get();
        a = s[0];
        b = s[1];
        c = s[2];
    }

    // Builds by append alone, so every test that calls this also depends on append working.
    static Array make(const std::vector<Element>& elements) {
        Array array;
        for (const Element& element : elements) array.append(element);
        return array;
    }

    // Reads through the const index operator and stops at length(), so both the size and the order
    // of the elements enter the comparison.
    static std::vector<Element> contents(const Array& array) {
        std::vector<Element> result;
        for (unsigned int i = 0; i < array.length(); ++i) result.push_back(array[i]);
        return result;
    }

    Element a, b, c;
};

using ArrayTypes = testing::Types<MIntArray, MDoubleArray, MFloatArray, MStringArray, MPointArray,
                                  MFloatPointArray, MVectorArray, MFloatVectorArray>;
// The trailing comma passes an empty argument to the macro's variadic part, which C++ before C++20
// requires to be present.
TYPED_TEST_SUITE(ArrayTest, ArrayTypes, );

TYPED_TEST(ArrayTest, InsertGoesBeforeIndexAndAppendsAtLength) {
    using Element = typename TestFixture::Element;
    // The fixture is a dependent base class here, so its members need this->; local copies keep
    // the case table readable.
    const Element a = this->a, b = this->b, c = this->c;
    struct Case {
        unsigned int index;
        bool succeeds;
        std::vector<Element> result;
    };
    // With two elements, index 2 equals the length and is still valid, acting as an append. Index
    // 3 would leave a gap, so it must fail and change nothing.
    const Case cases[] = {
        {0, true, {c, a, b}},
        {1, true, {a, c, b}},
        {2, true, {a, b, c}},
        {3, false, {a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        TypeParam array = this->make({a, b});
        EXPECT_EQ(k.succeeds, static_cast<bool>(array.insert(c, k.index)));
        EXPECT_EQ(k.result, this->contents(array));
    }
}

TYPED_TEST(ArrayTest, RemoveTakesOutOneElementAndFailsPastTheEnd) {
    using Element = typename TestFixture::Element;
    const Element a = this->a, b = this->b, c = this->c;
    struct Case {
        unsigned int index;
        bool succeeds;
        std::vector<Element> result;
    };
    // Unlike insert, remove needs an existing element, so index 3, equal to the length, already
    // fails.
    const Case cases[] = {
        {0, true, {b, c}},
        {1, true, {a, c}},
        {2, true, {a, b}},
        {3, false, {a, b, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        TypeParam array = this->make({a, b, c});
        EXPECT_EQ(k.succeeds, static_cast<bool>(array.remove(k.index)));
        EXPECT_EQ(k.result, this->contents(array));
    }
    TypeParam empty;
    // In an empty array even index 0 is past the end.
    EXPECT_FALSE(empty.remove(0));
}

// Covers reads through both index operators, a write through the mutable one, and set, which
// reports a bad index through its status.
TYPED_TEST(ArrayTest, OutOfRangeAccessLeavesTheArrayAlone) {
    using Element = typename TestFixture::Element;
    TypeParam array = this->make({this->a});
    const TypeParam& constArray = array;

    EXPECT_EQ(Element(), constArray[1]);
    EXPECT_EQ(Element(), array[1000000]);
    // The assignment compiles and runs because the operator returns a reference even past the end;
    // the written value must simply be lost.
    array[5] = this->c;
    // A stray write must not show in a later stray read, nor in the array.
    EXPECT_EQ(Element(), array[6]);
    // The same index as the stray write, read through the const operator, must also give a default
    // element.
    EXPECT_EQ(Element(), constArray[5]);
    EXPECT_EQ(std::vector<Element>{this->a}, this->contents(array));

    EXPECT_FALSE(array.set(this->b, 1));
    EXPECT_TRUE(array.set(this->b, 0));
    EXPECT_EQ(std::vector<Element>{this->b}, this->contents(array));
}

TYPED_TEST(ArrayTest, SetLengthGrowsWithDefaultsAndShrinksFromTheEnd) {
    using Element = typename TestFixture::Element;
    TypeParam array = this->make({this->a, this->b});
    // Growing from 2 to 4 keeps the existing elements and fills slots 2 and 3 with defaults.
    EXPECT_TRUE(array.setLength(4));
    EXPECT_EQ((std::vector<Element>{this->a, this->b, Element(), Element()}),
              this->contents(array));
    EXPECT_TRUE(array.setLength(1));
    EXPECT_EQ(std::vector<Element>{this->a}, this->contents(array));
    EXPECT_TRUE(array.clear());
    EXPECT_EQ(0u, array.length());
}

TYPED_TEST(ArrayTest, CopiesAreIndependent) {
    using Element = typename TestFixture::Element;
    TypeParam original(2, this->a);
    EXPECT_EQ((std::vector<Element>{this->a, this->a}), this->contents(original));

    TypeParam constructed(original);
    TypeParam assigned;
    assigned = original;
    // Begins with a different element and length, so copy must replace the contents rather than
    // append to them.
    TypeParam copied = this->make({this->c});
    EXPECT_TRUE(copied.copy(original));
    // Written after all three copies exist; storage shared with any of them would turn its first
    // element into b.
    original[0] = this->b;
    for (const TypeParam* copy : {&constructed, &assigned, &copied}) {
        EXPECT_EQ((std::vector<Element>{this->a, this->a}), this->contents(*copy));
    }
}

// Covers construction from C arrays and get back into them, including float to double and the
// reverse. The fractions used, such as 0.25 and 1.5, are exact in binary, so plain equality holds
// after the precision changes.
TEST(ArrayConversionTest, BuildFromAndCopyOutToCArrays) {
    const int ints[] = {4, 5, 6};
    MIntArray intArray(ints, 3);
    int intsOut[3] = {};
    EXPECT_TRUE(intArray.get(intsOut));
    EXPECT_EQ(6, intsOut[2]);

    const float floats[] = {0.5f, 1.5f};
    MDoubleArray doubleArray(floats, 2);
    EXPECT_EQ(1.5, doubleArray[1]);
    float floatsOut[2] = {};
    EXPECT_TRUE(doubleArray.get(floatsOut));
    EXPECT_EQ(0.5f, floatsOut[0]);

    const double doubles[] = {0.25, 2.0};
    MFloatArray floatArray(doubles, 2);
    EXPECT_EQ(0.25f, floatArray[0]);

    const double points[][4] = {{1, 2, 3, 1}, {4, 5, 6, 2}};
    MPointArray pointArray(points, 2);
    EXPECT_EQ(MPoint(4, 5, 6, 2), pointArray[1]);
    float pointsOut[2][4] = {};
    EXPECT_TRUE(pointArray.get(pointsOut));
    // Points copy out as four numbers each, so the w of 2 must arrive in the last column.
    EXPECT_EQ(2.0f, pointsOut[1][3]);
    // The first argument is the index; the omitted z and w become 0 and 1.
    EXPECT_TRUE(pointArray.set(0, 7, 8));
    EXPECT_EQ(MPoint(7, 8, 0, 1), pointArray[0]);
    EXPECT_TRUE(pointArray.append(1, 1, 1, 3));
    EXPECT_EQ(MPoint(1, 1, 1, 3), pointArray[2]);

    const float vectors[][3] = {{1, 2, 3}};
    MVectorArray vectorArray(vectors, 1);
    EXPECT_EQ(MVector(1, 2, 3), vectorArray[0]);

    const char* const names[] = {"pCube1", "pSphere1"};
    MStringArray nameArray(names, 2);
    EXPECT_EQ(MString("pSphere1"), nameArray[1]);
}

TEST(ArrayConversionTest, ObjectArrayHoldsNullObjectsByDefault) {
    MObjectArray objects(2, MObject::kNullObj);
    EXPECT_EQ(2u, objects.length());
    EXPECT_TRUE(objects[0].isNull());
    // Index 9 is past the length of 2 and gives a null object, in line with the default elements
    // of the value arrays.
    EXPECT_TRUE(objects[9].isNull());
    EXPECT_FALSE(objects.remove(2));
}

}  // namespace
