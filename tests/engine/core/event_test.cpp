// Multicast events: order, removal and addition during a raise, reset with a new engine.
#include "engine/base/Event.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// Checks that an event calls its listeners in attach order and how it copes with changes made in
// the middle of a raise: a removed listener is skipped at once, an added one waits for the next
// raise. A Connection stays usable after its event is destroyed, and static events and process
// values return to their initial state when a new engine is built.
TEST(Events, ListenersRunInAttachOrderAndRaisingWithNoneDoesNothing) {
    Event<int> e;
    e.Invoke(1);
    std::vector<int> calls;
    e.Connect([&](int v) { calls.push_back(v * 10 + 1); });
    e.Connect([&](int v) { calls.push_back(v * 10 + 2); });
    e.Invoke(3);
    EXPECT_THAT(calls, ElementsAre(31, 32));
}

TEST(Events, AListenerRemovedDuringARaiseIsNotCalled) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures it by reference; it is
    // assigned before any raise.
    Connection second;
    e.Connect([&] {
        calls.push_back("first");
        second.Disconnect();
    });
    second = e.Connect([&] { calls.push_back("second"); });
    e.Connect([&] { calls.push_back("third"); });
    e.Invoke();
    e.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "third", "first", "third"));
}

TEST(Events, AListenerAddedDuringARaiseFirstRunsAtTheNextRaise) {
    Event<> e;
    int late = 0;
    bool added = false;
    e.Connect([&] {
        // Without this guard each raise would attach one more listener and the count of 1 would
        // not hold.
        if (!added) {
            added = true;
            e.Connect([&] { ++late; });
        }
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Events, DisconnectAfterTheEventIsGoneIsSafe) {
    Connection c;
    {
        Event<> e;
        c = e.Connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect();
}

namespace {
StaticEvent<> g_processEvent;
ProcessValue<int> g_processCounter{5};
}  // namespace

TEST(Events, StaticEventsAndProcessValuesResetWhenAnEngineIsCreated) {
    int calls = 0;
    {
        HeadlessEngine game;
        g_processEvent.Connect([&] { ++calls; });
        g_processCounter = 9;
        g_processEvent.Invoke();
    }
    // The listener attached under the first engine is gone, so calls stays 1, and the counter
    // falls back from 9 to 5.
    HeadlessEngine fresh;
    g_processEvent.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(static_cast<int>(g_processCounter), 5);
}
