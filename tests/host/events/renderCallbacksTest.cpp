/*
 * Checks how the host runs Maya render callbacks: by priority, by stage, with refusals, and when
 * the registry changes in the middle of a run. Each test registers callback objects through
 * MRenderCallback, starts a stage through the host functions, and compares the shared `calls` log
 * with the expected sequence. The registry outlives a single test, so the fixture clears the log
 * before each one and empties the registry afterwards. The callbacks are owned by the tests, and
 * the registry is handed plain pointers to them.
 */
#include <host/renderCallbacks.h>

#include <maya/MRenderCallback.h>
#include <maya/MRenderData.h>
#include <maya/MRenderShadowData.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

// Records each call as "<name>.<stage>" and gives `result`.
class RecordingCallback : public MRenderCallback {
public:
    explicit RecordingCallback(std::string name, bool result = true)
        : name_(std::move(name)), result_(result) {}

    bool shadowCastCallback(const MRenderShadowData&) override { return note("shadow"); }
    bool renderCallback(const MRenderData&) override { return note("render"); }
    bool postProcessCallback(const MRenderData&) override { return note("post"); }

    // Null means that nothing is removed; otherwise the object must still exist when this callback
    // runs.
    MRenderCallback* removeWhenRun = nullptr;

private:
    // The call is logged before the removal, so the log shows this callback even if it removes
    // itself. The result is returned last and is what the host sees as this callback's answer.
    bool note(const char* stage) {
        calls.push_back(name_ + "." + stage);
        if (removeWhenRun) MRenderCallback::removeCallback(removeWhenRun);
        return result_;
    }
    std::string name_;
    bool result_;
};

// Keeps the base class's behaviour throughout.
class BaseCallback : public MRenderCallback {};

class RenderCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // A callback left registered would join the runs of the next test, and would break those that
    // begin by expecting an empty registry.
    void TearDown() override {
        for (const auto& info : host::renderCallbacks())
            MRenderCallback::removeCallback(const_cast<MRenderCallback*>(info.callback));
    }
    MRenderData data;
};

TEST_F(RenderCallbacksTest, RunInPriorityOrderHigherFirstThenRegistrationOrder) {
    struct Case {
        const char* label;
        std::vector<int> priorities;  // registration order; callback i is named "i"
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"one", {0}, {"0.render"}},
        {"ascending", {-10000, 0, 5}, {"2.render", "1.render", "0.render"}},
        {"descending", {5, 0, -10000}, {"0.render", "1.render", "2.render"}},
        {"ties keep registration order",
         {0, 7, 0, 7},
         {"1.render", "3.render", "0.render", "2.render"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        calls.clear();
        // The registry is given raw pointers, so each callback has its own allocation: its address
        // stays the same while the vector grows.
        std::vector<std::unique_ptr<RecordingCallback>> callbacks;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            callbacks.push_back(std::make_unique<RecordingCallback>(std::to_string(i)));
            MRenderCallback::addCallback(callbacks.back().get(), c.priorities[i]);
        }
        EXPECT_TRUE(host::runRenderCallbacks(host::RenderStage::Render, data));
        EXPECT_EQ(calls, c.expected);

        const auto listed = host::renderCallbacks();
        ASSERT_EQ(listed.size(), c.priorities.size());
        // Writing the bound as i + 1 avoids subtracting from an unsigned size; with one entry no
        // pair is compared.
        for (size_t i = 0; i + 1 < listed.size(); ++i)
            EXPECT_GE(listed[i].priority, listed[i + 1].priority) << "position " << i;
    }
    // Each case's objects were destroyed at its end, which removed them.
    EXPECT_TRUE(host::renderCallbacks().empty());
}

TEST_F(RenderCallbacksTest, EachStageCallsItsOwnOperation) {
    RecordingCallback a("a");
    // The base class writes nothing to the log but still takes part in every stage, so its default
    // answers must be true for the three runs to succeed.
    BaseCallback base;
    MRenderCallback::addCallback(&a, 1);
    MRenderCallback::addCallback(&base);
    MRenderShadowData shadow;
    EXPECT_TRUE(host::runShadowCastCallbacks(shadow));
    EXPECT_TRUE(host::runRenderCallbacks(host::RenderStage::Render, data));
    EXPECT_TRUE(host::runRenderCallbacks(host::RenderStage::PostProcess, data));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.shadow", "a.render", "a.post"}));
}

// The refusing callback has the higher priority and runs first. A run that stopped at the first
// false would lose "after.render", and one that kept only the last answer would return true.
TEST_F(RenderCallbacksTest, EveryCallbackRunsAndAnyFalseIsReported) {
    RecordingCallback refusing("refusing", false);
    RecordingCallback after("after");
    MRenderCallback::addCallback(&refusing, 10);
    MRenderCallback::addCallback(&after, 0);
    EXPECT_FALSE(host::runRenderCallbacks(host::RenderStage::Render, data));
    EXPECT_EQ(calls, (std::vector<std::string>{"refusing.render", "after.render"}));
}

// Registration reports nothing, so a mistaken call must leave the registry as it was.
TEST_F(RenderCallbacksTest, MistakenRegistrationsChangeNothing) {
    RecordingCallback a("a");
    MRenderCallback::addCallback(nullptr);
    MRenderCallback::removeCallback(&a);  // never added
    EXPECT_TRUE(host::renderCallbacks().empty());
    MRenderCallback::addCallback(&a, 3);
    MRenderCallback::addCallback(&a, 4);  // added already; keeps its priority
    ASSERT_EQ(host::renderCallbacks().size(), 1u);
    EXPECT_EQ(host::renderCallbacks()[0].priority, 3);
    EXPECT_TRUE(host::runRenderCallbacks(host::RenderStage::Render, data));
    EXPECT_EQ(calls, std::vector<std::string>{"a.render"}) << "called once";
    MRenderCallback::removeCallback(&a);
    EXPECT_TRUE(host::renderCallbacks().empty());
    MRenderCallback::removeCallback(&a);
    MRenderCallback::removeCallback(nullptr);
    EXPECT_TRUE(host::renderCallbacks().empty());
}

// Priority 1 puts `first` ahead of `second`, so the removal happens while `second` is still
// waiting for its turn. The single entry left afterwards is `first`.
TEST_F(RenderCallbacksTest, ACallbackRemovedDuringARunIsSkipped) {
    RecordingCallback first("first");
    RecordingCallback second("second");
    first.removeWhenRun = &second;
    MRenderCallback::addCallback(&first, 1);
    MRenderCallback::addCallback(&second, 0);
    host::runRenderCallbacks(host::RenderStage::Render, data);
    EXPECT_EQ(calls, (std::vector<std::string>{"first.render"}));
    EXPECT_EQ(host::renderCallbacks().size(), 1u);
}

}  // namespace
