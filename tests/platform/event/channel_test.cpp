/*
 * Checks who a channel calls on a raise, in what order, and how long a subscription lasts. Each
 * fixture test subscribes callbacks that append a label and the raised value to one shared list,
 * then compares that list after raising. A subscription ends here through its key, through a
 * clear, or through the connection object that subscribing returns. Since a dying connection takes
 * its callback with it, listeners meant to stay have their connections added to the fixture's
 * collection.
 */
#include "platform/event/channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChannelTest : public ::testing::Test {
  protected:
    zv::Channel<int> channel;
    std::vector<std::string> calls;
    // Only the addresses are used, as keys for Subscribe and Unsubscribe; the values are never
    // read.
    int a = 0, b = 0;      // keys
    // Declared after the channel, so it is destroyed first, while the channel still exists.
    zv::Connections kept;  // the fixture's listeners stay for the whole test
    zv::Channel<int>::Callback note(const char* who) {
        return [this, who](int v) { calls.push_back(std::string(who) + std::to_string(v)); };
    }
};

TEST_F(ChannelTest, RaiseCallsInOrderAndTwiceSubscribedTwice) {
    channel.Raise(1);  // nobody listening: nothing happens
    kept += channel.Subscribe(note("a"), &a);
    kept += channel.Subscribe(note("b"), &b);
    kept += channel.Subscribe(note("a"), &a);
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a2", "b2", "a2"));
}

TEST_F(ChannelTest, UnsubscribeRemovesTheMostRecentOccurrence) {
    kept += channel.Subscribe(note("a1-"), &a);
    kept += channel.Subscribe(note("b-"), &b);
    kept += channel.Subscribe(note("a2-"), &a);
    // Key &a has two listeners here. The newer one, "a2-", goes and "a1-" stays until the next
    // call with the same key.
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
    kept += channel.Subscribe(
        [this](int v) {
            calls.push_back("first" + std::to_string(v));
            if (v == 1) {
                channel.Unsubscribe(&b);
                // Both changes happen while 1 is being delivered, so "b1" still arrives and "new1"
                // does not. Raising 2 then skips b and reaches the new listener.
                kept += channel.Subscribe(note("new"), &a);
            }
        },
        &a);
    kept += channel.Subscribe(note("b"), &b);
    channel.Raise(1);
    EXPECT_THAT(calls, ElementsAre("first1", "b1"));
    calls.clear();
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first2", "new2"));
}

TEST_F(ChannelTest, ClearDropsEveryListener) {
    kept += channel.Subscribe(note("a"), &a);
    kept += channel.Subscribe(note("b"));
    channel.Clear();
    channel.Raise(3);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(channel.listenerCount(), 0u);

    zv::Channel<> bare;
    int n = 0;
    // The connection needs a name: a temporary would end the subscription before the raise.
    zv::Connection one = bare.Subscribe([&] { ++n; });
    bare.Raise();
    EXPECT_EQ(n, 1);
}

TEST_F(ChannelTest, AConnectionRemovesItsOwnCallbackWhenItGoes) {
    kept += channel.Subscribe(note("a"), &a);
    {
        zv::Connection second = channel.Subscribe(note("a-again"), &a);
        zv::Connection other = channel.Subscribe(note("b"), &b);
        EXPECT_TRUE(second.connected());
        channel.Raise(1);
        // Moving hands the subscription over; the moved-from connection removes nothing.
        zv::Connection moved = std::move(other);
        EXPECT_FALSE(other.connected());
        EXPECT_TRUE(moved.connected());
    }
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("a1", "a-again1", "b1", "a2"));

    // Disconnecting by hand is final; a second disconnect or the destructor does nothing more.
    zv::Connection c = channel.Subscribe(note("c"));
    c.Disconnect();
    c.Disconnect();
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(channel.listenerCount(), 1u);

    // Assigning over a connection releases the one it held.
    zv::Connection d = channel.Subscribe(note("d1-"));
    // The second subscription is made before the assignment drops the first, so both exist for a
    // moment.
    d = channel.Subscribe(note("d2-"));
    calls.clear();
    channel.Raise(3);
    EXPECT_THAT(calls, ElementsAre("a3", "d2-3"));
}

TEST_F(ChannelTest, ADisconnectDuringARaiseAppliesFromTheNextRaise) {
    // Declared before it is assigned because the callback captures it by reference and disconnects
    // it from inside its own call.
    zv::Connection self;
    self = channel.Subscribe([&](int v) {
        calls.push_back("once" + std::to_string(v));
        self.Disconnect();
    });
    kept += channel.Subscribe(note("b"), &b);
    channel.Raise(1);
    channel.Raise(2);
    EXPECT_THAT(calls, ElementsAre("once1", "b1", "b2"));
}

TEST(ChannelLifetime, AConnectionMayOutliveItsChannel) {
    zv::Connection c;
    {
        zv::Channel<> channel;
        c = channel.Subscribe([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect();  // nothing left to remove: no crash, no error
}

}  // namespace
