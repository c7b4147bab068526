/*
 * Pins down the text that the stream operators give for the Maya value and array types. Each value
 * goes through a fresh string stream and the whole text is compared, so spacing, brackets and
 * number format are all part of what is fixed. A second check makes sure that printing one value
 * leaves the stream's number format alone for the next.
 */
#include <maya/MBoundingBox.h>
#include <maya/MColor.h>
#include <maya/MDagPathArray.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MIntArray.h>
#include <maya/MMatrix.h>
#include <maya/MObjectArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MStringArray.h>
#include <maya/MTypeId.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A new stream for each value, so no formatting can carry over from one case to another.
template <class T>
std::string streamed(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

// The space in the second name makes it plain that names are printed without quotes or escapes.
MStringArray names() {
    MStringArray array;
    array.append("pCube1");
    array.append("a b");
    return array;
}

// The second point has w = 2, which must be printed as stored, with x, y and z not divided by it.
MPointArray points() {
    MPointArray array;
    array.append(MPoint(0, 0, 0));
    array.append(MPoint(1.5, -2, 3, 2));
    return array;
}

// Only row 3 differs from the identity, so swapped rows and columns would change the text.
MMatrix moved() {
    MMatrix m;
    m[3][0] = 10;
    m[3][2] = -0.5;
    return m;
}

TEST(StreamFormatTest, ValuesAndArraysPrintOneReadableWay) {
    const float floats[] = {0.5f, 2.0f};
    const int ints[] = {1, -2, 3};
    struct Case {
        std::string printed;
        const char* expected;
    };
    // Points and colours print four numbers, vectors three. Empty arrays and an empty box print
    // the same "[]", so the text alone does not tell them apart.
    const Case cases[] = {
        {streamed(MPoint(1, 2.5, -3)), "(1, 2.5, -3, 1)"},
        {streamed(MPoint(0, 0, 0, 0)), "(0, 0, 0, 0)"},
        {streamed(MFloatPoint(0.25f, 1, 2, 0.5f)), "(0.25, 1, 2, 0.5)"},
        {streamed(MVector(1, 2, 3)), "(1, 2, 3)"},
        {streamed(MFloatVector(-1, 0.5f, 0)), "(-1, 0.5, 0)"},
        {streamed(MColor(1, 0.5f, 0)), "(1, 0.5, 0, 1)"},
        {streamed(MTypeId(0x81019)), "0x81019"},
        {streamed(MStatus(MS::kInvalidParameter)), "Invalid parameter"},
        {streamed(MMatrix()), "[[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]"},
        {streamed(moved()), "[[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [10, 0, -0.5, 1]]"},
        {streamed(MBoundingBox()), "[]"},
        {streamed(MBoundingBox(MPoint(0, 0, 0), MPoint(1, 2, 3))), "[(0, 0, 0, 1), (1, 2, 3, 1)]"},
        {streamed(MIntArray()), "[]"},
        {streamed(MIntArray(ints, 3)), "[1, -2, 3]"},
        {streamed(MDoubleArray(2, 0.1)), "[0.1, 0.1]"},
        {streamed(MFloatArray(floats, 2)), "[0.5, 2]"},
        {streamed(names()), "[pCube1, a b]"},
        {streamed(MStringArray()), "[]"},
        {streamed(points()), "[(0, 0, 0, 1), (1.5, -2, 3, 2)]"},
        {streamed(MFloatPointArray(1, MFloatPoint(1, 2, 3))), "[(1, 2, 3, 1)]"},
        {streamed(MVectorArray(2, MVector::xAxis)), "[(1, 0, 0), (1, 0, 0)]"},
        {streamed(MFloatVectorArray(1, MFloatVector::zAxis)), "[(0, 0, 1)]"},
        {streamed(MObjectArray()), "[]"},
        {streamed(MDagPathArray()), "[]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.printed);
}

// Log lines put numbers next to these values: the stream's own settings must survive them.
TEST(StreamFormatTest, StreamSettingsAreLeftAsFound) {
    std::ostringstream os;
    // The id is printed in hexadecimal; if that setting stayed on the stream, 255 would come out
    // as "ff".
    os << MTypeId(0x10) << ' ' << 255;
    EXPECT_EQ("0x10 255", os.str());
}

}  // namespace
