// The indicators as gathered into a frame record, and which shaders they apply to.
#include "tests/nodes/recordFixture.h"

#include <maya/MDGModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <host/scene.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds the connection of shaders to an indicator and the reading of gathered paths to the record
// fixture.
class IndicatorDataTest : public RecordTest {
protected:
    static void connectShader(const MObject& shader, const Indicator& indicator,
                              unsigned int index) {
        MDGModifier modifier;
        // Links the shader's message to the element with this logical index; the element comes
        // into being by being named, so indices may leave gaps.
        modifier.connect(plugOf(shader, "message"),
                         plugOf(indicator.shape, "shaders").elementByLogicalIndex(index));
        // A fatal failure here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(modifier.doIt());
    }
    std::string pathOf(int index) const {
        return indicators.paths[static_cast<unsigned int>(index)].fullPathName().asChar();
    }
};

TEST_F(IndicatorDataTest, GatheringKeepsEveryIndicatorWithItsValuesInSceneOrder) {
    Indicator first = createIndicator("first");
    // A node of another type between the two indicators, which must not take up a record.
    createShader("notAnIndicator");
    Indicator second = createIndicator("second");
    plugOf(first.shape, "multiplier").setValue(2.5f);
    // Decay is set by its enum value: 4 is SquareRoot, while the first indicator keeps the default
    // 2, Smooth.
    plugOf(second.shape, "decay").setValue(4);

    getIndicatorsData(indicators);
    ASSERT_EQ(indicators.count, 2);
    ASSERT_NE(indicators.data, nullptr);
    EXPECT_EQ(pathOf(0), "|first|" + nodeName(first.shape)) << "the locator, not its transform";
    EXPECT_EQ(pathOf(1), "|second|" + nodeName(second.shape));
    // Record i and path i describe the same indicator, so both have to keep the scene order.
    const tIndicatorData* records = indicators.data;
    EXPECT_FLOAT_EQ(records[0].multiplier, 2.5f);
    EXPECT_EQ(records[0].decay, kDecaySmooth);
    EXPECT_FLOAT_EQ(records[1].multiplier, 1.0f);
    EXPECT_EQ(records[1].decay, kDecaySquareRoot);

    // Frees the records and zeroes the count together, so a loop over `count` never meets a null
    // array.
    deleteIndicatorsData(indicators);
    EXPECT_EQ(indicators.count, 0);
    EXPECT_EQ(indicators.data, nullptr);
    EXPECT_EQ(indicators.paths.length(), 2u) << "the paths stay";
}

TEST_F(IndicatorDataTest, EachFrameGathersTheIndicatorsForItsCallbacksAndFreesThemAfter) {
    Indicator indicator = createIndicator("region");
    // The render handlers gather into their own frame record.
    const tFrameIndicators& gathered = renderFrameRecord().indicators;
    RenderDriver driver(2);
    std::vector<float> multipliersSeen;
    // During shading the records are still absent; they are gathered later in the frame, from the
    // values the plugs have by then.
    driver.shade = [&](host::RenderFrame&) {
        EXPECT_EQ(gathered.data, nullptr) << "nothing left from the frame before";
        // Nothing has been seen in the first frame, so it gets 2; the second finds one entry and
        // gets 3. Records kept over from the first frame would show 2 twice.
        plugOf(indicator.shape, "multiplier").setValue(multipliersSeen.empty() ? 2.0f : 3.0f);
    };
    // Runs while the records still exist, which makes it the place to copy the multiplier out.
    driver.afterCallbacks = [&](host::RenderFrame&) {
        ASSERT_EQ(gathered.count, 1);
        ASSERT_NE(gathered.data, nullptr);
        multipliersSeen.push_back(gathered.data[0].multiplier);
    };
    captureOutput([&] { driver.run(); });
    EXPECT_EQ(multipliersSeen, (std::vector<float>{2.0f, 3.0f})) << "gathered anew each frame";
    EXPECT_EQ(gathered.data, nullptr);
    EXPECT_EQ(gathered.count, 0);
}

TEST_F(IndicatorDataTest, GatheringAgainReplacesTheRecords) {
    Indicator first = createIndicator("first");
    getIndicatorsData(indicators);
    createIndicator("second");
    plugOf(first.shape, "multiplier").setValue(3.0f);
    // Gathers over existing records without deleting them first. Two paths rather than three
    // afterwards show that the path list is rebuilt and not appended to.
    getIndicatorsData(indicators);
    ASSERT_EQ(indicators.count, 2);
    EXPECT_FLOAT_EQ(indicators.data[0].multiplier, 3.0f);
    EXPECT_EQ(indicators.paths.length(), 2u);

    // Empties the scene, so `first` must not be used from here on.
    host::newScene();
    getIndicatorsData(indicators);
    EXPECT_EQ(indicators.count, 0);
    EXPECT_EQ(indicators.data, nullptr) << "no records without indicators";
}

TEST_F(IndicatorDataTest, WorldInverseMapsTheScaledMovedTransformOntoTheUnitSphere) {
    Indicator indicator = createIndicator("region");
    // Placement belongs to the transform, while the record is taken from the shape below it, so
    // the matrix must include the parent.
    MFnDependencyNode transform(indicator.transform);
    findPlugOf(transform, "translateX").setValue(1.0);
    findPlugOf(transform, "translateY").setValue(-2.0);
    findPlugOf(transform, "scaleX").setValue(2.0);
    findPlugOf(transform, "scaleY").setValue(3.0);
    findPlugOf(transform, "scaleZ").setValue(4.0);

    getIndicatorsData(indicators);
    ASSERT_EQ(indicators.count, 1);
    const MMatrix& worldInverse = indicators.data[0].worldInverse;
    // The inverse takes off the translation and then divides by the scale. For the last row, (2,
    // -0.5, 1) less (1, -2, 0) is (1, 1.5, 1), and divided by (2, 3, 4) that gives (0.5, 0.5,
    // 0.25).
    const struct {
        MPoint world, local;
    } cases[] = {{MPoint(1, -2, 0), MPoint(0, 0, 0)},
                 {MPoint(3, -2, 0), MPoint(1, 0, 0)},
                 {MPoint(1, 1, 0), MPoint(0, 1, 0)},
                 {MPoint(1, -2, -4), MPoint(0, 0, -1)},
                 {MPoint(2, -0.5, 1), MPoint(0.5, 0.5, 0.25)}};
    for (const auto& point : cases) {
        // Points are row vectors in Maya, so the point stands on the left of the matrix.
        const MPoint local = point.world * worldInverse;
        EXPECT_NEAR(local.x, point.local.x, 1e-9) << point.world.x;
        EXPECT_NEAR(local.y, point.local.y, 1e-9) << point.world.y;
        EXPECT_NEAR(local.z, point.local.z, 1e-9) << point.world.z;
    }
}

TEST_F(IndicatorDataTest, AppliesToAllShadersOrToTheConnectedOnesWhateverTheIndexGaps) {
    MObject a = createShader("shaderA");
    MObject b = createShader("shaderB");
    MObject c = createShader("shaderC");
    Indicator everyShader = createIndicator("everyShader");
    Indicator chosen = createIndicator("chosen");
    Indicator noShader = createIndicator("noShader");
    // With the flag off only connections count; `noShader` has none and so applies to nothing.
    plugOf(chosen.shape, "affectsAllShaders").setValue(false);
    plugOf(noShader.shape, "affectsAllShaders").setValue(false);
    connectShader(a, chosen, 0);
    // Logical index 3 is only the second element in use. A search that took the element count for
    // the highest index would miss shader B.
    connectShader(b, chosen, 3);
    // A connection on an indicator that affects all shaders must not narrow it: shader A, which
    // isn't connected to it, still counts.
    connectShader(c, everyShader, 1);
    getIndicatorsData(indicators);
    ASSERT_EQ(indicators.count, 3);

    // Indicators are numbered in order of creation. The indices 3 and -1 lie outside the three
    // records and must give false rather than read past them.
    const struct {
        int indicator;
        const MObject* shader;
        bool applies;
    } cases[] = {{0, &a, true},  {0, &c, true},  {1, &a, true},  {1, &b, true},  {1, &c, false},
                 {2, &a, false}, {2, &c, false}, {3, &a, false}, {-1, &a, false}};
    for (const auto& query : cases)
        EXPECT_EQ(indicatorAffectsShader(indicators, query.indicator, *query.shader), query.applies)
            << "indicator " << query.indicator << ", " << nodeName(*query.shader);
}

}  // namespace
