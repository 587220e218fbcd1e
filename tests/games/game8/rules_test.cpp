// The shape-row game's rules as a player meets them: the level entry, the board's marks and blink, the
// buttons, the jumps and falls, the step clock, the revive, the boosters and the authored tuning.
#include "core/GameMaster.h"
#include "core/Static.h"
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Autopilot.h"
#include "games/game8/CameraControl.h"
#include "games/game8/Game8Scene.h"
#include "games/game8/UIButtonShape.h"
#include "gameplay/effects/RagdollControl.h"
#include "tests/games/game8/Game8Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Game8;

namespace {

/// Drawn frames a second a rule must not depend on.
constexpr int kDrawnRates[] = {30, 60, 120};

const Color kGreen{0, 1, 0, 1};

// The shape is an index from 0 to kShapeCount - 1 into the tile's marks. The colour comes from the
// mark's own renderer, so it is what the tile would show, whether or not the mark is active.
Color MarkColor(const Tile* t, int shape) {
    return t->_shapeMapper[static_cast<size_t>(shape)]->GetComponent<MeshRenderer>()->material()->color;
}

// Alpha is left out of the comparison, and the small tolerance allows for rounding in the colour
// channels.
bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// The object found by name is used without a null check, so the button must be present when this
// is called. A test that needs it after the play HUD has gone has to fetch the pointer beforehand.
UIButtonShape* Button(TypeShape s) {
    return GameObject::Find(kShapeButtons[static_cast<int>(s)])->GetComponent<UIButtonShape>();
}

// Measures on the ground plane only. Height is ignored, so the player's standing height above a
// tile does not count as distance.
float Distance2D(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// With four levels the entry is the stored count modulo 4, so 5 gives 1 and 8 gives 0, while a
// negative count gives entry 0. The second part lets the autopilot win a level to see the count go
// from 2 to 3.
TEST(Matrix, TheWinsSoFarChooseTheLevelEntryAndAWinAddsOne) {
    struct Case {
        int stored;
        int index;
    };
    // Four authored levels.
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 1}, {8, 0}, {-2, 0}};
    // The expected indices below hold only for a table of four, so a table of another size stops
    // the test here.
    ASSERT_EQ(Game8Def::Current().levels.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LEVEL_GAME_8 = " << c.stored);
        Game8Fixture f;
        PlayerPrefs::SetInt(Game8Control::kStageKey, c.stored);
        f.LoadLevel();
        EXPECT_EQ(f.control()->levelIndex(), c.index);
        EXPECT_FLOAT_EQ(f.control()->_gameLevel.time, Game8Def::Current().levels[c.index].time);
    }
    Game8Fixture f({.autopilot = AutopilotMode::Good});
    PlayerPrefs::SetInt(Game8Control::kStageKey, 2);
    f.LoadLevel();
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 60, "the win");
    EXPECT_EQ(PlayerPrefs::GetInt(Game8Control::kStageKey), 3);
}

TEST(Matrix, EveryRowMapsTheThreeShapesOnDistinctTilesWithOnlyTheSafeMarkGreen) {
    std::set<int> safeShapes;
    for (uint64_t seed : {1u, 2u, 3u}) {
        Game8Fixture f({.seed = seed});
        f.LoadLevel();
        const Color plain = Game8Def::Current().look.mark;
        for (const Line* line : f.board()->_lines) {
            // A set of tile pointers: two shapes mapped to the same tile would collapse into one
            // entry and leave the size below 3.
            std::set<const Tile*> mapped;
            for (int s = 0; s < kShapeCount; ++s) mapped.insert(line->_shapeMapper[static_cast<size_t>(s)]);
            EXPECT_EQ(mapped.size(), 3u) << "three different tiles";
            safeShapes.insert(static_cast<int>(line->_typeTrueShape));
            int green = 0;
            for (const Tile* t : line->_tiles) {
                int shown = 0;
                for (int s = 0; s < kShapeCount; ++s) {
                    if (!t->_shapeMapper[static_cast<size_t>(s)]->activeSelf()) continue;
                    ++shown;
                    EXPECT_EQ(s, t->shape()) << "a tile shows the mark of its own shape";
                    const bool isGreen = SameColor(MarkColor(t, s), kGreen);
                    green += isGreen ? 1 : 0;
                    EXPECT_EQ(isGreen, t->IsTrue());
                    if (!isGreen) EXPECT_TRUE(SameColor(MarkColor(t, s), plain)) << "only the safe mark is tinted";
                }
                // The set's count is 1 for a mapped tile and 0 for any other, so this demands
                // exactly one visible mark or none at all.
                EXPECT_EQ(shown, mapped.count(t) ? 1 : 0) << "an unmapped tile shows no mark";
            }
            EXPECT_EQ(green, 1);
        }
    }
    // Collected over all rows of three seeds. A safe shape that never changed would pass every
    // check made per row and fail only here.
    EXPECT_GT(safeShapes.size(), 1u) << "the safe shape is drawn at random";
}

TEST(Matrix, UnmappedTilesCannotBeChosen) {
    Game8Fixture f;
    f.LoadLevel();
    for (const Line* line : f.board()->_lines)
        for (const Tile* t : line->_tiles) {
            // A negative shape marks a tile that no shape leads to. For such a tile, none of the
            // three lookups in its row may return it.
            const bool mapped = t->shape() >= 0;
            if (!mapped)
                for (int s = 0; s < kShapeCount; ++s) EXPECT_NE(line->TileOf(static_cast<TypeShape>(s)), t);
        }
    // Adds up the tiles beyond the three mapped ones, so a row of four adds 1. A sum of zero would
    // mean the loop above had no unmapped tile to check.
    int plain = 0;
    for (const Line* line : f.board()->_lines) plain += static_cast<int>(line->_tiles.size()) - 3;
    EXPECT_GT(plain, 0) << "the authored board has rows of four";
}

TEST(Matrix, InTheLobbyNeighbouringTilesBlinkInOppositeColoursEveryHalfSecond) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game8Fixture f({.hz = hz});
        f.LoadLevel();
        const Line* row0 = f.board()->_lines[0];
        const Line* row1 = f.board()->_lines[1];
        // Play is never started in this test, so the board stays in its lobby blink. Later checks
        // compare with this first reading: flipped after 0.5 s, back again after 1.0 s.
        const bool first = row0->_tiles[0]->showsPink();
        EXPECT_TRUE(first) << "tile number 0 is even: pink first";
        EXPECT_NE(row0->_tiles[1]->showsPink(), first);
        EXPECT_NE(row1->_tiles[0]->showsPink(), first) << "the next row starts one further";
        f.game.RunFor(0.5);
        EXPECT_NE(row0->_tiles[0]->showsPink(), first);
        f.game.RunFor(0.5);
        EXPECT_EQ(row0->_tiles[0]->showsPink(), first);
    }
}

TEST(Matrix, ButtonsPressedBeforeTheRowHasAppearedOrDuringAJumpAreRefusedAndDoNotPulse) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game8Fixture f({.hz = hz});
        f.LoadLevel();
        // The fixture's own StartPlay hides the base one and waits until the first row takes a
        // press. Going through the base reference stops earlier, when play has begun but the row
        // is still appearing.
        MiniGameFixture& base = f;
        base.StartPlay([&] { return f.master()->TypeStateGame == TypeStateGame::Playing; });
        ASSERT_FALSE(f.board()->IsCanJump);
        const Vector3 start = f.player()->transform()->position();
        // True only says that the button was there to press. The refusal has to come from the
        // game, which is why the jump and the pulse are checked separately.
        ASSERT_TRUE(f.PressShape(TypeShape::Circle));
        EXPECT_FALSE(f.player()->isJumping()) << "the first row has not finished appearing";
        EXPECT_FALSE(Button(TypeShape::Circle)->pulsing());

        f.WaitForRow();
        const TypeShape safe = f.SafeShape();
        ASSERT_TRUE(f.PressShape(safe));
        EXPECT_TRUE(Button(safe)->pulsing()) << "an accepted press pulses";
        f.game.RunFor(0.4);
        ASSERT_TRUE(f.player()->isJumping());
        // Still a shape of row 0, because _nextLine does not advance until the landing.
        const TypeShape other = f.WrongShape();
        ASSERT_TRUE(f.PressShape(other));
        EXPECT_FALSE(Button(other)->pulsing()) << "refused while in the air";
        f.game.RunUntil([&] { return f.board()->_nextLine == 1; }, 5, "the landing");
        const Vector3 safeTile = f.board()->_lines[0]->TileOf(safe)->transform()->position();
        // The landing is on the tile of the accepted press, so the one refused in the air did not
        // redirect the jump.
        EXPECT_LT(Distance2D(f.player()->transform()->position(), safeTile), 0.01f);
        EXPECT_GT(Distance2D(f.player()->transform()->position(), start), 1.0f);
        EXPECT_EQ(f.losses(), 0);
    }
}

TEST(Matrix, TheFirstRowHasNoTimeLimitButEveryLaterStepTimesOut) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game8Fixture f({.hz = hz});
        f.LoadLevel();
        f.StartPlay();
        f.game.RunFor(20);
        EXPECT_EQ(f.losses(), 0) << "no clock before the first landing";
        EXPECT_FALSE(f.control()->_isStartCountDown);

        f.StepSafely();
        const float step = f.control()->_gameLevel.time;
        ASSERT_TRUE(f.control()->_isStartCountDown);
        // Stops 0.1 s short of the step's limit, and the 0.15 s that follow end 0.05 s past it.
        // The loss is thereby pinned to the limit itself at each drawn rate.
        f.game.RunFor(step - 0.1);
        EXPECT_EQ(f.losses(), 0);
        EXPECT_NE(f.clock(), "00:00");
        f.game.RunFor(0.15);
        EXPECT_EQ(f.losses(), 1) << "the step ran out";
        EXPECT_EQ(f.clock(), "00:00");
        EXPECT_TRUE(f.board()->_lines[0]->isBroke()) << "the row under the player breaks";
        // The landing had moved it to 1, and the time-out takes it back to the row that broke
        // under the player. A revive then continues from the row after that one.
        EXPECT_EQ(f.board()->_nextLine, 0);
        EXPECT_TRUE(f.player()->isFallen());
        EXPECT_TRUE(f.player()->GetComponent<RagdollControl>()->isRagdoll());
    }
}

TEST(Matrix, APressDuringTheReviveOfferAfterATimeOutNeitherJumpsNorLosesAgain) {
    Game8Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.StepSafely();
    f.WaitForRow();  // row 1 takes presses: the time-out comes while the buttons are open
    // Fetched while the buttons are still shown, because the lookup by name is not checked for
    // null and the HUD is withdrawn by the time of the offer.
    UIButtonShape* buttons[kShapeCount];
    for (int s = 0; s < kShapeCount; ++s) buttons[s] = Button(static_cast<TypeShape>(s));
    f.RunUntilReviveOffer(10);
    EXPECT_TRUE(f.control()->playHudWithdrawn()) << "the buttons leave with the play HUD";
    const Vector3 fallen = f.player()->transform()->position();
    // A click that reaches a button anyway (a tap queued as the HUD left) is refused by the board.
    for (int s = 0; s < kShapeCount; ++s) {
        // The result is ignored on purpose, as the button may no longer be shown. The direct
        // OnClick after it skips the finger input, so the click handler is reached in either case.
        f.PressShape(static_cast<TypeShape>(s));
        buttons[s]->OnClick(s);
        f.RunLogicFrames(2);
        EXPECT_FALSE(f.player()->isJumping());
    }
    f.game.RunFor(2);
    EXPECT_EQ(f.losses(), 1);
    EXPECT_EQ(f.control()->revivesGranted(), 0);
    // Half a unit of slack, since the fallen player is a ragdoll and may still shift a little. A
    // jump to another row would go further.
    EXPECT_LT(Distance2D(f.player()->transform()->position(), fallen), 0.5f);

    // The revive stands the player on the safe tile one row further, and play goes on from there.
    f.GrantRevive();
    EXPECT_FALSE(f.control()->playHudWithdrawn());
    const Tile* safe = f.board()->_lines[1]->TrueTile();
    EXPECT_LT(Distance2D(f.player()->transform()->position(), safe->transform()->position()), 0.01f);
    // The player was on row 0 when time ran out and is put on row 1, so row 2 is the next to jump
    // to. The step below then brings the count to 3.
    EXPECT_EQ(f.board()->_nextLine, 2);
    EXPECT_TRUE(f.control()->_isStartCountDown);
    f.StepSafely();
    EXPECT_EQ(f.board()->_nextLine, 3);
    EXPECT_EQ(f.losses(), 1);
}

TEST(Matrix, AWrongTileBreaksAndTheReviveStandsThePlayerOnTheNextRowsSafeTile) {
    Game8Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.StepSafely();
    const TypeShape wrong = f.WrongShape();
    // Looked up before the fall, while the board still points at this row. Afterwards the revive
    // moves the board on, and the same call would give a tile of another row.
    const Tile* wrongTile = f.board()->GetTileJump(wrong);
    f.StepWrongly();
    EXPECT_TRUE(wrongTile->isBroken());
    EXPECT_TRUE(wrongTile->_glassBreak->activeInHierarchy()) << "the broken glass shows";
    EXPECT_FALSE(wrongTile->_glassMain->activeInHierarchy());
    EXPECT_TRUE(f.player()->isFallen());
    f.RunUntilReviveOffer(5);
    f.GrantRevive();
    // Row 0 was crossed and row 1 broke, so the revive skips to row 2. The safe step at the end
    // crosses row 3 and leaves _nextLine at 4.
    const Tile* safe = f.board()->_lines[2]->TrueTile();
    EXPECT_LT(Distance2D(f.player()->transform()->position(), safe->transform()->position()), 0.01f);
    EXPECT_FALSE(f.player()->isFallen());
    f.StepSafely();
    EXPECT_EQ(f.board()->_nextLine, 4);
}

TEST(Matrix, AReviveAfterAWrongTileOnTheLastRowPlacesThePlayerAtTheEndAndWinsOnce) {
    Game8Fixture f;
    f.LoadLevel();
    f.StartPlay();
    const int rows = f.board()->lineCount();
    // Stops with the last row still ahead, so the wrong step falls there and the revive has no
    // further row to offer.
    while (f.board()->_nextLine < rows - 1)
        f.StepSafely();
    f.StepWrongly();
    f.RunUntilReviveOffer(5);
    int wins = 0;
    // Connected before the revive is granted, so a win raised at once is counted too. The second
    // of play afterwards gives a repeated win or end jump time to show.
    const Connection c = f.master()->OnGameWin.Connect([&] { ++wins; });
    f.GrantRevive();
    f.game.RunFor(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
    EXPECT_EQ(f.board()->_nextLine, rows) << "no row beyond the board";
    const Vector3 end = f.player()->_posJumpWin->position();
    EXPECT_LT(Distance2D(f.player()->transform()->position(), end), 0.01f);
    EXPECT_EQ(PlayerPrefs::GetInt(Game8Control::kStageKey), 1);
    EXPECT_FALSE(f.player()->isJumping()) << "no second end jump";
}

TEST(Matrix, TheJumpBeyondTheLastRowWinsAndTheCameraTakesTheWinShot) {
    Game8Fixture f;
    f.LoadLevel();
    f.StartPlay();
    CameraControl* cam = GameObject::Find("Main Camera")->GetComponent<CameraControl>();
    const int rows = f.board()->lineCount();
    // Runs until _nextLine equals the row count, one step further than stopping before the last
    // row. From there no shape is pressed: the jump to the end follows by itself and brings the
    // win.
    while (f.board()->_nextLine < rows) {
        f.StepSafely();
        // Following, the camera's x is drawn to the board's middle, not to the player's tile.
        EXPECT_TRUE(cam->_isFollow);
        EXPECT_FLOAT_EQ(cam->FollowPoint().x, 0);
    }
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::GameWin; }, 5, "the win");
    EXPECT_LT(Distance2D(f.player()->transform()->position(), f.player()->_posJumpWin->position()), 0.01f);
    f.game.RunFor(1);
    EXPECT_LT(glm::length(cam->transform()->position() - cam->_posCamWin->position()), 0.01f);
    EXPECT_EQ(f.losses(), 0);
}

TEST(Matrix, TheClockShowsTwoDigitSecondsAndHundredthsAndBothBoostersAddASecondAStep) {
    Game8Fixture f({.ads = true});
    // With a single level in the table, the entry is the same whatever the stored wins are. The
    // step time then goes from 5.5 to 6.5 with the first booster and to 7.5 with the second.
    Game8Def::Current().levels = {{5.5f}};
    f.LoadLevel();
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_MoreTimePerStep"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_MoreTimePerStep"));
    f.game.RunUntil([&] { return f.master()->TypeStateGame == TypeStateGame::Playing; }, 5, "play to start");
    EXPECT_FLOAT_EQ(f.control()->_gameLevel.time, 6.5f);
    EXPECT_EQ(f.clock(), "06:50");
    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_MoreTimePerStep"); }, 5, "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_MoreTimePerStep"));
    EXPECT_FLOAT_EQ(f.control()->_gameLevel.time, 7.5f);
    f.StepSafely();
    // The clock starts at the landing of the step above. At 7.3 s the 7.5 s limit is not yet
    // reached, and 0.3 s later, at 7.6 s, it has passed.
    f.game.RunFor(7.3);
    EXPECT_EQ(f.losses(), 0) << "each step now has 7.5 s";
    f.game.RunFor(0.3);
    EXPECT_EQ(f.losses(), 1);
}

TEST(Matrix, TheOpeningClockOfAFiveAndAHalfSecondStepReadsFiveFifty) {
    Game8Fixture f;
    Game8Def::Current().levels = {{5.5f}};
    f.LoadLevel();
    f.StartPlay();
    // Read before any landing, so the clock is not yet running and shows the full step. Half a
    // second has to appear as 50 hundredths.
    EXPECT_EQ(f.clock(), "05:50");
}

TEST(Matrix, BadTuningValuesWarnAndKeepAFairGame) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"levels": [{"time": 1.0}]})", "time"},
        {R"({"levels": []})", "levels"},
        {R"({"board": {"rows": [{"tiles": 2}]}})", "tiles"},
        {R"({"board": {"rows": []}})", "rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        const Game8Def d = Game8Def::Read(StageJson(Json::parse(c.json), "matrix.json"));
        // The warning must name the offending field, so a warning about something else does not
        // satisfy the case.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        ASSERT_FALSE(d.levels.empty());
        ASSERT_FALSE(d.board.rows.empty());
        // These bounds are checked on every entry, including the ones that replace bad input: a
        // time of 1.0 must come out as at least 2.0, and a row of 2 tiles as at least 3, since
        // three shapes need three different tiles.
        for (const LevelDef& l : d.levels) EXPECT_GE(l.time, 2.0f);
        for (const RowDef& r : d.board.rows) EXPECT_GE(r.tiles, 3);
    }
}
