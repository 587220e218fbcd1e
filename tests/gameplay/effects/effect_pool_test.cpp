// The effect pool: copies handed out and switched off after their time, growth, unknown kinds, hiding all.
#include "core/GameMaster.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "gameplay/effects/EffectManager.h"
#include "gameplay/effects/EffectPrefab.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Kind makes one table entry for an effect type, with the same dust particles whatever the type,
// and MakePool hands such entries to a manager that turns them into switched-off copies.
// PlayEffect then takes a free copy, places it, switches it on and, for a time above 0, switches
// it off again once that time has run. The tests step the engine across those times and watch
// which copy comes back, since pointer identity is what tells reuse from growth. The warning log
// is part of the contract: it stays empty in normal use and names the type when a pool is too
// small or absent.
EffectObject Kind(TypeEffect type, int count) {
    return {TypeEffectName(type), type, EffectPrefab::Particles(TypeEffectName(type), {"dust_puff"}), count};
}

/// A pool of two foot puffs and one win burst, made on an object that is switched on afterwards (as a
/// scene sets a manager's table before it wakes).
EffectManager* MakePool(std::vector<EffectObject> effects) {
    GameObject* g = GameObject::Create("EffectManager");
    // Switched off first, so that adding the component does not wake the manager before its table
    // is set. Switching the object on then builds the copies from that table. Added to an active
    // object, the manager would fill itself from the authored table instead.
    g->SetActive(false);
    auto* pool = g->AddComponent<EffectManager>();
    pool->_effects = std::move(effects);
    g->SetActive(true);
    return pool;
}

// Counts by each copy's own switch and expects no null in the list.
int OnCount(const std::vector<GameObject*>& copies) {
    int n = 0;
    for (GameObject* c : copies)
        n += c->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace

TEST(EffectPool, MakesTheCopiesSwitchedOffUnderTheManager) {
    HeadlessEngine game;
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Foot_Player, 2), Kind(TypeEffect::Eff_Win, 1)});
    const auto feet = pool->Copies(TypeEffect::Eff_Foot_Player);
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ(pool->Copies(TypeEffect::Eff_Win).size(), 1u);
    for (GameObject* c : feet) {
        EXPECT_FALSE(c->activeSelf());
        // Copies hang under the manager's transform.
        EXPECT_EQ(c->transform()->parent(), pool->transform());
    }
    EXPECT_EQ(EffectManager::I(), pool);
}

TEST(EffectPool, HandsOutFreeCopiesAndSwitchesThemOffAfterTheirTime) {
    HeadlessEngine game;
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Foot_Player, 2)});
    // The two calls differ in time: 0.5 s must end by itself, while 0 means no switch-off at all.
    GameObject* a = pool->PlayEffect(TypeEffect::Eff_Foot_Player, {1, 0, 2}, 0.5f);
    GameObject* b = pool->PlayEffect(TypeEffect::Eff_Foot_Player, {3, 0, 4}, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 2));
    EXPECT_EQ(b->transform()->position(), Vector3(3, 0, 4));
    EXPECT_TRUE(a->GetComponent<ParticleSystem>()->isPlaying()) << "a copy plays when switched on";

    game.RunFor(0.6);
    EXPECT_FALSE(a->activeSelf()) << "switched off after 0.5 s";
    EXPECT_TRUE(b->activeSelf()) << "a time of 0 leaves it on";
    EXPECT_EQ(pool->PlayEffect(TypeEffect::Eff_Foot_Player, {0, 0, 0}, 0), a) << "the free copy again";
    // Two copies served three calls because the first was free again, so nothing grew and nothing
    // was logged.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
}

TEST(EffectPool, ACopyHandedOutAgainKeepsItsNewTimeNotItsOld) {
    HeadlessEngine game;
    // A pool of one forces the second call to reuse the same copy.
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Collect_Coin, 1)});
    GameObject* c = pool->PlayEffect(TypeEffect::Eff_Collect_Coin, {}, 1.0f);
    game.RunFor(0.5);
    pool->HideEffectOne(TypeEffect::Eff_Collect_Coin);
    EXPECT_FALSE(c->activeSelf());
    // The first use would have ended at 1.0 s. Handed out again at 0.5 s for 2 s, the copy is now
    // due off at 2.5 s. The checks at 1.3 s and 2.8 s fall after the old end and after the new
    // one.
    EXPECT_EQ(pool->PlayEffect(TypeEffect::Eff_Collect_Coin, {}, 2.0f), c);
    game.RunFor(0.8);  // past the first use's switch-off
    EXPECT_TRUE(c->activeSelf());
    game.RunFor(1.5);
    EXPECT_FALSE(c->activeSelf());
}

TEST(EffectPool, GrowsFromTheTemplateWithAWarningWhenEveryCopyIsBusy) {
    struct Case {
        const char* what;
        int countInit;
        bool destroyCopies;
    };
    // Three ways to have no free copy: all handed out, none ever made, or all destroyed behind the
    // pool's back.
    const Case cases[] = {
        {"all copies on", 2, false},
        {"no copies made", 0, false},
        {"copies destroyed from outside", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Win, c.countInit)});
        std::set<GameObject*> handed;
        if (c.destroyCopies) {
            for (GameObject* copy : pool->Copies(TypeEffect::Eff_Win))
                Object::Destroy(copy);
            // Destroyed objects go when a frame runs, so the pool meets the dead entries only
            // after this step.
            game.RunFrames(1);
        } else {
            for (int i = 0; i < c.countInit; ++i)
                handed.insert(pool->PlayEffect(TypeEffect::Eff_Win, {}, 0));
        }
        // Using up exactly the prepared copies is still normal; only the next call exceeds the
        // pool.
        EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
        GameObject* grown = pool->PlayEffect(TypeEffect::Eff_Win, {5, 1, 5}, 0.25f);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(handed.count(grown), 0u) << "a new copy";
        EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "PLEASE ADD MORE POOL: Eff_Win"));
        EXPECT_TRUE(grown->activeSelf());
        EXPECT_EQ(grown->transform()->position(), Vector3(5, 1, 5));
        EXPECT_EQ(grown->transform()->parent(), pool->transform());
        const auto copies = pool->Copies(TypeEffect::Eff_Win);
        // Handed is empty in the last two cases, so the sizes are 2 + 1, 0 + 1 and 0 + 1.
        // Destroyed copies are therefore not counted.
        EXPECT_EQ(copies.size(), handed.size() + 1) << "the new copy joins the pool";
        game.RunFor(0.3);
        EXPECT_FALSE(grown->activeSelf()) << "with the same switch-off";
        // The earlier copies were played with a time of 0 and are still on, so the grown one is
        // the only free copy.
        EXPECT_EQ(pool->PlayEffect(TypeEffect::Eff_Win, {}, 0), grown) << "and is handed out again";
    }
}

TEST(EffectPool, AKindThePoolLacksGivesNothingWithAWarning) {
    HeadlessEngine game;
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Foot_Player, 1)});
    EXPECT_EQ(pool->PlayEffect(TypeEffect::Eff_Collect_Chest, {}, 1), nullptr);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "Eff_Collect_Chest"));
    // A value outside the enum has no name of its own, so the warning shows its number.
    EXPECT_EQ(pool->PlayEffect(static_cast<TypeEffect>(42), {}, 1), nullptr);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "TypeEffect(42)"));
    pool->HideEffectOne(TypeEffect::Eff_Collect_Chest);  // nothing to hide, nothing breaks
}

TEST(EffectPool, HideEffectAllSwitchesOffEveryCopyOfEveryKind) {
    HeadlessEngine game;
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Foot_Player, 2), Kind(TypeEffect::Eff_Win, 1)});
    // Time 0 keeps each copy on, so the third call finds both prepared copies busy.
    for (int i = 0; i < 3; ++i)
        pool->PlayEffect(TypeEffect::Eff_Foot_Player, {}, 0);  // the third one grows the pool
    pool->PlayEffect(TypeEffect::Eff_Win, {}, 5);
    EXPECT_EQ(OnCount(pool->Copies(TypeEffect::Eff_Foot_Player)), 3);
    pool->HideEffectOne(TypeEffect::Eff_Win);
    EXPECT_EQ(OnCount(pool->Copies(TypeEffect::Eff_Win)), 0);
    EXPECT_EQ(OnCount(pool->Copies(TypeEffect::Eff_Foot_Player)), 3) << "other kinds stay on";
    // Win was just hidden, so it is switched on again to give HideEffectAll copies of both kinds
    // to hide.
    pool->PlayEffect(TypeEffect::Eff_Win, {}, 5);
    pool->HideEffectAll();
    EXPECT_EQ(OnCount(pool->Copies(TypeEffect::Eff_Foot_Player)), 0);
    EXPECT_EQ(OnCount(pool->Copies(TypeEffect::Eff_Win)), 0);
    EXPECT_EQ(pool->Copies(TypeEffect::Eff_Foot_Player).size(), 3u) << "hidden, not destroyed";
}

TEST(EffectPool, ReloadingTheLevelHidesThePooledEffects) {
    HeadlessEngine game;
    EffectManager* pool = MakePool({Kind(TypeEffect::Eff_Win, 1)});
    GameObject* win = pool->PlayEffect(TypeEffect::Eff_Win, {}, 0);
    // The game master gets no reference to the pool here; Reload has to reach it by itself. The
    // effect was played with time 0, so nothing else would switch it off.
    GameObject::Create("GameMaster")->AddComponent<GameMaster>()->Reload();
    EXPECT_FALSE(win->activeSelf());
}

TEST(EffectPool, TheAuthoredTableFillsEveryKind) {
    HeadlessEngine game;
    GameObject* g = GameObject::Create("EffectManager");
    // The object is already active and no table is set, so the copies come from the authored data
    // as soon as the component is added.
    EffectManager* pool = g->AddComponent<EffectManager>();
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
    // The cast relies on the enum running from 0 without gaps up to the count.
    for (int i = 0; i < kTypeEffectCount; ++i) {
        const auto type = static_cast<TypeEffect>(i);
        SCOPED_TRACE(TypeEffectName(type));
        const auto copies = pool->Copies(type);
        // Must stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(copies.empty());
        EXPECT_NE(copies.front()->GetComponentInChildren<ParticleSystem>(true), nullptr);
        // Name and type have to convert both ways, since the data file refers to types by name.
        EXPECT_EQ(TypeEffectFromName(TypeEffectName(type)), type);
    }
}

TEST(EffectPool, BadTableEntriesAreLeftOutWithAWarning) {
    HeadlessEngine game;
    struct Case {
        const char* json;
        size_t kinds;
        const char* warning;
    };
    // An unknown type, an empty preset list or an entry that is no object drops the entry, giving
    // 0 kinds. A negative count or an unknown preset only warns and keeps it, giving 1.
    const Case cases[] = {
        {R"({"effects": [{"type": "Eff_Win", "particles": ["confetti"], "count": 3}]})", 1, ""},
        {R"({"effects": [{"type": "Eff_Nope", "particles": ["confetti"]}]})", 0, "unknown type 'Eff_Nope'"},
        {R"({"effects": [{"type": "Eff_Win", "particles": []}]})", 0, "names no particle presets"},
        {R"({"effects": [{"type": "Eff_Win", "particles": ["confetti"], "count": -2}]})", 1, "count -2"},
        {R"({"effects": [{"type": "Eff_Win", "particles": ["no_such_preset"]}]})", 1, "no_such_preset"},
        {R"({"effects": [7]})", 0, "entry 0 is not an object"},
        {R"({"list": []})", 0, "no \"effects\" list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        game.log().Clear();
        const auto kinds = EffectObject::ListFromJson(*JsonUtil::Parse(c.json));
        EXPECT_EQ(kinds.size(), c.kinds);
        if (*c.warning) {
            EXPECT_TRUE(game.log().Contains(LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
        }
        // This is what becomes of the count of -2: the entry stays, but its count may not be
        // negative.
        for (const EffectObject& k : kinds)
            EXPECT_GE(k.CountInit, 0);
    }
    EXPECT_EQ(EffectObject::ListFromJson(*JsonUtil::Parse(cases[0].json)).front().CountInit, 3);
}
