// Computer players' random skins leave the player's equipped skin, and every skin in its colours, to the
// player.
#include "core/DataManager.h"
#include "core/SceneKit.h"
#include "engine/anim/HumanoidBuilder.h"
#include "tests/support/HeadlessEngine.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"
#include "ui/skins/SkinLook.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds one undressed figure, which the test passes to DressRandom to give it its skin component.
Humanoid* Figure() {
    HumanoidOptions o;
    o.name = "Crowd";
    o.controller = "";
    return HumanoidBuilder::Build(o)->GetComponent<Humanoid>();
}

}  // namespace

TEST(CrowdSkins, NoComputerPlayerWearsTheEquippedSkinOrItsColours) {
    HeadlessEngine game;
    SceneKit::EnsurePersistentManagers();
    // The same 36 figures serve for every skin: they are dressed once here and draw again through
    // EquipRandom below.
    std::vector<CharacterSkin*> crowd;
    for (int i = 0; i < 36; ++i)
        crowd.push_back(SkinKit::DressRandom(Figure()));
    game.RunFrames(1);
    const float minDistance = SkinLooks::CrowdMinColourDistance();
    for (const SkinLook& mine : SkinLooks::All()) {
        SCOPED_TRACE(mine.id);
        // Changes only the live record, without saving, so the draws that follow must respect the
        // skin equipped at that moment.
        DataManager::I()->GameData.IDSkinPlayerSelected = mine.id;
        std::set<int32_t> worn;
        // Four rounds of 36 figures give 144 draws for each equipped skin, enough for a forbidden
        // skin to turn up and for several permitted ones to be seen.
        for (int round = 0; round < 4; ++round)
            for (CharacterSkin* c : crowd) {
                c->EquipRandom();
                const SkinLook* theirs = SkinLooks::Find(c->activeSkinId());
                ASSERT_NE(theirs, nullptr);
                EXPECT_NE(theirs->id, mine.id);
                EXPECT_FALSE(SkinLooks::ColoursNear(*theirs, mine, minDistance)) << theirs->id;
                worn.insert(theirs->id);
            }
        EXPECT_GE(worn.size(), 4u) << "the crowd still comes in several skins";
    }
}

TEST(CrowdSkins, ColoursCountAsNearByTopAndTrousersEitherWay) {
    SkinLook a, b;
    a.top = {1, 0, 0, 1};
    a.trousers = {0, 0, 1, 1};
    b.top = {0, 1, 0, 1};
    b.trousers = {0, 1, 0, 1};
    EXPECT_FALSE(SkinLooks::ColoursNear(a, b, 0.35f));
    // Each channel is 0.1 away from a's red top, which is near at 0.35 but not at the 0.1 used
    // last. Swapping the arguments must not change the answer.
    b.trousers = {0.9f, 0.1f, 0.1f, 1};  // b's trousers near a's top
    EXPECT_TRUE(SkinLooks::ColoursNear(a, b, 0.35f));
    EXPECT_TRUE(SkinLooks::ColoursNear(b, a, 0.35f));
    EXPECT_FALSE(SkinLooks::ColoursNear(a, b, 0.1f));
}
