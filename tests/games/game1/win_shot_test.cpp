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
    f.game.RunUntil([&] { return f.player() && f.player()->isWin; }, 90, "the player's win");
    std::map<AIPlayer*, Vector3> atWin;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Bot"))
        if (AIPlayer* r = g->GetComponent<AIPlayer>(); r && !r->die && !r->win)
            atWin[r] = r->transform()->position();
    ASSERT_FALSE(atWin.empty()) << "runners were still on the course";
    const Transform* lens = GameObject::FindWithTag("MainCamera")->transform();
    float nearest = 1e9f, moved = 0;
    while (f.master()->TypeStateGame == TypeStateGame::Playing) {
        f.game.RunFrames(1);
        for (const auto& [runner, start] : atWin) {
            const Vector3 p = runner->transform()->position();
            moved = std::max(moved, glm::length(p - start));
            const Vector3 d = p + Vector3{0, 1, 0} - lens->position();
            nearest = std::min(nearest, glm::length(d));
        }
    }
    EXPECT_LT(moved, 0.05f) << "a runner kept running";
    EXPECT_GT(nearest, 1.5f) << "a runner stood in the lens";
}
