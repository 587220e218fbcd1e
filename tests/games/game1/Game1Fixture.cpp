// The doll-game test fixture.
#include "tests/games/game1/Game1Fixture.h"

#include "engine/input/InputInjector.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Joystick.h"
#include "games/game1/Game1Scene.h"

// Builds the shared fixture first, then writes the stored progress, which has to be in place
// before a test calls LoadLevel. Without a countPlay the visit counter is left as it is.
Game1Fixture::Game1Fixture(Game1Options options)
    : MiniGameFixture(Game1::kBuildIndex, Game1::Register,
                      {.seed = options.seed, .autopilot = options.autopilot, .hz = options.hz}) {
    PlayerPrefs::SetInt("WIN_GAME_1", options.wonBefore ? 1 : 0);
    if (options.countPlay) PlayerPrefs::SetInt("Count_Play", *options.countPlay);
}

void Game1Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->IsGameRun; });
}

// A missing stick fails the test but returns only from this helper; the caller runs on.
void Game1Fixture::Hold(Vector2 axes) {
    Joystick* stick = FindObjectOfType<Joystick>();
    ASSERT_NE(stick, nullptr) << "no joystick on screen";
    InputInjector::Get().HoldJoystick(*stick, axes);
}

void Game1Fixture::Release() {
    InputInjector::Get().Release();
}

// Waits on a later flag than RunUntilRed, whose light shows before moving kills.
void Game1Fixture::RunUntilArmed(double limitSeconds) {
    game.RunUntil([&] { return doll()->isStartCountDie; }, limitSeconds, "the red light to be armed");
}

void Game1Fixture::RunUntilRed(double limitSeconds) {
    game.RunUntil([&] { return doll()->animcor; }, limitSeconds, "a red light");
}

// Looked up on every call, so a reloaded level yields its own doll.
Game1::enemCtr* Game1Fixture::doll() const {
    return FindObjectOfType<Game1::enemCtr>();
}
