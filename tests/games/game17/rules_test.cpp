// The platform game's rules: the field checked at load, slots kept while walked to, the win checked only
// at a round's start, one death a life, the revive after the tutorial and the drop of the wrong platforms.
#include "engine/base/StageJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Autopilot.h"
#include "platform/Haptics.h"
#include "tests/games/game17/Game17Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Game17;

namespace {

// Checks the rules by setting up a situation directly, with actors placed, killed or sent walking
// by hand, and then letting the game's own rounds run on. Most tests of play store the tutorial
// key, load the level, start play and wait on `rounds()` or the countdown. The outcome is read
// from the master's state, the loss count, the platforms' heights and the player's speed. Settings
// in `Game17Def::Current()` have to be changed before `LoadLevel`, which builds the level from
// them.
constexpr int kDrawnRates[] = {30, 60, 120};

// Offsets are recovered by subtracting positions and carry rounding errors, so they are not
// compared exactly: a squared distance under 1e-10 means less than 0.00001 apart.
bool Contains(const std::vector<Vector3>& slots, const Vector3& offset) {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const Vector3& s) { return Vec3::SqrMagnitude(s - offset) < 1e-10f; });
}

/// Tutorial done, the level loaded and started: the first normal round is under way.
void InFirstRound(Game17Fixture& f) {
    Game17Control::SetTutorial(true);
    f.LoadLevel();
    f.StartPlay();
    f.game.RunUntil([&] { return f.control()->rounds() >= 1; }, 5, "the first round");
}

}  // namespace

TEST(PartyMatchField, AFieldThatCannotGiveAFairRoundIsRefusedAtLoadForTheBuiltInOne) {
    struct Case {
        const char* what;
        const char* json;
    };
    // Each entry overrides only the keys it names, so the fault comes from those values alone.
    const Case cases[] = {
        {"centre at the first platform", R"({"field": {"centerPlatformIndex": 0}})"},
        {"centre at the last platform", R"({"field": {"centerPlatformIndex": 8}})"},
        {"a picture on every platform", R"({"field": {"amountPictureShowInPlatforms": 9}})"},
        {"one picture", R"({"field": {"sprites": ["#FF0000"]}})"},
        {"a picture that is no colour", R"({"field": {"sprites": ["#FF0000", "blue"]}})"},
        {"gaps to stand between the platforms", R"({"field": {"spacing": 5, "size": 3}})"},
        {"a slot off the top", R"({"field": {"slots": [[2.5, 0, 0]]}})"},
        {"a slot above the top", R"({"field": {"slots": [[0, 0.5, 0]]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game17Def d = Game17Def::Read(StageJson(Json::parse(c.json), "test.json"));
        // `FieldFault` returns an empty text for a playable field and a reason for any other. A
        // refused field is therefore replaced while reading, and the caller gets no error.
        EXPECT_TRUE(FieldFault(d.field).empty()) << "the built-in field plays";
        // The bad value itself must be gone too: a `centerPlatformIndex` of 8, for example, has to
        // read as the default again.
        EXPECT_EQ(d.field.centerPlatformIndex, FieldDef{}.centerPlatformIndex);
        EXPECT_EQ(d.field.sprites, FieldDef{}.sprites);
    }
    EXPECT_EQ(FieldFault(Game17Def::Load().field), "") << "the shipped field is fair";
    // Asks the check directly, without the fallback: a 3 by 3 field has indices 0 to 8, so 8 is
    // its last platform and is refused as the centre.
    EXPECT_NE(FieldFault({.columns = 3, .rows = 3, .centerPlatformIndex = 8}), "");
}

TEST(PartyMatchSlots, ASlotStaysBusyWhileItsContestantWalksToItAndIsFreedOnArrivalOrRetarget) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game17Fixture f({.hz = hz});
        Game17Control::SetTutorial(true);
        f.LoadLevel();
        BotController* bot = f.bots()->botControllers.front();
        // Far corner to far corner, so the walk lasts well over a frame.
        bot->transform()->SetPosition(f.field()->platforms.front()->transform()->position());
        bot->MoveLoopRandomPlatform();
        Platform* first = bot->targetPlatform;
        // `posInTargetPlatform` is a world position while `busySlotBots` holds offsets from the
        // platform, so the ground position is taken off before the two are compared.
        const Vector3 firstOffset = bot->posInTargetPlatform - first->groundPosition();
        ASSERT_TRUE(bot->walking());
        EXPECT_TRUE(Contains(first->busySlotBots, firstOffset)) << "busy as the walk starts";
        f.RunLogicFrames(2);
        // Arrival frees the slot, so the claim is only expected while the walk still goes on.
        if (bot->walking()) EXPECT_TRUE(Contains(first->busySlotBots, firstOffset)) << "busy on the way";

        // A new target: the old claim goes back, the new one is kept by the new walk.
        bot->MoveLoopRandomPlatform();
        Platform* second = bot->targetPlatform;
        const Vector3 secondOffset = bot->posInTargetPlatform - second->groundPosition();
        EXPECT_TRUE(Contains(second->busySlotBots, secondOffset));
        // The choice is random and may give the same slot again. Old and new claim are then one
        // entry, which must stay, so its release is not checked.
        if (second != first || secondOffset != firstOffset)
            EXPECT_FALSE(Contains(first->busySlotBots, firstOffset)) << "the old claim is released";
        // Counting over the whole field finds a claim left on any platform, not just on the two
        // known ones. The level is loaded but play is not started, so no other contestant is
        // expected to hold a slot.
        size_t busy = 0;
        for (Platform* p : f.field()->platforms)
            busy += p->busySlotBots.size();
        EXPECT_EQ(busy, 1u) << "one claim for one contestant";

        f.game.RunUntil([&] { return !bot->walking(); }, 5, "the arrival");
        EXPECT_FALSE(Contains(second->busySlotBots, secondOffset)) << "freed on arrival";
    }
}

TEST(PartyMatchWin, AContestantKilledMidRoundWinsOnlyAtTheNextRoundsStart) {
    for (int hz : kDrawnRates) {
        SCOPED_TRACE(testing::Message() << hz << " drawn frames a second");
        Game17Fixture f({.hz = hz});
        InFirstRound(f);
        for (BotController* b : f.bots()->botControllers)
            b->Die();
        const int round = f.control()->rounds();
        // Through the drop on a platform that stays up; the win waits for the round's end.
        f.game.RunUntil([&] { return f.countdownShown(); }, 10, "the call");
        // The player is moved only after the call, when the correct platforms are known. Left
        // where it was, it might fall with a wrong one and the level would end in a loss.
        f.player()->transform()->SetPosition(f.field()->correctPlatforms.front()->groundPosition());
        // Ends on a new round or on any end of play. A win that came too early would leave
        // `rounds()` unchanged and fail the check below at once, without waiting for the time
        // limit.
        f.game.RunUntil(
            [&] {
                return f.control()->rounds() > round || f.master()->TypeStateGame != TypeStateGame::Playing;
            },
            20, "the next round");
        EXPECT_EQ(f.control()->rounds(), round + 1) << "no win before the next round starts";
        // One more logic frame lets the win follow from the round that has just started.
        f.RunLogicFrames(1);
        EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
    }
}

TEST(PartyMatchWin, BeforeTheNextRoundStartsTheLevelIsStillPlayed) {
    Game17Fixture f;
    InFirstRound(f);
    for (BotController* b : f.bots()->botControllers)
        b->Die();
    f.game.RunFor(2);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::Playing);
}

TEST(PartyMatchWin, WithNoContestantsTheFirstRoundsStartWins) {
    Game17Fixture f;
    // Set between the fixture and `LoadLevel`, so the level is built without contestants.
    Game17Def::Current().actors.contestants = 0;
    Game17Control::SetTutorial(true);
    f.LoadLevel();
    // Waits on the round count through the base method. The level is won almost as soon as it
    // starts, so a wait for an active player could miss its moment.
    f.MiniGameFixture::StartPlay([&] { return f.control()->rounds() >= 1; }, "the first round");
    f.RunLogicFrames(2);
    EXPECT_EQ(f.master()->TypeStateGame, TypeStateGame::GameWin);
}

TEST(PartyMatchDrop, PlatformsWithoutTheCalledPictureDropAndTheirStandersDie) {
    Game17Fixture f;
    InFirstRound(f);
    f.game.RunUntil([&] { return f.countdownShown(); }, 10, "the call");
    PlatformManager* field = f.field();
    // The called picture is an index. A platform counts as correct only if it shows a picture and
    // that picture has this index, so one that shows none is wrong whatever index it holds.
    const int called = f.control()->pictureController->CorrectSprite();
    for (Platform* p : field->platforms) {
        SCOPED_TRACE(p->gameObject()->name);
        EXPECT_EQ(p->IsCorrectPicture(), p->showsPicture() && p->Sprite() == called);
    }
    // `front()` on an empty list is undefined, hence ASSERT and not EXPECT.
    ASSERT_FALSE(field->wrongPlatforms.empty());
    // The player stands on a wrong platform when it drops.
    Platform* wrong = field->wrongPlatforms.front();
    f.player()->transform()->SetPosition(wrong->groundPosition());
    f.game.RunUntil([&] { return f.losses() > 0; }, 8, "the fall");
    for (Platform* p : field->correctPlatforms)
        EXPECT_NEAR(p->TopHeight(), 0, 1e-4f) << "every platform with the called picture stays up";
    EXPECT_TRUE(f.player()->died());
}

TEST(PartyMatchDeath, ThePlayerDiesOncePerLifeSoASecondPitEntryCostsNothing) {
    Game17Fixture f;
    InFirstRound(f);
    RecordingHaptics* haptics = Haptics::Recording();
    ASSERT_NE(haptics, nullptr);
    // Drops whatever was played while the level started, so the count of warnings begins at zero.
    haptics->played.clear();
    auto deaths = [&] {
        return std::count(haptics->played.begin(), haptics->played.end(), HapticTypes::Warning);
    };
    f.player()->Die();
    f.player()->Die();  // a second kill volume in the same life
    EXPECT_EQ(f.losses(), 1);
    EXPECT_EQ(deaths(), 1) << "the second entry does nothing at all";
    f.control()->Revive();  // as the offer's granted revive does
    EXPECT_TRUE(f.player()->isActive);
    f.player()->Die();
    // Calls the callback the movement holds for a death, a second way into the same death. Two
    // lives with two entries each must give 2 losses and 2 warnings, not 4.
    f.player()->characterMovement->onDie();  // the body sinking on through the kill depth
    EXPECT_EQ(f.losses(), 2) << "one loss per life";
    EXPECT_EQ(deaths(), 2);
    EXPECT_FALSE(f.player()->isActive);
}

TEST(PartyMatchRevive, AfterTheTutorialARevivePlaysANormalRoundAndKeepsTheKey) {
    Game17Fixture f({.ads = true});
    f.LoadLevel();
    // No key is stored before this load, unlike in the other tests of play, so the tutorial has to
    // run first.
    ASSERT_FALSE(Game17Control::Tutorial());
    f.StartPlay();
    // The player walks onto the tutorial's mark; the round drops the others and the key is stored.
    GameObject* marker = f.field()->tutorialPlatform;
    f.game.RunUntil([&] { return marker->activeSelf(); }, 10, "the mark");
    f.player()->transform()->SetPosition(marker->transform()->position());
    f.game.RunUntil([&] { return Game17Control::Tutorial(); }, 5, "the tutorial's end");
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialGame17"), 1);
    f.player()->Die();
    f.RunUntilReviveOffer();
    // Both values are taken under the offer, just before the revive, so the checks below measure
    // the revive's own effect.
    const float speed = f.player()->moveSpeed;
    const int round = f.control()->rounds();
    f.GrantRevive();
    // A speed of 4, for example, has to become 4.6.
    EXPECT_NEAR(f.player()->moveSpeed, speed * 1.15f, 1e-4f) << "15 % faster";
    // No frame is run after the grant, so a platform still on its way up would fail here.
    for (Platform* p : f.field()->platforms)
        EXPECT_NEAR(p->TopHeight(), 0, 1e-4f) << "every platform up at once";
    f.game.RunUntil([&] { return f.countdownShown(); }, 10, "a normal round's countdown");
    EXPECT_FALSE(marker->activeSelf()) << "no second tutorial";
    // The revive has to start exactly one new round: neither the old one continued nor two begun.
    EXPECT_EQ(f.control()->rounds(), round + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialGame17"), 1);
}

TEST(PartyMatchRevive, TheDeadStayGone) {
    Game17Fixture f;
    InFirstRound(f);
    BotController* dead = f.bots()->botControllers.front();
    dead->Die();
    f.player()->Die();
    f.control()->Revive();
    EXPECT_FALSE(dead->gameObject()->activeSelf());
    EXPECT_TRUE(dead->IsDied());
    // Starts at 1 because entry 0 is the contestant killed above; the others must be untouched by
    // the player's death and revive.
    for (size_t k = 1; k < f.bots()->botControllers.size(); ++k)
        EXPECT_FALSE(f.bots()->botControllers[k]->IsDied());
}

TEST(PartyMatchShove, OnlyARunningPlayerShovesAndOnlyAContestantNotStunned) {
    Game17Fixture f;
    InFirstRound(f);
    BotController* bot = f.bots()->botControllers.front();
    PlayerController* p = f.player();
    // Both shoves use the same arguments, so the flag alone decides whether the contestant is
    // stunned.
    p->isMoving = false;
    p->Attack(*bot, {5, 0, 0}, 0);
    f.RunLogicFrames(2);
    EXPECT_FALSE(bot->IsStunned()) << "standing still shoves nobody";
    p->isMoving = true;
    p->Attack(*bot, {5, 0, 0}, 0);
    f.RunLogicFrames(2);
    EXPECT_TRUE(bot->IsStunned());
    // Runs a little past the two seconds, so that the end of the stun does not fall on the very
    // frame of the check.
    f.game.RunFor(2.2);
    EXPECT_FALSE(bot->IsStunned()) << "the stun lasts two seconds";
}

TEST(PartyMatchBoosters, ThePreGameSpeedBoosterSpeedsUpAndTakesTheInGameOneOff) {
    Game17Fixture f({.ads = true});
    f.LoadLevel();
    const float base = Game17Def::Current().actors.playerSpeed;
    // The gain is a factor: an `increaseValue` of 0.15 gives 1.15.
    const float gain = 1 + Game17Def::Current().actors.increaseValue;
    f.game.RunUntil([] { return Autopilot::IsShown("Booster_IncreaseSpeed"); }, 5, "the pre-game booster");
    ASSERT_TRUE(f.Press("Booster_IncreaseSpeed"));
    f.game.RunUntil([&] { return f.player()->moveSpeed > base; }, 5, "the booster's gain");
    EXPECT_FLOAT_EQ(f.player()->moveSpeed, base * gain);
    EXPECT_FALSE(f.player()->isActive) << "the pre-game booster does not start play";
    f.StartPlay();
    // Longer than the 1.5 seconds the next test allows for an advertisement to load, so the
    // in-game button would have had time to appear.
    f.game.RunFor(2);
    EXPECT_FALSE(Autopilot::IsShown("BoosterIngame_IncreaseSpeed"));
    EXPECT_FLOAT_EQ(f.player()->moveSpeed, base * gain);
}

TEST(PartyMatchBoosters, TheInGameSpeedBoosterSpeedsUpOnceAndARevivesGainCompounds) {
    Game17Fixture f({.ads = true});
    Game17Control::SetTutorial(true);
    f.LoadLevel();
    const float base = Game17Def::Current().actors.playerSpeed;
    const float gain = 1 + Game17Def::Current().actors.increaseValue;
    f.StartPlay();
    f.game.RunFor(1.5);  // the next rewarded advertisement loads
    f.game.RunUntil([] { return Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5,
                    "the in-game booster");
    ASSERT_TRUE(f.Press("BoosterIngame_IncreaseSpeed"));
    // The button's disappearance marks the booster as used; the speed is read only after that.
    f.game.RunUntil([] { return !Autopilot::IsShown("BoosterIngame_IncreaseSpeed"); }, 5,
                    "the booster to be used");
    EXPECT_FLOAT_EQ(f.player()->moveSpeed, base * gain);
    f.player()->Die();
    f.RunUntilReviveOffer();
    f.GrantRevive();
    // The revive multiplies the speed already raised: with an `increaseValue` of 0.15 that is 1.15
    // * 1.15 = 1.3225 times the base, not 1.30.
    EXPECT_FLOAT_EQ(f.player()->moveSpeed, base * gain * gain);
}
