// The candy game's rules as a player meets them: the hold that shakes and then cracks, the pieces a
// crack breaks, the two ways to win, the countdown, the lose path's timing, the revive and the boosters.
#include "core/GamePlayControl.h"
#include "core/boosters/BoosterPop.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/PrimitiveColliders.h"
#include "games/game3/DalgonaCase.h"
#include "games/game3/Game3Def.h"
#include "tests/games/game3/Game3Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Game3;

namespace {

/// Drawn frames a second a rule must not depend on: the same input each second gives the same result.
constexpr int kDrawnRates[] = {30, 60, 120};

/// How far a piece sits from where it rests, world units.
float Offset(const Component* piece) {
    // Pieces rest at the origin of their parent, so the length of the local position is how far a
    // crack has pushed them.
    return glm::length(piece->transform()->localPosition());
}

// The tolerance only absorbs rounding; a broken piece sits about 0.075 away, far beyond it.
int ShapePiecesAtRest(Dalgona* shape) {
    int n = 0;
    for (DalgonaPartIn* p : shape->PartIns())
        n += Offset(p) < 1e-5f ? 1 : 0;
    return n;
}

/// Runs with the finger held until the candy cracks (or `limit` seconds pass).
void HoldUntilCrack(Game3Fixture& f, double limit = 10) {
    // The finger is still down on return. The revive test relies on this; a caller that wants it
    // up must lift it.
    f.Press();
    f.game.RunUntil([&] { return f.control()->losing(); }, limit, "the candy to crack");
}

}  // namespace

TEST(Dalgona, LiftingBeforeTheShakingEndsNeverCracksAndHoldingOnDoes) {
    // The circle: 2.6 s steady, then 1.0 s of shaking that is still safe.
    struct Case {
        const char* what;
        double hold;
        double pause;
        int times;
        bool cracks;
    };
    const Case cases[] = {
        {"short holds with short pauses", 1.0, 0.2, 6, false},
        {"lifting just before the shaking ends", 3.45, 0.1, 3, false},
        {"lifting a moment after the warning", 2.9, 0.3, 3, false},
        {"holding on well past the shaking", 5.0, 0.3, 1, true},
    };
    for (int hz : kDrawnRates)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << hz << " drawn frames a second");
            Game3Fixture f({.onlyShape = "Circle", .hz = hz});
            f.ToNeedle();
            f.Carve(c.hold, c.pause, c.times);
            EXPECT_EQ(f.control()->losing(), c.cracks);
            EXPECT_GT(f.needle()->currentPercent(), 0.05f) << "the needle moved while held";
        }
}

TEST(Dalgona, TheShakingNeedleStillMovesAndTouchesTheShapeSafely) {
    Game3Fixture f({.onlyShape = "Circle"});
    f.ToNeedle();
    f.Press();
    f.game.RunUntil([&] { return f.warningShown(); }, 5, "the warning");
    const Dalgona* shape = f.shape();
    EXPECT_NEAR(f.needle()->timeHold(), shape->StableTime(), 0.05f)
        << "the warning comes after the steady time";
    // Both values are taken at the warning, so the checks below measure progress made during the
    // shaking alone.
    const float percentAtWarning = f.needle()->currentPercent();
    const size_t touchedAtWarning = f.needle()->partsInTouched().size();
    // Stops 0.15 s before the crack. With the circle's 1.0 s of shaking this runs 0.85 s, leaving
    // more room than the 0.05 s by which the warning may be off.
    f.game.RunFor(shape->UnStableTime() - 0.15);
    EXPECT_TRUE(f.warningShown());
    // isStable stays true through the shaking, so it cannot be used to tell whether the warning is
    // showing.
    EXPECT_TRUE(f.needle()->isStable());
    EXPECT_GT(f.needle()->currentPercent(), percentAtWarning);
    EXPECT_GT(f.needle()->partsInTouched().size(), touchedAtWarning) << "shape pieces touched while shaking";
    EXPECT_FALSE(f.control()->losing());
    f.Lift();
    EXPECT_FALSE(f.warningShown()) << "lifting the finger takes the warning away";
}

TEST(Dalgona, ACrackBreaksEveryShapePieceTouchedInThisLifeOnceEach) {
    Game3Fixture f({.onlyShape = "Circle"});
    f.ToNeedle();
    f.Carve(2.0, 0.2);
    NeedleControl* needle = f.needle();
    // Has to stop the test on failure, because front() below needs a list that is not empty.
    ASSERT_GE(needle->partsInTouched().size(), 3u);
    // The needle leaves the first piece it touched and comes back to it (finger up: it stays put).
    DalgonaPartIn* first = needle->partsInTouched().front();
    Transform* tip = needle->transform();
    const Vector3 at = tip->position();
    // Three units up takes the tip out of contact, and the frames after each move let the physics
    // notice that contact has ended or begun.
    tip->SetPosition(at + Vector3(0, 3, 0));
    f.game.RunFrames(3);
    // The contact centre is given in the piece's own space. The piece is still at rest at its
    // parent's origin, so the parent's transform puts the tip right on it.
    tip->SetPosition(first->transform()->parent()->TransformPoint(first->_sphereCollider->center()));
    f.game.RunFrames(3);
    // Back to where carving stopped, so the hold below carries on from the same place on the
    // outline.
    tip->SetPosition(at);
    f.game.RunFrames(3);
    const std::vector<DalgonaPartIn*> touched = needle->partsInTouched();
    EXPECT_EQ(std::count(touched.begin(), touched.end(), first), 1);

    HoldUntilCrack(f);
    // Read after the crack, since the needle goes on touching new pieces until then and those must
    // break too.
    const std::vector<DalgonaPartIn*> broken = needle->partsInTouched();
    for (DalgonaPartIn* p : f.shape()->PartIns()) {
        const bool wasTouched = std::find(broken.begin(), broken.end(), p) != broken.end();
        // One break moves a piece 0.075. A piece broken twice in the same direction would sit at
        // 0.15, so the distance also proves that each broke once.
        EXPECT_NEAR(Offset(p), wasTouched ? 0.075f : 0.0f, 1e-4f) << p->gameObject()->name;
    }
    EXPECT_FALSE(needle->isActive()) << "the cracked candy takes no more carving";
}

TEST(Dalgona, TheLossIsReportedThreeSecondsAfterTheCrackAndOnlyOnce) {
    Game3Fixture f({.onlyShape = "Circle"});
    f.ToNeedle();
    double died = -1, lost = -1;
    int deaths = 0, losses = 0;
    Connection die = GamePlayControl::OnDie.Connect([&] {
        ++deaths;
        died = Time::time;
    });
    f.master()->OnGameOver.Connect([&] {
        ++losses;
        lost = Time::time;
    });
    HoldUntilCrack(f);
    const double cracked = Time::time;
    // A clock that runs out on an already cracked candy starts no second death.
    f.control()->StopCountDown();
    f.game.RunUntil([&] { return losses > 0; }, 6, "the loss");
    f.game.RunFor(2);
    die.Disconnect();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_NEAR(died - cracked, 1.0, 0.05);
    EXPECT_NEAR(lost - cracked, 3.0, 0.05);
    EXPECT_TRUE(f.ReviveShown());
    EXPECT_TRUE(f.control()->lossReported());
}

TEST(Dalgona, AReviveAfterACrackGivesBackAWholeShapeTenSecondsAndASteadyNeedle) {
    Game3Fixture f({.onlyShape = "Circle"});
    f.ToNeedle();
    f.Carve(2.0, 0.3);
    // The finger stays down through the crack and the whole offer.
    HoldUntilCrack(f);
    f.game.RunUntil([&] { return f.ReviveShown(); }, 6, "the revive offer");
    Dalgona* shape = f.shape();
    NeedleControl* needle = f.needle();
    const std::vector<DalgonaPartIn*> crackedBefore = needle->partsInTouched();
    const int secondsLeft = f.control()->CurrentTime();
    const float percent = needle->currentPercent();
    const int chipped = needle->countPartOutBreak();
    ASSERT_GT(chipped, 0);
    EXPECT_LT(ShapePiecesAtRest(shape), static_cast<int>(shape->PartIns().size()));

    UIButtonRevive::I()->OnRevive.Invoke();  // what a granted reward raises
    EXPECT_EQ(ShapePiecesAtRest(shape), static_cast<int>(shape->PartIns().size())) << "the shape is whole";
    EXPECT_TRUE(needle->partsInTouched().empty());
    EXPECT_TRUE(needle->isActive()) << "no new first touch needed";
    EXPECT_FLOAT_EQ(needle->currentPercent(), percent);
    EXPECT_EQ(needle->countPartOutBreak(), chipped);
    int stillChipped = 0;
    for (DalgonaPartOut* p : shape->PartOuts())
        if (p->broken()) {
            ++stillChipped;
            EXPECT_FALSE(p->_sphereCollider->enabled());
        }
    EXPECT_EQ(stillChipped, chipped);
    EXPECT_EQ(f.clock(), std::to_string(secondsLeft + 10));

    // Still holding: the hold timer started again, so the needle is steady for the full steady time.
    f.game.RunFor(shape->StableTime() - 0.2);
    EXPECT_FALSE(f.warningShown());
    EXPECT_FALSE(f.control()->losing());
    // Held on into a second crack: only pieces touched since the revive break.
    f.game.RunUntil([&] { return f.control()->losing(); }, 6, "the second crack");
    const std::vector<DalgonaPartIn*> crackedAfter = needle->partsInTouched();
    for (DalgonaPartIn* p : crackedBefore) {
        if (std::find(crackedAfter.begin(), crackedAfter.end(), p) != crackedAfter.end()) continue;
        EXPECT_LT(Offset(p), 1e-5f) << p->gameObject()->name << " broke again without being touched";
    }
}

TEST(Dalgona, TheLevelIsWonByChippingEveryOuterPieceOrByReachingTheEndOfTheOutline) {
    struct Case {
        const char* what;
        bool missOnePiece;
    };
    for (const Case c : {Case{"every outer piece chipped", false}, Case{"the end of the outline", true}}) {
        SCOPED_TRACE(c.what);
        Game3Fixture f({.onlyShape = "Triangle"});
        f.ToNeedle();
        Dalgona* shape = f.shape();
        // A piece the needle can no longer chip (its contact is off): only the outline's end can win.
        if (c.missOnePiece) shape->PartOuts()[shape->PartOuts().size() / 2]->DisbaleCollider();
        // Plays by the warning: the finger is down while none shows and up as soon as one does, so
        // no hold lasts long enough to crack the candy.
        f.game.RunUntil(
            [&] {
                f.Hold(!f.warningShown());
                return f.master()->TypeStateGame != TypeStateGame::Playing;
            },
            40, "the end of the level");
        f.Hold(false);
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
        if (c.missOnePiece) {
            // With one piece out of reach the count stops one short of the total, so the win has
            // to come from reaching 1.0.
            EXPECT_GE(f.needle()->currentPercent(), 1.0f);
            EXPECT_EQ(f.needle()->countPartOutBreak(), shape->NumberPartOut() - 1);
        } else {
            // The last chip wins before the needle reaches the end, which shows that the two ways
            // to win are separate checks.
            EXPECT_LT(f.needle()->currentPercent(), 1.0f);
            EXPECT_EQ(f.needle()->countPartOutBreak(), shape->NumberPartOut());
        }
    }
}

TEST(Dalgona, TheCountdownStartsFullAtTheFirstTouchTicksEverySecondAndFreezesTheNeedleAtZero) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game3Fixture f({.onlyShape = "Circle", .hz = hz});
        f.ToNeedle();
        const int total = f.shape()->TotalTime();
        f.game.RunFor(3);
        EXPECT_FALSE(f.control()->countingDown()) << "the clock waits for the first touch";
        f.Press();
        EXPECT_EQ(f.clock(), std::to_string(total));
        f.Lift();
        f.game.RunFor(1.05);
        EXPECT_EQ(f.clock(), std::to_string(total - 1));
        f.game.RunFor(2.0);
        EXPECT_EQ(f.clock(), std::to_string(total - 3));

        // Short holds until the clock is out: the needle stops where it is and the lose path runs.
        f.game.RunUntil(
            [&] {
                f.Hold(std::fmod(Time::time, 1.5) < 0.2);
                return f.clock() == "0";
            },
            total + 2, "the clock to run out");
        f.Hold(false);
        EXPECT_TRUE(f.control()->losing());
        const float stoppedAt = f.needle()->currentPercent();
        EXPECT_LT(stoppedAt, 1.0f);
        f.Press();
        f.game.RunFor(1);
        EXPECT_FLOAT_EQ(f.needle()->currentPercent(), stoppedAt);
        f.Lift();
        f.game.RunUntil([&] { return f.ReviveShown(); }, 5, "the revive offer");
        f.GrantRevive();
        EXPECT_EQ(f.clock(), "10") << "a revive after a time-out gives ten seconds";
    }
}

TEST(Dalgona, OneCaseOpensAndTapsBesideTheCasesDoNothing) {
    Game3Fixture f({.onlyShape = "Star"});
    f.LoadLevel();
    f.StartPlay();
    // The floor beyond the mat, at the bottom of the view.
    InputInjector::Get().Tap(
        {0.5f * static_cast<float>(Screen::width), 0.03f * static_cast<float>(Screen::height)});
    f.game.RunFor(0.5);
    std::vector<DalgonaCase*> cases = FindObjectsOfType<DalgonaCase>();
    for (DalgonaCase* c : cases)
        EXPECT_FALSE(c->opened()) << c->gameObject()->name;
    // Screen positions are worked out before the first tap, so nothing that happens when a case
    // opens can shift where the later taps land.
    std::vector<Vector2> onScreen;
    for (DalgonaCase* c : cases) {
        const Vector3 p = Camera::main()->WorldToScreenPoint(c->transform()->position());
        onScreen.emplace_back(p.x, p.y);
    }
    // Every case tapped in turn while the first one opens.
    for (const Vector2& p : onScreen) {
        InputInjector::Get().Tap(p);
        f.game.RunFor(0.15);
    }
    // Gives the chosen case time to finish opening and bring out the needle before both are
    // checked.
    f.game.RunFor(1.5);
    int opened = 0;
    for (DalgonaCase* c : cases)
        opened += c->opened() ? 1 : 0;
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(f.needle()->gameObject()->activeSelf());
}

TEST(Dalgona, MoreTimeBoostersRaiseTheStartOrExtendTheRunningCountdown) {
    struct Case {
        const char* what;
        const char* button;
        bool beforeStart;
        bool duringCountdown;
        int extra;  // seconds over the shape's time shown when checked
    };
    const Case cases[] = {
        {"before the level", "Booster_AddMoreTime", true, false, 15},
        {"while the needle waits", "BoosterIngame_AddMoreTime", false, false, 15},
        {"while the clock runs", "BoosterIngame_AddMoreTime", false, true, 15 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game3Fixture f({.onlyShape = "Circle", .ads = true});
        f.LoadLevel();
        auto take = [&] {
            f.game.RunUntil([&] { return Autopilot::IsShown(c.button); }, 5, "the booster");
            InputInjector::Get().PressButton(c.button);
            f.game.RunUntil([&] { return !Autopilot::IsShown(c.button); }, 40, "the booster's reward");
            ASSERT_NE(BoosterPop::Find(), nullptr);
            EXPECT_TRUE(BoosterPop::Find()->showing());
            EXPECT_EQ(BoosterPop::Find()->text(), "+15 s") << "the grant says what it gave";
        };
        if (c.beforeStart) {
            take();
            EXPECT_EQ(f.control()->TimeStartBonus, 15);
        }
        f.StartPlay();
        f.ChooseCase();
        if (!c.beforeStart && !c.duringCountdown) take();
        f.Press();
        f.Lift();
        const int total = f.shape()->TotalTime();
        if (c.duringCountdown) {
            f.game.RunFor(1.1);
            take();
            // The reward lands between ticks; the next tick shows it.
            f.game.RunFor(1.0);
            EXPECT_GT(std::stoi(f.clock()), total) << "the running clock got the seconds";
        } else {
            EXPECT_EQ(f.clock(), std::to_string(total + c.extra));
        }
    }
}
