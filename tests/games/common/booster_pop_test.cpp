// A granted booster says what it gave, with a sound, and the pop goes again; a booster that is not granted
// says nothing.
#include "core/boosters/BoosterPop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/common/Autopilot.h"
#include "games/game1/Game1Scene.h"
#include "games/game2/Game2Scene.h"
#include "games/game3/Game3Scene.h"
#include "games/game5/Game5Scene.h"
#include "platform/ads/ScriptedMediationAds.h"
#include "tests/support/MiniGameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Presses a pre-game booster tile in real game scenes, with advertisements scripted, and follows
// the pop from grant to disappearance. Each row of kGames ties a scene to its booster and to the
// exact text the pop must show. The steps depend on their order: the level loads, the tile
// appears, the press leads to the grant, and only then does a BoosterPop exist. A second test
// withholds the reward, and the last checks the wording alone, without a scene.
struct GameCase {
    const char* name;
    int buildIndex;
    void (*registerGame)(Engine&);
    const char* booster;
    const char* pop;
};

const GameCase kGames[] = {
    {"RedLight", Game1::kBuildIndex, Game1::Register, "IncreaseSpeed", "+15% SPEED"},
    {"GlassBridge", Game2::kBuildIndex, Game2::Register, "AddMagicStep", "+1 MAGIC STEP"},
    {"Dalgona", Game3::kBuildIndex, Game3::Register, "AddMoreTime", "+15 s"},
    {"TugOfWar", Game5::kBuildIndex, Game5::Register, "AddMorePower", "+15% POWER"},
};

}  // namespace

TEST(BoosterPop, AGrantedPreGameBoosterPopsWhatItGaveWithASoundThenThePopGoes) {
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        // A new fixture for each game, so the check that no pop exists yet is made in a newly
        // loaded scene.
        MiniGameFixture f(g.buildIndex, g.registerGame, {.ads = true});
        f.LoadLevel();
        const std::string tile = std::string("Booster_") + g.booster;
        f.game.RunUntil([&] { return Autopilot::IsShown(tile); }, 5, "the pre-game booster");
        EXPECT_EQ(BoosterPop::Find(), nullptr) << "nothing before a grant";
        // Drops what the loading and the home screen played, so the single Fx_Approve counted
        // below belongs to the grant.
        AudioSystem::Get()->ClearPlayed();
        ASSERT_TRUE(f.Press(tile));
        f.game.RunUntil([] { return BoosterPop::Find() && BoosterPop::Find()->showing(); }, 5, "the pop");
        EXPECT_EQ(BoosterPop::Find()->text(), g.pop);
        EXPECT_EQ(AudioSystem::Get()->CountPlayed("Fx_Approve"), 1);
        // Runs 0.2 s past the configured duration, so the check does not fall on the very frame
        // the pop ends.
        f.game.RunFor(BoosterPopDef::Current().seconds + 0.2);
        EXPECT_FALSE(BoosterPop::Find()->showing());
        // The BoosterPop object outlives its showing; only its Pop child is switched off, which is
        // why both lookups still work here.
        EXPECT_FALSE(GameObject::Find("BoosterPop")->transform()->Find("Pop")->gameObject()->activeSelf());
    }
}

TEST(BoosterPop, ABoosterWithoutItsRewardPopsNothing) {
    MiniGameFixture f(Game1::kBuildIndex, Game1::Register, {.ads = true});
    // The advertisement runs to its end but gives no reward, so this tells a grant from a mere
    // viewing. It is set before the press that asks for the advertisement.
    f.sdk->rewardedScript.showAnswer = ScriptedMediationAds::ShowAnswer::CompleteWithoutReward;
    f.LoadLevel();
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_IncreaseSpeed"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
    // Leaves time for a wrongly made pop to appear; a null Find afterwards means none was created,
    // not just that it is hidden.
    f.game.RunFor(2);
    EXPECT_EQ(BoosterPop::Find(), nullptr);
}

TEST(BoosterPop, TextsTakeTheAmountWholeOrToOneDecimalAndUnknownBoostersSayNothing) {
    // 15.0001 prints as 15, so a small floating-point error does not reach the player, while 12.5
    // keeps its decimal.
    const struct {
        const char* booster;
        float amount;
        const char* text;
    } cases[] = {{"IncreaseSpeed", 15.0001f, "+15% SPEED"},
                 {"IncreaseSpeed", 12.5f, "+12.5% SPEED"},
                 {"AddMoreTime", 15, "+15 s"},
                 {"NoSuchBooster", 3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BoosterPop::TextFor(c.booster, c.amount), c.text) << c.booster << " " << c.amount;
}
