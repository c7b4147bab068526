// The commands hand-written scenes use, as tables of MEL snippets and what they leave in the
// scene, and the limits that stop a runaway scene.
#include "tests/host/commands/commandFixture.h"

#include <host/computation.h>
#include <host/messages.h>
#include <host/sceneFile.h>
#include <host/script.h>

#include <maya/MGlobal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// These tests read handWritten.ma, hugeArrays.ma and endless.ma from this folder. The macro has to
// be a string literal, and giving the folder through it keeps the tests independent of the
// directory they are started in.
const std::string fixtureDir = std::string(COMMANDS_FIXTURE_DIR) + "/melIdiomsTest";

// The script has to succeed, or its case fails before the query runs. It may be empty where a new
// scene's defaults are asked for, or where the query is itself the command under test. An empty
// expected text stands for an empty result.
struct IdiomCase {
    const char* what;
    const char* script;    // run first, in a new scene
    const char* query;     // its result, as text, is compared
    const char* expected;  // numbers as MEL prints them; arrays joined by ' '
};

// The words joined by blanks; numbers rounded to 9 decimals, so that rounding noise in
// matrix arithmetic (6e-17 for 0) does not show.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::string word : words) {
        char* end = nullptr;
        const double number = std::strtod(word.c_str(), &end);
        // A word counts as a number only when strtod used all of it, so names such as "a1" or
        // "box2" stay as they are.
        if (!word.empty() && end == word.c_str() + word.size()) {
            char rounded[32];
            // Adding 0.0 turns a negative zero into a plain one: -6e-17 rounds to -0, which would
            // print as "-0" and not match "0". %.10g drops trailing zeros, so 5.0 gives "5".
            std::snprintf(rounded, sizeof rounded, "%.10g", std::round(number * 1e9) / 1e9 + 0.0);
            word = rounded;
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// A script that fails ends the whole table, because ASSERT_TRUE returns from this function, while
// a wrong result is noted and the next case runs. SCOPED_TRACE adds the case's name to both kinds
// of failure.
void runCases(const std::vector<IdiomCase>& cases) {
    for (const IdiomCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case lets the cases reuse names such as a and g, and restarts the
        // numbers of default names, on which queries for polyCube1 or pointLight1 depend.
        MGlobal::executeCommand("file -new -f");
        ASSERT_TRUE(melSucceeds(c.script)) << c.script << "\n" << joined(errorLines());
        // Results come back as a string array, each number as MEL prints it.
        EXPECT_EQ(joined(melStrings(c.query)), c.expected) << c.query;
    }
}

TEST_F(CommandTest, NamesThatScriptsBuildOrHoldInArrays) {
    // In MEL's command syntax a built name needs its parentheses: they make $o + ".tx" one value
    // before the command sees it, here "box.tx". The compound case sets three numbers through ".s"
    // and reads back the middle one, 2. An array variable is spread into one argument for each
    // element, so select gets a and b.
    runCases({
        {"setAttr with a built name",
         "polyCube -n box; string $o = \"box\"; "
         "setAttr ($o + \".tx\") 5;",
         "getAttr box.t", "5 0 0"},
        {"setAttr of a compound with a built name",
         "polyCube -n box; string $o = \"box\"; "
         "setAttr ($o + \".s\") 1 2 3;",
         "getAttr box.sy", "2"},
        {"an array given to a command stands for its elements",
         "polyCube -n a; polyCube -n b; string $both[] = {\"a\", \"b\"}; select $both;", "ls -sl",
         "a b"},
        {"getAttr with a built name", "polyCube -n box; setAttr box.ry 30;",
         "string $o = \"box\"; getAttr ($o + \".ry\")", "30"},
    });
}

// Most of these cases turn on which space a number is in. A transform stores its values in its
// parent's space, so a world position or distance has to be taken back through the parent before
// it is stored, and a distance along the object's own axes has to be turned by its rotation first.
TEST_F(CommandTest, MoveAndXformPlaceObjects) {
    // With g scaled by 2 and at x 10, the world position 12 4 0 is stored as (12 - 10) / 2 = 1 and
    // 4 / 2 = 2, and a relative 2 is stored as 1. With g at x 5, world x 1 is stored as -4. An
    // object turned 90 degrees about z has its x axis along the parent's y, so -os 1 0 0 moves it
    // to 0 1 0. Relative xform adds translations and rotations but multiplies scales: 2 * 3 = 6.
    // World rotation is taken from a matrix and has to be split in the object's own rotate order,
    // or 10 20 30 would come back as other angles.
    runCases({
        {"move is absolute in world space", "polyCube -n a; move 1 2 3 a;", "getAttr a.t", "1 2 3"},
        {"move -r adds", "polyCube -n a; move 1 2 3 a; move -r 1 1 1 a;", "getAttr a.t", "2 3 4"},
        {"move one axis", "polyCube -n a; move 1 2 3 a; move -y 7 a;", "getAttr a.t", "1 7 3"},
        {"move the selection", "polyCube -n a; select a; move 4 0 0;", "getAttr a.tx", "4"},
        {"move under a scaled parent lands in world space",
         "polyCube -n a; group -n g a; setAttr g.s 2 2 2; setAttr g.tx 10; move 12 4 0 a;",
         "getAttr a.t", "1 2 0"},
        {"move -r under a scaled parent goes the world distance",
         "polyCube -n a; group -n g a; setAttr g.s 2 2 2; move -r 2 0 0 a;", "getAttr a.tx", "1"},
        {"move -os goes along the object's axes",
         "polyCube -n a; setAttr a.rz 90; move -r -os 1 0 0 a;", "xform -q -t a", "0 1 0"},
        {"move -os under a parent",
         "polyCube -n a; group -n g a; setAttr g.tx 5; "
         "setAttr a.rz 90; move -r -os 1 0 0 a;",
         "xform -q -t a", "0 1 0"},
        {"rotate sets degrees", "polyCube -n a; rotate 10 20 30 a; rotate -r -y 5 a;",
         "getAttr a.r", "10 25 30"},
        {"scale sets and multiplies", "polyCube -n a; scale 2 2 2 a; scale -r 1 3 1 a;",
         "getAttr a.s", "2 6 2"},
        {"xform -t and -ro and -s: translation",
         "polyCube -n a; xform -t 1 2 3 -ro 10 20 30 -s 2 2 2 a;", "xform -q -t a", "1 2 3"},
        {"... rotation", "polyCube -n a; xform -t 1 2 3 -ro 10 20 30 -s 2 2 2 a;", "xform -q -ro a",
         "10 20 30"},
        {"... scale", "polyCube -n a; xform -t 1 2 3 -ro 10 20 30 -s 2 2 2 a;", "xform -q -s a",
         "2 2 2"},
        {"xform -r adds translation and rotation, multiplies scale",
         "polyCube -n a; xform -t 1 0 0 -s 2 2 2 a; xform -r -t 1 0 0 -ro 0 5 0 -s 3 3 3 a;",
         "xform -q -s a", "6 6 6"},
        {"xform -r adds translation",
         "polyCube -n a; xform -t 1 0 0 a; xform -r -t 1 0 0 -ro 0 5 0 a; xform -r -ro 0 5 0 a;",
         "xform -q -t a", "2 0 0"},
        {"xform -r adds rotation",
         "polyCube -n a; xform -t 1 0 0 a; xform -r -t 1 0 0 -ro 0 5 0 a; xform -r -ro 0 5 0 a;",
         "xform -q -ro a", "0 10 0"},
        {"xform -q -ws -t under a parent",
         "polyCube -n a; group -n g a; setAttr g.t 1 2 3; "
         "setAttr a.tx 1;",
         "xform -q -ws -t a", "2 2 3"},
        {"xform -ws -t sets the world position",
         "polyCube -n a; group -n g a; "
         "setAttr g.tx 5; xform -ws -t 1 0 0 a;",
         "getAttr a.tx", "-4"},
        {"xform -q -ws -ro gives back the rotation", "polyCube -n a; xform -ro 10 20 30 a;",
         "xform -q -ws -ro a", "10 20 30"},
        {"xform -q -ws -ro in rotate order xyz",
         "polyCube -n a; setAttr a.ro 0; "
         "setAttr a.r 10 20 30;",
         "xform -q -ws -ro a", "10 20 30"},
        {"... yzx", "polyCube -n a; setAttr a.ro 1; setAttr a.r 10 20 30;", "xform -q -ws -ro a",
         "10 20 30"},
        {"... zxy", "polyCube -n a; setAttr a.ro 2; setAttr a.r 10 20 30;", "xform -q -ws -ro a",
         "10 20 30"},
        {"... xzy", "polyCube -n a; setAttr a.ro 3; setAttr a.r 10 20 30;", "xform -q -ws -ro a",
         "10 20 30"},
        {"... yxz", "polyCube -n a; setAttr a.ro 4; setAttr a.r 10 20 30;", "xform -q -ws -ro a",
         "10 20 30"},
        {"... zyx", "polyCube -n a; setAttr a.ro 5; setAttr a.r 10 20 30;", "xform -q -ws -ro a",
         "10 20 30"},
        {"... at gimbal lock", "polyCube -n a; setAttr a.ro 4; setAttr a.r 20 90 0;",
         "xform -q -ws -ro a", "20 90 0"},
        {"xform -m keeps another rotate order",
         "polyCube -n a; setAttr a.ro 5; "
         "setAttr a.r 10 -40 70; polyCube -n b; "
         "setAttr b.ro 5; xform -m `xform -q -m a` b;",
         "getAttr b.r", "10 -40 70"},
        {"xform -q -ws -s", "polyCube -n a; group -n g a; setAttr g.s 2 3 4; setAttr a.sx 2;",
         "xform -q -ws -s a", "4 3 4"},
        {"xform -m sets the matrix", "polyCube -n a; xform -m 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1 a;",
         "getAttr a.s", "2 2 2"},
        {"xform -q -m", "polyCube -n a; setAttr a.t 1 2 3;", "xform -q -m a",
         "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1"},
        {"xform -piv sets both pivots", "polyCube -n a; xform -piv 0 1 0 a;", "xform -q -piv a",
         "0 1 0 0 1 0"},
        {"xform -roo", "polyCube -n a; xform -roo zxy a;", "xform -q -roo a", "zxy"},
    });
}

// Grouping changes an object's parent but not its place in the world, duplicating makes new
// shapes, and instancing puts one shape under a second transform. The cases tell these apart by
// what the scene holds afterwards.
TEST_F(CommandTest, GroupDuplicateAndInstance) {
    // Under g, b's local 1 0 0 is turned 90 degrees about y to 0 0 -1 and moved by 5, so it has to
    // stay at 5 0 -1 once it leaves g. A cube with -sx 2 has 10 faces: two on each of four sides
    // and one on each end; they are counted after a is deleted, so b cannot be leaning on a's
    // mesh. An instanced shape lists its shading group twice, once for each of its two paths.
    runCases({
        {"group parents the objects", "polyCube -n a; polyCube -n b; group -n g a b;",
         "listRelatives -c g", "a b"},
        {"group names itself group1", "polyCube -n a; group a;", "listRelatives -p a", "group1"},
        {"group -em", "group -em -n empty;", "listRelatives -c empty", ""},
        {"group keeps the parent the objects had",
         "polyCube -n a; group -n outer a; group -n "
         "inner a;",
         "listRelatives -p inner", "outer"},
        {"group keeps objects from other parents in place",
         "polyCube -n a; polyCube -n b; group -n g b; setAttr g.t 5 0 0; setAttr g.ry 90; "
         "setAttr b.tx 1; group -n both a b;",
         "xform -q -ws -t b", "5 0 -1"},
        {"group of the selection", "polyCube -n a; select a; group -n g;", "listRelatives -p a",
         "g"},
        {"duplicate copies values and shape", "polyCube -n a; setAttr a.tx 3; duplicate -n b a;",
         "getAttr b.tx", "3"},
        {"duplicate has its own mesh", "polyCube -n a -sx 2; duplicate -n b a; delete a;",
         "polyEvaluate -f b", "10"},
        {"duplicate names with the next number", "polyCube -n box1; duplicate box1;",
         "ls -tr \"box*\"", "box1 box2"},
        {"duplicate of a group copies the hierarchy",
         "polyCube -n a; group -n g a; "
         "duplicate -n g2 g;",
         "listRelatives -ad -type transform g2", "a1"},
        {"duplicate keeps the material",
         "polyCube -n a; shadingNode -asShader lambert -n red; "
         "hyperShade -assign red a; duplicate -n b a;",
         "listConnections -type shadingEngine `listRelatives -s b`", "redSG"},
        {"duplicate -rr gives the roots", "polyCube -n a; group -n g a;", "duplicate -rr g", "g1"},
        {"instance shares the shape", "polyCube -n a; instance -n b a;", "listRelatives -ap aShape",
         "a b"},
        {"instance is placed on its own", "polyCube -n a; instance -n b a; move 5 0 0 b;",
         "getAttr a.tx", "0"},
        {"an instance keeps the material", "polyCube -n a; instance -n b a;",
         "listConnections -s 0 -d 1 -type shadingEngine aShape",
         "initialShadingGroup initialShadingGroup"},
    });
}

// A material is given to objects through a shading group, so assigning has to find or make the
// group and also take the object out of the group it was in.
TEST_F(CommandTest, AssignLightsAndPrimitives) {
    // The group's name is the material's with SG added. The second assignment must find redSG
    // through the material; otherwise ls would show a further group. The empty initialShadingGroup
    // shows that a's shape was moved and not added twice. A light command gives the shape's name
    // as its result but selects the transform, so the keyShape case puts the command in the query
    // and the selection case puts it in the script.
    runCases({
        {"hyperShade -assign makes a shading group",
         "polyCube -n a; shadingNode -asShader lambert -n red; select a; hyperShade -assign red;",
         "listConnections -type shadingEngine aShape", "redSG"},
        {"hyperShade -assign reuses the group",
         "polyCube -n a; polyCube -n b; "
         "shadingNode -asShader lambert -n red; "
         "hyperShade -assign red a; hyperShade -assign red b;",
         "ls -type shadingEngine", "initialShadingGroup redSG"},
        {"hyperShade -assign leaves the old group",
         "polyCube -n a; shadingNode -asShader "
         "lambert -n red; hyperShade -assign red a;",
         "sets -q initialShadingGroup", ""},
        {"sphere is the NURBS sphere", "sphere -r 2;", "getAttr makeNurbSphere1.radius", "2"},
        {"sphere names", "sphere -n ball;", "listRelatives -s ball", "ballShape"},
        {"pointLight under a transform", "pointLight -i 2;", "listRelatives -p pointLightShape1",
         "pointLight1"},
        {"pointLight gives its shape", "", "pointLight -n key", "keyShape"},
        {"pointLight selects its transform", "pointLight -n key;", "ls -sl", "key"},
        {"pointLight -pos", "pointLight -pos 1 2 3;", "getAttr pointLight1.t", "1 2 3"},
        {"directionalLight -rot", "directionalLight -rot -45 30 0;", "getAttr directionalLight1.r",
         "-45 30 0"},
        {"directionalLight settings", "directionalLight -n sun -i 1.5;",
         "getAttr sunShape.intensity", "1.5"},
        {"light colour", "pointLight -n warm -rgb 1 0.5 0;", "getAttr warmShape.color", "1 0.5 0"},
    });
}

TEST_F(CommandTest, QueriesOfTheScene) {
    // A default cube has 8 vertices, 12 edges, 6 faces and 12 triangles, two for each face. A
    // plane of 2 by 3 divisions has 6 faces, and one of width 2 and height 3 has area 6. The
    // bounding box is given as least and greatest x, then y, then z, so -w 2 changes the first
    // pair to -1 1 and leaves the others at half a unit. listConnections gives the transform's
    // name for a shape unless -sh is set, and with -c it puts the asked plug before the one it is
    // connected to.
    runCases({
        {"listRelatives -s", "polyCube -n a;", "listRelatives -s a", "aShape"},
        {"listRelatives -f", "polyCube -n a; group -n g a;", "listRelatives -f -c g", "|g|a"},
        {"listRelatives -ad", "polyCube -n a; group -n g a;", "listRelatives -ad g", "aShape a"},
        {"listRelatives -type", "polyCube -n a; group -n g a;", "listRelatives -ad -type mesh g",
         "aShape"},
        {"listRelatives of a top node's parent", "polyCube -n a;", "listRelatives -p a", ""},
        {"listConnections of a node", "polyCube -n a;", "listConnections aShape",
         "polyCube1 initialShadingGroup"},
        {"listConnections -s 0", "polyCube -n a;", "listConnections -s 0 aShape",
         "initialShadingGroup"},
        {"listConnections -p -c of a plug", "polyCube -n a;",
         "listConnections -p 1 -c 1 aShape.inMesh", "aShape.inMesh polyCube1.output"},
        {"listConnections names a shape by its transform",
         "polyCube -n a; createNode transform -n t; connectAttr aShape.v t.v;",
         "listConnections -d 0 t.v", "a"},
        {"listConnections -sh",
         "polyCube -n a; createNode transform -n t; "
         "connectAttr aShape.v t.v;",
         "listConnections -d 0 -sh 1 t.v", "aShape"},
        {"polyEvaluate counts", "polyCube -n a;", "polyEvaluate -v -e -f -t a", "8 12 6 12"},
        {"polyEvaluate of the shape", "polyPlane -n p -sx 2 -sy 3;", "polyEvaluate -f pShape", "6"},
        {"polyEvaluate -b", "polyCube -n a -w 2;", "polyEvaluate -b a", "-1 1 -0.5 0.5 -0.5 0.5"},
        {"polyEvaluate -a", "polyPlane -n p -w 2 -h 3;", "polyEvaluate -a p", "6"},
        {"playbackOptions answers", "playbackOptions -min 5 -max 120 -ast 1 -aet 200;",
         "playbackOptions -q -max", "120"},
        {"playbackOptions -min", "playbackOptions -min 5;", "playbackOptions -q -min", "5"},
        {"playbackOptions defaults in a new scene", "", "playbackOptions -q -maxTime", "24"},
        {"about -batch", "", "about -batch", "1"},
        {"about -os", "", "about -os", "linux64"},
        {"about -apiVersion", "", "about -apiVersion", MAYA_API_VERSION_TEXT(MAYA_API_VERSION)},
    });
}

// The curve's type follows the attribute: TL for distances, TA for angles, TU for other numbers. A
// new curve is named after the node and the attribute's long name, so keying a.tx makes
// a_translateX, and the later queries find it by that name.
TEST_F(CommandTest, SetKeyframeMakesCurvesThatDriveTheAttributes) {
    // Frame 6 is halfway between the keys at 1 and 11, so 5 comes out for a straight line and also
    // for an ease that is the same at both ends. The step case holds the first key's 0 there
    // instead. Keying again at time 1 must leave one key, not two. Without -t and -v the key takes
    // the current time and value, which gives the pair 7 4. Without an attribute all ten channels
    // get a curve: three each for translate, rotate and scale, and visibility.
    runCases({
        {"a curve of the attribute's kind", "polyCube -n a; setKeyframe -t 1 -v 0 -at tx a;",
         "nodeType a_translateX", "animCurveTL"},
        {"angles", "polyCube -n a; setKeyframe -at rotateY a;", "nodeType a_rotateY",
         "animCurveTA"},
        {"other numbers", "polyCube -n a; setKeyframe -at visibility a;", "nodeType a_visibility",
         "animCurveTU"},
        {"keys in keyTimeValue",
         "polyCube -n a; setKeyframe -t 1 -v 0 a.tx; "
         "setKeyframe -t 10 -v 5 a.tx;",
         "getAttr a_translateX.ktv[1].kv", "5"},
        {"a key at the same time is replaced",
         "polyCube -n a; setKeyframe -t 1 -v 0 a.tx; "
         "setKeyframe -t 1 -v 3 a.tx;",
         "getAttr -s a_translateX.ktv", "1"},
        {"the curve drives the attribute", "polyCube -n a; setKeyframe -t 1 -v 2 a.tx;",
         "listConnections -p 1 a.tx", "a_translateX.output"},
        {"the value between keys",
         "polyCube -n a; setKeyframe -t 1 -v 0 a.tx; "
         "setKeyframe -t 11 -v 10 a.tx; currentTime 6;",
         "getAttr a.tx", "5"},
        {"flat after the last key",
         "polyCube -n a; setKeyframe -t 1 -v 0 a.tx; "
         "setKeyframe -t 11 -v 10 a.tx; currentTime 20;",
         "getAttr a.tx", "10"},
        {"a step out tangent holds",
         "polyCube -n a; setKeyframe -t 1 -v 0 -ott step a.tx; "
         "setKeyframe -t 11 -v 10 a.tx; currentTime 6;",
         "getAttr a.tx", "0"},
        {"tangent types are stored", "polyCube -n a; setKeyframe -itt linear -ott step a.tx;",
         "getAttr a_translateX.kot[0]", "5"},
        {"the current value at the current time",
         "polyCube -n a; setAttr a.ty 4; "
         "currentTime 7; setKeyframe -at ty a;",
         "getAttr a_translateY.ktv[0]", "7 4"},
        {"every channel of a transform", "polyCube -n a; setKeyframe a;",
         "ls -type animCurveTL -type animCurveTA -type animCurveTU",
         "a_translateX a_translateY "
         "a_translateZ a_rotateX a_rotateY a_rotateZ a_scaleX a_scaleY a_scaleZ a_visibility"},
    });
}

TEST_F(CommandTest, SceneCurvesReadAfterKeyingAndFollowTheirKeys) {
    // Keying first takes nothing from the curve types a scene's own curves then read into.
    ASSERT_TRUE(melSucceeds("polyCube -n a; setKeyframe a.tx;"));
    const std::string scenes = std::string(INKLINE_TESTDATA_DIR) + "/scenes";
    std::string error;
    ASSERT_TRUE(host::openScene(scenes + "/maya-usd-offset_parent_matrix_rig.ma", &error)) << error;
    EXPECT_EQ(mel("nodeType pCube1_translateX"), "animCurveTL");
    // Keys 0 -> 0 and 40 -> -4.69: the keys themselves, and a value between them on the way.
    ASSERT_TRUE(melSucceeds("connectAttr -f time1.outTime pCube1_translateX.input;"));
    // The curve's input now comes from time1, so changing the current time is enough to move the
    // cube.
    ASSERT_TRUE(melSucceeds("currentTime 0;"));
    EXPECT_NEAR(melDouble("getAttr pCube1.tx"), 0.0, 1e-9);
    ASSERT_TRUE(melSucceeds("currentTime 40;"));
    EXPECT_NEAR(melDouble("getAttr pCube1.tx"), -4.6913602741639222, 1e-9);
    ASSERT_TRUE(melSucceeds("currentTime 10;"));
    const double between = melDouble("getAttr pCube1.tx");
    // Strict bounds on both sides fail a curve that holds either key's value, yet do not fix the
    // exact shape its tangents give.
    EXPECT_LT(between, 0.0);
    EXPECT_GT(between, -4.6913602741639222);
}

TEST_F(CommandTest, SceneCommandErrorsAreReportedAndChangeNothing) {
    struct ErrorCase {
        const char* what;
        const char* script;
        const char* error;  // part of the first error line
    };
    // Each script breaks one rule, and the text names the command that has to report it. Messages
    // use an attribute's long name even where the script wrote the short one, as a.tx becomes
    // a.translateX.
    const ErrorCase cases[] = {
        {"move needs three numbers", "polyCube -n a; move 1 2 a;", "move: give 3 distances"},
        {"rotate -x needs one angle", "polyCube -n a; rotate -x 1 2 a;", "rotate: give 1 angle "},
        {"move of a missing object", "move 1 2 3 nothing;", "move: "},
        {"move with nothing selected", "select -cl; move 1 2 3;",
         "move: give the objects, or select them first"},
        {"xform of a DG node", "createNode lambert -n l; xform -t 1 2 3 l;",
         "xform: l is not a transform"},
        {"xform -q without a flag", "polyCube -n a; xform -q a;", "xform: say what to query"},
        {"xform -ws -ro", "polyCube -n a; xform -ws -ro 1 2 3 a;", "-worldSpace with -rotation"},

        {"locked translate", "polyCube -n a; setAttr -l on a.tx; move 1 2 3 a;",
         "move: cannot set a.translateX (locked or connected)"},
        {"hyperShade of no material", "polyCube -n a; hyperShade -assign a a;",
         "hyperShade: a is not a material"},
        {"polyEvaluate of a NURBS sphere", "sphere -n s; polyEvaluate -f s;",
         "polyEvaluate: s is not a polygon mesh"},
        {"polyEvaluate without a count", "polyCube -n a; polyEvaluate a;",
         "polyEvaluate: say what to count"},
        {"setKeyframe of a driven attribute",
         "polyCube -n a; polyCube -n b; "
         "connectAttr b.tx a.tx; setKeyframe a.tx;",
         "setKeyframe: a.translateX is driven by b.translateX; it cannot be keyed"},
        {"setKeyframe with a bad tangent", "polyCube -n a; setKeyframe -ott wobbly a;",
         "setKeyframe: unknown tangent type 'wobbly'"},
        {"playbackOptions with a word", "playbackOptions -max many;",
         "playbackOptions: -maxTime takes a number"},
        {"pointLight with a bad name", "pointLight -n \"a b\";",
         "pointLight: 'a b' is not a valid node name"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        MGlobal::executeCommand("file -new -f");
        // Building the new scene comes before the clearing, so the first error line found below
        // belongs to this case's script.
        host::clearDisplayedMessages();
        EXPECT_FALSE(melSucceeds(c.script));
        const auto errors = errorLines();
        // front() of an empty vector is undefined, so the test has to stop here when no error was
        // displayed.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
    // A failing command leaves what it would change as it was.
    MGlobal::executeCommand("file -new -f");
    ASSERT_TRUE(melSucceeds("polyCube -n a; polyCube -n b; connectAttr b.tx a.ty;"));
    // tx could be keyed and ty is driven by b. Since tx is named first, a command that keyed while
    // it checked would leave a curve for tx behind; the attributes have to be checked together
    // before the first curve is made.
    EXPECT_FALSE(melSucceeds("setKeyframe -at tx -at ty a;"));
    EXPECT_TRUE(melStrings("ls -type animCurveTL").empty());
    // The -min value is good and comes before the bad one. The last check of this test reads 1, a
    // new scene's start, and not 3.
    EXPECT_FALSE(melSucceeds("playbackOptions -min 3 -max many;"));
    // A target that cannot move leaves the others where they were.
    ASSERT_TRUE(melSucceeds("createNode lambert -n l;"));
    // The movable a is listed before l, so it would have moved already if targets were checked one
    // at a time.
    EXPECT_FALSE(melSucceeds("move 1 2 3 a l;"));
    EXPECT_EQ(melDouble("getAttr a.tx"), 0.0);
    EXPECT_FALSE(melSucceeds("rotate 10 0 0 a l;"));
    EXPECT_EQ(melDouble("getAttr a.rx"), 0.0);
    EXPECT_EQ(melDouble("playbackOptions -q -min"), 1.0);
}

TEST_F(CommandTest, UserWrittenSceneReadsAndBuildsWhatItSays) {
    std::string error;
    ASSERT_TRUE(host::openScene(fixtureDir + "/handWritten.ma", &error)) << error;
    // Ten spheres placed round a circle by sin and cos, each a duplicate of the first.
    const auto balls = melStrings("ls -tr \"ball*\"");
    // The loop below indexes ten balls, so another count has to end the test here.
    ASSERT_EQ(balls.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(balls[static_cast<size_t>(i)]);
        const auto position = melStrings("xform -q -ws -t " + balls[static_cast<size_t>(i)]);
        ASSERT_EQ(position.size(), 3u);
        // ls has to list the balls in the order they were made, as the place in the list gives the
        // angle: 36 degrees for each step. Ball 5 is at half a turn, so x is -5 and z is 0, within
        // the tolerance.
        const double angle = i * 2 * M_PI / 10;
        EXPECT_NEAR(std::stod(position[0]), 5 * std::cos(angle), 1e-6);
        EXPECT_NEAR(std::stod(position[2]), 5 * std::sin(angle), 1e-6);
    }
    EXPECT_EQ(melStrings("listRelatives -c ring").size(), 10u);
    EXPECT_EQ(mel("getAttr ring.note"), "10 balls, 100 vertices");
    // Neighbouring balls with different groups show that the red material went to chosen copies
    // and that a duplicate's assignment is its own.
    EXPECT_EQ(joined(melStrings("listConnections -type shadingEngine `listRelatives -s ball3`")),
              "redSG");
    EXPECT_EQ(joined(melStrings("listConnections -type shadingEngine `listRelatives -s ball4`")),
              "initialShadingGroup");
    EXPECT_DOUBLE_EQ(melDouble("playbackOptions -q -max"), 48.0);
    EXPECT_EQ(melDouble("getAttr keyShape.intensity"), 1.5);
    MGlobal::executeCommand("currentTime 48");
    // The ring has made one full turn at frame 48, which is also the end of the playback range
    // checked above.
    EXPECT_NEAR(melDouble("getAttr ring.ry"), 360.0, 1e-9);
}

TEST_F(CommandTest, DeepHierarchiesAreListedAndCopiedLevelByLevel) {
    // A chain of 300 transforms, each level holding a shape beside the next transform.
    ASSERT_TRUE(
        melSucceeds("createNode transform -n level0; string $parent = \"level0\"; "
                    "for ($i = 1; $i < 300; $i++) { "
                    "createNode mesh -p $parent -n (\"shape\" + $i); "
                    "$parent = `createNode transform -p $parent -n (\"level\" + $i)`; }"));
    const auto below = melStrings("listRelatives -ad level0");
    // Levels 1 to 299 each add a transform and a mesh, which is 598 nodes; level0 is the one asked
    // about and is not listed.
    ASSERT_EQ(below.size(), 598u);
    // Deepest first, each node after what is below it, later children first.
    EXPECT_EQ(below.front(), "level299");
    // shape299 and level299 share the parent level298. The transform was created second, so it is
    // listed first, and shape1, the first child of level0, comes last.
    EXPECT_EQ(below[1], "shape299");
    EXPECT_EQ(below.back(), "shape1");
    const auto copied = melStrings("duplicate level0");
    // The copies are the 598 nodes below and the root itself. The new root comes first in the
    // result, which the next query relies on to count the 299 copied meshes.
    ASSERT_EQ(copied.size(), 599u);
    EXPECT_EQ(melStrings("listRelatives -ad -type mesh " + copied.front()).size(), 299u);
}

TEST_F(CommandTest, SceneOfHugeArraysFailsWithoutTakingTheMemory) {
    std::string error;
    EXPECT_FALSE(host::openScene(fixtureDir + "/hugeArrays.ma", &error));
    EXPECT_NE(error.find("hugeArrays.ma:1: out of script memory"), std::string::npos) << error;
    // Reading went on after each failed line, as for any error.
    EXPECT_NE(error.find("hugeArrays.ma:3: out of script memory"), std::string::npos) << error;
    // The limit stops a statement, not the scene, so this node is still made.
    EXPECT_FALSE(nodeNamed("after").isNull());
}

TEST_F(CommandTest, InterruptStopsAnEndlessSceneAndTheNextSceneReads) {
    // The third turn of the endless loop asks for the interrupt, as Ctrl-C would.
    int ticks = 0;
    // The command returns true even on the turn that asks for the interrupt, so the loop is ended
    // by the request and not by a failed command.
    host::addScriptCommand("tick", [&ticks](const std::vector<std::string>&) {
        if (++ticks == 3) host::interruptScripts();
        return true;
    });
    std::string error;
    EXPECT_FALSE(host::openScene(fixtureDir + "/endless.ma", &error));
    // Exactly 3 means that the request was noticed before the loop body ran a fourth time.
    EXPECT_EQ(ticks, 3);
    EXPECT_NE(error.find("endless.ma:2: interrupted"), std::string::npos) << error;
    EXPECT_NE(error.find("stopped reading at line 2"), std::string::npos) << error;
    // What came before is there; nothing after the interrupted statement ran.
    EXPECT_FALSE(nodeNamed("before").isNull());
    EXPECT_TRUE(nodeNamed("after").isNull());
    // The request stays, so a script begun meanwhile stops at once, until it is cleared.
    EXPECT_TRUE(host::scriptInterruptRequested());
    EXPECT_FALSE(melSucceeds("createNode transform -n meanwhile;"));
    EXPECT_TRUE(nodeNamed("meanwhile").isNull());
    // The request is shared by the whole process. Left set, it would stop the scripts of the tests
    // that run after this one.
    host::clearScriptInterrupt();
    EXPECT_TRUE(melSucceeds("createNode transform -n later;"));
}

TEST_F(CommandTest, TheRendersInterruptRequestDoesNotStopScripts) {
    // A plug-in cleans up after an interrupted frame with commands; they must still run.
    host::raiseInterruptRequest();
    EXPECT_TRUE(melSucceeds("int $i = 0; while ($i < 10) $i++; createNode transform -n cleanup;"));
    // Cleared before the last check, so the request does not reach a later render in the same
    // process.
    host::clearInterruptRequest();
    EXPECT_FALSE(nodeNamed("cleanup").isNull());
}

}  // namespace
