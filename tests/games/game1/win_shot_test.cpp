// The doll game's win shot is the player's: once the player touches the line the runners stand where they
// are, so none walks into the lens during the celebration.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/game1/AIPlayer.h"
#include "tests/games/game1/Game1Fixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Game1;

TEST(RedLightWinShot, TheRunnersStandStillAndClearOfTheLensWhileThePlayerCelebrates) {
    Game1Fixture f({.seed = 11, .wonBefore = true, .autopilot = AutopilotMode::Good});
    f.LoadLevel();
    // The player is tested for null first because the wait starts before play does. The autopilot
    // does the playing, so no start tap is sent.
    f.game.RunUntil([&] { return f.player() && f.player()->isWin; }, 90, "the player's win");
    // Positions are kept for the runners neither dead nor finished at the moment of the win. These
    // are the ones that could still be running toward the camera.
    std::map<AIPlayer*, Vector3> atWin;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Bot"))
        if (AIPlayer* r = g->GetComponent<AIPlayer>(); r && !r->die && !r->win)
            atWin[r] = r->transform()->position();
    // With an empty map the loop below would leave `moved` at 0 and `nearest` at its huge start
    // value, and both final checks would pass without testing a runner.
    ASSERT_FALSE(atWin.empty()) << "runners were still on the course";
    const Transform* lens = GameObject::FindWithTag("MainCamera")->transform();
    float nearest = 1e9f, moved = 0;
    // Measuring goes on frame by frame until the state leaves Playing, so it covers the whole
    // celebration and not a fixed time.
    while (f.master()->TypeStateGame == TypeStateGame::Playing) {
        f.game.RunFrames(1);
        for (const auto& [runner, start] : atWin) {
            const Vector3 p = runner->transform()->position();
            // The greatest distance from the starting point is kept, so a runner that wanders off
            // and comes back is still caught.
            moved = std::max(moved, glm::length(p - start));
            // The distance to the lens is taken from a point one unit above the runner's position,
            // not from the position itself.
            const Vector3 d = p + Vector3{0, 1, 0} - lens->position();
            nearest = std::min(nearest, glm::length(d));
        }
    }
    EXPECT_LT(moved, 0.05f) << "a runner kept running";
    EXPECT_GT(nearest, 1.5f) << "a runner stood in the lens";
}

TEST(RedLightWinShot, ARunnerStandingBetweenTheLensAndThePlayerLeavesTheField) {
    Game1Fixture f({.seed = 7, .wonBefore = true});
    f.LoadLevel();
    f.StartPlay();
    const float lineZ = Game1Def::Current().finishZ;
    const float x = f.player()->transform()->position().x;
    // The player starts 1.5 units short, so holding forward carries it over the line by its own
    // movement and the win follows the normal path.
    f.player()->transform()->SetPosition({x, 0, lineZ - 1.5f});
    // A runner that finished just before the player, turned round on the line, in front of the lens.
    AIPlayer* blocker = nullptr;
    AIPlayer* aside = nullptr;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Bot")) {
        AIPlayer* r = g->GetComponent<AIPlayer>();
        if (!r) continue;
        // The first two runners found take the two roles. Which ones they are does not matter,
        // since both are placed by hand below.
        if (!blocker) {
            blocker = r;
        } else if (!aside) {
            aside = r;
            break;
        }
    }
    ASSERT_NE(aside, nullptr);
    // Both are marked as finished by hand, so they count as runners already past the race. One
    // stands 0.3 units to the side of the player's path, the other 4 units away.
    blocker->win = true;
    blocker->transform()->SetPosition({x + 0.3f, 0, lineZ - 2.6f});
    aside->win = true;
    aside->transform()->SetPosition({x + 4, 0, lineZ - 1.2f});
    f.Hold({0, 1});
    f.game.RunUntil([&] { return f.player()->isWin; }, 3, "the player at the line");
    f.Release();
    // The blocker is switched off rather than destroyed, so its object can still be asked for its
    // state.
    EXPECT_FALSE(blocker->gameObject()->activeSelf()) << "it would cover the player's face";
    EXPECT_TRUE(aside->gameObject()->activeSelf()) << "one beside the shot stays";
}
