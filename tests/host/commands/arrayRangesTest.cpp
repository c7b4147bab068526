// Big arrays set in index ranges, as scene files write a mesh's points, edges and faces: every
// way of writing the same elements leaves the same values for getAttr, plugs and the mesh.
#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>

#include <maya/MDoubleArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A unit cube as a scene file stores it: points, edges (v0 v1 smooth) and polyFaces.
const double kPoints[8][3] = {{-0.5, 0.5, 0.5},  {-0.5, -0.5, 0.5}, {0.5, 0.5, 0.5},
                              {0.5, -0.5, 0.5},  {0.5, 0.5, -0.5},  {0.5, -0.5, -0.5},
                              {-0.5, 0.5, -0.5}, {-0.5, -0.5, -0.5}};
// The smooth flag is 0 at even indexes and 1 at odd ones, so edges stored one place off show up in
// the flags that observe compares.
const int kEdges[12][3] = {{0, 1, 0}, {2, 3, 1}, {4, 5, 0}, {6, 7, 1}, {0, 2, 0}, {1, 3, 1},
                           {2, 4, 0}, {3, 5, 1}, {4, 6, 0}, {5, 7, 1}, {6, 0, 0}, {7, 1, 1}};
// Each face lists its edges in walking order, and a negative number -n walks edge n-1 backwards.
// Face 0 takes edge 0 from 0 to 1, edge 5 from 1 to 3, then -2 as edge 1 from 3 to 2 and -5 as
// edge 4 from 2 to 0, which closes the loop 0 1 3 2. Only this face has a mu part, so the faces in
// one range differ in length and can't be split at a fixed word count.
const char* const kFaces[6] = {"f 4 0 5 -2 -5 mu 0 4 0 1 3 2",
                               "f 4 1 7 -3 -7",
                               "f 4 2 9 -4 -9",
                               "f 4 3 11 -1 -11",
                               "f 4 -12 -10 -8 -6",
                               "f 4 10 4 6 8"};

// std::to_string writes six decimals, such as 0.500000. Every coordinate is plus or minus 0.5, so
// nothing is lost and the values read back can be compared exactly. The space before each value
// lets the result be appended to a command as it is.
std::string pointWords(int i) {
    std::string words;
    for (double value : kPoints[i]) words += " " + std::to_string(value);
    return words;
}

std::string edgeWords(int i) {
    return " " + std::to_string(kEdges[i][0]) + " " + std::to_string(kEdges[i][1]) + " " +
           std::to_string(kEdges[i][2]);
}

std::string faceWords(int i) { return std::string(" ") + kFaces[i]; }

// setAttr commands for elements first..last of an attribute, `perCommand` elements each.
template <class Words>
std::string rangeCommands(const char* attribute, const char* type, int first, int last,
                          int perCommand, Words words) {
    std::string script;
    // perCommand must be above zero, or the loop doesn't end. Elements 0 to 7 by three give [0:2],
    // [3:5] and [6:7].
    for (int start = first; start <= last; start += perCommand) {
        // Cuts the last range at the end of the array, so a perCommand larger than the array, such
        // as 100, gives one range of everything.
        const int end = std::min(start + perCommand - 1, last);
        script += std::string("setAttr \".") + attribute + "[" + std::to_string(start) + ":" +
                  std::to_string(end) + "]\"" + type;
        for (int i = start; i <= end; ++i) script += words(i);
        script += ";\n";
    }
    return script;
}

std::string cubeInChunks(int perCommand) {
    return rangeCommands("vt", "", 0, 7, perCommand, pointWords) +
           rangeCommands("ed", "", 0, 11, perCommand, edgeWords) +
           rangeCommands("fc", " -type \"polyFaces\"", 0, 5, perCommand, faceWords);
}

// One element per command, the last first, so no command continues the one before.
std::string cubeLastFirst() {
    std::string script;
    for (int i = 7; i >= 0; --i) script += rangeCommands("vt", "", i, i, 1, pointWords);
    // Edges use the plain index form [i] here, while points and faces use [i:i], so both ways of
    // naming one element are covered.
    for (int i = 11; i >= 0; --i)
        script += "setAttr \".ed[" + std::to_string(i) + "]\"" + edgeWords(i) + ";\n";
    for (int i = 5; i >= 0; --i)
        script += rangeCommands("fc", " -type \"polyFaces\"", i, i, 1, faceWords);
    return script;
}

// In each array the second range lies wholly below the first, so lower indexes arrive after higher
// ones are stored.
std::string cubeSecondHalfFirst() {
    return rangeCommands("vt", "", 4, 7, 4, pointWords) +
           rangeCommands("vt", "", 0, 3, 4, pointWords) +
           rangeCommands("ed", "", 6, 11, 6, edgeWords) +
           rangeCommands("ed", "", 0, 5, 6, edgeWords) +
           rangeCommands("fc", " -type \"polyFaces\"", 3, 5, 3, faceWords) +
           rangeCommands("fc", " -type \"polyFaces\"", 0, 2, 3, faceWords);
}

// All points in one range, one of them wrong.
std::string pointsWithOneWrong(int wrong, const std::string& words) {
    // The replacement words need their own leading space and three numbers, or the range would no
    // longer hold the 24 values that its eight points take.
    std::string script = "setAttr \".vt[0:7]\"";
    for (int i = 0; i < 8; ++i) script += i == wrong ? words : pointWords(i);
    return script + ";\n";
}

std::string edgesAndFaces() {
    return rangeCommands("ed", "", 0, 11, 12, edgeWords) +
           rangeCommands("fc", " -type \"polyFaces\"", 0, 5, 6, faceWords);
}

// Everything a reader can see of the cube's stored arrays and of the mesh built from them.
struct Observed {
    int vertexCount = 0, edgeCount = 0, faceCount = 0;
    std::vector<double> pointsByGetAttr;
    std::vector<double> pointsByPlug;
    std::vector<double> meshPoints;
    std::vector<bool> smooth;
    // Vertex ids of all faces one after another without separators, so the cube's six quads give
    // 24 entries.
    std::vector<int> faceVertices;

    bool operator==(const Observed& other) const {
        return vertexCount == other.vertexCount && edgeCount == other.edgeCount &&
               faceCount == other.faceCount && pointsByGetAttr == other.pointsByGetAttr &&
               pointsByPlug == other.pointsByPlug && meshPoints == other.meshPoints &&
               smooth == other.smooth && faceVertices == other.faceVertices;
    }
};

std::vector<double> melNumbers(const std::string& code) {
    MDoubleArray result;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), result)) << code;
    std::vector<double> numbers;
    for (unsigned int i = 0; i < result.length(); ++i) numbers.push_back(result[i]);
    return numbers;
}

// The mesh first, as it reads the arrays as they were stored; then the plugs.
Observed observe(const char* shapeName) {
    Observed seen;
    MObject shape = nodeNamed(shapeName);
    MFnMesh mesh(shape);
    for (int v = 0; v < mesh.numVertices(); ++v) {
        MPoint point;
        mesh.getPoint(v, point);
        seen.meshPoints.insert(seen.meshPoints.end(), {point.x, point.y, point.z});
    }
    for (int e = 0; e < mesh.numEdges(); ++e) seen.smooth.push_back(mesh.isEdgeSmooth(e));
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray ids;
        mesh.getPolygonVertices(f, ids);
        for (unsigned int i = 0; i < ids.length(); ++i) seen.faceVertices.push_back(ids[i]);
    }
    seen.vertexCount = melInt(std::string("getAttr -s ") + shapeName + ".vt");
    seen.edgeCount = melInt(std::string("getAttr -s ") + shapeName + ".ed");
    seen.faceCount = melInt(std::string("getAttr -s ") + shapeName + ".fc");
    seen.pointsByGetAttr = melNumbers(std::string("getAttr ") + shapeName + ".vt");
    // Finds the array by its long name, where the commands use the short vt. Elements are then
    // walked by physical index, which counts only those that exist, so gaps in the logical indexes
    // don't matter.
    MPlug vertices = MFnDependencyNode(shape).findPlug("vrts", true);
    for (unsigned int i = 0; i < vertices.numElements(); ++i) {
        MPlug element = vertices.elementByPhysicalIndex(i);
        for (unsigned int axis = 0; axis < element.numChildren(); ++axis)
            seen.pointsByPlug.push_back(element.child(axis).asDouble());
    }
    return seen;
}

Observed observeScript(const std::string& script) {
    // An empty scene for each script keeps the names box and boxShape free. The mesh is created
    // last, so it is the current node that names such as .vt in the script refer to.
    MGlobal::executeCommand("file -new -f");
    EXPECT_TRUE(
        melSucceeds("createNode transform -n box; createNode mesh -n boxShape -p box;\n" + script))
        << script;
    return observe("boxShape");
}

TEST_F(CommandTest, EveryWayOfWritingTheCubesArraysReadsTheSame) {
    // The reference is checked against the tables first, so the cases below can't pass by merely
    // sharing a wrong reading.
    const Observed reference = observeScript(cubeLastFirst());
    ASSERT_EQ(reference.vertexCount, 8);
    ASSERT_EQ(reference.edgeCount, 12);
    ASSERT_EQ(reference.faceCount, 6);
    std::vector<double> expectedPoints(&kPoints[0][0], &kPoints[0][0] + 24);
    EXPECT_EQ(reference.pointsByGetAttr, expectedPoints);
    EXPECT_EQ(reference.pointsByPlug, expectedPoints);
    EXPECT_EQ(reference.meshPoints, expectedPoints);
    EXPECT_EQ(reference.smooth.size(), 12u);
    EXPECT_EQ(reference.faceVertices.size(), 24u);

    // The last two cases store a wrong value and then set it again: vertex 3 goes from 9 9 9 to
    // its own point, and vertex 5 has y 7 until its child vy becomes -0.5. They match only if the
    // later write reaches the element that the range stored.
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"each array in one range", cubeInChunks(100)},
        {"ranges that continue one another", cubeInChunks(3)},
        {"the second half first", cubeSecondHalfFirst()},
        {"a range, then one element set again", pointsWithOneWrong(3, " 9 9 9") +
                                                    rangeCommands("vt", "", 3, 3, 1, pointWords) +
                                                    edgesAndFaces()},
        {"a range, then one child set again",
         pointsWithOneWrong(5, " 0.5 7 -0.5") + "setAttr \".vt[5].vy\" -0.5;\n" + edgesAndFaces()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(observeScript(c.script) == reference) << c.script;
    }
}

}  // namespace

namespace {

struct RangeCase {
    const char* what;
    const char* script;  // run in a scene with the mesh boxShape current
    const char* query;   // its number result is compared
    double expected;
};

TEST_F(CommandTest, RangesStoreWhatSingleValuesWould) {
    // The expected values tell near misses apart. An e1 of 0.6 must round to 1, where cutting off
    // would give 0; the limit turns -3 into 0, the flag 5 becomes 1, and the enum name c is index
    // 2. Ranges [0:1] and [4:4] leave three elements, not five. Setting .vt without an index
    // changes element 0, so vt[1].vx stays 2.
    const RangeCase cases[] = {
        {"integral children round", "setAttr \".ed[0:1]\" 0.6 1.4 yes 2 3 0;",
         "getAttr boxShape.ed[0].e1", 1},
        {"yes sets a flag", "setAttr \".ed[0:1]\" 0.6 1.4 yes 2 3 0;", "getAttr boxShape.ed[0].eh",
         1},
        {"booleans become 0 or 1",
         "addAttr -ln flags -at bool -m; setAttr \".flags[0:2]\" yes 0 5;",
         "getAttr boxShape.flags[2]", 1},
        {"enum fields by name",
         "addAttr -ln modes -at enum -en \"a:b:c\" -m;"
         "setAttr \".modes[0:1]\" c b;",
         "getAttr boxShape.modes[0]", 2},
        {"hard limits clamp",
         "addAttr -ln limited -at double -min 0 -max 1 -m;"
         "setAttr \".limited[0:1]\" 5 -3;",
         "getAttr boxShape.limited[1]", 0},
        {"an array inside an element",
         "setAttr \".uvst[0].uvsp[0:1]\" -type \"float2\" 0.5 0.25 1 0;",
         "getAttr boxShape.uvst[0].uvsp[1].uvspu", 1},
        {"a range after single elements keeps them",
         "setAttr \".vt[5]\" 1 2 3; setAttr \".vt[0:1]\" 0 0 0 4 5 6;", "getAttr boxShape.vt[5].vz",
         3},
        {"a gap between ranges stays empty",
         "setAttr \".vt[0:1]\" 1 1 1 2 2 2; setAttr \".vt[4:4]\" 3 3 3;", "getAttr -s boxShape.vt",
         3},
        {"a range given without an index fills from 0",
         "setAttr \".vt[0:1]\" 1 1 1 2 2 2; setAttr \".vt\" 7 7 7;", "getAttr boxShape.vt[1].vx",
         2},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        MGlobal::executeCommand("file -new -f");
        // Cleared after the new scene, so a failure prints only errors from this case.
        host::clearDisplayedMessages();
        ASSERT_TRUE(melSucceeds(std::string("createNode mesh -n boxShape;") + c.script))
            << c.script << (errorLines().empty() ? "" : ": " + errorLines().back());
        EXPECT_DOUBLE_EQ(melDouble(c.query), c.expected) << c.query;
    }
}

struct BadRangeCase {
    const char* what;
    const char* script;
    const char* error;  // part of the error line
};

TEST_F(CommandTest, BadValuesInARangeAreReportedAsElementByElement) {
    // Two points take six values, so the second row is two short and the third has one too many.
    // In the first row abc is the second word and so falls to the y child of element 0, which the
    // error calls vrty. In the last row the first face is well formed and the second is not.
    const BadRangeCase cases[] = {
        {"a word that is no number", "setAttr \".vt[0:1]\" 1 abc 3 4 5 6;",
         "'abc' is not a value for 'vrty'"},
        {"too few values", "setAttr \".vt[0:1]\" 1 2 3 4;", "too few values"},
        {"too many values", "setAttr \".vt[0:1]\" 1 2 3 4 5 6 7;", "values left over"},
        {"a malformed face", "setAttr \".fc[0:1]\" -type \"polyFaces\" f 4 0 1 2 3 f x 1;",
         "polyFaces data"},
    };
    for (const BadRangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        MGlobal::executeCommand("file -new -f");
        host::clearDisplayedMessages();
        // The mesh is made by a command of its own, so the failure expected below can come only
        // from the range.
        ASSERT_TRUE(melSucceeds("createNode mesh -n boxShape;"));
        EXPECT_FALSE(melSucceeds(c.script)) << c.script;
        const auto errors = errorLines();
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
            return line.find(c.error) != std::string::npos;
        })) << (errors.empty() ? std::string("no error") : errors.back());
    }
}

MPoint meshPoint(const char* shapeName, int vertex) {
    MPoint point;
    MObject shape = nodeNamed(shapeName);
    MFnMesh(shape).getPoint(vertex, point);
    return point;
}

TEST_F(CommandTest, AMeshBuiltFromRangesFollowsLaterEdits) {
    ASSERT_TRUE(melSucceeds("createNode transform -n box; createNode mesh -n boxShape -p box;\n" +
                            cubeInChunks(4) + "setAttr \".pt[0:1]\" 0 1 0 0 2 0;"));
    MObject box = nodeNamed("boxShape");
    // Reading the mesh here has it built before the edits below, which must then reach a mesh that
    // already exists.
    EXPECT_EQ(MFnMesh(box).numPolygons(), 6);
    // The pt values are offsets added to the points: vertex 1 is stored at y -0.5, and its offset
    // of 2 brings it to 1.5.
    EXPECT_TRUE(meshPoint("boxShape", 1).isEquivalent(MPoint(-0.5, 1.5, 0.5)));
    // An element set after the mesh was built from the packed points.
    ASSERT_TRUE(melSucceeds("setAttr boxShape.vt[3] 1 1 1;"));
    EXPECT_TRUE(meshPoint("boxShape", 3).isEquivalent(MPoint(1, 1, 1)));
    // A tweak fed by a connection follows its source.
    ASSERT_TRUE(
        melSucceeds("createNode transform -n mover; connectAttr mover.t boxShape.pt[1];"
                    "setAttr mover.t 0 0 4;"));
    // The connected value takes the place of the stored offset 0 2 0, so y is back at -0.5 and z
    // is 0.5 plus 4.
    EXPECT_TRUE(meshPoint("boxShape", 1).isEquivalent(MPoint(-0.5, -0.5, 4.5)))
        << meshPoint("boxShape", 1);
    // Vertex 0 keeps its offset of 1, so connecting one element leaves its neighbour alone.
    EXPECT_TRUE(meshPoint("boxShape", 0).isEquivalent(MPoint(-0.5, 1.5, 0.5)));
}

TEST_F(CommandTest, StoredFacesMustStartAtTheFirst) {
    // Stores faces 1 to 5 and leaves out face 0. The commands themselves succeed; the gap matters
    // only when the mesh is read, and then none of the five stored faces is used either.
    ASSERT_TRUE(melSucceeds("createNode transform -n box; createNode mesh -n boxShape -p box;\n" +
                            rangeCommands("vt", "", 0, 7, 8, pointWords) +
                            rangeCommands("ed", "", 0, 11, 12, edgeWords) +
                            rangeCommands("fc", " -type \"polyFaces\"", 1, 5, 5, faceWords)));
    // Cleared between storing and reading, so the one error counted below comes from reading the
    // mesh.
    host::clearDisplayedMessages();
    MObject box = nodeNamed("boxShape");
    EXPECT_EQ(MFnMesh(box).numPolygons(), 0);
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("boxShape: face 0 is missing"), std::string::npos)
        << errors.front();
}

TEST_F(CommandTest, APlaceholderCompoundArrayGrowsAChildAfterARange) {
    ASSERT_TRUE(
        melSucceeds("createNode sculptWidget -n fd;"
                    "setAttr \".pp[0:1]\" -type \"float3\" 1 2 3 4 5 6;"
                    "setAttr \".pp[1].extra\" 9;"));
    EXPECT_EQ(melNumbers("getAttr fd.pp[1]"), (std::vector<double>{4, 5, 6, 9}));
    // The new child belongs to the other element too: pp[0] was stored before extra was set, and
    // it gains a fourth value of 0 while its three numbers stay.
    EXPECT_EQ(melNumbers("getAttr fd.pp[0]"), (std::vector<double>{1, 2, 3, 0}));
}

}  // namespace
