// The round bar of a long level list: a page of slots around the player, never one slot per level.
#include "core/GameConfig.h"
#include "engine/ui/Text.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/UIRoundBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The level numbers of the slots shown, with '>' before the one being played.
std::string Numbers(const UIRoundBar* bar) {
    std::string out;
    for (const UINodeRound* n : bar->listNodes) {
        if (!n->gameObject()->activeSelf()) continue;
        if (!out.empty()) out += ' ';
        if (n->goPlaying->activeSelf()) out += '>';
        out += n->tmpRound->text;
    }
    return out;
}

TEST(RoundBar, ALongListShowsThePageOfTheCurrentLevel) {
    struct Case {
        const char* what;
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {"first page", 3, "1 2 3 >4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
        {"a page in the middle", 537, "521 522 523 524 525 526 527 528 529 530 531 532 533 534 535 536 537 >538 "
                                      "539 540"},
        {"the last page is cut at the list's end", 995, "981 982 983 984 985 986 987 988 989 990 991 992 993 994 "
                                                        "995 >996 997 998 999 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeScene s([](HomeScreenDef&) {
            GameConfig::I()->SetGameSceneIDs(std::vector<int>(GameConfig::kMaxLevels, 2));
        });
        UIRoundBar* bar = s.home.roundBar;
        ASSERT_TRUE(bar);
        // Two rows of ten: a thousand levels must not build a thousand slots.
        EXPECT_EQ(bar->listNodes.size(), 20u);
        s.record().Level = c.level;
        s.record().Round = 1'000'000;
        bar->gameObject()->SetActive(false);
        bar->gameObject()->SetActive(true);
        EXPECT_EQ(Numbers(bar), c.expected);
        EXPECT_EQ(bar->tmpRound->text, "round 1000001");
    }
}

}  // namespace
