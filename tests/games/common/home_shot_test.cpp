// What every mini-game's home shot owes the player at 540x960: their own figure, easy to find, and the
// game's subject, both clear of the home's controls (PLAY, SHOP, the booster tile, the round bar) and of
// the medium-rectangle advertisement's zone across the bottom.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Autopilot.h"
#include "games/common/PlayerMarker.h"
#include "games/game1/Game1Scene.h"
#include "games/game10/Game10Scene.h"
#include "games/game11/Game11Scene.h"
#include "games/game12/Game12Scene.h"
#include "games/game13/Game13Scene.h"
#include "games/game14/Game14Scene.h"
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
#include "tests/support/MiniGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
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

/// A screen rectangle in pixels, y up from the bottom edge.
struct Box {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

bool Under(const Transform* t, const GameObject* root) {
    for (; root && t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

/// The screen box of every shown renderer under `root`, its mesh bounds projected through `cam`, leaving
/// out the player marker's ring and arrow (they help, but the figure itself must be big enough); none
/// when nothing under it is drawn in front of the camera.
std::optional<Box> ScreenBox(const GameObject* root, const Camera* cam) {
    const PlayerMarker* marker = root->GetComponent<PlayerMarker>();
    std::optional<Box> out;
    for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!r->enabled() || !filter || !filter->mesh) continue;
        if (marker && (Under(r->transform(), marker->ring()) || Under(r->transform(), marker->arrow()))) continue;
        Vector3 lo, hi;
        filter->mesh->GetBounds(lo, hi);
        const Transform* t = r->transform();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const Vector3 s = cam->WorldToScreenPoint(t->TransformPoint(local));
            if (s.z <= 0) continue;  // behind the camera
            if (!out) out = Box{s.x, s.y, s.x, s.y};
            out = Box{std::min(out->x0, s.x), std::min(out->y0, s.y), std::max(out->x1, s.x),
                      std::max(out->y1, s.y)};
        }
    }
    return out;
}

float OverlapDepth(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return std::min(w, h);
}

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
        MiniGameFixture f(g.buildIndex, g.registerGame);
        f.LoadLevel();
        f.game.RunUntil([] { return Autopilot::IsShown("ButtonStart"); }, 5, "the home screen");
        f.RunLogicFrames(60);  // any opening camera move has settled
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const std::vector<Zone> zones = HomeZones();

        const GameObject* player = g.playerFigure ? GameObject::FindWithTag("Player") : nullptr;
        if (!g.playerFigure) {
            EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr) << "a figure is tagged as the player";
        } else if (!player) {
            ADD_FAILURE() << "no figure is tagged as the player";
        } else if (const std::optional<Box> figure = ScreenBox(player, cam); !figure) {
            ADD_FAILURE() << "the player's figure is not drawn in front of the camera";
        } else {
            EXPECT_GE(figure->height(), kMinFigureHeight) << "the player's figure is easy to find";
            ExpectClear("the player", *figure, zones, kOverlapMargin);
        }

        if (!g.subject) continue;
        const GameObject* subject = GameObject::Find(g.subject);
        ASSERT_NE(subject, nullptr) << g.subject;
        const std::optional<Box> seen = ScreenBox(subject, cam);
        ASSERT_TRUE(seen.has_value()) << g.subject << " is drawn in front of the camera";
        // A subject is often larger than the gaps between the controls (a rope runs the field's length, a
        // doll's gaze sweeps it): its middle is what must be seen.
        const float cx = (seen->x0 + seen->x1) * 0.5f, cy = (seen->y0 + seen->y1) * 0.5f;
        ExpectClear(g.subject, {cx, cy, cx, cy}, zones, -0.5f);
    }
}
