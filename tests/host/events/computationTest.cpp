/*
 * Checks how computations see the host's interrupt request, how the host records them and their
 * progress, and that the render state set by the host is the one reported. Request and record live
 * in the host, outside the computation objects, so the fixture resets both before each test.
 */
#include <host/computation.h>
#include <host/renderState.h>

#include <maya/MComputation.h>
#include <maya/MRenderUtil.h>

#include <gtest/gtest.h>

namespace {

class ComputationTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::clearInterruptRequest();
        host::resetComputationRecord();
    }
    // A request left raised would reach computations begun by later tests.
    void TearDown() override { host::clearInterruptRequest(); }
};

TEST_F(ComputationTest, AnInterruptReachesRunningInterruptableComputationsOnly) {
    MComputation interruptable;
    MComputation uninterruptable;
    MComputation idle;
    interruptable.beginComputation();
    // The second argument makes the computation uninterruptable; the first is about the progress
    // display.
    uninterruptable.beginComputation(false, false);

    EXPECT_FALSE(interruptable.isInterruptRequested());
    host::raiseInterruptRequest();
    EXPECT_TRUE(interruptable.isInterruptRequested());
    EXPECT_TRUE(interruptable.isInterruptRequested());  // stays raised until cleared
    EXPECT_FALSE(uninterruptable.isInterruptRequested());
    EXPECT_FALSE(idle.isInterruptRequested());

    // A computation begun while the request stands sees it at once.
    MComputation later;
    later.beginComputation();
    EXPECT_TRUE(later.isInterruptRequested());
    later.endComputation();
    // The request still stands, but a computation that has ended no longer sees it.
    EXPECT_FALSE(later.isInterruptRequested());

    host::clearInterruptRequest();
    EXPECT_FALSE(interruptable.isInterruptRequested());
    interruptable.endComputation();
    uninterruptable.endComputation();
    // Every isInterruptRequested call above counts, including those on idle, ended and
    // uninterruptable computations.
    EXPECT_EQ(host::computationRecord().interruptChecks, 8u);
}

TEST_F(ComputationTest, RecordCountsBeginsAndEnds) {
    {
        MComputation computation;
        computation.beginComputation();
        computation.beginComputation();  // already running: not a second computation
        EXPECT_EQ(host::computationRecord().running, 1);
        computation.endComputation();
        computation.endComputation();  // not running: nothing to end
        computation.beginComputation();
        // Never ended by hand, so its destructor has to do it when the block closes.
        MComputation forgotten;
        forgotten.beginComputation();
        EXPECT_EQ(host::computationRecord().running, 2);
        computation.endComputation();
    }
    // Read after the block, when the destructors have run. Three begins took effect, two were
    // ended by call and one by the destructor, which leaves none running.
    const host::ComputationRecord& record = host::computationRecord();
    EXPECT_EQ(record.begun, 3u);
    EXPECT_EQ(record.ended, 2u);
    EXPECT_EQ(record.endedByDestructor, 1u);
    EXPECT_EQ(record.running, 0);
}

TEST_F(ComputationTest, ProgressStaysInItsRange) {
    MComputation computation;
    computation.beginComputation(true);
    // A range whose minimum lies above its maximum is refused as a whole.
    EXPECT_EQ(computation.setProgressRange(5, 1), MS::kInvalidParameter);
    EXPECT_EQ(computation.progressMax(), 100);  // unchanged
    ASSERT_TRUE(computation.setProgressRange(10, 20));
    struct Case {
        int set;
        int expected;
    };
    // Values outside 10 to 20 are moved to the nearer end, and the record receives the adjusted
    // value: 25 arrives as 20.
    for (const Case& c : {Case{15, 15}, Case{25, 20}, Case{-3, 10}}) {
        computation.setProgress(c.set);
        EXPECT_EQ(computation.progress(), c.expected) << "set " << c.set;
        EXPECT_EQ(host::computationRecord().lastProgress, c.expected) << "set " << c.set;
    }
    computation.setProgressStatus("Outlines");
    EXPECT_EQ(host::computationRecord().lastProgressStatus, "Outlines");
    computation.endComputation();
}

TEST(RenderStateTest, ReportsWhatTheHostSet) {
    EXPECT_EQ(MRenderUtil::mayaRenderState(), MRenderUtil::kNotRendering);
    // Ends with kNotRendering, which restores the state the test expects at its start.
    for (auto state :
         {MRenderUtil::kBatchRender, MRenderUtil::kInteractiveRender, MRenderUtil::kNotRendering}) {
        host::setRenderState(state);
        EXPECT_EQ(MRenderUtil::mayaRenderState(), state);
    }
}

}  // namespace
