// The shared helpers: shuffling in the game's draw order, cloning templates, replacing components.
#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "gameplay/behaviours/Extension.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>

// Scripted draws make the outcome exact. Draw 0.9 over four positions swaps index 0 with 3, giving
// d b c a. Draw 0.0 leaves index 1 alone, and 0.6 over the last two swaps index 2 with 3, giving d
// b a c.
TEST(Extension, ShuffleSwapsEachItemWithOneAtOrAfterItInTheGamesDraws) {
    HeadlessEngine game;
    // Draws 0.9, 0.0, 0.6 pick j = 3 for i = 0, j = 1 for i = 1, j = 3 for i = 2; the fourth is left over.
    Random::Script({0.9, 0.0, 0.6, 0.5});
    std::vector<std::string> list{"a", "b", "c", "d"};
    Extension::Shuffle(list);
    EXPECT_EQ(list, (std::vector<std::string>{"d", "b", "a", "c"}));
    // The unused draw 0.5 turns into 5 here. Had the shuffle drawn for the last item too, 0.5
    // would already be gone.
    EXPECT_EQ(Random::Range(0, 10), 5) << "one draw per item but the last";

    for (std::vector<int> small : {std::vector<int>{}, std::vector<int>{7}}) {
        // Scripted again for each list, so the 7 read below shows that this particular shuffle
        // left 0.7 untouched.
        Random::Script({0.7});
        const auto before = small;
        Extension::Shuffle(small);
        EXPECT_EQ(small, before);
        EXPECT_EQ(Random::Range(0, 10), 7) << "no draw for fewer than two items";
    }
    // The script is set through a static call, not on `game`, so it is cleared explicitly instead
    // of being left for later tests.
    Random::ClearScript();
}

TEST(Extension, CloneMakesCopiesUnderTheParentSwitchedOffWhenAsked) {
    HeadlessEngine game;
    GameObject* parent = GameObject::Create("Row");
    const PrefabBuilder prefab = [](Transform* p) { return GameObject::Create("Tile", p); };
    // Made through Instantiate, not Create, because cloning from an object needs one that came
    // from a prefab.
    GameObject* original = GameObject::Instantiate(prefab);
    struct Case {
        bool fromObject;
        bool hide;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.fromObject << c.hide);
        const auto copies = c.fromObject ? Extension::Clone(parent->transform(), original, 3, c.hide)
                                         : Extension::Clone(parent->transform(), prefab, 3, c.hide);
        ASSERT_EQ(copies.size(), 3u);
        for (GameObject* copy : copies) {
            EXPECT_EQ(copy->transform()->parent(), parent->transform());
            EXPECT_EQ(copy->activeSelf(), !c.hide);
        }
    }
    EXPECT_TRUE(Extension::Clone(parent->transform(), prefab, 0, false).empty());
    EXPECT_TRUE(Extension::Clone(parent->transform(), prefab, -1, false).empty());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "negative"));
    // Both errors are announced before the calls that log them.
    game.ExpectMistake("no template object");
    game.ExpectMistake("was not made from a prefab");
    EXPECT_TRUE(
        Extension::Clone(parent->transform(), static_cast<const GameObject*>(nullptr), 2, false).empty());
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "no template"));
    // Create records no prefab for "Plain", unlike `original` above, so the result is empty.
    EXPECT_TRUE(Extension::Clone(nullptr, GameObject::Create("Plain"), 2, false).empty())
        << "an object not made from a prefab cannot be copied";
}

TEST(Extension, WithReplacesOnlyTheGivenComponents) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtensions::With(v), v);
    EXPECT_EQ(VectorExtensions::With(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::With(v, {}, 9), Vector3(1, 9, 3));
    // An empty argument keeps the component, while 0 is a real replacement: z goes from 3 to 0.
    EXPECT_EQ(VectorExtensions::With(v, {}, {}, 0), Vector3(1, 2, 0));
    EXPECT_EQ(VectorExtensions::With(Vector2(1, 2), {}, 5), Vector2(1, 5));
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(UtilGame::With(c, {}, {}, {}, 1), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(UtilGame::With(c, 0), (Color{0, 0.2f, 0.3f, 0.4f}));
}
