// Matching cards as a player meets them: pairs, failed tries, taps that must change nothing, the revive's
// reset, and picking by a tap on the screen.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "games/game16/FlipCard.h"
#include "games/game16/Game16Def.h"
#include "tests/games/game16/Game16Fixture.h"

#include <gtest/gtest.h>

using namespace Game16;

namespace {

constexpr int kDrawnRates[] = {30, 60, 120};

/// The cards as the run's second challenge, open and their input shown (the first cleared on the way).
FlipCardChallenge* OpenCards(Game16Fixture& f) {
    Game16Def::Current().challenges.challenge2 = {"FlipCard"};
    f.StartRun();
    f.RunToChallenge(1);
    f.RunLogicFrames(90);
    if (auto* stone = dynamic_cast<StoneThrowingChallenge*>(f.openChallenge())) stone->TargetFall();
    f.RunToChallenge(2);
    auto* cards = dynamic_cast<FlipCardChallenge*>(f.openChallenge());
    if (!cards) return nullptr;
    f.game.RunUntil([&] { return cards->canvas->activeInHierarchy(); }, 5, "the cards' input");
    return cards;
}

/// Two cards of one type and one of another.
void Pick(FlipCardChallenge* c, Card*& a, Card*& b, Card*& other) {
    a = c->cards[0];
    b = other = nullptr;
    for (Card* k : c->cards) {
        if (k == a) continue;
        if (!b && k->type == a->type) b = k;
        if (!other && k->type != a->type) other = k;
    }
}

}  // namespace

TEST(SixLegsCards, ATapOnAFaceUpCardOrDuringAFailedTryChangesNothingAndSixCardsEndAtTheThirdPair) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE("hz " + std::to_string(hz));
        Game16Fixture f({.hz = hz});
        FlipCardChallenge* c = OpenCards(f);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->cards.size(), 6u);
        Card *a, *b, *other;
        Pick(c, a, b, other);
        // One card tapped twice, the second tap while it is still turning: never its own pair.
        c->SelectCard(a);
        c->SelectCard(a);
        EXPECT_EQ(c->secondSelected, nullptr);
        EXPECT_EQ(c->progress, 0);
        // A failed try: shown for 0.5 s, during which no tap counts, then both face down again.
        c->SelectCard(other);
        EXPECT_TRUE(c->showingFailedTry());
        c->SelectCard(b);
        EXPECT_FALSE(b->IsFaceUp());
        f.RunLogicFrames(40);
        EXPECT_FALSE(a->IsFaceUp());
        EXPECT_FALSE(other->IsFaceUp());
        EXPECT_EQ(c->firstSelected, nullptr);
        // Every pair: the third ends it, the countdown stops and the run goes on.
        for (Card* x : c->cards)
            for (Card* y : c->cards)
                if (x != y && x->type == y->type && !x->IsFaceUp() && !y->IsFaceUp()) {
                    c->SelectCard(x);
                    c->SelectCard(y);
                }
        EXPECT_EQ(c->progress, 3);
        EXPECT_FALSE(f.clock()->counting());
        f.game.RunUntil([&] { return f.group()->isMoving; }, 5, "the run to go on");
        EXPECT_FALSE(c->inChallenge);
    }
}

TEST(SixLegsCards, ATapOnTheScreenPicksTheCardUnderTheFingerAndATapBesideThemNothing) {
    Game16Fixture f;
    FlipCardChallenge* c = OpenCards(f);
    ASSERT_NE(c, nullptr);
    f.RunLogicFrames(30);
    Card* card = c->cards[3];
    const Vector3 at = Camera::main()->WorldToScreenPoint(card->transform()->position());
    InputInjector::Get().Tap({at.x, at.y}, 5);
    f.RunLogicFrames(3);
    EXPECT_EQ(c->firstSelected, card);
    InputInjector::Get().Tap({4, 4}, 5);
    f.RunLogicFrames(3);
    EXPECT_EQ(c->secondSelected, nullptr);
}

TEST(SixLegsCards, TheReviveTakesTheCameraBackAndHidesTheInputLeavingTheCardsAsTheyLie) {
    Game16Fixture f({.ads = true});
    FlipCardChallenge* c = OpenCards(f);
    ASSERT_NE(c, nullptr);
    Card* a = c->cards[0];
    c->SelectCard(a);
    f.RunUntilReviveOffer(40);
    // Frozen under the offer: a tap does nothing.
    c->SelectCard(c->cards[1]);
    EXPECT_EQ(c->secondSelected, nullptr);
    f.GrantRevive();
    EXPECT_EQ(f.control()->cameraController->current(), CamType::Play);
    EXPECT_FALSE(c->canvas->activeSelf());
    EXPECT_TRUE(a->IsFaceUp()) << "the cards stay as they lie";
    f.RunToChallenge(2);
    EXPECT_FALSE(a->IsFaceUp()) << "the next opening deals afresh";
}
