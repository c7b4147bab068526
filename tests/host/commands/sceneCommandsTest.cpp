// Scene-building commands: tables of MEL snippets and what they leave in the scene.
#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MSelectionList.h>

#include <string>
#include <vector>

namespace {

// Runs MEL scene-building commands and checks what they leave behind: node names, plug values,
// connections, set members and mesh counts. Simple cases are rows in a table that runCases plays,
// each in a new scene; longer tests build one scene and go on changing it, so their statements
// depend on order. Most checks read the scene back through MEL queries, while mesh counts, set
// slots and per-face shading are read through the API. Commands that must be refused are tested
// beside those that must work.
struct SnippetCase {
    const char* what;
    const char* script;  // run first
    const char* query;   // its string result is compared
    const char* expected;
};

// The scene is emptied before each case, not after it, so every row can call its node "a", and the
// nodes of the last row are still there when the function returns.
void runCases(const std::vector<SnippetCase>& cases) {
    for (const SnippetCase& c : cases) {
        SCOPED_TRACE(c.what);
        MGlobal::executeCommand("file -new -f");
        // EXPECT rather than ASSERT: a script that fails is reported, and the query and the
        // remaining rows still run.
        EXPECT_TRUE(melSucceeds(c.script)) << c.script;
        EXPECT_EQ(mel(c.query), c.expected) << c.query;
    }
}

TEST_F(CommandTest, SetAttrTakesEveryValueFormScenesUse) {
    // A name that starts with a dot belongs to the selected node, and createNode selects what it
    // makes. In the last row b is made after a, so ".tz" would land on b without the "select -ne
    // a" before it. The keyable row gives no value, so visibility must still read its default of
    // 1.
    runCases({
        {"double3 data", "createNode transform -n a; setAttr \".t\" -type \"double3\" 1 -2.5 3;",
         "getAttr a.ty", "-2.5"},
        {"plain numbers into a compound", "createNode transform -n a; setAttr a.s 2 3 4;",
         "getAttr a.sz", "4"},
        {"child by its own short name", "createNode transform -n a; setAttr a.tx 7;",
         "getAttr a.translateX", "7"},
        {"yes and no", "createNode transform -n a; setAttr \".v\" no;", "getAttr a.v", "0"},
        {"on after off", "createNode transform -n a; setAttr a.v off; setAttr a.v on;",
         "getAttr a.visibility", "1"},
        {"keyable flag value is accepted", "createNode transform -n a; setAttr -k off \".v\";",
         "getAttr a.v", "1"},
        {"enum by number, read back by name", "createNode transform -n a; setAttr a.ro 2;",
         "getAttr -asString a.ro", "zxy"},
        {"string data",
         "createNode transform -n a; addAttr -ln notes -dt \"string\";"
         "setAttr \".notes\" -type \"string\" \"two words\";",
         "getAttr a.notes", "two words"},
        {"matrix data",
         "createNode transform -n a; addAttr -ln mm -at matrix;"
         "setAttr a.mm -type \"matrix\" 1 0 0 0 0 2 0 0 0 0 1 0 4 5 6 1;",
         "getAttr a.mm", "1"},
        {"relative names after select -ne",
         "createNode transform -n a; createNode transform -n b;"
         "select -ne a; setAttr \".tz\" 9;",
         "getAttr a.tz", "9"},
    });
}

TEST_F(CommandTest, SetAttrFillsMultiRangesAndAnswersToLongAndShortNames) {
    // Nine numbers fill three elements of three floats: [0] is 0 0 0, [1] is 1 0 0 and [2] is 0 0
    // 1. The next setAttr adds [3] under the attribute's long name, so both names must reach the
    // same array for the size to be 4.
    ASSERT_TRUE(
        melSucceeds("createNode transform -n box; createNode mesh -n boxShape -p box;"
                    "setAttr -s 3 \".vt[0:2]\" 0 0 0 1 0 0 0 0 1;"
                    "setAttr \".vrts[3]\" -type \"float3\" 1 1 1;"));
    EXPECT_EQ(melInt("getAttr -s boxShape.vt"), 4);
    EXPECT_EQ(melInt("getAttr -s boxShape.vrts"), 4);
    // Each of these three reads picks a component that is 1 in its own triple, so values shifted
    // by one place would show up.
    EXPECT_EQ(melDouble("getAttr boxShape.vt[1].vx"), 1.0);
    EXPECT_EQ(melDouble("getAttr boxShape.vrts[2].vrtz"), 1.0);
    EXPECT_EQ(melDouble("getAttr boxShape.vt[3].vy"), 1.0);
    // Too many values for the range is an error, not silently dropped data.
    EXPECT_FALSE(melSucceeds("setAttr \".vt[0:0]\" 1 2 3 4;"));
}

TEST_F(CommandTest, LockedPlugsKeepTheirValue) {
    ASSERT_TRUE(melSucceeds("createNode transform -n a; setAttr a.tx 1; setAttr -l on a.tx;"));
    // The refused write must leave the old value in place: the plug still reads 1, not 5, and
    // stays locked until -l off.
    EXPECT_FALSE(melSucceeds("setAttr a.tx 5"));
    EXPECT_EQ(melDouble("getAttr a.tx"), 1.0);
    EXPECT_EQ(melInt("getAttr -l a.tx"), 1);
    ASSERT_TRUE(melSucceeds("setAttr -l off a.tx; setAttr a.tx 5"));
    EXPECT_EQ(melDouble("getAttr a.tx"), 5.0);
}

TEST_F(CommandTest, AddAttrBuildsDynamicAttributes) {
    // In the enum row "low=4" sets the count, and the field after it goes on from there: off is 0,
    // low is 4, high is 5, so the value 5 reads as "high". In the multi row only indices 4 and 1
    // are written, and the size counts those two elements, not the range up to 4.
    runCases({
        {"default value", "createNode transform -n a; addAttr -ln weight -sn wt -at double -dv 3;",
         "getAttr a.wt", "3"},
        {"hard limits clamp",
         "createNode transform -n a; addAttr -ln w -at double -min 0 -max 5;"
         "setAttr a.w 10;",
         "getAttr a.w", "5"},
        {"enum fields",
         "createNode transform -n a; addAttr -ln mode -at enum -en \"off:low=4:high\";"
         "setAttr a.mode 5;",
         "getAttr -asString a.mode", "high"},
        {"double3 with children",
         "createNode transform -n a; addAttr -ln pos -at double3;"
         "addAttr -ln posX -at double -p pos;"
         "addAttr -ln posY -at double -p pos;"
         "addAttr -ln posZ -at double -p pos;"
         "setAttr a.pos 1 2 3;",
         "getAttr a.posY", "2"},
        {"multi",
         "createNode transform -n a; addAttr -ln list -at long -m;"
         "setAttr a.list[4] 8; setAttr a.list[1] 2;",
         "getAttr -s a.list", "2"},
        {"on a named node",
         "createNode transform -n a; createNode transform -n b;"
         "addAttr -ln extra -at bool a;",
         "addAttr -q -ex -ln extra a", "1"},
    });
    // A transform already has tx, so a dynamic attribute may not take that name. The node is
    // called c because a and b are left over from the last table row.
    EXPECT_FALSE(melSucceeds("createNode transform -n c; addAttr -ln tx -at double c"));
    EXPECT_FALSE(melSucceeds("addAttr -ln \"bad name\" -at double c"));
}

TEST_F(CommandTest, ConnectionsCarryValuesAndFollowTheRules) {
    ASSERT_TRUE(
        melSucceeds("createNode transform -n a; createNode transform -n b;"
                    "connectAttr a.tx b.ty; setAttr a.tx 4;"));
    EXPECT_EQ(melDouble("getAttr b.ty"), 4.0);
    // A second source needs -force.
    ASSERT_TRUE(melSucceeds("createNode transform -n c"));
    // A destination plug holds one source. The refused connection leaves a.tx in place; with -f,
    // c.tx replaces it and b.ty follows c from then on.
    EXPECT_FALSE(melSucceeds("connectAttr c.tx b.ty"));
    EXPECT_TRUE(melSucceeds("connectAttr -f c.tx b.ty; setAttr c.tx 6"));
    EXPECT_EQ(melDouble("getAttr b.ty"), 6.0);
    EXPECT_TRUE(melSucceeds("disconnectAttr c.tx b.ty"));
    // The same command fails the second time because the connection is already gone, which also
    // shows that the first call removed it.
    EXPECT_FALSE(melSucceeds("disconnectAttr c.tx b.ty"));
    // Messages connect only to messages.
    EXPECT_FALSE(melSucceeds("connectAttr a.msg b.tz"));
    // -nextAvailable takes the first free element.
    ASSERT_TRUE(
        melSucceeds("addAttr -ln ins -at message -m b;"
                    "connectAttr a.msg b.ins -na; connectAttr c.msg b.ins -na;"));
    // Each -na connection must make its own element; if the second one reused the first slot the
    // size would be 1.
    EXPECT_EQ(melInt("getAttr -s b.ins"), 2);
}

TEST_F(CommandTest, ParentMovesAndInstances) {
    ASSERT_TRUE(
        melSucceeds("createNode transform -n a; createNode transform -n b;"
                    "createNode transform -n c; createNode mesh -n s -p b;"));
    // The command returns the moved node's name. The shape s was made under b and travels with it,
    // so its full path becomes |a|b|s.
    EXPECT_EQ(melStrings("parent b a"), std::vector<std::string>{"b"});
    EXPECT_EQ(melStrings("ls -l s"), std::vector<std::string>{"|a|b|s"});
    // An instance: the shape under a second parent, both paths valid.
    EXPECT_EQ(melStrings("parent -s -nc -r -add \"|a|b|s\" c"), std::vector<std::string>{"|c|s"});
    // Both paths lead to one shape with two parents. Adding the second parent must not take away
    // the first, so each path is looked up by itself.
    EXPECT_FALSE(nodeNamed("|c|s").isNull());
    EXPECT_FALSE(nodeNamed("|a|b|s").isNull());
    EXPECT_TRUE(melSucceeds("parent -w b"));
    EXPECT_EQ(melStrings("ls -l b"), std::vector<std::string>{"|b"});
    // A transform cannot go under its own child.
    EXPECT_FALSE(melSucceeds("createNode transform -n d -p b; parent b d"));
}

TEST_F(CommandTest, SelectLsRenameAndDelete) {
    ASSERT_TRUE(
        melSucceeds("createNode transform -n a; createNode transform -n b;"
                    "createNode transform -n c; createNode lambert -n mat;"));
    // The three selects build on one another: a b, then a b c, then b c once a is deselected.
    EXPECT_TRUE(melSucceeds("select -r a b; select -add c; select -d a"));
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(melSucceeds("select -cl"));
    EXPECT_TRUE(melStrings("ls -sl").empty());
    EXPECT_EQ(melStrings("ls -type lambert \"ma*\""), std::vector<std::string>{"mat"});
    EXPECT_EQ(melStrings("ls -showType mat"), (std::vector<std::string>{"mat", "lambert"}));
    EXPECT_EQ(mel("rename a z"), "z");
    // The name z was taken by the line before, so this rename succeeds with a number added, and
    // the command returns the name really given.
    EXPECT_EQ(mel("rename b z"), "z1");
    EXPECT_FALSE(melSucceeds("rename z \"1bad\""));
    EXPECT_TRUE(melSucceeds("delete z c"));
    EXPECT_EQ(melInt("objExists z"), 0);
    // Deletion goes by the exact name: removing z must not touch z1, which only begins the same
    // way.
    EXPECT_EQ(melInt("objExists z1"), 1);
}

TEST_F(CommandTest, NamesBuiltFromTextAreChecked) {
    // Each script has a single bad spot: a space, a semicolon, a leading digit, a bar, a quote or
    // an unclosed bracket inside a name. Where a valid createNode comes first, the failure has to
    // come from the setAttr after it.
    for (const char* script :
         {"createNode transform -n \"a b\"", "createNode transform -n \"a;b\"",
          "createNode \"bad type\"", "createNode transform -n \"9lives\"",
          "createNode transform -n a; setAttr \"a.t x\" 1",
          "createNode transform -n a; "
          "setAttr \".tx[\" 1",
          "sets -name \"x|y\" -empty", "polyCube -n \"no good\"", "select \"a\\\"b\""}) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(melSucceeds(script));
        // Failing is not enough, an error line must be there too. ASSERT ends the loop at the
        // first script without one.
        ASSERT_FALSE(errorLines().empty());
    }
    // Namespaces are allowed where names have them.
    EXPECT_EQ(mel("createNode transform -n \"ns:a\""), "ns:a");
}

TEST_F(CommandTest, UnknownNodeTypesBecomePlaceholdersThatKeepTheirData) {
    // No node type of this name exists, so its attributes come into being as setAttr and
    // connectAttr name them: a number, a range, a string and both ends of a connection.
    ASSERT_TRUE(
        melSucceeds("createNode fancyDeformer -n fd1; setAttr \".strength\" 0.5;"
                    "setAttr \".weights[0:2]\" 1 2 3; setAttr \".label\" -type \"string\" "
                    "\"x\"; createNode fancyDeformer -n fd2; connectAttr fd1.outThing "
                    "fd2.inThing; connectAttr fd1.msg fd2.owner;"));
    EXPECT_EQ(mel("nodeType fd1"), "fancyDeformer");
    EXPECT_EQ(melDouble("getAttr fd1.strength"), 0.5);
    EXPECT_EQ(melInt("getAttr -s fd1.weights"), 3);
    EXPECT_EQ(mel("getAttr fd1.label"), "x");
    EXPECT_EQ(melStrings("ls -type fancyDeformer"), (std::vector<std::string>{"fd1", "fd2"}));
    // Two nodes of the type are made but one warning is expected, so the warning is given per
    // type, not per node. The loop counts every warning line that contains the type name, so
    // another message that mentions it would also change the count.
    int typeWarnings = 0;
    for (const auto& line : warningLines())
        if (line.find("fancyDeformer") != std::string::npos) ++typeWarnings;
    EXPECT_EQ(typeWarnings, 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CommandTest, PolygonPrimitivesHaveTheHostsCountsAndHistory) {
    struct Case {
        const char* command;
        const char* shape;
        int vertices, edges, faces;
    };
    // The counts follow from the subdivisions. A 2 by 3 by 4 cube has 2*(2*3 + 3*4 + 2*4) = 52
    // faces; a 10 by 10 plane has 11*11 = 121 vertices; a 20 by 20 sphere has 19 rings of 20 plus
    // two poles, 382 vertices.
    for (const Case& c :
         std::vector<Case>{{"polyCube", "pCubeShape1", 8, 12, 6},
                           {"polyCube -sx 2 -sy 3 -sz 4", "pCubeShape1", 54, 104, 52},
                           {"polyPlane", "pPlaneShape1", 121, 220, 100},
                           {"polyPlane -sx 3 -sy 2", "pPlaneShape1", 12, 17, 6},
                           {"polySphere", "pSphereShape1", 382, 780, 400},
                           {"polyCylinder", "pCylinderShape1", 42, 100, 60},
                           {"polyTorus", "pTorusShape1", 400, 800, 400}}) {
        SCOPED_TRACE(c.command);
        // A new scene restarts the numbering, so both cube rows and both plane rows can expect a
        // shape name ending in 1.
        MGlobal::executeCommand("file -new -f");
        const auto names = melStrings(c.command);
        // With history on, a primitive returns its transform and its creation node. ASSERT matters
        // here because names[0] is read below.
        ASSERT_EQ(names.size(), 2u);
        MStatus status;
        MObject shape = nodeNamed(c.shape);
        MFnMesh mesh(shape, &status);
        ASSERT_TRUE(status);
        EXPECT_EQ(mesh.numVertices(), c.vertices);
        EXPECT_EQ(mesh.numEdges(), c.edges);
        EXPECT_EQ(mesh.numPolygons(), c.faces);
        EXPECT_EQ(melStrings("ls -sl"), std::vector<std::string>{names[0]});
    }
    // History: changing the creation node changes the mesh.
    MGlobal::executeCommand("file -new -f");
    const auto cube = melStrings("polyCube -w 2");
    ASSERT_EQ(cube, (std::vector<std::string>{"pCube1", "polyCube1"}));
    ASSERT_TRUE(melSucceeds("setAttr polyCube1.sw 2"));
    MObject cubeShape = nodeNamed("pCubeShape1");
    // Two width subdivisions split four of the six sides in two: 4*2 + 2 = 10 faces.
    EXPECT_EQ(MFnMesh(cubeShape).numPolygons(), 10);
    // Without history the mesh keeps its geometry alone.
    EXPECT_EQ(melStrings("polySphere -ch off -n ball"), std::vector<std::string>{"ball"});
    MObject ballShape = nodeNamed("ballShape");
    EXPECT_EQ(MFnMesh(ballShape).numPolygons(), 400);
    EXPECT_FALSE(melSucceeds("polyCube -w 0"));
}

// A set's connected member list: "index:source node" per element fed, in index order.
std::vector<std::string> memberSlots(const std::string& set, const char* list) {
    MObject node = nodeNamed(set);
    MPlug members = MFnDependencyNode(node).findPlug(list);
    std::vector<std::string> slots;
    // Walks the elements that exist, by physical position, because the array can have gaps. The
    // logical index is what goes into the text: in a set whose index 0 has no source, the first
    // entry can be "1:held".
    for (unsigned int i = 0; i < members.numElements(); ++i) {
        MPlug element = members.elementByPhysicalIndex(i);
        MPlugArray sources;
        // The flags ask for incoming connections only. An element whose member has left has no
        // source and is skipped, though its index still counts as used.
        if (!element.connectedTo(sources, true, false) || sources.length() == 0) continue;
        MObject source = sources[0].node();
        slots.push_back(std::to_string(element.logicalIndex()) + ":" +
                        MFnDependencyNode(source).name().asChar());
    }
    return slots;
}

TEST_F(CommandTest, SetMembersTakeTheLowestIndexNeitherUsedNorConnected) {
    // Index 1 is fed by a connection made by hand; a member that leaves keeps its index used.
    ASSERT_TRUE(
        melSucceeds("sets -empty -name bag; createNode brush -n held;"
                    "connectAttr held.message bag.dnSetMembers[1];"
                    "createNode brush -n b0; createNode brush -n b1;"
                    "createNode brush -n b2; createNode brush -n b3;"
                    "sets -add bag b0 b1 b2; sets -rm bag b0; sets -add bag b3"));
    // Index 1 is taken by hand, so b0, b1 and b2 get 0, 2 and 3. Removing b0 empties 0 without
    // freeing it, so b3 goes to 4.
    EXPECT_EQ(memberSlots("bag", "dnSetMembers"),
              (std::vector<std::string>{"1:held", "2:b1", "3:b2", "4:b3"}));
    EXPECT_EQ(melStrings("sets -q bag"), (std::vector<std::string>{"held", "b1", "b2", "b3"}));

    // Shapes forced from one shading group into another, and one of them back.
    ASSERT_TRUE(
        melSucceeds("polyCube; polyCube; polyCube;"
                    "sets -renderable true -noSurfaceShader true -empty -name inkSG;"
                    "sets -e -forceElement inkSG pCube1 pCube2 pCube3;"
                    "sets -e -forceElement initialShadingGroup pCube2"));
    EXPECT_EQ(memberSlots("inkSG", "dagSetMembers"),
              (std::vector<std::string>{"0:pCubeShape1", "2:pCubeShape3"}));
    // The three cubes first joined this group at 0, 1 and 2. Those indices stay used after the
    // cubes are forced out, so pCube2 comes back at 3.
    EXPECT_EQ(memberSlots("initialShadingGroup", "dagSetMembers"),
              std::vector<std::string>{"3:pCubeShape2"});
}

TEST_F(CommandTest, SetsAssignWholeObjectsAndFaces) {
    ASSERT_TRUE(
        melSucceeds("polyCube; polySphere;"
                    "sets -renderable true -noSurfaceShader true -empty -name redSG;"
                    "sets -e -forceElement redSG pCube1;"
                    "sets -e -forceElement redSG pSphere1.f[0:2];"));
    // A whole object is listed by its shape, a part of one as a face range. The sphere has 400
    // faces, so taking 0 to 2 leaves 3 to 399 in the initial group.
    EXPECT_EQ(melStrings("sets -q redSG"),
              (std::vector<std::string>{"pCubeShape1", "pSphereShape1.f[0:2]"}));
    // Forcing into a group takes the object out of the others; the faces left stay there.
    EXPECT_EQ(melStrings("sets -q initialShadingGroup"),
              std::vector<std::string>{"pSphereShape1.f[3:399]"});
    EXPECT_EQ(melInt("sets -isMember redSG pCube1"), 1);
    // With no object named, sets works on the selection.
    ASSERT_TRUE(melSucceeds("select -r pSphere1; sets -e -forceElement redSG"));
    // Forcing the whole sphere moves its remaining faces as well, and the cube had left before, so
    // nothing is left here.
    EXPECT_TRUE(melStrings("sets -q initialShadingGroup").empty());
    EXPECT_EQ(mel("nodeType redSG"), "shadingEngine");
    EXPECT_EQ(mel("nodeType `sets -empty`"), "objectSet");
}

// Faces forced into shading groups by the command are what shading and rendering see.
TEST_F(CommandTest, FacesForcedIntoShadingGroupsShadeThoseFaces) {
    ASSERT_TRUE(
        melSucceeds("polyCube;"
                    "sets -renderable true -noSurfaceShader true -empty -name redSG;"
                    "sets -renderable true -noSurfaceShader true -empty -name blueSG;"
                    "sets -e -forceElement redSG pCube1.f[0:1];"
                    "sets -e -forceElement blueSG pCube1.f[4];"));
    MSelectionList list;
    list.add("pCubeShape1");
    MDagPath path;
    ASSERT_TRUE(list.getDagPath(0, path));
    MObjectArray engines;
    MIntArray faceEngines;
    // Fills one entry per face with an index into engines, or a negative number for a face without
    // a shading group; the loop turns these into names.
    ASSERT_TRUE(MFnMesh(path).getConnectedShaders(0, engines, faceEngines));
    std::vector<std::string> engineOfFace;
    for (unsigned int face = 0; face < faceEngines.length(); ++face)
        engineOfFace.push_back(
            faceEngines[face] < 0
                ? "none"
                : MFnDependencyNode(engines[static_cast<unsigned int>(faceEngines[face])])
                      .name()
                      .asChar());
    EXPECT_EQ(engineOfFace,
              (std::vector<std::string>{"redSG", "redSG", "initialShadingGroup",
                                        "initialShadingGroup", "blueSG", "initialShadingGroup"}));
}

TEST_F(CommandTest, ShadingNodesAndBookkeepingCommands) {
    EXPECT_EQ(mel("shadingNode -asShader lambert -n red"), "red");
    EXPECT_FALSE(melSucceeds("shadingNode lambert"));
    // shadingNode refuses an unknown type, where createNode makes a placeholder for it.
    EXPECT_FALSE(melSucceeds("shadingNode -asShader noSuchType"));
    // The two refused commands above may have logged errors, and the check at the end wants none
    // from the bookkeeping script alone.
    host::clearDisplayedMessages();
    EXPECT_TRUE(
        melSucceeds("requires maya \"2020\"; requires -nodeType \"x\" \"plug\" \"1\";"
                    "fileInfo \"application\" \"maya\"; currentUnit -l centimeter "
                    "-a degree -t film; relationship \"link\" \":lightLinker1\" "
                    "\":a.message\"; playbackOptions -min 1 -max 24; currentTime 3;"
                    "lockNode -l 1 red;"));
    EXPECT_EQ(melStrings("fileInfo -q \"application\""),
              (std::vector<std::string>{"application", "maya"}));
    EXPECT_EQ(mel("currentUnit -q -l"), "centimeter");
    EXPECT_EQ(melDouble("currentTime -q"), 3.0);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CommandTest, NoCommandWritesFiles) {
    EXPECT_FALSE(melSucceeds("file -s"));
    EXPECT_FALSE(melSucceeds("file -ea \"/tmp/inklineShouldNotExist.ma\""));
    // The shell command "true" does nothing and succeeds, so a failure here means that the system
    // call itself is refused.
    EXPECT_FALSE(melSucceeds("system \"true\""));
}

}  // namespace
