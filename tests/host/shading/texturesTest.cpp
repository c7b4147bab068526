#include "shadingFixture.h"

#include "../render/renderFixtures.h"
#include "textures/textureNetwork.h"
#include "textures/texturePaths.h"
#include "render/sceneGather.h"

#include <host/sceneFile.h>

#include <host/render.h>
#include <host/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shadingtest::run;
using TexturesTest = shadingtest::ShadingTest;

// A 2 x 2 plane facing the camera at z = 4 in a lambert whose colour the commands that follow
// connect; it fills the middle of a 32 x 32 picture.
void texturedPlane() {
    run("polyPlane -w 2 -h 2 -sx 1 -sy 1 -ax 0 0 1 -n board;"
        "shadingNode -asShader lambert -n mat;"
        "sets -renderable true -noSurfaceShader true -empty -name matSG;"
        "connectAttr -f mat.outColor matSG.surfaceShader;"
        "sets -e -forceElement matSG board;"
        "setAttr mat.diffuse 1;"
        "shadingNode -asUtility place2dTexture -n place;");
}

// A picture file of 4 x 2 pixels: red, green, blue, white on top, then black, grey, yellow and
// half-transparent cyan.
std::string writeFixtureImage(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    host::Image image;
    image.width = 4;
    image.height = 2;
    image.channels = {255, 0,   0,   255, 0, 255, 0,   255, 0,   0,   255, 255, 255, 255, 255, 255,
                      0,   0,   0,   255, 128, 128, 128, 255, 255, 255, 0, 255, 0, 255, 255, 128};
    const std::string path = (folder / name).string();
    std::string error;
    EXPECT_TRUE(host::writePng(path, image, &error)) << error;
    return path;
}

// A checker and a file texture on a plane against their reference pictures, placed by
// place2dTexture's repeat and offset.
TEST_F(TexturesTest, TexturedPlaneMatchesItsReference) {
    const fs::path folder = fs::path(::testing::TempDir()) / "inklineTexturedPlane";
    const std::string image = writeFixtureImage(folder, "strip.png");
    struct Case {
        const char* reference;
        std::string commands;
    };
    const Case cases[] = {
        {"textureChecker",
         "shadingNode -asTexture checker -n tex; setAttr tex.color1 0.9 0.8 0.1;"
         "setAttr place.repeatUV 3 2; setAttr place.offset 0.25 0;"},
        {"textureFile",
         "shadingNode -asTexture file -n tex; setAttr tex.fileTextureName -type \"string\" \"" +
             image + "\"; setAttr place.repeatUV 2 1; setAttr place.offset 0.5 0;"},
        {"textureRamp",
         "shadingNode -asTexture ramp -n tex; setAttr tex.type 1;"
         "setAttr tex.colorEntryList[0].position 0; setAttr tex.colorEntryList[0].color 1 0 0;"
         "setAttr tex.colorEntryList[1].position 1; setAttr tex.colorEntryList[1].color 0 0 1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        host::newScene();
        texturedPlane();
        run(c.commands);
        run("connectAttr place.outUV tex.uvCoord; connectAttr tex.outColor mat.color;");
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 32, 32);
        EXPECT_TRUE(rendered.warnings.empty()) << rendered.warnings.front();
        EXPECT_TRUE(rendertest::matchesReference(rendered.image, c.reference, 2));
    }
}

// A checker on a sphere follows its uvs: around the axis and from pole to pole.
TEST_F(TexturesTest, TexturedSphereMatchesItsReference) {
    shadingtest::materialSphere("lambert");
    run("shadingNode -asTexture checker -n tex; shadingNode -asUtility place2dTexture -n place;"
        "setAttr place.repeatUV 4 2; setAttr mat.diffuse 1; setAttr tex.color2 0.1 0.2 0.6;"
        "connectAttr place.outUV tex.uvCoord; connectAttr tex.outColor mat.color;");
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 1.5f, 3.0f), 64, 64);
    EXPECT_TRUE(rendertest::matchesReference(rendered.image, "textureSphere", 2));
}

// A checker on the default cube: each side shows its part of the unfolded cross, one tile of
// two by two checks.
TEST_F(TexturesTest, TexturedCubeMatchesItsReference) {
    run("polyCube -n box; setAttr box.rotate 30 40 0;"
        "shadingNode -asShader lambert -n mat;"
        "sets -renderable true -noSurfaceShader true -empty -name matSG;"
        "connectAttr -f mat.outColor matSG.surfaceShader; sets -e -forceElement matSG box;"
        "setAttr mat.diffuse 1; shadingNode -asTexture checker -n tex;"
        "setAttr tex.color2 0.1 0.2 0.6;"
        "shadingNode -asUtility place2dTexture -n place; setAttr place.repeatUV 4 4;"
        "connectAttr place.outUV tex.uvCoord; connectAttr tex.outColor mat.color;");
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 3), 48, 48);
    EXPECT_TRUE(rendertest::matchesReference(rendered.image, "textureCube", 2));
}

// A texture file that cannot be read is one warning naming it, and a grey texture; the frame
// still renders, and the next frame does not warn again.
TEST_F(TexturesTest, MissingTextureFileWarnsOnceAndRendersGrey) {
    texturedPlane();
    run("shadingNode -asTexture file -n tex;"
        "setAttr tex.fileTextureName -type \"string\" \"nowhere/inklineMissingTexture.png\";"
        "connectAttr place.outUV tex.uvCoord; connectAttr tex.outColor mat.color;");
    const auto first = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
    ASSERT_EQ(first.warnings.size(), 1u);
    EXPECT_NE(first.warnings[0].find("inklineMissingTexture.png"), std::string::npos)
        << first.warnings[0];
    float centre[3];
    first.pixel(8, 8, centre);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], 0.5f, 2.0f / 255.0f) << i;
    EXPECT_TRUE(shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16).warnings.empty());
}

// Only the colour of a texture that cannot be read falls back: its alpha or transparency
// leaves the input as if unconnected, so a missing mask keeps the surface opaque.
TEST_F(TexturesTest, MissingTextureFileLeavesItsAlphaUnconnected) {
    struct Case {
        const char* name;
        const char* connection;
    };
    const Case cases[] = {
        {"transparency", "connectAttr tex.outTransparency mat.transparency;"},
        {"alpha into each channel", "connectAttr tex.outAlpha mat.transparencyR;"
                                    "connectAttr tex.outAlpha mat.transparencyG;"
                                    "connectAttr tex.outAlpha mat.transparencyB;"},
        {"transparency, no uvs", "connectAttr tex.outTransparency mat.transparency;"
                                 "setAttr polyPlane1.createUVs 0;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        texturedPlane();
        run(std::string("shadingNode -asTexture file -n tex;"
                        "setAttr tex.fileTextureName -type \"string\" \"nowhere/gone.png\";"
                        "setAttr tex.alphaIsLuminance 1;"
                        "connectAttr place.outUV tex.uvCoord;") +
            c.connection);
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
        float centre[3];
        rendered.pixel(8, 8, centre);
        // The lambert's own colour, 0.5, fully lit by the default light.
        EXPECT_NEAR(centre[0], 0.5f, 2.0f / 255.0f);
        const size_t alpha = (8 * 16 + 8) * 4 + 3;
        EXPECT_EQ(rendered.image.channels[alpha], 255);
    }
}

// A file texture's alpha feeds the material's transparency: the half-transparent texel lets
// half the light through.
TEST_F(TexturesTest, FileAlphaFeedsTransparency) {
    const fs::path folder = fs::path(::testing::TempDir()) / "inklineTextureAlpha";
    const std::string image = writeFixtureImage(folder, "strip.png");
    texturedPlane();
    run("shadingNode -asTexture file -n tex;"
        "setAttr tex.fileTextureName -type \"string\" \"" + image + "\";"
        "setAttr tex.filterType 0;"
        "connectAttr place.outUV tex.uvCoord; connectAttr tex.outTransparency mat.transparency;");
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 32, 32);
    // The bottom right texel's middle (u 7/8, v 1/4): alpha 128 of 255.
    float value[3];
    rendered.pixel(8 + 14, 8 + 12, value);
    EXPECT_NEAR(value[0], 0.5f * 128.0f / 255.0f, 0.03f);
}

// A texture tinted through a product node, as painting tools export their materials: each
// sample multiplies the texel it reads. The host's file and multiplyDivide, and the renderer
// plug-in's picture and product nodes.
TEST_F(TexturesTest, TextureThroughAProductIsSampled) {
    const fs::path folder = fs::path(::testing::TempDir()) / "inklineTextureTint";
    const std::string image = writeFixtureImage(folder, "strip.png");
    struct Case {
        const char* name;
        std::string network;
    };
    const Case cases[] = {
        {"file and multiplyDivide",
         "shadingNode -asTexture file -n tex;"
         "setAttr tex.fileTextureName -type \"string\" \"" + image + "\";"
         "setAttr tex.filterType 0; connectAttr place.outUV tex.uvCoord;"
         "shadingNode -asUtility multiplyDivide -n tint; setAttr tint.input2 0.5 1 1;"
         "connectAttr tex.outColor tint.input1; connectAttr tint.output mat.color;"},
        {"aiImage and aiMultiply",
         "createNode aiImage -n tex; setAttr tex.filename -type \"string\" \"" + image + "\";"
         "setAttr tex.filter 0;"
         "createNode aiMultiply -n tint; setAttr tint.input2 0.5 1 1;"
         "connectAttr tex.outColor tint.input1; connectAttr tint.outColor mat.color;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        texturedPlane();
        run(c.network);
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 32, 32);
        // The top left texel's middle (u 1/8, v 3/4): red, halved; the top right one: white.
        float red[3], white[3];
        rendered.pixel(8 + 2, 8 + 4, red);
        rendered.pixel(8 + 14, 8 + 4, white);
        EXPECT_NEAR(red[0], 0.5f, 0.03f);
        EXPECT_NEAR(red[1], 0.0f, 0.03f);
        EXPECT_NEAR(white[0], 0.5f, 0.03f);
        EXPECT_NEAR(white[1], 1.0f, 0.03f);
    }
}

// Where place2dTexture puts a surface uv in the texture.
TEST(TexturePlacement, MapsUvsByRepeatOffsetWrapAndMirror) {
    struct Case {
        const char* name;
        host::textures::Placement placement;
        float uv[2];
        bool inside;
        float expected[2];
    };
    host::textures::Placement repeated;
    repeated.repeat[0] = 3.0f;
    repeated.repeat[1] = 2.0f;
    host::textures::Placement offset;
    offset.offset[0] = 0.25f;
    host::textures::Placement mirrored = repeated;
    mirrored.mirror[0] = true;
    host::textures::Placement framed;
    framed.coverage[0] = framed.coverage[1] = 0.5f;
    framed.translateFrame[0] = 0.25f;
    framed.wrap[0] = framed.wrap[1] = false;
    const Case cases[] = {
        {"unplaced", {}, {0.3f, 0.6f}, true, {0.3f, 0.6f}},
        {"repeat 3 x 2", repeated, {0.5f, 0.75f}, true, {0.5f, 0.5f}},
        {"offset a quarter", offset, {0.9f, 0.5f}, true, {0.15f, 0.5f}},
        {"mirrored in the second tile", mirrored, {0.5f, 0.1f}, true, {0.5f, 0.2f}},
        {"inside an unwrapped frame", framed, {0.5f, 0.25f}, true, {0.5f, 0.5f}},
        {"outside an unwrapped frame", framed, {0.1f, 0.25f}, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        float st[2] = {0.0f, 0.0f};
        ASSERT_EQ(c.placement.map(c.uv, st), c.inside) << c.name;
        if (!c.inside) continue;
        EXPECT_NEAR(st[0], c.expected[0], 1e-5f) << c.name;
        EXPECT_NEAR(st[1], c.expected[1], 1e-5f) << c.name;
    }
}

// Texture file names resolve as the host finds them: as given, in the project, then by the
// file's name in sourceimages beside the scene, Windows paths included.
TEST(TexturePaths, ResolvesAgainstTheProjectAndSourceimages) {
    const fs::path project = fs::path(::testing::TempDir()) / "inklineTextureProject";
    fs::create_directories(project / "scenes");
    fs::create_directories(project / "sourceimages" / "wood");
    for (const fs::path& file : {project / "sourceimages" / "oak.png",
                                 project / "sourceimages" / "wood" / "ash.png",
                                 project / "scenes" / "beside.png"})
        std::ofstream(file) << "x";
    const std::string scene = (project / "scenes" / "shot.ma").string();
    const std::string absolute = (project / "sourceimages" / "oak.png").string();
    struct Case {
        std::string written;
        std::string expected;
    };
    const Case cases[] = {
        {absolute, absolute},
        {"sourceimages/wood/ash.png", (project / "sourceimages" / "wood" / "ash.png").string()},
        {"C:\\Users\\someone\\textures\\oak.png", absolute},
        {"/elsewhere/oak.png", absolute},
        {"beside.png", (project / "scenes" / "beside.png").string()},
        {"nowhere/none.png", "nowhere/none.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::textures::resolveTexturePath(c.written, scene), c.expected) << c.written;
}

// In a project with a workspace.mel, however deep the scene sits: a name with the project-root
// marker is read from the marker on in the project, and a file by its name in the image folder
// the workspace names.
TEST(TexturePaths, FollowTheProjectMarkerAndTheWorkspacesImageFolder) {
    const fs::path project = fs::path(::testing::TempDir()) / "inklineMarkedProject";
    fs::create_directories(project / "scenes" / "06-lighting" / "take2");
    fs::create_directories(project / "art" / "images");
    fs::create_directories(project / "sourceimages");
    std::ofstream(project / "workspace.mel") << "workspace -fr \"scene\" \"scenes\";\n"
                                                "workspace -fr \"sourceImages\" \"art/images\";\n";
    for (const fs::path& file : {project / "art" / "images" / "wall.png",
                                 project / "sourceimages" / "floor.png"})
        std::ofstream(file) << "x";
    const std::string scene = (project / "scenes" / "06-lighting" / "take2" / "shot.ma").string();
    struct Case {
        std::string written;
        fs::path expected;
    };
    const Case cases[] = {
        {"C:/Users/someone/turtle//sourceimages/floor.png", project / "sourceimages" / "floor.png"},
        {"C:\\Users\\someone\\turtle\\\\art\\images\\wall.png",
         project / "art" / "images" / "wall.png"},
        {"D:/textures/wall.png", project / "art" / "images" / "wall.png"},
        {"art/images/wall.png", project / "art" / "images" / "wall.png"},
        {"D:/textures/floor.png", project / "sourceimages" / "floor.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::textures::resolveTexturePath(c.written, scene), c.expected.string())
            << c.written;
}

// A real scene set deep in its project, as artists keep them: its textures, written at another
// machine's paths, are found in the project's image folder.
TEST(TexturePaths, RealSceneFindsItsTexturesInItsProject) {
    const fs::path project = fs::path(::testing::TempDir()) / "inklineRoomProject" / "Maya";
    fs::create_directories(project / "scenes" / "UnionScene");
    std::ofstream(project / "workspace.mel") << "workspace -fr \"sourceImages\" \"sourceimages\";\n";
    writeFixtureImage(project / "sourceimages", "TexturesUU.png");
    const fs::path scene = project / "scenes" / "UnionScene" / "Room.ma";
    fs::copy_file(std::string(INKLINE_TESTDATA_DIR) +
                      "/scenes/more/Luiggy310-Union_Roundtable_Room1.ma",
                  scene, fs::copy_options::overwrite_existing);
    std::string error;
    ASSERT_TRUE(host::openScene(scene.string(), &error)) << error;
    std::vector<std::string> warnings;
    host::renderer::gatherSurfaces(warnings);
    for (const std::string& line : warnings)
        EXPECT_EQ(line.find("TexturesUU"), std::string::npos) << line;
    fs::remove_all(project.parent_path());
}

// A mesh read from a scene file keeps its uvs: each corner of the face with uvs has its own,
// the face without any has none.
TEST_F(TexturesTest, SceneFileMeshesKeepTheirUvs) {
    std::string error;
    ASSERT_TRUE(host::openScene(SCENE_UVS_DIR "/twoQuads.ma", &error)) << error;
    std::vector<std::string> warnings;
    const auto scene = host::renderer::gatherSurfaces(warnings);
    ASSERT_EQ(scene.soup.triangleCount(), 4);
    ASSERT_FALSE(scene.soup.uvs.empty());
    for (size_t vertex = 0; vertex < scene.soup.positions.size() / 3; ++vertex) {
        const float x = scene.soup.positions[vertex * 3];
        const float y = scene.soup.positions[vertex * 3 + 1];
        const bool onFirstFace = vertex < 4;
        // Vertices past the last one with a uv have none.
        const bool hasUv =
            vertex * 2 + 1 < scene.soup.uvs.size() && !std::isnan(scene.soup.uvs[vertex * 2]);
        ASSERT_EQ(hasUv, onFirstFace) << "vertex " << vertex;
        if (!onFirstFace) continue;
        const float* uv = &scene.soup.uvs[vertex * 2];
        // The first face spans -1..1 with uvs 0..1.
        EXPECT_FLOAT_EQ(uv[0], (x + 1.0f) / 2.0f) << "vertex " << vertex;
        EXPECT_FLOAT_EQ(uv[1], (y + 1.0f) / 2.0f) << "vertex " << vertex;
    }
}

}  // namespace
