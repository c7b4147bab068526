// Animation curves and utility nodes evaluated through the graph, set up as scene files do.
#include "tests/host/commands/commandFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using AnimNodes = CommandTest;

// The value of a plug at a frame: time1 is moved there first.
double atFrame(double frame, const std::string& plug) {
    mel("setAttr time1.outTime " + std::to_string(frame));
    return melDouble("getAttr " + plug);
}

TEST_F(AnimNodes, TimeCurvesFollowTheSceneTime) {
    // No connection from time1: a time curve reads the scene's time, as the host does.
    mel("createNode transform -n box");
    mel("createNode animCurveTL -n box_translateX");
    mel("setAttr box_translateX.tan 2");
    mel("setAttr -s 2 \"box_translateX.ktv[0:1]\" 1 0 11 5");
    mel("connectAttr box_translateX.o box.tx");
    EXPECT_NEAR(atFrame(1, "box.tx"), 0.0, 1e-9);
    EXPECT_NEAR(atFrame(6, "box.tx"), 2.5, 1e-9);
    EXPECT_NEAR(atFrame(30, "box.tx"), 5.0, 1e-9);
    // What the transform's matrices are made of moves with it.
    mel("setAttr time1.outTime 6");
    const std::vector<std::string> world = melStrings("getAttr box.wm[0]");
    ASSERT_EQ(world.size(), 16u);
    EXPECT_NEAR(std::stod(world[12]), 2.5, 1e-9);

    // The current time is time1's.
    mel("currentTime 11");
    EXPECT_NEAR(melDouble("getAttr box.tx"), 5.0, 1e-9);
    EXPECT_NEAR(melDouble("currentTime -q"), 11.0, 1e-9);
    mel("setAttr time1.outTime 1");
    EXPECT_NEAR(melDouble("currentTime -q"), 1.0, 1e-9);

    // A curve whose input is connected reads its input instead.
    mel("createNode transform -n driver");
    mel("connectAttr driver.tx box_translateX.i");
    mel("setAttr driver.tx 11");
    EXPECT_NEAR(atFrame(1, "box.tx"), 5.0, 1e-9);
}

// A curve is read from the keys it has now: every kind of change to them, or to the curve's
// settings, after it was evaluated shows at once.
TEST_F(AnimNodes, CurvesFollowChangesToTheirKeys) {
    mel("createNode transform -n box; createNode animCurveTL -n box_tx; setAttr box_tx.tan 2;"
        "setAttr -s 2 \"box_tx.ktv[0:1]\" 1 0 11 10; connectAttr box_tx.o box.tx;");
    EXPECT_NEAR(atFrame(6, "box.tx"), 5.0, 1e-9);
    struct Case {
        const char* change;
        double frame;
        double value;
    };
    const Case cases[] = {
        {"setAttr box_tx.ktv[1].kv 20", 6, 10.0},
        {"setAttr box_tx.ktv[1].kt 21", 11, 10.0},
        {"setAttr \"box_tx.ktv[2]\" 31 0", 26, 10.0},
        {"setAttr box_tx.pst 1", 41, -20.0},
        {"setKeyframe -t 6 -v 100 -at tx box", 6, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        mel(c.change);
        EXPECT_NEAR(atFrame(c.frame, "box.tx"), c.value, 1e-9);
    }
}

TEST_F(AnimNodes, CurvesAsSceneFilesWriteThem) {
    // A swim cycle's rotate curve: auto tangents, a cycling post-infinity, a stepped key.
    mel("createNode transform -n fin");
    mel("createNode animCurveTA -n fin_rotateY");
    mel("setAttr fin_rotateY.tan 18");
    mel("setAttr fin_rotateY.wgt no");
    mel("setAttr -s 3 \"fin_rotateY.ktv[0:2]\" 0 0 12 30 24 0");
    mel("setAttr -s 3 \"fin_rotateY.kot[0:2]\" 18 5 18");
    mel("setAttr fin_rotateY.pst 3");
    mel("connectAttr fin_rotateY.o fin.ry");
    EXPECT_NEAR(atFrame(0, "fin.ry"), 0.0, 1e-9);
    EXPECT_NEAR(atFrame(6, "fin.ry"), 15.0, 1e-9);   // flat at both ends of an eased rise
    EXPECT_NEAR(atFrame(18, "fin.ry"), 30.0, 1e-9);  // held by the stepped key
    EXPECT_NEAR(atFrame(30, "fin.ry"), 15.0, 1e-9);  // the cycle again
    // Degrees in a degree scene: a quarter turn about Y.
    atFrame(12, "fin.ry");
    const std::vector<std::string> world = melStrings("getAttr fin.wm[0]");
    ASSERT_EQ(world.size(), 16u);
    EXPECT_NEAR(std::stod(world[0]), std::cos(30.0 * M_PI / 180.0), 1e-9);
}

TEST_F(AnimNodes, DrivenKeysThroughUnitConversions) {
    // A driven key as rigs make them: the driver's rotate through a unit conversion into an
    // animCurveUA, whose angle drives a joint's rotate.
    mel("createNode transform -n handle");
    mel("createNode transform -n elbow");
    mel("createNode unitConversion -n toUnitless");
    mel("setAttr toUnitless.cf 57.295779513082323");
    mel("createNode animCurveUA -n elbow_rotateZ");
    mel("setAttr elbow_rotateZ.tan 2");
    mel("setAttr -s 2 \"elbow_rotateZ.ktv[0:1]\" 0 0 90 45");
    mel("connectAttr handle.rx toUnitless.i");
    mel("connectAttr toUnitless.o elbow_rotateZ.i");
    mel("connectAttr elbow_rotateZ.o elbow.rz");
    mel("setAttr handle.rx 90");
    EXPECT_NEAR(melDouble("getAttr toUnitless.o"), 90.0, 1e-9);
    EXPECT_NEAR(melDouble("getAttr elbow.rz"), 45.0, 1e-9);
    mel("setAttr handle.rx 45");
    EXPECT_NEAR(melDouble("getAttr elbow.rz"), 22.5, 1e-9);

    // A unitless value into an angle: the factor gives radians, the channel holds degrees.
    mel("createNode unitConversion -n toAngle");
    mel("setAttr toAngle.cf 0.017453292519943295");
    mel("connectAttr handle.tx toAngle.i");
    mel("connectAttr toAngle.o elbow.rx");
    mel("setAttr handle.tx 30");
    EXPECT_NEAR(melDouble("getAttr elbow.rx"), 30.0, 1e-9);
    // In a radian scene the channel holds radians.
    mel("currentUnit -a radian");
    mel("setAttr handle.tx 31");
    EXPECT_NEAR(melDouble("getAttr elbow.rx"), 31.0 * M_PI / 180.0, 1e-9);
    EXPECT_FALSE(melSucceeds("currentUnit -a gradian"));
}

struct UtilityCase {
    std::string name;
    std::vector<std::string> setup;  // MEL run on a new node "n" of the case's type
    std::string plug;
    double expected;
};

TEST_F(AnimNodes, UtilityNodes) {
    const std::vector<std::pair<std::string, std::vector<UtilityCase>>> types{
        {"multiplyDivide",
         {{"multiply", {"setAttr n.i1 2 3 4", "setAttr n.i2 5 6 7"}, "n.oz", 28},
          {"divide", {"setAttr n.op 2", "setAttr n.i1 2 3 4", "setAttr n.i2 4 6 8"}, "n.ox", 0.5},
          {"divide by zero keeps input1",
           {"setAttr n.op 2", "setAttr n.i1x 3", "setAttr n.i2x 0"},
           "n.ox",
           3},
          {"power", {"setAttr n.op 3", "setAttr n.i1y 2", "setAttr n.i2y 10"}, "n.oy", 1024},
          {"no operation", {"setAttr n.op 0", "setAttr n.i1x 7", "setAttr n.i2x 3"}, "n.ox", 7}}},
        {"plusMinusAverage",
         {{"sum", {"setAttr n.i1[0] 1", "setAttr n.i1[3] 2", "setAttr n.i1[5] 4"}, "n.o1", 7},
          {"subtract",
           {"setAttr n.op 2", "setAttr n.i1[0] 10", "setAttr n.i1[1] 3", "setAttr n.i1[2] 2"},
           "n.o1",
           5},
          {"average 3D",
           {"setAttr n.op 3", "setAttr n.i3[0] 1 2 3", "setAttr n.i3[1] 3 4 9"},
           "n.o3z",
           6},
          {"sum 2D", {"setAttr n.i2[0] 1 2", "setAttr n.i2[1] 3 4"}, "n.o2y", 6},
          {"no inputs", {}, "n.o1", 0}}},
        {"condition",
         {{"equal",
           {"setAttr n.ft 2", "setAttr n.st 2", "setAttr n.ct 0.25 0.5 0.75"},
           "n.ocg",
           0.5},
          {"not equal", {"setAttr n.op 1", "setAttr n.ft 2", "setAttr n.st 2"}, "n.ocr", 1},
          {"greater than",
           {"setAttr n.op 2", "setAttr n.ft 3", "setAttr n.st 2", "setAttr n.ctb 0.5"},
           "n.ocb",
           0.5},
          {"greater or equal", {"setAttr n.op 3", "setAttr n.ft 2", "setAttr n.st 2"}, "n.ocr", 0},
          {"less than",
           {"setAttr n.op 4", "setAttr n.ft 2", "setAttr n.st 2", "setAttr n.cfg 0.3"},
           "n.ocg",
           0.3},
          {"less or equal", {"setAttr n.op 5", "setAttr n.ft 1", "setAttr n.st 2"}, "n.ocr", 0}}},
        {"reverse", {{"one minus", {"setAttr n.i 0.25 1 2"}, "n.oz", -1}}},
        {"blendColors",
         {{"defaults halfway", {}, "n.opr", 0.5},
          {"all of color1", {"setAttr n.b 1", "setAttr n.c1 0.2 0.4 0.6"}, "n.opg", 0.4},
          {"a quarter",
           {"setAttr n.b 0.25", "setAttr n.c1g 1", "setAttr n.c2g 0"},
           "n.opg",
           0.25}}},
        {"choice",
         {{"selected", {"setAttr n.i[0] 3", "setAttr n.i[2] 9", "setAttr n.s 2"}, "n.o", 9},
          {"missing element", {"setAttr n.i[0] 3", "setAttr n.s 1"}, "n.o", 0}}},
        {"pairBlend",
         {{"translate halfway",
           {"setAttr n.w 0.5", "setAttr n.it1 0 0 0", "setAttr n.it2 4 6 8"},
           "n.oty",
           3},
          {"translate mode takes input 2",
           {"setAttr n.w 0.5", "setAttr n.txm 2", "setAttr n.it2 4 6 8"},
           "n.otx",
           4},
          {"euler rotation", {"setAttr n.w 0.25", "setAttr n.ir2 0 80 0"}, "n.ory", 20},
          {"quaternion rotation",
           {"setAttr n.w 0.5", "setAttr n.ri 1", "setAttr n.ir2 0 0 90"},
           "n.orz",
           45}}},
        {"unitConversion", {{"factor", {"setAttr n.i 3", "setAttr n.cf 2.5"}, "n.o", 7.5}}},
    };
    for (const auto& [type, cases] : types) {
        for (const auto& c : cases) {
            mel("createNode " + type + " -n n");
            for (const auto& line : c.setup) mel(line);
            EXPECT_NEAR(melDouble("getAttr " + c.plug), c.expected, 1e-6) << type << ": " << c.name;
            mel("delete n");
        }
    }
}

TEST_F(AnimNodes, UtilityOutputsFollowTheirInputs) {
    mel("createNode multiplyDivide -n twice");
    mel("setAttr twice.i2x 2");
    mel("createNode transform -n source");
    mel("createNode transform -n follower");
    mel("connectAttr source.tx twice.i1x");
    mel("connectAttr twice.ox follower.ty");
    mel("setAttr source.tx 3");
    EXPECT_NEAR(melDouble("getAttr follower.ty"), 6.0, 1e-9);
    mel("setAttr source.tx -1");
    EXPECT_NEAR(melDouble("getAttr follower.ty"), -2.0, 1e-9);
}

}  // namespace
