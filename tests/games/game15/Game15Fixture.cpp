// The rooms-game test fixture.
#include "tests/games/game15/Game15Fixture.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "games/game15/Game15Scene.h"

Game15Fixture::Game15Fixture(MiniGameOptions options)
    : MiniGameFixture(Game15::kBuildIndex, Game15::Register, options) {}

void Game15Fixture::StartPlay() {
    // Hands the shared fixture this game's sign that play has begun; a controller that does not
    // exist yet counts as not started.
    MiniGameFixture::StartPlay([&] { return control() && control()->isPlaying; });
}

void Game15Fixture::RunUntilRunning(double limitSeconds) {
    game.RunUntil([&] { return player() && player()->isActive; }, limitSeconds, "the player to be released");
}

void Game15Fixture::PlacePlayerIn(int i) {
    // Moves the player at once, without walking. `i` must be a valid room index.
    player()->transform()->SetPosition(room(i)->transform()->position());
}
