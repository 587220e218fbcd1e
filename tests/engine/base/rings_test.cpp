// The two rings behind the allocation-free frame: a queue that must keep every element in order across
// wrap-around and growth, and a record of the most recent entries that overwrites the oldest.
#include "engine/base/RecentRing.h"
#include "engine/base/RingQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Drain(RingQueue<int>& q) {
    std::vector<int> out;
    while (!q.empty()) {
        out.push_back(q.front());
        q.pop_front();
    }
    return out;
}

}  // namespace

TEST(RingQueue, KeepsOrderThroughWrapAroundAndGrowth) {
    RingQueue<int> q(4);
    // Wrap first: the front moves on two slots, then the back laps past the end of the room.
    for (int v : {1, 2, 3})
        q.push_back(v);
    q.pop_front();
    q.pop_front();
    for (int v : {4, 5, 6})
        q.push_back(v);
    EXPECT_EQ(q.size(), 4u);
    // Full and wrapped: growing must lay the elements out oldest first.
    for (int v : {7, 8, 9})
        q.push_back(v);
    EXPECT_EQ(Drain(q), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    q.push_back(10);
    q.clear();
    EXPECT_TRUE(q.empty());
}

TEST(RecentRing, KeepsTheNewestOldestFirst) {
    struct Case {
        int pushed;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {0, {}}, {2, {"0", "1"}}, {3, {"0", "1", "2"}}, {5, {"2", "3", "4"}}, {7, {"4", "5", "6"}},
    };
    for (const Case& c : cases) {
        RecentRing<std::string> ring(3);
        for (int i = 0; i < c.pushed; ++i)
            ring.Push() = std::to_string(i);
        EXPECT_EQ(std::vector<std::string>(ring.begin(), ring.end()), c.kept) << c.pushed << " pushed";
        EXPECT_EQ(ring.size(), c.kept.size());
        if (!c.kept.empty()) EXPECT_EQ(ring.back(), c.kept.back());
    }
}
