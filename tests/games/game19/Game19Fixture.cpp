// The key-and-knife test fixture.
#include "tests/games/game19/Game19Fixture.h"

#include "games/game19/Game19Scene.h"

Game19Fixture::Game19Fixture(MiniGameOptions options)
    : MiniGameFixture(Game19::kBuildIndex, Game19::Register, options) {}

void Game19Fixture::StartPlay(bool survivor) {
    MiniGameFixture::StartPlay([&] { return control() && control()->spinButton && control()->spinButton->activeInHierarchy(); },
                               "the spin button");
    Press("SpinButton");
    game.RunUntil([&] { return control()->drawn; }, 10, "the ball");
    // The draw is even odds; the test takes the role it needs.
    control()->TakeBall(survivor);
    game.RunUntil([&] { return control()->claimButton->activeInHierarchy(); }, 10, "the claim button");
    Press("ClaimButton");
    game.RunUntil([&] { return player()->isActive; }, 10, "play to start");
}
