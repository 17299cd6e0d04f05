#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event/channel.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChannelTest : public ::testing::Test {
protected:
    zv::Channel<int> channel;
    std::vector<std::string> calls;
    int a = 0, b = 0;  // keys
    zv::Channel<int>::Callback note(const char* who) {
        return [this, who](int v) { calls.push_back(std::string(who) + std::to_string(v)); };
    }
};

TEST_F(ChannelTest, RaiseCallsInOrderAndTwiceSubscribedTwice) {
    channel.Raise(1);  // nobody listening: nothing happens
    channel.Subscribe(note("a"), &a);
    channel.Subscribe(note("b"), &b);
    channel.Subscribe(note("a"), &a);
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a2", "b2", "a2"));
}

TEST_F(ChannelTest, UnsubscribeRemovesTheMostRecentOccurrence) {
    channel.Subscribe(note("a1-"), &a);
    channel.Subscribe(note("b-"), &b);
    channel.Subscribe(note("a2-"), &a);
    channel.Unsubscribe(&a);
    channel.Raise(0);
    EXPECT_THAT(calls, ElementsAre("a1-0", "b-0"));
    channel.Unsubscribe(&a);
    channel.Unsubscribe(&a);  // no more: nothing
    channel.Unsubscribe(nullptr);
    calls.clear();
    channel.Raise(1);
    EXPECT_THAT(calls, ElementsAre("b-1"));
    EXPECT_EQ(channel.listenerCount(), 1u);
}

TEST_F(ChannelTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    channel.Subscribe(
        [this](int v) {
            calls.push_back("first" + std::to_string(v));
            if (v == 1) {
                channel.Unsubscribe(&b);
                channel.Subscribe(note("new"), &a);
            }
        },
        &a);
    channel.Subscribe(note("b"), &b);
    channel.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first1", "b1"));
    calls.clear();
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first2", "new2"));
}

TEST_F(ChannelTest, ClearDropsEveryListener) {
    channel.Subscribe(note("a"), &a);
    channel.Subscribe(note("b"));
    channel.Clear();
    channel.Raise(3);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(channel.listenerCount(), 0u);

    zv::Channel<> bare;
    int n = 0;
    bare.Subscribe([&] { ++n; });
    bare.Raise();
    EXPECT_EQ(n, 1);
}

}  // namespace
