// Faces as set members: what `sets` adds, forces and removes, as set queries list it and as
// shading sees it.
#include "tests/host/commands/commandFixture.h"

#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MSelectionList.h>

#include <string>
#include <vector>

namespace {

// Per face of the shape, the first letter of its shading group's name ('-' for none).
std::string faceGroupLetters(const std::string& shape) {
    MSelectionList list;
    list.add(shape.c_str());
    MDagPath path;
    if (!list.getDagPath(0, path)) return "no shape " + shape;
    MObjectArray engines;
    MIntArray faceEngines;
    if (!MFnMesh(path).getConnectedShaders(0, engines, faceEngines)) return "no shading";
    std::string letters;
    for (unsigned int face = 0; face < faceEngines.length(); ++face)
        letters += faceEngines[face] < 0
                       ? '-'
                       : MFnDependencyNode(engines[static_cast<unsigned int>(faceEngines[face])])
                             .name()
                             .asChar()[0];
    return letters;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// A strip of ten faces in the initial shading group, faces 2 to 7 forced into redSG; then
// each case's edit. A face is in one shading group only, and what the sets list is what
// shading sees.
TEST_F(CommandTest, RemovingAndForcingFacesMovesJustThoseFaces) {
    struct Case {
        const char* what;
        const char* edit;
        const char* red;      // sets -q redSG
        const char* initial;  // sets -q initialShadingGroup
        const char* faces;    // per face: i(nitial), r(ed), b(lue) or - for none
    };
    const std::vector<Case> cases{
        {"nothing removed", "", "stripShape.f[2:7]", "stripShape.f[0:1] stripShape.f[8:9]",
         "iirrrrrrii"},
        {"from the middle of a run", "sets -e -remove redSG strip.f[4:5]",
         "stripShape.f[2:3] stripShape.f[6:7]", "stripShape.f[0:1] stripShape.f[8:9]",
         "iirr--rrii"},
        {"from the start", "sets -e -remove redSG strip.f[2]", "stripShape.f[3:7]",
         "stripShape.f[0:1] stripShape.f[8:9]", "ii-rrrrrii"},
        {"from the end", "sets -e -remove redSG strip.f[6:7]", "stripShape.f[2:5]",
         "stripShape.f[0:1] stripShape.f[8:9]", "iirrrr--ii"},
        {"a range larger than the members", "sets -e -remove redSG strip.f[0:9]", "",
         "stripShape.f[0:1] stripShape.f[8:9]", "ii------ii"},
        {"a range past the last face", "sets -e -remove redSG strip.f[5:5000]",
         "stripShape.f[2:4]", "stripShape.f[0:1] stripShape.f[8:9]", "iirrr---ii"},
        {"a face not in the set", "sets -e -remove redSG strip.f[9]", "stripShape.f[2:7]",
         "stripShape.f[0:1] stripShape.f[8:9]", "iirrrrrrii"},
        {"removed, then forced in again",
         "sets -e -remove redSG strip.f[4:5]; sets -e -forceElement redSG strip.f[4:5]",
         "stripShape.f[2:7]", "stripShape.f[0:1] stripShape.f[8:9]", "iirrrrrrii"},
        {"forced in again when already there", "sets -e -forceElement redSG strip.f[3:4]",
         "stripShape.f[2:7]", "stripShape.f[0:1] stripShape.f[8:9]", "iirrrrrrii"},
        {"added without forcing", "sets -e -addElement redSG strip.f[8]", "stripShape.f[2:8]",
         "stripShape.f[0:1] stripShape.f[8:9]", "iirrrrrrri"},
        {"faces forced over another group's faces",
         "sets -renderable true -noSurfaceShader true -empty -n blueSG;"
         "sets -e -forceElement blueSG strip.f[6:9]",
         "stripShape.f[2:5]", "stripShape.f[0:1]", "iirrrrbbbb"},
        {"faces forced back into the group that had them",
         "sets -e -forceElement initialShadingGroup strip.f[3:4]",
         "stripShape.f[2] stripShape.f[5:7]", "stripShape.f[0:1] stripShape.f[3:4] stripShape.f[8:9]",
         "iiriirrrii"},
        {"faces out of a whole-object member", "sets -e -forceElement initialShadingGroup strip;"
         "sets -e -remove initialShadingGroup strip.f[0] strip.f[9]",
         "", "stripShape.f[1:8]", "-iiiiiiii-"},
        {"the whole object", "sets -e -remove redSG strip", "",
         "stripShape.f[0:1] stripShape.f[8:9]", "ii------ii"},
        {"the whole object forced in", "sets -e -forceElement redSG strip", "stripShape", "",
         "rrrrrrrrrr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(melSucceeds(
            "file -new -f; polyPlane -n strip -sx 10 -sy 1;"
            "sets -renderable true -noSurfaceShader true -empty -n redSG;"
            "sets -e -forceElement redSG strip.f[2:7];"));
        ASSERT_TRUE(melSucceeds(c.edit)) << c.edit;
        EXPECT_EQ(joined(melStrings("sets -q redSG")), c.red);
        EXPECT_EQ(joined(melStrings("sets -q initialShadingGroup")), c.initial);
        EXPECT_EQ(faceGroupLetters("stripShape"), c.faces);
    }
}

// The large sphere of the original report: 2,000 faces forced into a group, 100 removed from
// their middle. The other 1,900 stay; the face groups' data reads back as what the set lists.
TEST_F(CommandTest, RemovingFacesFromALargeFaceGroupKeepsTheRest) {
    ASSERT_TRUE(melSucceeds(
        "polySphere -n ball -sx 120 -sy 100; sets -e -forceElement initialShadingGroup ball;"
        "sets -renderable true -noSurfaceShader true -empty -n redSG;"
        "sets -e -forceElement redSG ball.f[1000:2999];"
        "sets -e -remove redSG ball.f[2500:2599]"));
    EXPECT_EQ(melStrings("sets -q redSG"),
              (std::vector<std::string>{"ballShape.f[1000:2499]", "ballShape.f[2600:2999]"}));
    const std::string faces = faceGroupLetters("ballShape");
    ASSERT_EQ(faces.size(), 12000u);
    EXPECT_EQ(faces.substr(1000, 1500), std::string(1500, 'r'));
    EXPECT_EQ(faces.substr(2500, 100), std::string(100, '-'));
    EXPECT_EQ(faces.substr(2600, 400), std::string(400, 'r'));
    EXPECT_EQ(faces.substr(0, 1000), std::string(1000, 'i'));
    EXPECT_EQ(faces.substr(3000), std::string(9000, 'i'));
}

// Face groups that the host's own assignment made (an imported model's materials) list their
// faces and give them up like those the command made.
TEST_F(CommandTest, ImportedFaceGroupsListAndLoseTheirFaces) {
    const auto created = melStrings("file -import \"" + std::string(COMMANDS_FIXTURE_DIR) +
                                    "/../geometry/modelImport/cube.obj\"");
    ASSERT_EQ(created.size(), 1u);
    const std::string shape = mel("listRelatives -s " + created[0]);
    EXPECT_EQ(joined(melStrings("sets -q redSG")), shape + ".f[4:5]");
    ASSERT_TRUE(melSucceeds("sets -e -remove redSG " + created[0] + ".f[4]"));
    EXPECT_EQ(joined(melStrings("sets -q redSG")), shape + ".f[5]");
    EXPECT_EQ(faceGroupLetters(shape), "bbbb-r");
}

// Edits that cannot be done fail with a message and leave the membership as it was.
TEST_F(CommandTest, FaceEditsThatCannotBeDoneChangeNothing) {
    ASSERT_TRUE(melSucceeds(
        "polyPlane -n strip -sx 10 -sy 1;"
        "sets -renderable true -noSurfaceShader true -empty -n redSG;"
        "sets -e -forceElement redSG strip.f[2:7];"));
    for (const char* edit : {"sets -e -forceElement redSG strip.f[10:12]",
                             "sets -e -remove redSG strip.vtx[3]"}) {
        SCOPED_TRACE(edit);
        EXPECT_FALSE(melSucceeds(edit));
        EXPECT_EQ(joined(melStrings("sets -q redSG")), "stripShape.f[2:7]");
        EXPECT_EQ(faceGroupLetters("stripShape"), "iirrrrrrii");
    }
}

}  // namespace
