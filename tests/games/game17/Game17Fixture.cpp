// The platform-game test fixture.
#include "tests/games/game17/Game17Fixture.h"

#include "games/game17/Game17Scene.h"

// Ties the shared fixture to this game's build index and registration, and takes play as started
// once the player exists and is active.
Game17Fixture::Game17Fixture(MiniGameOptions options)
    : MiniGameFixture(Game17::kBuildIndex, Game17::Register, options) {}

void Game17Fixture::StartPlay() {
    MiniGameFixture::StartPlay([&] { return player() && player()->isActive; });
}
