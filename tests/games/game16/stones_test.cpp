// Stone picking as a player meets it: the throw, the lighting order, right and wrong picks, the last
// stone's flight, the revive's reset, and picking by a tap on the screen.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/game16/Gonggi.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Game16;

namespace {

// Opens the run's second challenge for each test, throws the stones and drives the picks, either
// by a tap on the screen or by handing an id straight to `TryGetStone`. The lighting order is kept
// in two parallel lists, `gonggiStones` and `instanceIDs`, and `index` marks the entry that may be
// picked. A right pick shortens the order and a wrong one leaves it as it was. The order is filled
// only by the throw, so a test waits for `picking()` before it reads an entry.
constexpr int kDrawnRates[] = {30, 60, 120};

/// The run's stone picking open and its throw button shown (the first challenge cleared on the way).
GonggiChallenge* OpenStones(Game16Fixture& f) {
    f.StartRun();
    f.RunToChallenge(1);
    f.RunLogicFrames(90);
    // The cast gives null when another kind of challenge is open, and then the fall is skipped.
    if (auto* stone = dynamic_cast<StoneThrowingChallenge*>(f.openChallenge())) stone->TargetFall();
    f.RunToChallenge(2);
    auto* c = dynamic_cast<GonggiChallenge*>(f.openChallenge());
    // The null goes back to the test, because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    if (!c) return nullptr;
    f.game.RunUntil([&] { return c->throwButton->activeInHierarchy(); }, 5, "the throw button");
    return c;
}

void TapStone(GonggiStone* s) {
    // The tap takes screen pixels, so the stone's world position is projected at the moment of the
    // call; a stone that moves afterwards is no longer under the finger.
    const Vector3 at = Camera::main()->WorldToScreenPoint(s->transform()->position());
    InputInjector::Get().Tap({at.x, at.y}, 5);
}

}  // namespace

TEST(SixLegsStones, NothingIsPickedBeforeTheThrowAndAWrongTapOnlyFlashesThatStone) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        GonggiChallenge* c = OpenStones(f);
        ASSERT_NE(c, nullptr);
        GonggiShuffle* order = c->gonggiShuffle;
        // Stones lie on the table and a finger taps one: no order yet, nothing picked.
        TapStone(c->gonggiStones[0]);
        f.RunLogicFrames(3);
        // The id is now offered without the screen in between, so the refusal has to come from the
        // order itself and not from a tap that missed.
        order->TryGetStone(c->gonggiStones[0]->transform()->GetInstanceID());
        EXPECT_TRUE(order->gonggiStones.empty());
        EXPECT_TRUE(c->gonggiStones[0]->gameObject()->activeSelf());
        ASSERT_TRUE(f.Press("ThrowStones"));
        f.game.RunUntil([&] { return c->picking(); }, 2, "the stones thrown");
        ASSERT_EQ(order->gonggiStones.size(), 5u);
        // Before the first lighting the first of the order is already the one to pick.
        EXPECT_EQ(order->index, 0);
        // With `index` at 0, entry 1 is out of turn.
        GonggiStone* wrong = order->gonggiStones[1];
        TapStone(wrong);
        f.RunLogicFrames(3);
        EXPECT_EQ(order->gonggiStones.size(), 5u);
        EXPECT_EQ(order->index, 0);
        f.RunLogicFrames(30);
        EXPECT_GT(wrong->glow().r, 0.3f) << "the wrong stone flashes";
        GonggiStone* right = order->gonggiStones[0];
        TapStone(right);
        f.RunLogicFrames(3);
        EXPECT_EQ(order->gonggiStones.size(), 4u);
        // The size alone would also drop to 4 if some other stone had been taken; the search
        // proves that the tapped one left.
        EXPECT_EQ(std::find(order->gonggiStones.begin(), order->gonggiStones.end(), right), order->gonggiStones.end());
    }
}

TEST(SixLegsStones, ATapOnTheLastStoneInItsFlightIsIgnoredAndTheChallengeEndsWhenItIsHidden) {
    Game16Fixture f;
    GonggiChallenge* c = OpenStones(f);
    ASSERT_NE(c, nullptr);
    GonggiShuffle* order = c->gonggiShuffle;
    ASSERT_TRUE(f.Press("ThrowStones"));
    f.game.RunUntil([&] { return c->picking(); }, 2, "the stones thrown");
    while (order->gonggiStones.size() > 1) order->TryGetStone(order->instanceIDs[static_cast<size_t>(order->index)]);
    // One entry is left after the loop, so it sits at 0. The stone and its id are both copied now
    // because the pick below empties the two lists.
    GonggiStone* last = order->gonggiStones[0];
    const int id = order->instanceIDs[0];
    order->TryGetStone(id);
    EXPECT_TRUE(order->gonggiStones.empty());
    EXPECT_TRUE(order->instanceIDs.empty()) << "no id outlives its stone";
    // The same stone again while it flies: nothing, and no second completion.
    order->TryGetStone(id);
    EXPECT_TRUE(c->inChallenge);
    f.RunLogicFrames(20);
    EXPECT_TRUE(c->inChallenge) << "not before the stone is hidden";
    // The challenge is still open 20 frames after the pick and closed after 20 + 15 = 35, so the
    // flight has to end between the two.
    f.RunLogicFrames(15);
    EXPECT_FALSE(last->gameObject()->activeSelf());
    EXPECT_FALSE(c->inChallenge);
    EXPECT_TRUE(c->isFinish);
    f.game.RunUntil([&] { return f.group()->isMoving; }, 5, "the run to go on");
}

TEST(SixLegsStones, AfterTheTimeOutPicksDoNothingAndTheReviveStartsOverFromTheTray) {
    Game16Fixture f({.ads = true});
    GonggiChallenge* c = OpenStones(f);
    ASSERT_NE(c, nullptr);
    GonggiShuffle* order = c->gonggiShuffle;
    ASSERT_TRUE(f.Press("ThrowStones"));
    f.game.RunUntil([&] { return c->picking(); }, 2, "the stones thrown");
    EXPECT_NEAR(c->tray->opacity(), 0.0f, 1e-3f) << "the tray faded out with the stones before the throw";
    while (order->gonggiStones.size() > 1) order->TryGetStone(order->instanceIDs[static_cast<size_t>(order->index)]);
    // One stone is left on purpose: if a pick were still accepted under the offer, it would empty
    // the order and complete the challenge, and both are checked.
    f.RunUntilReviveOffer(40);
    order->TryGetStone(order->instanceIDs[0]);
    // Sixty frames outlast the last stone's flight, which is over within 35, so a late completion
    // would show here.
    f.RunLogicFrames(60);
    EXPECT_TRUE(c->inChallenge) << "no success under the offer";
    EXPECT_EQ(order->gonggiStones.size(), 1u);
    f.GrantRevive();
    EXPECT_TRUE(order->gonggiStones.empty()) << "the failed opening's order is gone";
    EXPECT_FLOAT_EQ(c->tray->opacity(), 1.0f) << "the stones lie in the tray again";
    EXPECT_EQ(f.control()->cameraController->current(), CamType::Play);
    for (size_t i = 0; i < c->gonggiStones.size(); ++i) {
        EXPECT_TRUE(c->gonggiStones[i]->gameObject()->activeSelf());
        EXPECT_NEAR(c->gonggiStones[i]->transform()->position().y, c->gonggiStartPos[i].y, 1e-3f);
    }
    // The run has to reach the challenge again before its button returns, and `picking()` stays
    // false until a new throw.
    f.RunToChallenge(2);
    f.game.RunUntil([&] { return c->throwButton->activeInHierarchy(); }, 5, "the throw button again");
    EXPECT_FALSE(c->picking());
}

TEST(SixLegsStones, TheHintHandPointsUpAtTheLitStoneFromJustUnderIt) {
    Game16Fixture f;
    GonggiChallenge* c = OpenStones(f);
    ASSERT_NE(c, nullptr);
    GonggiShuffle* order = c->gonggiShuffle;
    RectTransform* hand = order->handTut;
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(f.Press("ThrowStones"));
    // Nobody picks: the first lighting has no hand, the second has.
    f.game.RunUntil([&] { return hand->gameObject()->activeInHierarchy(); }, 5, "the hint hand");
    // `handGap` is in canvas units while the rectangle and the projected stone are in screen
    // pixels. With a gap of 10 and a scale of 2, the hand's top edge must lie 18 to 22 pixels
    // below the stone.
    const float scale = hand->GetComponentInParent<Canvas>()->scaleFactor();
    for (int look = 0; look < 2; ++look) {
        SCOPED_TRACE(look == 0 ? "as it shows" : "a second later");
        // Guards the subscript on the next line, since `index` need not name a stone at every
        // moment.
        ASSERT_TRUE(order->IsValidStone(order->index));
        GonggiStone* lit = order->gonggiStones[static_cast<size_t>(order->index)];
        EXPECT_EQ(order->handStone(), lit);
        const Vector3 at = Camera::main()->WorldToScreenPoint(lit->transform()->position());
        const Rect r = hand->screenRect();
        EXPECT_NEAR(r.center().x, at.x, 2.0f) << "under the stone";
        EXPECT_NEAR(at.y - r.yMax(), order->handGap * scale, 2.0f) << "the fingertip just below it, not over it";
        f.RunLogicFrames(60);
        // If the hand has been hidden by the second look there is nothing left to measure, so the
        // loop ends without a failure.
        if (!hand->gameObject()->activeInHierarchy()) break;
    }
}
