// Viewports: the active view, its GL context and the record of what was drawn.
#include "tests/host/dg/testNodeTypes.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MGLImmediate.h>
#include <maya/MGlobal.h>

#include <host/glRecord.h>
#include <host/views.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using dgtest::GraphTest;
using dgtest::TestLocator;

// Runs each test with no views and an empty GL record, both of which the host keeps outside the
// fixture. A test registers cameras with host::addView, reaches them through M3dView, draws, and
// then checks host::glRecord(). The clearing sits inside the base set-up and tear-down, so it
// comes after the one and before the other.
class ViewTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        host::clearViews();
        host::clearGLRecord();
    }
    void TearDown() override {
        host::clearViews();
        host::clearGLRecord();
        GraphTest::TearDown();
    }
    // The node made is a plain transform with no shape added here, and the views take its path as
    // their camera.
    static MDagPath cameraPath(const char* name) {
        MDagPath path;
        MDagPath::getAPathTo(createDagNode("transform", name), path);
        return path;
    }
};

TEST_F(ViewTest, TheFirstViewAddedIsActiveUntilAnotherIsChosen) {
    MStatus status;
    M3dView::active3dView(&status);
    EXPECT_FALSE(status);
    EXPECT_EQ(M3dView::numberOf3dViews(), 0u);
    MDagPath camera;
    EXPECT_FALSE(M3dView::active3dView().getCamera(camera));

    const MDagPath persp = cameraPath("persp");
    const MDagPath top = cameraPath("top");
    // addView returns the index of the new view, counted from 0. setActiveView and get3dView take
    // the same index.
    EXPECT_EQ(host::addView(persp), 0);
    EXPECT_EQ(host::addView(top), 1);
    EXPECT_EQ(M3dView::numberOf3dViews(), 2u);
    M3dView view = M3dView::active3dView(&status);
    ASSERT_TRUE(status);
    ASSERT_TRUE(view.getCamera(camera));
    EXPECT_EQ(camera, persp);
    EXPECT_GT(view.portWidth(), 0);
    EXPECT_GT(view.portHeight(), 0);

    ASSERT_TRUE(host::setActiveView(1));
    // With two views only 0 and 1 are valid. The refused 2 must leave view 1 active, which the
    // next read confirms.
    EXPECT_FALSE(host::setActiveView(2));
    ASSERT_TRUE(M3dView::active3dView().getCamera(camera));
    EXPECT_EQ(camera, top);
    M3dView other;
    EXPECT_FALSE(M3dView::get3dView(5, other));
    ASSERT_TRUE(M3dView::get3dView(0, other));
    ASSERT_TRUE(other.getCamera(camera));
    EXPECT_EQ(camera, persp);

    // A view whose camera is deleted has none.
    MObject perspNode = persp.node();
    // `other` was fetched before this deletion, so its camera has to be checked at each call.
    MGlobal::deleteNode(perspNode);
    EXPECT_FALSE(other.getCamera(camera));
}

TEST_F(ViewTest, GLCallsAreRecordedWithTheContextTheyWereMadeIn) {
    host::addView(cameraPath("persp"));
    M3dView view = M3dView::active3dView();
    EXPECT_FALSE(view.endGL());  // no context open
    ASSERT_TRUE(view.beginGL());
    glLineWidth(2.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x0F0F);
    glBegin(GL_LINE_STRIP);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3d(1.0, 2.0, 3.0);
    glEnd();
    // Stippling goes off before the points begin, so the two primitives must each hold the state
    // of their own time.
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_POINTS);
    glVertex3f(4.0f, 5.0f, 6.0f);
    glEnd();
    ASSERT_TRUE(view.endGL());

    const host::GLRecord& record = host::glRecord();
    EXPECT_EQ(record.callsOutsideContext, 0);
    EXPECT_EQ(record.contextDepth, 0);
    ASSERT_EQ(record.primitives.size(), 2u);
    const host::GLPrimitive& strip = record.primitives[0];
    EXPECT_EQ(strip.mode, static_cast<GLenum>(GL_LINE_STRIP));
    ASSERT_EQ(strip.vertices.size(), 2u);
    // Vertices are kept as doubles, whichever glVertex form supplied them.
    EXPECT_EQ(strip.vertices[1], (std::array<double, 3>{1.0, 2.0, 3.0}));
    EXPECT_TRUE(strip.stippled);
    EXPECT_EQ(strip.stippleFactor, 3);
    EXPECT_EQ(strip.stipplePattern, 0x0F0F);
    EXPECT_FLOAT_EQ(strip.lineWidth, 2.0f);
    EXPECT_FALSE(record.primitives[1].stippled);
    EXPECT_EQ(record.primitives[1].vertices.size(), 1u);

    // Drawing without a context is noticed.
    glBegin(GL_LINES);
    glEnd();
    // glBegin and glEnd count as one call each, hence 2 for an empty pair.
    EXPECT_EQ(host::glRecord().callsOutsideContext, 2);
    // A vertex outside glBegin/glEnd draws nothing.
    view.beginGL();
    glVertex3f(1.0f, 1.0f, 1.0f);
    view.endGL();
    // The last primitive is the empty GL_LINES pair from above. Had it not been recorded, back()
    // would be the point primitive with its one vertex.
    EXPECT_TRUE(host::glRecord().primitives.back().vertices.empty());
}

TEST_F(ViewTest, RefreshDrawsEveryInstanceOfEveryPluginLocator) {
    host::addView(cameraPath("persp"));
    MObject first = createDagNode(TestLocator::typeName);
    MObject shape = MFnDagNode(first).child(0);
    MObject second = createDagNode("transform", "second");
    // The last argument keeps the existing parent, so the shape ends up under two transforms.
    MFnDagNode(second).addChild(shape, MFnDagNode::kNextPos, true);

    ASSERT_TRUE(M3dView::active3dView().refresh());
    auto* locator = dgtest::behaviourOf<TestLocator>(shape);
    ASSERT_NE(locator, nullptr);
    // One shape node draws once per path, in the order its parents were added.
    EXPECT_EQ(locator->drawnPaths,
              (std::vector<std::string>{"|dgTestLocator1|dgTestLocatorShape1",
                                        "|second|dgTestLocatorShape1"}));
    const host::GLRecord& record = host::glRecord();
    EXPECT_EQ(record.callsOutsideContext, 0);
    ASSERT_EQ(record.primitives.size(), 2u);
    EXPECT_EQ(record.primitives[0].mode, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(record.primitives[0].vertices.size(), 2u);

    M3dView none;
    // A default-constructed M3dView stands for no view, even while another view is registered and
    // active.
    EXPECT_FALSE(none.refresh());
    EXPECT_FALSE(none.beginGL());
}

}  // namespace
