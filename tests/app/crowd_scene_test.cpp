// The timing scene matches its written description: fifty figures, their speeds, and turns at the ends.
#include "app/lib/CrowdScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

TEST(CrowdScene, FiftyFiguresWalkTheFieldAndTurnBackAtItsEnds) {
    HeadlessEngine game;
    game.LoadScene(100, "Crowd", [](Scene&) { BuildCrowdScene(); });
    std::vector<GameObject*> figures;
    for (int i = 0; i < 50; ++i) figures.push_back(GameObject::Find("Figure" + std::to_string(i)));
    for (GameObject* f : figures) ASSERT_NE(f, nullptr);
    EXPECT_EQ(GameObject::Find("Figure50"), nullptr);

    // Figure 41 (back row) walks at 2 + 3 * (41 * 37 mod 50) / 50 = 3.02 m/s along -z.
    const Vector3 start = figures[41]->transform()->position();
    game.RunFor(0.5);
    EXPECT_NEAR(start.z - figures[41]->transform()->position().z, 3.02f * 0.5f, 0.05f);

    float lo = 1e9f, hi = -1e9f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        game.RunFrames(1);
        for (GameObject* f : figures) {
            lo = std::min(lo, f->transform()->position().z);
            hi = std::max(hi, f->transform()->position().z);
        }
    }
    EXPECT_GE(lo, -10.0f);
    EXPECT_LE(hi, 10.0f);
    EXPECT_LT(lo, -9.0f);  // every figure reaches the ends and turns back
    EXPECT_GT(hi, 9.0f);
}
