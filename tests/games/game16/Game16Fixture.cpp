// The team-race test fixture.
#include "tests/games/game16/Game16Fixture.h"

#include "engine/core/Camera.h"
#include "engine/input/InputInjector.h"
#include "games/game16/Game16Scene.h"

namespace {
constexpr int kFinger = 5;
}

Game16Fixture::Game16Fixture(MiniGameOptions options)
    : MiniGameFixture(Game16::kBuildIndex, Game16::Register, options) {}

void Game16Fixture::StartRun() {
    LoadLevel();
    // The predicate runs on each poll, so the null check has to come before isMoving is read.
    MiniGameFixture::StartPlay([&] { return group() && group()->isMoving; }, "the group to run");
}

void Game16Fixture::RunToChallenge(int stage, double limitSeconds) {
    // All three conditions matter: playChallenge alone would accept another stage, and counting()
    // holds the test back until the countdown has started. A revive lowers checkPoint by one, so
    // the same stage can be awaited again.
    game.RunUntil([&] { return group()->playChallenge && group()->checkPoint == stage && clock()->counting(); },
                  limitSeconds, "challenge " + std::to_string(stage));
}

Game16::ChallengeBase* Game16Fixture::openChallenge() const {
    // Entries may be null, so each is checked before its flag is read.
    for (Game16::ChallengeBase* c : group()->challenges)
        if (c && c->inChallenge) return c;
    return nullptr;
}

void Game16Fixture::TapThrow() {
    // Tap takes screen pixels, so kButtonY, a fraction of the height, is scaled by it.
    InputInjector::Get().Tap({0.5f * static_cast<float>(Screen::width), Game16::kButtonY * static_cast<float>(Screen::height)},
                             kFinger);
}

void Game16Fixture::TimeOutAndRevive() {
    RunUntilReviveOffer(40);
    GrantRevive();
}
