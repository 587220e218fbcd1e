// Progress widgets of the home: coin counter, round bar, round label, touch-to-hide, level-bound objects.
#include "core/GameConfig.h"
#include "core/Static.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/ActiveObjectOnRound.h"
#include "ui/home/UICoinBoard.h"
#include "ui/home/UIRoundBar.h"
#include "ui/home/UIRoundLevel.h"
#include "ui/home/UITouchToHide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads the label itself, so the tests see what the player sees. std::stoll throws when the text
// does not start with a number and stops at the first character that is not a digit, so a grouped
// "1,000" would read as 1.
int64_t Shown(const UICoinBoard* board) {
    return std::stoll(board->_tmp->text);
}

/// One letter per slot: P passed, F failed, > playing, L locked, - hidden, ? no single marker.
std::string Marks(const UIRoundBar* bar) {
    std::string out;
    for (const UINodeRound* n : bar->listNodes) {
        // A hidden slot is recorded as such without looking at its markers, whose own flags may
        // still be set.
        if (!n->gameObject()->activeSelf()) {
            out += '-';
            continue;
        }
        std::string on;
        if (n->goPass->activeSelf()) on += 'P';
        if (n->goFailure->activeSelf()) on += 'F';
        if (n->goPlaying->activeSelf()) on += '>';
        if (n->goLock->activeSelf()) on += 'L';
        // Only a slot with exactly one marker gets its letter. None or several give '?', so
        // overlapping markers show up as a mismatch in the compared string.
        out += on.size() == 1 ? on[0] : '?';
    }
    return out;
}

}  // namespace

TEST(CoinBoard, CountsUpToA64BitTotalAndPunchesTheIcon) {
    HomeScene s;
    UICoinBoard* board = s.home.coinBoard;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Shown(board), GameMaster::I()->COIN());
    // The resting scale is taken before the coins change; it is the base for the punch ratio and
    // the value the icon must return to.
    const Vector3 iconScale = board->_coinObject->localScale();

    // Floats between 2^32 and 2^33 are 512 apart, so a total that went through one could not end
    // in 123 and the final equality would fail.
    const int64_t total = 5'000'000'123;  // beyond 32 bits, and beyond what a float holds exactly
    GameMaster::I()->SetCOIN(total);
    std::vector<int64_t> seen;
    float largest = 0;
    // Stepping one frame at a time records every value shown and catches the punch near its peak.
    for (int i = 0; i < 70; ++i) {
        s.game.RunFrames(1);
        seen.push_back(Shown(board));
        largest = std::max(largest, board->_coinObject->localScale().x / iconScale.x);
    }
    EXPECT_EQ(seen.back(), total);
    // Sample 35 of 70 must lie strictly between the two ends, which rules out a label that jumps
    // straight to the total.
    EXPECT_GT(seen[seen.size() / 2], 0);
    EXPECT_LT(seen[seen.size() / 2], total);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the count only goes up";
    // The peak may fall between two frames, hence the tolerance; the return to the resting scale
    // is compared exactly.
    EXPECT_NEAR(largest, UICoinBoard::kPunchScale, 0.02f);
    EXPECT_EQ(board->_coinObject->localScale(), iconScale);
    EXPECT_EQ(board->_oldCoin, total);
}

TEST(CoinBoard, AChangeWhileDisabledIsNotAnimatedAndTheNextCountStartsFromTheLastShownTotal) {
    HomeScene s;
    UICoinBoard* board = s.home.coinBoard;
    GameMaster::I()->SetCOIN(100);
    // Long enough for the count to finish, so 100 is the last shown total when the board is
    // disabled.
    s.game.RunFor(1.2);
    ASSERT_EQ(Shown(board), 100);

    board->gameObject()->SetActive(false);
    GameMaster::I()->SetCOIN(1000);
    s.game.RunFor(1.2);
    board->gameObject()->SetActive(true);
    s.game.RunFrames(1);
    // The real total is now 1000, but both the label and the remembered start of the next count
    // stay at 100.
    EXPECT_EQ(Shown(board), 100);
    EXPECT_EQ(board->_oldCoin, 100);

    GameMaster::I()->SetCOIN(2000);
    s.game.RunFrames(1);
    EXPECT_GE(Shown(board), 100);
    // The count runs from 100 to 2000, so one frame in it is still low. Had it started from the
    // missed 1000, it could not show less than that.
    EXPECT_LT(Shown(board), 1000) << "counting from the last shown total, not the missed one";
    s.game.RunFor(1.2);
    EXPECT_EQ(Shown(board), 2000);

    // Writing at once stops a count under way, which would otherwise overwrite it.
    GameMaster::I()->SetCOIN(3000);
    s.game.RunFrames(2);
    // Passing false writes the total without counting. The wait that follows gives a count left
    // running the time to overwrite the label.
    board->UpdateText(false);
    s.game.RunFor(1.2);
    EXPECT_EQ(Shown(board), 3000);
}

// Slots below the current level show pass or fail, the slot at the level shows playing, later
// levels are locked, and slots beyond the level list are hidden.
TEST(RoundBar, MarksEachSlotForTheCurrentPass) {
    struct Case {
        const char* what;
        int levels;
        int level;
        std::vector<bool> passes;  // RoundsPass of levels 0..
        const char* expected;
    };
    // In the first case, 19 levels at level 5 give five results (PFPPF), one playing slot, 13
    // locked ones and 3 hidden ones, 22 letters in all.
    const Case cases[] = {
        {"mid pass", 19, 5, {true, false, true, true, false}, "PFPPF>LLLLLLLLLLLLL---"},
        {"a new pass ignores the last one", 19, 0, std::vector<bool>(19, true), ">LLLLLLLLLLLLLLLLLL---"},
        {"the last level", 19, 18, std::vector<bool>(18, true), "PPPPPPPPPPPPPPPPPP>---"},
        {"a shorter list hides the rest", 3, 1, {false}, "F>L-------------------"},
        {"unrecorded levels count as failed", 19, 3, {}, "FFF>LLLLLLLLLLLLLLL---"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HomeScene s([](HomeScreenDef& def) {
            HomeLayout layout;
            // More slots than the longest level list of 19, so each case has some slots to hide.
            layout.minimumNodes = 22;
            def.layout = layout;
        });
        UIRoundBar* bar = s.home.roundBar;
        ASSERT_EQ(bar->listNodes.size(), 22u);
        std::vector<int> ids;
        for (int i = 0; i < k.levels; ++i)
            ids.push_back(2 + i);
        // The length of this list sets how many levels the bar has to show.
        GameConfig::I()->SetGameSceneIDs(ids);
        ::GameData& data = s.record();
        data.Level = k.level;
        data.Round = 2;
        // Emptied first so that only this case's results count; the case with no results relies on
        // it to read FFF.
        data.RoundsPass = {};
        for (size_t i = 0; i < k.passes.size(); ++i)
            data.UpdateRoundResult(static_cast<int32_t>(i), k.passes[i]);

        // The bar was built before the data above was written; turning it off and on makes it
        // refresh.
        bar->gameObject()->SetActive(false);
        bar->gameObject()->SetActive(true);
        EXPECT_EQ(Marks(bar), k.expected);
        // Round and slot numbers are stored from zero and shown from one: 2 reads as "round 3",
        // and slot 1 is labelled "2".
        EXPECT_EQ(bar->tmpRound->text, "round 3");
        EXPECT_EQ(bar->listNodes[1]->tmpRound->text, "2");
    }
}

// The names cross over: CurrentLevel feeds the word "Round" and CurrentRound the word "Level".
// Both count from zero, so 1 and 4 are written as 2 and 5.
TEST(RoundLevel, WritesThePassThenTheLevelWithinIt) {
    HeadlessEngine game;
    Static::CurrentLevel = 1;  // the pass
    Static::CurrentRound = 4;  // the level index
    GameObject* g = GameObject::Create("RoundLevel");
    Text* text = g->AddComponent<Text>();
    g->AddComponent<UIRoundLevel>();
    game.RunFrames(1);
    EXPECT_EQ(text->text, "Round 2\tLevel 5");
}

TEST(ActiveObjectOnRound, KeepsOrHidesItsObjectByTheLevelIndex) {
    struct Case {
        int compare;
        bool isEqual;
        int current;
        bool active;
    };
    // The object stays active when the result of current == compare matches isEqual. In the last
    // case 0 == 3 is false and isEqual is false, so it stays.
    const Case cases[] = {{3, true, 3, true}, {3, true, 4, false}, {3, false, 3, false}, {3, false, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "compare " << k.compare << (k.isEqual ? " equal" : " not equal")
                                        << " on level " << k.current);
        HeadlessEngine game;
        Static::CurrentRound = k.current;
        GameObject* g = GameObject::Create("Hint");
        ActiveObjectOnRound* a = g->AddComponent<ActiveObjectOnRound>();
        // Set before the first frame runs, so the component decides with these values and not with
        // its defaults.
        a->_roundCompare = k.compare;
        a->_isEqual = k.isEqual;
        game.RunFrames(1);
        EXPECT_EQ(g->activeSelf(), k.active);
    }
}

TEST(TouchToHide, HidesOnThePressItListensFor) {
    struct Case {
        bool byGraphic;
        bool onIt;
        bool hides;
    };
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.byGraphic ? "by graphic" : "anywhere") << ", press "
                                        << (k.onIt ? "on it" : "elsewhere"));
        HeadlessEngine game;
        Screen::width = 540;
        Screen::height = 960;
        EventSystem::Get();
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* rt = RectTransform::Create("Hint", canvas->transform());
        rt->sizeDelta = {300, 300};
        // The image gives the element a graphic for a press to land on, which the byGraphic cases
        // depend on.
        rt->gameObject()->AddComponent<Image>();
        UITouchToHide* hide = rt->gameObject()->AddComponent<UITouchToHide>();
        hide->byGraphic = k.byGraphic;
        int touches = 0;
        hide->onTouch.push_back([&] { ++touches; });
        // Lets the component start listening and the layout settle before screenRect is read for
        // the tap point.
        game.RunFrames(2);

        // The point near the corner lies outside the hint, so it can hide only an element that
        // listens for presses anywhere.
        const Vector2 point = k.onIt ? rt->screenRect().center() : Vector2{20, 20};
        InputInjector::Get().Tap(point);
        game.RunFrames(3);
        EXPECT_EQ(rt->gameObject()->activeSelf(), !k.hides);
        EXPECT_EQ(touches, k.hides ? 1 : 0);
        InputInjector::Get().Tap(point);
        game.RunFrames(3);
        EXPECT_EQ(touches, k.hides ? 1 : 0) << "a hidden element hears no more presses";
    }
}
