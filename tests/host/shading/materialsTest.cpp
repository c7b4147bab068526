/*
 * Builds small scenes from MEL commands, renders them through the shading fixture, and judges the
 * materials by the pictures. One test compares against stored references, one compares two
 * material types with each other, one checks fallback colours and the summary warning, and one
 * calls a gathered material directly from several threads. The commands find their targets by
 * fixed node names, above all "mat" from materialSphere, so the node must exist before its
 * settings run, and loops over cases start a new scene each time. The lit tests share one light
 * rig; the fallback test adds no light and relies on the default one.
 */
#include "shadingFixture.h"

#include "../render/renderFixtures.h"

#include <host/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using shadingtest::run;
using MaterialsTest = shadingtest::ShadingTest;

// A key light up and to the left of the camera, and a dim ambient fill.
void keyAndFill() {
    shadingtest::addLight("directionalLight", "key", -3.0f, 2.5f, 3.0f);
    shadingtest::addLight("ambientLight", "fill", 0.0f, 0.0f, 5.0f);
    // The shape name comes from addLight, which appends "Shape" to the name it is given, so this
    // has to follow the call that creates "fill". With ambientShade at 0 the fill lights the
    // surface evenly, whatever way it faces.
    run("setAttr fillShape.intensity 0.15; setAttr fillShape.ambientShade 0;");
}

// Each material family on a sphere against its reference picture.
TEST_F(MaterialsTest, EachFamilyOnASphere) {
    // The reference name doubles as the trace label. The settings are MEL run against "mat", so
    // they may use only attributes that the given type has.
    struct Case {
        const char* reference;
        const char* type;
        const char* settings;
    };
    const Case cases[] = {
        {"materialLambert", "lambert", "setAttr mat.color 0.2 0.5 0.9;"},
        {"materialBlinn", "blinn",
         "setAttr mat.color 0.2 0.5 0.9; setAttr mat.eccentricity 0.2;"
         "setAttr mat.specularColor 0.8 0.8 0.8;"},
        {"materialPhong", "phong",
         "setAttr mat.color 0.9 0.3 0.2; setAttr mat.cosinePower 40;"
         "setAttr mat.specularColor 0.9 0.9 0.9;"},
        {"materialPhongE", "phongE",
         "setAttr mat.color 0.3 0.8 0.3; setAttr mat.roughness 0.3;"
         "setAttr mat.whiteness 0.6 0.6 0.6;"},
        {"materialAnisotropic", "anisotropic",
         "setAttr mat.color 0.7 0.6 0.2; setAttr mat.angle 30; setAttr mat.roughness 0.5;"
         "setAttr mat.specularColor 1 1 1;"},
        {"materialRampShader", "rampShader",
         "setAttr mat.color[0].color_Position 0; setAttr mat.color[0].color_Color 0.1 0 0.2;"
         "setAttr mat.color[1].color_Position 0.5; setAttr mat.color[1].color_Color 0.8 0.2 0.1;"
         "setAttr mat.color[1].color_Interp 0;"
         "setAttr mat.color[2].color_Position 0.8; setAttr mat.color[2].color_Color 1 0.9 0.5;"
         "setAttr mat.color[2].color_Interp 0;"
         "setAttr mat.specularity 0;"},
        {"materialSurfaceShader", "surfaceShader", "setAttr mat.outColor 0.9 0.6 0.1;"},
        {"materialStandardSurface", "standardSurface",
         "setAttr mat.baseColor 0.8 0.2 0.2; setAttr mat.specularRoughness 0.3;"},
        {"materialStandardSurfaceMetal", "standardSurface",
         "setAttr mat.baseColor 0.9 0.7 0.3; setAttr mat.metalness 1;"
         "setAttr mat.specularRoughness 0.5;"},
        {"materialAiStandardSurface", "aiStandardSurface",
         "setAttr mat.baseColor 0.3 0.3 0.8; setAttr mat.specular 0.5;"
         "setAttr mat.opacity 0.5 0.5 0.5;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // materialSphere reuses the names "mat" and "matSG". Without an empty scene the previous
        // case's nodes would still hold them, and the settings could land on the wrong material.
        host::newScene();
        shadingtest::materialSphere(c.type);
        keyAndFill();
        run(c.settings);
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 48, 48);
        // The streamed message is evaluated only when the expectation fails, which means there is
        // at least one warning, so front() is never called on an empty list.
        EXPECT_TRUE(rendered.warnings.empty()) << rendered.warnings.front();
        EXPECT_TRUE(rendertest::matchesReference(rendered.image, c.reference, 2));
    }
}

// openPBRSurface shades as standardSurface does from its own names; its emission is a
// luminance in nits, 1000 of them emitting as an emission of 1.
TEST_F(MaterialsTest, OpenPbrSurfaceShadesAsTheStandardSurface) {
    struct Case {
        const char* name;
        const char* openPbr;
        const char* standard;
    };
    // The standardSurface side spells out values the openPBRSurface side leaves at its defaults,
    // such as base 1 and, for the metal, specularRoughness 0.3. In the emissive case 500 nits /
    // 1000 gives the emission of 0.5 on the other side.
    const Case cases[] = {
        {"dielectric", "setAttr mat.baseColor 0.8 0.2 0.2; setAttr mat.specularRoughness 0.3;",
         "setAttr mat.base 1; setAttr mat.baseColor 0.8 0.2 0.2;"
         "setAttr mat.specularRoughness 0.3;"},
        {"metal", "setAttr mat.baseColor 0.9 0.7 0.3; setAttr mat.baseMetalness 1;",
         "setAttr mat.base 1; setAttr mat.baseColor 0.9 0.7 0.3; setAttr mat.metalness 1;"
         "setAttr mat.specularRoughness 0.3;"},
        {"emissive", "setAttr mat.elu 500; setAttr mat.ec 0 0.8 1;",
         "setAttr mat.base 1; setAttr mat.emission 0.5; setAttr mat.emissionColor 0 0.8 1;"
         "setAttr mat.specularRoughness 0.3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<host::Image> images;
        // The order fixes the indices used below: images[0] is the openPBRSurface render and
        // images[1] the standardSurface one.
        for (bool openPbr : {true, false}) {
            host::newScene();
            shadingtest::materialSphere(openPbr ? "openPBRSurface" : "standardSurface");
            keyAndFill();
            run(openPbr ? c.openPbr : c.standard);
            const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 24, 24);
            EXPECT_TRUE(rendered.warnings.empty()) << rendered.warnings.front();
            images.push_back(rendered.image);
        }
        // The loop below indexes both images with one counter, so differing sizes must stop the
        // test here.
        ASSERT_EQ(images[0].channels.size(), images[1].channels.size());
        int worst = 0;
        for (size_t i = 0; i < images[0].channels.size(); ++i)
            worst = std::max(worst, std::abs(int(images[0].channels[i]) - int(images[1].channels[i])));
        EXPECT_LE(worst, 1);
    }
}

// A material the renderer cannot shade is a lambert of its colour, or grey without one, named
// in one summary line however many of them there are.
TEST_F(MaterialsTest, UnshadeableMaterialsRenderInTheirColourWithOneSummaryLine) {
    // The spheres have radius 1 and sit at -1.2 and 1.2, leaving a gap of 0.4 between them. Only
    // "red" is given a colour attribute; "bare" has none and so takes the grey path.
    run("polySphere -r 1 -n coloured; setAttr coloured.translateX -1.2;"
        "polySphere -r 1 -n plain; setAttr plain.translateX 1.2;"
        "createNode someRendererMaterial -n red;"
        "setAttr red.color -type float3 1 0 0;"
        "createNode someRendererMaterial -n bare;"
        "sets -renderable true -noSurfaceShader true -empty -name redSG;"
        "sets -renderable true -noSurfaceShader true -empty -name bareSG;"
        "connectAttr -f red.outColor redSG.surfaceShader;"
        "connectAttr -f bare.outColor bareSG.surfaceShader;"
        "sets -e -forceElement redSG coloured; sets -e -forceElement bareSG plain;");
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 6), 32, 16);
    // Fatal, because the following lines read warnings[0].
    ASSERT_EQ(rendered.warnings.size(), 1u);
    EXPECT_NE(rendered.warnings[0].find("2 materials"), std::string::npos) << rendered.warnings[0];
    EXPECT_NE(rendered.warnings[0].find("red (someRendererMaterial)"), std::string::npos);
    EXPECT_NE(rendered.warnings[0].find("bare (someRendererMaterial)"), std::string::npos);
    // The sphere centres face the default light: diffuse 0.8 of the colour.
    float left[3], right[3];
    // The picture is 32 wide with the origin at column 16, so columns 8 and 24 lie at equal
    // distances either side of it, one on each sphere.
    rendered.pixel(8, 8, left);
    rendered.pixel(24, 8, right);
    EXPECT_NEAR(left[0], 0.8f, 2.0f / 255.0f);
    EXPECT_NEAR(left[1], 0.0f, 2.0f / 255.0f);
    // A grey of 0.5 times the diffuse 0.8 gives 0.4 in all three channels. The tolerance is two
    // steps of an 8-bit channel.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(right[i], 0.4f, 2.0f / 255.0f) << i;
}

// A frame's material is read once and then only read: samples shaded on several threads at
// once give what they give one at a time.
TEST_F(MaterialsTest, SamplesShadeAlikeOnSeveralThreads) {
    shadingtest::materialSphere("blinn");
    keyAndFill();
    run("shadingNode -asTexture ramp -n tex; shadingNode -asUtility place2dTexture -n place;"
        "setAttr tex.colorEntryList[0].position 0; setAttr tex.colorEntryList[0].color 1 0 0;"
        "setAttr tex.colorEntryList[1].position 1; setAttr tex.colorEntryList[1].color 0 0 1;"
        "connectAttr place.outUV tex.uvCoord; connectAttr tex.outColor mat.color;");
    // The picture itself is not used; the render is run for the materials and lights it gathers
    // into rendered.scene.
    const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 8, 8);
    ASSERT_EQ(rendered.scene.materials.size(), 1u);
    const auto material = rendered.scene.materials[0];
    ASSERT_TRUE(material);
    // These point into rendered.scene.lights, and every sample in turn holds this vector's data().
    // The list must be complete before the samples are filled, and both must outlive the threads.
    std::vector<const host::lights::FrameLight*> lights;
    for (const auto& light : rendered.scene.lights) lights.push_back(&light);

    std::vector<host::ShadingInputs> samples(2000);
    for (size_t i = 0; i < samples.size(); ++i) {
        host::ShadingInputs& in = samples[i];
        const float angle = static_cast<float>(i) * 0.01f;
        // Unit length at any angle: 0.6 squared plus 0.8 squared is 1. The normals circle the z
        // axis, and 2000 steps of 0.01 go round a little more than three times.
        const float n[3] = {std::sin(angle) * 0.6f, std::cos(angle) * 0.6f, 0.8f};
        for (int k = 0; k < 3; ++k) {
            in.pointWorld[k] = n[k];
            // The camera sits on the z axis looking at the origin, so it is not rotated and a
            // normal is the same in world and camera space.
            in.normalWorld[k] = in.normalCamera[k] = n[k];
        }
        // Wraps u into [0, 1), so an angle of 1.25 gives 0.25.
        in.uv[0] = std::fmod(angle, 1.0f);
        in.uv[1] = 0.5f;
        in.hasUv = true;
        in.lights = lights.data();
        in.lightCount = static_cast<int>(lights.size());
    }
    // Samples and material are captured by reference and shared between the threads; the output
    // vector is the only thing a call writes here, so each call needs its own.
    auto shadeAll = [&](std::vector<host::ShadingResult>& out) {
        out.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) material->shade(samples[i], out[i]);
    };
    std::vector<host::ShadingResult> expected;
    shadeAll(expected);
    // Sized before any thread starts, since growing it later would move the vectors the threads
    // are writing to.
    std::vector<std::vector<host::ShadingResult>> results(4);
    std::vector<std::thread> threads;
    // std::thread copies its arguments, so std::ref is needed to have shadeAll fill this element
    // itself.
    for (auto& result : results) threads.emplace_back(shadeAll, std::ref(result));
    // The results may be read only once every thread has finished.
    for (auto& thread : threads) thread.join();
    // The comparison is exact, with no tolerance, because the same inputs should run the same
    // arithmetic. It stops at the first difference rather than reporting up to 24000 of them.
    for (size_t t = 0; t < results.size(); ++t)
        for (size_t i = 0; i < samples.size(); ++i)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(results[t][i].color[c], expected[i].color[c])
                    << "thread " << t << ", sample " << i;
}

}  // namespace
