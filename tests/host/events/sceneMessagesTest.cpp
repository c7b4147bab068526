/*
 * Checks the registry behind MSceneMessage: registering callbacks, sending a message to them, and
 * removing them by id. Each test passes a Tag as client data, and the one callback function,
 * `record`, writes the tag's name to `calls` and may then change the registry from inside the
 * send. Tests compare that log with the counts and listings the host reports. The log and the
 * registry outlast a test, so the fixture clears the first before each test and the second after
 * it.
 */
#include <host/sceneMessages.h>

#include <maya/MCallbackIdArray.h>
#include <maya/MMessage.h>
#include <maya/MSceneMessage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the callbacks saw: which callback ran, in order.
std::vector<std::string> calls;

// Registered by address, so a tag must stay alive for as long as its callback can run. Id 0 serves
// as "remove nothing", which works because successful registrations are checked to give a nonzero
// id.
struct Tag {
    std::string name;
    MCallbackId removeWhenRun = 0;  // a callback to remove from inside this one
    bool addWhenRun = false;        // adds another callback to the same message
};

// The tag is read when the callback runs, not when it is registered, so a test may fill in its
// fields later. The callback added here shares the same tag and would add yet another one when it
// runs in turn.
void record(void* clientData) {
    auto& tag = *static_cast<Tag*>(clientData);
    calls.push_back(tag.name);
    if (tag.removeWhenRun) MMessage::removeCallback(tag.removeWhenRun);
    if (tag.addWhenRun)
        MSceneMessage::addCallback(MSceneMessage::kAfterSoftwareFrameRender, record, clientData);
}

class SceneMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    // The tags are locals of the test bodies and are gone by now; a callback left registered would
    // hand the next send a dangling pointer.
    void TearDown() override {
        for (const auto& callback : host::sceneCallbacks()) MMessage::removeCallback(callback.id);
    }

    MCallbackId add(MSceneMessage::Message message, Tag& tag) {
        MStatus status;
        MCallbackId id = MSceneMessage::addCallback(message, record, &tag, &status);
        EXPECT_TRUE(status) << tag.name;
        EXPECT_NE(id, 0u) << tag.name;
        return id;
    }
};

TEST_F(SceneMessagesTest, MessagesRunTheirCallbacksInRegistrationOrder) {
    Tag a{"a"}, b{"b"}, c{"c"};
    const MCallbackId idA = add(MSceneMessage::kAfterSoftwareFrameRender, a);
    add(MSceneMessage::kBeforeSoftwareRender, b);
    const MCallbackId idC = add(MSceneMessage::kAfterSoftwareFrameRender, c);
    EXPECT_NE(idA, idC);

    // The return value is the number of callbacks that ran: `b` waits for another message and is
    // not counted, and a message nobody listens to gives 0.
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kSoftwareRenderInterrupted), 0u);
    EXPECT_EQ(host::sceneCallbackCount(MSceneMessage::kAfterSoftwareFrameRender), 2u);
    EXPECT_EQ(host::sceneCallbackCount(), 3u);

    // The listing mixes all messages and keeps registration order, so `b` sits between the two
    // callbacks of the other message.
    const auto listed = host::sceneCallbacks();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].id, idA);
    EXPECT_EQ(listed[1].message, MSceneMessage::kBeforeSoftwareRender);
    EXPECT_EQ(listed[2].owner, "");  // added outside any plug-in
}

TEST_F(SceneMessagesTest, InvalidRegistrationsAreRefused) {
    Tag tag{"t"};
    struct Case {
        const char* label;
        // Kept as a plain int so that a row can hold a value with no enumerator; it becomes a
        // Message only at the call.
        int message;
        MMessage::MBasicFunction function;
    };
    for (const Case& c : {Case{"null function", MSceneMessage::kBeforeOpen, nullptr},
                          // A negative value is outside what the enumeration can hold: passing
                          // one is undefined before the host sees it.
                          Case{"largest value the message type holds", 31, record},
                          Case{"message past the last", MSceneMessage::kLast, record}}) {
        SCOPED_TRACE(c.label);
        MStatus status;
        EXPECT_EQ(MSceneMessage::addCallback(static_cast<MSceneMessage::Message>(c.message),
                                             c.function, &tag, &status),
                  0u);
        EXPECT_EQ(status, MS::kInvalidParameter);
    }
    EXPECT_EQ(host::sceneCallbackCount(), 0u);
}

TEST_F(SceneMessagesTest, RemovalFailsForUnknownIdsAndRemovedCallbacksNoLongerRun) {
    Tag a{"a"}, b{"b"};
    const MCallbackId idA = add(MSceneMessage::kAfterOpen, a);
    const MCallbackId idB = add(MSceneMessage::kAfterOpen, b);

    EXPECT_TRUE(MMessage::removeCallback(idA));
    EXPECT_FALSE(MMessage::removeCallback(idA));  // already removed
    EXPECT_FALSE(MMessage::removeCallback(0));
    EXPECT_FALSE(MMessage::removeCallback(idB + 1000));
    host::emitSceneMessage(MSceneMessage::kAfterOpen);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // removeCallbacks removes every known id even when one is unknown, and says so.
    const MCallbackId idC = add(MSceneMessage::kAfterOpen, a);
    // The id that was already removed sits in the middle, so stopping at the first failure would
    // leave idC registered and the count at 1.
    MCallbackIdArray ids;
    ids.append(idB);
    ids.append(idA);
    ids.append(idC);
    EXPECT_FALSE(MMessage::removeCallbacks(ids));
    EXPECT_EQ(host::sceneCallbackCount(), 0u);
}

TEST_F(SceneMessagesTest, CallbacksMayAddAndRemoveCallbacksWhileAMessageIsSent) {
    Tag later{"later"};
    Tag remover{"remover"};
    Tag adder{"adder"};
    adder.addWhenRun = true;
    add(MSceneMessage::kAfterSoftwareFrameRender, remover);
    add(MSceneMessage::kAfterSoftwareFrameRender, adder);
    // An id exists only once its callback is registered, so the target is set last. Registration
    // order then makes the remover run before "later" would.
    remover.removeWhenRun = add(MSceneMessage::kAfterSoftwareFrameRender, later);

    // "later" was removed before its turn; the callback "adder" added waits for the next send.
    EXPECT_EQ(host::emitSceneMessage(MSceneMessage::kAfterSoftwareFrameRender), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "adder"}));
    // Three were registered, one was removed and one was added during the send, which leaves
    // three.
    EXPECT_EQ(host::sceneCallbackCount(MSceneMessage::kAfterSoftwareFrameRender), 3u);
}

}  // namespace
