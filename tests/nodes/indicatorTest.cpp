// The indicator locator: its attributes, its drawing and its verbose gathering line, seen
// through the host.
#include "tests/nodes/nodesFixture.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MPxLocatorNode.h>
#include <maya/MSelectionList.h>
#include <maya/MTypeId.h>

#include <host/glRecord.h>
#include <host/views.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Adds the clearing of host views and recorded GL calls, which the drawing test fills, before the
// base fixture takes down the rest.
class IndicatorTest : public NodesTest {
protected:
    void TearDown() override {
        host::clearViews();
        host::clearGLRecord();
        NodesTest::TearDown();
    }
};

TEST_F(IndicatorTest, NewIndicatorMultipliesByOneWithSmoothDecayForAllShaders) {
    Indicator indicator = createIndicator("marker");
    MFnDependencyNode shape(indicator.shape);
    // Maya's binary scene files identify a node type by this number, so changing it would keep
    // saved indicators from loading.
    EXPECT_EQ(shape.typeId(), MTypeId(0x81022));
    EXPECT_TRUE(indicator.shape.hasFn(MFn::kLocator));

    // The three flags in a row are keyable, storable and array, in that order. Only `shaders` is
    // an array, as one indicator can be tied to several shaders.
    const struct {
        const char* name;
        const char* shortName;
        MFn::Type type;
        bool keyable, storable, array;
    } rows[] = {{"multiplier", "mul", MFn::kNumericAttribute, true, true, false},
                {"decay", "dec", MFn::kEnumAttribute, true, true, false},
                {"affectsAllShaders", "aas", MFn::kNumericAttribute, true, true, false},
                {"shaders", "shd", MFn::kMessageAttribute, true, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MStatus status;
        MObject attribute = shape.attribute(row.name, &status);
        // Stops here if the attribute is missing, before a function set is attached to a null
        // object.
        ASSERT_TRUE(status);
        MFnAttribute fn(attribute);
        EXPECT_EQ(std::string(fn.shortName().asChar()), row.shortName);
        EXPECT_TRUE(attribute.hasFn(row.type));
        EXPECT_EQ(fn.isKeyable(), row.keyable);
        EXPECT_EQ(fn.isStorable(), row.storable);
        EXPECT_FALSE(fn.isHidden());
        EXPECT_TRUE(fn.isReadable());
        EXPECT_TRUE(fn.isWritable());
        EXPECT_EQ(fn.isArray(), row.array);
    }

    // Each variable starts at a value other than the expected one, so a read that stores nothing
    // fails the check.
    float multiplier = 0.0f;
    readPlug(findPlugOf(shape, "multiplier"), multiplier);
    EXPECT_FLOAT_EQ(multiplier, 1.0f);
    bool affectsAll = false;
    readPlug(findPlugOf(shape, "affectsAllShaders"), affectsAll);
    EXPECT_TRUE(affectsAll);
    // Enum attributes hold a short, hence the type.
    short decay = -1;
    readPlug(findPlugOf(shape, "decay"), decay);
    EXPECT_EQ(decay, 2);

    MObject decayAttribute = shape.attribute("decay");
    MFnEnumAttribute decayFields(decayAttribute);
    // The position in this list is the stored value, so 2, the default read above, is Smooth.
    // Reordering the fields would change the meaning of saved scenes.
    const char* const fields[] = {"None", "Linear", "Smooth", "Square", "SquareRoot"};
    for (short value = 0; value < 5; ++value)
        EXPECT_EQ(std::string(decayFields.fieldName(value).asChar()), fields[value]);
}

TEST_F(IndicatorTest, IsNotBounded) {
    Indicator indicator = createIndicator("marker");
    // The function set knows only the node; the plug-in's own object is needed to ask the virtual
    // method, and the cast also proves that it is a locator.
    auto* locator = dynamic_cast<MPxLocatorNode*>(MFnDependencyNode(indicator.shape).userNode());
    ASSERT_NE(locator, nullptr);
    EXPECT_FALSE(locator->isBounded());
}

// The point at `angle` on circle `circle` (0: XY plane, 1: YZ, 2: XZ).
std::array<double, 3> circlePoint(int circle, double angle) {
    // Angle 0 lies where the cosine is 1: at (0, 1, 0) on the first circle and at (0, 0, 1) on the
    // other two. The drawing has to start there and turn the same way for the vertices to match.
    const double s = std::sin(angle), c = std::cos(angle);
    if (circle == 0) return {s, c, 0.0};
    if (circle == 1) return {0.0, s, c};
    return {s, 0.0, c};
}

TEST_F(IndicatorTest, DrawsThreeDashedCirclesOf32SegmentsAndRestoresTheStipple) {
    createIndicator("marker");
    MSelectionList list;
    list.add("persp");
    MDagPath camera;
    ASSERT_TRUE(list.getDagPath(0, camera));
    // Drawing needs a view, and the view needs a camera, so the persp camera is looked up first.
    const int view = host::addView(camera);

    std::vector<host::GLPrimitive> firstDrawing;
    for (M3dView::DisplayStyle style : {M3dView::kWireFrame, M3dView::kFlatShaded,
                                        M3dView::kGouraudShaded, M3dView::kBoundingBox}) {
        SCOPED_TRACE(style);
        // Starts each style with an empty record, so that the single primitive below comes from
        // this drawing alone.
        host::clearGLRecord();
        host::drawLocators(view, style);
        const host::GLRecord& record = host::glRecord();
        ASSERT_EQ(record.primitives.size(), 1u);
        const host::GLPrimitive& lines = record.primitives[0];
        // Separate lines share no vertices, so each segment brings two of its own: 3 circles x 32
        // segments x 2 ends = 192.
        EXPECT_EQ(lines.mode, static_cast<GLenum>(GL_LINES));
        EXPECT_TRUE(lines.stippled);
        EXPECT_EQ(lines.stippleFactor, 1);
        // With factor 1 each bit stands for one pixel. The pattern repeats 5 pixels on and 3 off,
        // twice in its 16 bits.
        EXPECT_EQ(lines.stipplePattern, 0xE3E3);
        EXPECT_FLOAT_EQ(lines.lineWidth, 1.0f);
        EXPECT_EQ(lines.colorIndex, 2);
        ASSERT_EQ(lines.vertices.size(), 3u * 32u * 2u) << "32 segments per circle";

        // A full turn over 32 segments, 11.25 degrees each.
        const double step = 2.0 * M_PI / 32.0;
        for (int circle = 0; circle < 3; ++circle) {
            for (int segment = 0; segment < 32; ++segment) {
                for (int end = 0; end < 2; ++end) {
                    // Circles follow one another, then segments, then ends: circle 1, segment 2,
                    // end 1 is vertex (32 + 2) * 2 + 1 = 69.
                    const auto& vertex =
                        lines.vertices[static_cast<size_t>((circle * 32 + segment) * 2 + end)];
                    // The end of one segment is the start of the next, and the last ends at 32
                    // steps, a full turn, which closes the circle.
                    const auto expected = circlePoint(circle, (segment + end) * step);
                    for (size_t axis = 0; axis < 3; ++axis)
                        EXPECT_NEAR(vertex[axis], expected[axis], 1e-5)
                            << "circle " << circle << " segment " << segment << " end " << end;
                }
            }
        }
        // GL state outlives the drawing call, so a stipple left on would dash whatever is drawn
        // next.
        EXPECT_FALSE(record.stippleEnabled) << "stippling off afterwards";
        EXPECT_EQ(record.stippleFactor, 1);
        EXPECT_EQ(record.stipplePattern, 0x5555);
        EXPECT_EQ(record.contextDepth, 0) << "inside the view's GL context, closed again";
        // Calls made before the context is opened or after it is closed would be counted here.
        EXPECT_EQ(record.callsOutsideContext, 0);
        EXPECT_FALSE(record.insideBegin);
        // Only the first style finds this empty; the others must match its vertices exactly, as
        // the display style has no effect on the shape.
        if (firstDrawing.empty())
            firstDrawing = record.primitives;
        else
            EXPECT_EQ(record.primitives[0].vertices, firstDrawing[0].vertices);
    }
}

TEST_F(IndicatorTest, VerboseGatheringWritesOneLinePerIndicator) {
    Indicator indicator = createIndicator("marker");
    findPlugOf(MFnDependencyNode(indicator.shape), "multiplier").setValue(2.0f);
    // The verbose switch sits on a globals node, which the test has to create itself.
    MFnDependencyNode globals;
    globals.create("inklineRenderGlobals");

    // The line names the transform's path without the shape, and has a space before the comma.
    const std::string line = "     Indicator 0 -> |marker , mult = 2\n";
    findPlugOf(globals, "verbose").setValue(true);
    const std::string verbose = captureOutput([] { RenderDriver().run(); });
    // Heading and line are searched as one string, so nothing may be written between them.
    EXPECT_NE(verbose.find("     Getting indicators data...\n" + line), std::string::npos)
        << verbose;

    // The same scene again with only the switch changed, so any difference in output comes from
    // it.
    findPlugOf(globals, "verbose").setValue(false);
    const std::string quiet = captureOutput([] { RenderDriver().run(); });
    EXPECT_EQ(quiet.find("Indicator"), std::string::npos) << quiet;
}

}  // namespace
