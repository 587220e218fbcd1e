// The rope game's end shots open on the team they are about and keep it in the middle of the lens all the
// way to their poses, never sweeping over the platforms' sides.
#include "core/result/UIButtonRevive.h"
#include "engine/core/Transform.h"
#include "games/game5/CameraControl.h"
#include "games/game5/Game5Character.h"
#include "tests/games/game5/Game5Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Game5;

namespace {

Vector3 Centre(const std::vector<Game5Character*>& team) {
    Vector3 sum{0, 0, 0};
    for (Game5Character* c : team)
        sum += c->transform()->position();
    return sum / static_cast<float>(team.size());
}

/// Degrees between the lens's axis and the line from the lens to `point`.
float DegreesOff(const Transform* camera, const Vector3& point) {
    const Vector3 to = glm::normalize(point - camera->position());
    const float c = std::clamp(glm::dot(to, camera->forward()), -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

}  // namespace

TEST(TugOfWarEndShots, TheWinAndTheLossShotsLookAtTheirTeamFromTheFirstFrame) {
    struct Case {
        const char* what;
        bool win;
    };
    for (const Case& c : {Case{"win", true}, Case{"loss", false}}) {
        SCOPED_TRACE(c.what);
        Game5Fixture f;
        f.LoadLevel();
        f.StartPlay();
        f.game.RunFor(0.5);
        // A needle held in the zone pulls the rope home; one at rest lets it drift to the opponents.
        f.player()->_speedUpPower = 0;
        f.player()->_speedDownPower = 0;
        f.player()->_currentPower = c.win ? 0.55f : 0;
        const RopeDef& rope = Game5Def::Current().rope;
        f.SetRopeZ(c.win ? rope.winZ + 0.01f : rope.loseZ - 0.01f);
        f.game.RunUntil(
            [&] { return f.master()->TypeStateGame != TypeStateGame::Playing || f.ReviveShown(); }, 2,
            "the end of play");
        if (!c.win) {
            ASSERT_TRUE(f.ReviveShown());
            ASSERT_TRUE(f.Press(UIButtonRevive::kPlacementNothanks)) << "the revive is declined";
        }
        const Transform* lens = f.control()->_cameraControl->transform();
        const auto& team = c.win ? f.control()->_playerTeams : f.control()->_enemyTeams;
        const Vector3 centre = Centre(team);
        float worst = 0;
        const int frames = static_cast<int>(Game5Def::Current().camera.moveSeconds * 60) + 10;
        for (int i = 0; i < frames; ++i) {
            f.game.RunFrames(1);
            if (f.master()->TypeStateGame == TypeStateGame::Playing) continue;  // the offer is still up
            worst = std::max(worst, DegreesOff(lens, centre));
        }
        EXPECT_LT(worst, 20.0f);
    }
}
