#include "shadingFixture.h"

#include "../render/renderFixtures.h"
#include "lights/frameLights.h"
#include "render/sceneGather.h"

#include <host/scene.h>
#include <host/sceneFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::lights::FrameLight;
using host::lights::Illumination;
using host::lights::LightKind;
using shadingtest::ShadingTest;
using shadingtest::run;

using LightsTest = ShadingTest;

float arriving(const FrameLight& light, const float point[3], const float normal[3]) {
    Illumination out[host::lights::kMaxIlluminations];
    const int count = host::lights::illuminate(light, point, normal, out);
    float total = 0.0f;
    for (int i = 0; i < count; ++i) total += out[i].color[0];
    return total;
}

// What one light gives a point, by kind, decay, cone and distance.
TEST(LightIllumination, FallsOffByKindDecayAndCone) {
    const float up[3] = {0.0f, 0.0f, 1.0f};
    auto light = [](LightKind kind, int decay = 0) {
        FrameLight made;
        made.kind = kind;
        made.decay = decay;
        made.positionWorld[2] = 2.0f;  // two units above the origin, shining down
        return made;
    };
    FrameLight spot = light(LightKind::Spot);
    // A 40 degree cone softened 10 degrees outwards: full light to 20 degrees off the axis,
    // none beyond 30.
    spot.cosInner = std::cos(20.0f * static_cast<float>(M_PI) / 180.0f);
    spot.cosOuter = std::cos(30.0f * static_cast<float>(M_PI) / 180.0f);
    FrameLight droppingSpot = spot;
    droppingSpot.dropoff = 2.0f;
    FrameLight shaded = light(LightKind::Ambient);
    shaded.ambientShade = 0.5f;
    const float side[3] = {1.0f, 0.0f, 0.0f};

    struct Case {
        const char* name;
        FrameLight light;
        float point[3];
        const float* normal;
        float expected;
    };
    const float offAxis25 = 2.0f * std::tan(25.0f * static_cast<float>(M_PI) / 180.0f);
    const float offAxis10 = 2.0f * std::tan(10.0f * static_cast<float>(M_PI) / 180.0f);
    const float cos10 = std::cos(10.0f * static_cast<float>(M_PI) / 180.0f);
    const Case cases[] = {
        {"directional, anywhere", light(LightKind::Directional, 2), {5, 5, -9}, up, 1.0f},
        {"point without decay", light(LightKind::Point), {0, 0, 0}, up, 1.0f},
        {"point, linear decay at 2", light(LightKind::Point, 1), {0, 0, 0}, up, 0.5f},
        {"point, quadratic decay at 2", light(LightKind::Point, 2), {0, 0, 0}, up, 0.25f},
        {"point, cubic decay at 2", light(LightKind::Point, 3), {0, 0, 0}, up, 0.125f},
        {"spot on its axis", spot, {0, 0, 0}, up, 1.0f},
        {"spot inside the penumbra's inner edge", spot, {offAxis10, 0, 0}, up, 1.0f},
        {"spot half way through the penumbra", spot, {offAxis25, 0, 0}, up, 0.5f},
        {"spot outside its cone", spot, {2.0f, 0, 0}, up, 0.0f},
        {"spot drop-off 2, 10 degrees off", droppingSpot, {offAxis10, 0, 0}, up, cos10 * cos10},
        {"ambient, shade 0.5, facing it", shaded, {0, 0, 0}, up, 1.0f},
        {"ambient, shade 0.5, side on", shaded, {0, 0, 0}, side, 0.5f},
        {"area light below its plane", light(LightKind::Area), {0, 0, 3}, up, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(arriving(c.light, c.point, c.normal), c.expected, 1e-3f) << c.name;
}

// Each light type on a lambert sphere against its reference picture: a key light up and to
// the left of the camera.
TEST_F(LightsTest, EachLightTypeOnALambertSphere) {
    struct Case {
        const char* reference;
        const char* type;
        const char* settings;
    };
    const Case cases[] = {
        {"lightPoint", "pointLight", "setAttr keyShape.intensity 1.2;"},
        {"lightPointQuadratic", "pointLight",
         "setAttr keyShape.decayRate 2; setAttr keyShape.intensity 20;"},
        {"lightDirectional", "directionalLight", "setAttr keyShape.color 1 0.8 0.6;"},
        {"lightSpot", "spotLight",
         "setAttr keyShape.coneAngle 14; setAttr keyShape.penumbraAngle 3;"
         "setAttr keyShape.dropoff 4;"},
        {"lightArea", "areaLight", "setAttr key.scale 0.5 0.5 0.5; setAttr keyShape.intensity 1;"},
        {"lightAmbient", "ambientLight", "setAttr keyShape.ambientShade 0.7;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        host::newScene();
        shadingtest::materialSphere("lambert");
        run("setAttr mat.color 0.9 0.9 0.9;");
        shadingtest::addLight(c.type, "key", -3.0f, 2.5f, 3.0f);
        run(c.settings);
        const auto rendered = shadingtest::renderScene(MFloatPoint(0, 0, 4), 48, 48);
        ASSERT_EQ(rendered.scene.lights.size(), 1u);
        EXPECT_TRUE(rendertest::matchesReference(rendered.image, c.reference, 2));
    }
}

// A renderer plug-in's light draws as the built-in light closest to it: its intensity times
// 2^exposure taken as radiance (over pi on a diffuse surface) falling off with the square of
// the distance, an area light normalised by its area unless told not to, the sky dome as light
// from the whole hemisphere each point faces. Each case renders the renderer's light and its
// built-in equal; the frames must match.
TEST_F(LightsTest, RendererLightsDrawAsTheirClosestBuiltInLights) {
    const std::string pi = std::to_string(M_PI);
    struct Case {
        const char* name;
        const char* rendererType;
        std::string rendererSettings;
        const char* builtInType;
        std::string builtInSettings;
    };
    const Case cases[] = {
        {"area light with exposure", "aiAreaLight",
         "setAttr keyShape.intensity 6; setAttr keyShape.ai_exposure 2;", "areaLight",
         "setAttr keyShape.decayRate 2; setAttr keyShape.intensity (24 / " + pi + ");"},
        {"scaled area light, normalised", "aiAreaLight",
         "setAttr key.scale 2 2 2; setAttr keyShape.intensity 10;", "areaLight",
         "setAttr key.scale 2 2 2; setAttr keyShape.decayRate 2;"
         "setAttr keyShape.intensity (10 / " + pi + ");"},
        {"scaled area light, not normalised", "aiAreaLight",
         "setAttr key.scale 0.5 0.5 0.5; setAttr keyShape.intensity 10;"
         "setAttr keyShape.aiNormalize 0;",
         "areaLight",
         "setAttr key.scale 0.5 0.5 0.5; setAttr keyShape.decayRate 2; setAttr keyShape.normalize 0;"
         "setAttr keyShape.intensity (40 / " + pi + ");"},
        {"photometric light", "aiPhotometricLight",
         "setAttr keyShape.intensity 30; setAttr keyShape.color 1 0.5 0.25;", "pointLight",
         "setAttr keyShape.decayRate 2; setAttr keyShape.intensity (30 / " + pi + ");"
         "setAttr keyShape.color 1 0.5 0.25;"},
        {"mesh light", "aiMeshLight",
         "setAttr keyShape.intensity 40; setAttr keyShape.aiExposure -1;", "pointLight",
         "setAttr keyShape.decayRate 2; setAttr keyShape.intensity (20 / " + pi + ");"},
        {"sky dome", "aiSkyDomeLight", "setAttr keyShape.intensity 0.7;", "ambientLight",
         "setAttr keyShape.ambientShade 0; setAttr keyShape.intensity 0.7;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<shadingtest::Rendered> frames;
        for (bool renderer : {true, false}) {
            host::newScene();
            shadingtest::materialSphere("lambert");
            run("setAttr mat.color 0.9 0.9 0.9;");
            shadingtest::addLight(renderer ? c.rendererType : c.builtInType, "key", -2.0f, 1.5f,
                                  2.0f);
            run(renderer ? c.rendererSettings : c.builtInSettings);
            frames.push_back(shadingtest::renderScene(MFloatPoint(0, 0, 4), 24, 24));
            ASSERT_EQ(frames.back().scene.lights.size(), 1u);
        }
        const auto& a = frames[0].image.channels;
        const auto& b = frames[1].image.channels;
        ASSERT_EQ(a.size(), b.size());
        int lit = 0, worst = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            if (i % 4 == 0 && a[i] > 8) ++lit;
        }
        EXPECT_LE(worst, 1);
        EXPECT_GT(lit, 20) << "the light lights the sphere";
    }
}

// A real character lit only by the renderer plug-in's lights: three area lights and the sky
// dome light her, each at its intensity times 2^exposure (over pi for the area lights).
TEST_F(LightsTest, RealSceneLitByTheRendererPluginsLights) {
    std::string error;
    ASSERT_TRUE(host::openScene(
        std::string(INKLINE_TESTDATA_DIR) + "/scenes/batch3/KyleeRobson-CometsMom.ma", &error))
        << error;
    std::vector<std::string> warnings;
    const auto scene = host::renderer::gatherSurfaces(warnings);
    std::vector<std::pair<std::string, float>> lights;
    for (const FrameLight& light : scene.lights) {
        EXPECT_TRUE(light.kind == LightKind::Area || light.kind == LightKind::Ambient);
        lights.emplace_back(light.path.back()->name, light.color[0]);
    }
    std::sort(lights.begin(), lights.end());
    const float pi = static_cast<float>(M_PI);
    const std::vector<std::pair<std::string, float>> expected = {
        {"aiAreaLightShape1", 10.0f / pi},
        {"aiAreaLightShape2", 10.0f / pi},
        {"aiAreaLightShape3", 8.333333f / pi},
        {"aiSkyDomeLightShape1", 0.7051282f}};
    ASSERT_EQ(lights.size(), expected.size());
    for (size_t i = 0; i < lights.size(); ++i) {
        EXPECT_EQ(lights[i].first, expected[i].first);
        EXPECT_NEAR(lights[i].second, expected[i].second, 1e-4f) << lights[i].first;
    }
}

// The default light lights a scene without lights only: a light behind the sphere leaves its
// front dark, however the default light would have lit it; a hidden light is no light; and
// the render settings can turn the default light off.
TEST_F(LightsTest, DefaultLightOnlyWithoutLights) {
    shadingtest::materialSphere("lambert");
    float centre[3];
    auto lit = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
    EXPECT_TRUE(lit.scene.lights.empty());
    lit.pixel(8, 8, centre);
    EXPECT_NEAR(centre[0], 0.4f, 2.0f / 255.0f);  // 0.5 x diffuse 0.8, facing the view

    shadingtest::addLight("directionalLight", "back", 0.0f, 0.0f, -5.0f);
    auto dark = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
    ASSERT_EQ(dark.scene.lights.size(), 1u);
    dark.pixel(8, 8, centre);
    EXPECT_EQ(centre[0], 0.0f);

    run("setAttr back.visibility 0;");
    auto hidden = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
    EXPECT_TRUE(hidden.scene.lights.empty());
    hidden.pixel(8, 8, centre);
    EXPECT_NEAR(centre[0], 0.4f, 2.0f / 255.0f);

    // The render settings may turn the default light off.
    run("setAttr defaultRenderGlobals.enableDefaultLight 0;");
    auto unlit = shadingtest::renderScene(MFloatPoint(0, 0, 4), 16, 16);
    unlit.pixel(8, 8, centre);
    EXPECT_EQ(centre[0], 0.0f);
}

// Light linking as scene files write it, by connections or by relationship commands: every
// light in a set linked to the shading group; a second light linked to one sphere only; an
// ignore pair that takes the set's light away from that sphere.
TEST_F(LightsTest, LinksLightsAsTheLightLinkerSays) {
    struct Case {
        const char* name;
        const char* links;
        const char* ignore;
    };
    const Case cases[] = {
        {"connections",
         "connectAttr lights.message linker.link[0].light;"
         "connectAttr initialShadingGroup.message linker.link[0].object;"
         "connectAttr onlyRight.message linker.link[1].light;"
         "connectAttr right.message linker.link[1].object;",
         "connectAttr lights.message linker.ignore[0].lightIgnored;"
         "connectAttr right.message linker.ignore[0].objectIgnored;"},
        // Files size the lists first, then fill them.
        {"relationships",
         "setAttr -s 2 linker.link;"
         "relationship \"link\" \"linker\" \"initialShadingGroup.message\" "
         "\"lights.message\";"
         "relationship \"shadowLink\" \"linker\" \"initialShadingGroup.message\" "
         "\"lights.message\";"
         "relationship \"link\" \"linker\" \"right.message\" \"onlyRight.message\";"
         // A link to a node of an unloaded reference is left out, not an error.
         "relationship \"link\" \"linker\" \"gone:ball.message\" \"lights.message\";",
         "relationship \"ignore\" \"linker\" \"right.message\" \"lights.message\";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::newScene();
        run("polySphere -r 1 -n left; setAttr left.translateX -2;"
            "polySphere -r 1 -n right; setAttr right.translateX 2;"
            "sets -e -forceElement initialShadingGroup left right;");
        shadingtest::addLight("directionalLight", "everywhere", 0.0f, 0.0f, 5.0f);
        shadingtest::addLight("pointLight", "onlyRight", 2.0f, 0.0f, 3.0f);
        run("createNode objectSet -n lights;"
            "connectAttr everywhere.instObjGroups[0] lights.dagSetMembers[0];"
            "createNode lightLinker -n linker;");
        run(c.links);
        auto scene = shadingtest::renderScene(MFloatPoint(0, 0, 8), 8, 8).scene;
        ASSERT_EQ(scene.lights.size(), 2u);
        // The lights of the first triangle of the sphere centred at x.
        auto lightsOfSphere = [&](float x) {
            for (int t = 0; t < scene.soup.triangleCount(); ++t) {
                const size_t first = static_cast<size_t>(scene.soup.indices[t * 3]);
                if (std::fabs(scene.soup.positions[first * 3] - x) > 1.01f) continue;
                const int group = scene.triangleLinkGroups[static_cast<size_t>(t)];
                std::vector<std::string> names;
                for (int index : scene.linkGroups[static_cast<size_t>(group)])
                    names.push_back(scene.lights[static_cast<size_t>(index)].path.front()->name);
                return names;
            }
            return std::vector<std::string>{"no such sphere"};
        };
        EXPECT_EQ(lightsOfSphere(-2.0f), (std::vector<std::string>{"everywhere"}));
        EXPECT_EQ(lightsOfSphere(2.0f), (std::vector<std::string>{"everywhere", "onlyRight"}));

        run(c.ignore);
        scene = shadingtest::renderScene(MFloatPoint(0, 0, 8), 8, 8).scene;
        EXPECT_EQ(lightsOfSphere(-2.0f), (std::vector<std::string>{"everywhere"}));
        EXPECT_EQ(lightsOfSphere(2.0f), (std::vector<std::string>{"onlyRight"}));
    }
}

}  // namespace
