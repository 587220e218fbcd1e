// What every mini-game's home shot owes the player at 540x960: their own figure, easy to find, and the
// game's subject, both clear of the home's controls (PLAY, SHOP, the booster tile, the round bar) and of
// the medium-rectangle advertisement's zone across the bottom.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Autopilot.h"
#include "games/game1/Game1Scene.h"
#include "games/game10/Game10Scene.h"
#include "games/game11/Game11Scene.h"
#include "games/game12/Game12Scene.h"
#include "games/game13/Game13Scene.h"
#include "games/game14/Game14Scene.h"
#include "games/game15/Game15Scene.h"
#include "games/game16/Game16Scene.h"
#include "games/game17/Game17Scene.h"
#include "games/game18/Game18Scene.h"
#include "games/game19/Game19Scene.h"
#include "games/game2/Game2Scene.h"
#include "games/game3/Game3Scene.h"
#include "games/game4/Game4Scene.h"
#include "games/game5/Game5Scene.h"
#include "games/game6/Game6Scene.h"
#include "games/game7/Game7Scene.h"
#include "games/game8/Game8Scene.h"
#include "games/game9/Game9Scene.h"
#include "tests/games/common/ScreenBoxes.h"
#include "tests/support/MiniGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct HomeShotCase {
    const char* name;
    int buildIndex;
    void (*registerGame)(Engine&);
    /// The object the game is about, by name; null when the whole field is the subject.
    const char* subject;
    /// False where the player has no figure of their own (their taps are the play): only the subject
    /// is checked.
    bool playerFigure = true;
};

const HomeShotCase kGames[] = {
    {"RedLight", Game1::kBuildIndex, Game1::Register, "Doll"},
    {"GlassBridge", Game2::kBuildIndex, Game2::Register, "Step_0"},
    {"Dalgona", Game3::kBuildIndex, Game3::Register, "Case_1"},
    {"TugOfWar", Game5::kBuildIndex, Game5::Register, "MainRope"},
    {"ShapeRows", Game8::kBuildIndex, Game8::Register, "Board"},
    {"Strike", Game9::kBuildIndex, Game9::Register, nullptr},
    {"Balance", Game10::kBuildIndex, Game10::Register, nullptr},
    {"Climb", Game11::kBuildIndex, Game11::Register, nullptr},
    {"HideAndSeek", Game14::kBuildIndex, Game14::Register, nullptr},
    {"Mingle", Game15::kBuildIndex, Game15::Register, "Pointer"},
    {"SixLegs", Game16::kBuildIndex, Game16::Register, nullptr},
    {"PartyMatch", Game17::kBuildIndex, Game17::Register, "TVSet"},
    {"RopeJump", Game18::kBuildIndex, Game18::Register, "RopeBar"},
    {"ThrowBall", Game4::kBuildIndex, Game4::Register, "HoleFloor"},
    {"RunAndSlap", Game6::kBuildIndex, Game6::Register, nullptr},
    {"Smash", Game7::kBuildIndex, Game7::Register, "Board", false},
    {"Escape", Game12::kBuildIndex, Game12::Register, nullptr},
    {"Runaway", Game13::kBuildIndex, Game13::Register, nullptr},
    {"KeyAndKnife", Game19::kBuildIndex, Game19::Register, "MachineGlobe"},
};

/// Pixels a figure may reach under a control or into the advertisement's zone (a hand, a hair tip).
constexpr float kOverlapMargin = 12;
/// The smallest on-screen height of the player's figure, pixels, so it is found at a glance.
constexpr float kMinFigureHeight = 60;

using ScreenBoxes::Box;
using ScreenBoxes::OverlapDepth;

struct Zone {
    const char* name;
    Box box;
};

/// The home's controls as they stand now, and the advertisement's zone: across the bottom, the card's
/// 250 dp plus 150 units of the 1920-unit-high reference.
std::vector<Zone> HomeZones() {
    std::vector<Zone> zones;
    for (const char* name : {"ButtonStart", "ButtonShop", "Boosters", "Nodes", "RoundLabel"}) {
        const GameObject* g = GameObject::Find(name);
        const RectTransform* rt = g && g->activeInHierarchy() ? g->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Rect r = rt->screenRect();
        zones.push_back({name, {r.xMin(), r.yMin(), r.xMax(), r.yMax()}});
    }
    // A scene with several pre-game boosters lays its tiles out from the tile's place, past its box.
    if (const GameObject* boosters = GameObject::Find("Boosters"))
        for (const Button* tile : boosters->GetComponentsInChildren<Button>()) {
            const Rect r = tile->GetComponent<RectTransform>()->screenRect();
            zones.push_back({"a booster tile", {r.xMin(), r.yMin(), r.xMax(), r.yMax()}});
        }
    const float mrec = 250 * Screen::density() + 150 * static_cast<float>(Screen::height) / 1920.0f;
    zones.push_back({"the advertisement's zone", {0, 0, static_cast<float>(Screen::width), mrec}});
    return zones;
}

/// A game's level loaded until its home is up.
struct HomeUp {
    explicit HomeUp(const HomeShotCase& g) : f(g.buildIndex, g.registerGame) {
        f.LoadLevel();
        f.game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the home screen");
    }
    MiniGameFixture f;
};

/// `margin`: pixels the box may reach into a zone or past an edge.
void ExpectClear(const char* what, const Box& box, const std::vector<Zone>& zones, float margin) {
    SCOPED_TRACE(::testing::Message() << what << " at " << box);
    EXPECT_GE(box.y0, -margin) << "off the bottom";
    EXPECT_GE(box.x0, -margin) << "off the left edge";
    EXPECT_LE(box.x1, Screen::width + margin) << "off the right edge";
    EXPECT_LE(box.y1, Screen::height + margin) << "off the top";
    for (const Zone& z : zones)
        EXPECT_LE(OverlapDepth(box, z.box), margin) << "under " << z.name << " " << z.box;
}

}  // namespace

TEST(HomeShots, ThePlayerAndTheSubjectStandClearOfTheHomesControlsAndTheAdvertisement) {
    for (const HomeShotCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HomeUp home(g);
        home.f.RunLogicFrames(60);  // any opening camera move has settled
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const std::vector<Zone> zones = HomeZones();

        const GameObject* player = g.playerFigure ? GameObject::FindWithTag("Player") : nullptr;
        if (!g.playerFigure) {
            EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "a figure is tagged as the player";
        } else if (!player) {
            ADD_FAILURE() << "no figure is tagged as the player";
        } else if (const std::optional<Box> figure = ScreenBoxes::OfFigure(player, cam); !figure) {
            ADD_FAILURE() << "the player's figure is not drawn in front of the camera";
        } else {
            EXPECT_GE(figure->height(), kMinFigureHeight) << "the player's figure is easy to find";
            ExpectClear("the player", *figure, zones, kOverlapMargin);
        }

        if (!g.subject) continue;
        const GameObject* subject = GameObject::Find(g.subject);
        ASSERT_NE(subject, nullptr) << g.subject;
        const std::optional<Box> seen = ScreenBoxes::OfFigure(subject, cam);
        ASSERT_TRUE(seen.has_value()) << g.subject << " is drawn in front of the camera";
        // A subject is often larger than the gaps between the controls (a rope runs the field's length, a
        // doll's gaze sweeps it): its middle is what must be seen.
        const float cx = (seen->x0 + seen->x1) * 0.5f, cy = (seen->y0 + seen->y1) * 0.5f;
        ExpectClear(g.subject, {cx, cy, cx, cy}, zones, -0.5f);
    }
}

TEST(HomeShots, EveryBoosterTileLiesInsideTheScreenClearOfPlayAndShop) {
    for (const HomeShotCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HomeUp home(g);
        const GameObject* boosters = GameObject::Find("Boosters");
        ASSERT_NE(boosters, nullptr);
        const std::vector<Button*> tiles = boosters->GetComponentsInChildren<Button>();  // none in some games
        std::vector<Zone> buttons;
        for (const char* name : {"ButtonStart", "ButtonShop"})
            if (const GameObject* b = GameObject::Find(name))
                buttons.push_back({name, ScreenBoxes::Of(*b->GetComponent<RectTransform>())});
        for (const Button* tile : tiles)
            ExpectClear(tile->gameObject()->name.c_str(),
                        ScreenBoxes::Of(*tile->GetComponent<RectTransform>()), buttons, 0);
    }
}
