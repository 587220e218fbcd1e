// What every mini-game's play screen owes the player: the HUD leaves once the level is decided and comes
// back with a revive, every hint reads on its backing, and in a crowd the player's figure is marked.
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "core/SceneKit.h"
#include "core/Static.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/MiniGameControl.h"
#include "games/common/PlayerMarker.h"
#include "games/common/UiKit.h"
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
#include "platform/ads/HouseAdPresenter.h"
#include "tests/games/common/ScreenBoxes.h"
#include "tests/support/MiniGameFixture.h"
#include "ui/skins/SkinLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

struct GameCase {
    const char* name;
    int buildIndex;
    void (*registerGame)(Engine&);
    /// Computer players stand near the player's figure.
    bool crowd;
    /// The object that shows once a win's celebration has begun (before the game flow hears of the win),
    /// or null when the celebration starts with the reported win.
    const char* celebration;
};

const GameCase kGames[] = {
    {"RedLight", Game1::kBuildIndex, Game1::Register, true, "CamWin"},
    {"GlassBridge", Game2::kBuildIndex, Game2::Register, true, nullptr},
    {"Dalgona", Game3::kBuildIndex, Game3::Register, false, nullptr},
    {"TugOfWar", Game5::kBuildIndex, Game5::Register, true, nullptr},
    {"Balance", Game10::kBuildIndex, Game10::Register, false, nullptr},
    {"Climb", Game11::kBuildIndex, Game11::Register, false, nullptr},
    {"HideAndSeek", Game14::kBuildIndex, Game14::Register, true, nullptr},
    {"Mingle", Game15::kBuildIndex, Game15::Register, true, nullptr},
    {"PartyMatch", Game17::kBuildIndex, Game17::Register, true, nullptr},
    {"RopeJump", Game18::kBuildIndex, Game18::Register, true, nullptr},
    {"KeyAndKnife", Game19::kBuildIndex, Game19::Register, true, nullptr},
    {"ThrowBall", Game4::kBuildIndex, Game4::Register, false, nullptr},
    {"RunAndSlap", Game6::kBuildIndex, Game6::Register, false, nullptr},
    {"Smash", Game7::kBuildIndex, Game7::Register, false, nullptr},
    {"Escape", Game12::kBuildIndex, Game12::Register, false, nullptr},
    {"Runaway", Game13::kBuildIndex, Game13::Register, false, nullptr},
    {"ShapeRows", Game8::kBuildIndex, Game8::Register, false, nullptr},
    {"Counteract", Game9::kBuildIndex, Game9::Register, true, nullptr},
    {"SixLegs", Game16::kBuildIndex, Game16::Register, true, nullptr},
};

MiniGameControl* Control(const MiniGameFixture& f) {
    return f.master() ? dynamic_cast<MiniGameControl*>(f.master()->gamePlayControl()) : nullptr;
}

bool Shown(const char* name) {
    GameObject* g = name ? GameObject::Find(name) : nullptr;
    return g && g->activeInHierarchy();
}

/// A game's level played by the autopilot until play has begun and its HUD is up.
struct HudUp {
    HudUp(const GameCase& g, uint64_t seed, AutopilotMode mode)
        : f(g.buildIndex, g.registerGame, {.seed = seed, .autopilot = mode}) {
        f.LoadLevel();
        if (MiniGameControl* control = Control(f)) hud = control->playHud();
        if (!hud) return;
        f.game.RunUntil(
            [&] { return hud->activeInHierarchy() && f.master()->TypeStateGame == TypeStateGame::Playing; },
            20, "the play HUD");
    }
    MiniGameFixture f;
    /// Null when the game names no play HUD.
    GameObject* hud = nullptr;
};

bool InButton(const Text* t, const GameObject* root) {
    for (Transform* p = t->transform(); p && p->gameObject() != root; p = p->parent())
        if (p->gameObject()->GetComponent<Button>()) return true;
    return false;
}

/// The image under the text: on its own object or one of its parents inside the HUD.
const Image* BackingOf(const Text* t, const GameObject* root) {
    for (Transform* p = t->transform(); p && p->gameObject() != root; p = p->parent())
        if (const Image* img = p->gameObject()->GetComponent<Image>(); img && img->enabled()) return img;
    return nullptr;
}

bool HasWords(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

TEST(PlayScreens, TheHudLeavesBeforeTheCelebrationAndStaysAwayUntilTheResult) {
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 5, AutopilotMode::Good);
        ASSERT_NE(level.hud, nullptr) << "every game names its play HUD";
        MiniGameFixture& f = level.f;
        GameObject* hud = level.hud;

        bool celebrated = false, won = false, hudDuringEnd = false, markerDuringEnd = false;
        for (int frame = 0; frame < 120 * 60 && f.activeScene() != SceneKit::kResultScene; ++frame) {
            f.game.RunFrames(1);
            if (f.activeScene() == SceneKit::kResultScene) break;
            celebrated = celebrated || Shown(g.celebration);
            won = won || f.master()->TypeStateGame == TypeStateGame::GameWin;
            if ((celebrated || won) && hud->activeInHierarchy()) hudDuringEnd = true;
            if (PlayerMarker* m = PlayerMarker::I();
                m && (celebrated || won) && m->arrow()->activeInHierarchy())
                markerDuringEnd = true;
        }
        ASSERT_EQ(Static::TypeGameResult, TypeGameResult::Win);
        EXPECT_TRUE(won);
        if (g.celebration) {
            EXPECT_TRUE(celebrated) << "the celebration was seen";
        }
        EXPECT_FALSE(hudDuringEnd) << "no clock, hint, stick or booster over the win";
        EXPECT_FALSE(markerDuringEnd) << "the end shot is about the player alone";
    }
}

TEST(PlayScreens, TheHudLeavesWithALossAndComesBackWithARevive) {
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 3, AutopilotMode::Bad);
        ASSERT_NE(level.hud, nullptr);
        MiniGameFixture& f = level.f;
        GameObject* hud = level.hud;
        f.RunUntilReviveOffer(60);
        EXPECT_FALSE(hud->activeInHierarchy()) << "the offer stands alone";
        f.GrantRevive();
        f.RunLogicFrames(3);
        EXPECT_TRUE(hud->activeInHierarchy()) << "play goes on with its HUD";
        if (g.crowd) {
            EXPECT_TRUE(PlayerMarker::I()->arrow()->activeInHierarchy()) << "and its marker";
        }
    }
}

TEST(PlayScreens, EveryHintSitsOnABackingAtLeastSixtyPercentOpaque) {
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 5, AutopilotMode::Good);
        ASSERT_NE(level.hud, nullptr);
        GameObject* hud = level.hud;
        int texts = 0;
        // Inactive ones too: a warning or a tutorial shows later in the level.
        for (const Text* t : hud->GetComponentsInChildren<Text>(true)) {
            if (InButton(t, hud) || !HasWords(t->text)) continue;  // a button's label, a glyph
            SCOPED_TRACE(t->gameObject()->name + " \"" + t->text + "\"");
            ++texts;
            const Image* backing = BackingOf(t, hud);
            ASSERT_NE(backing, nullptr) << "a text straight on the scene";
            EXPECT_GE(backing->color.a, HudDef::kMinBackingAlpha);
        }
        EXPECT_GT(texts, 0) << "the HUD holds its clock or hints";
    }
}

TEST(PlayScreens, ThePlayerInACrowdIsMarkedInTheEquippedSkinsColour) {
    for (const GameCase& g : kGames) {
        if (!g.crowd) continue;
        SCOPED_TRACE(g.name);
        MiniGameFixture f(g.buildIndex, g.registerGame);
        DataManager::I()->GameData.IDSkinPlayerSelected = 1002;
        f.LoadLevel();
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        PlayerMarker* marker = player->GetComponent<PlayerMarker>();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->ring()->activeInHierarchy());
        EXPECT_TRUE(marker->arrow()->activeInHierarchy());
        EXPECT_EQ(marker->color(), SkinLooks::Find(1002)->top);
        EventManager::PlayerSaveSkin(1007);
        EXPECT_EQ(marker->color(), SkinLooks::Find(1007)->top) << "a newly equipped skin recolours it";
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u) << "one figure is the player";
    }
}

TEST(PlayScreens, NoHintOrButtonOfThePlayHudLiesUnderTheBottomAdvertisement) {
    // The tallest strip play shows at the bottom: the native banner, across the screen.
    const float strip = HouseAdView::SizeDp(AdFormat::Native).y * Screen::density();
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 5, AutopilotMode::Good);
        ASSERT_NE(level.hud, nullptr);
        GameObject* hud = level.hud;
        // Inactive ones too: a warning, a tutorial or a duel's hint shows later in the level.
        for (const Text* t : hud->GetComponentsInChildren<Text>(true)) {
            if (InButton(t, hud) || !HasWords(t->text)) continue;
            const Image* backing = BackingOf(t, hud);
            const Rect r = (backing ? backing->gameObject() : t->gameObject())->GetComponent<RectTransform>()->screenRect();
            if (r.yMax() <= 0) continue;  // laid out below the screen, never seen (a glyph warm-up)
            EXPECT_GE(r.yMin(), strip) << t->gameObject()->name << " \"" << t->text << "\"";
        }
        for (const Button* b : hud->GetComponentsInChildren<Button>(true))
            EXPECT_GE(b->GetComponent<RectTransform>()->screenRect().yMin(), strip) << b->gameObject()->name;
    }
}

TEST(PlayScreens, NoBackingOfThePlayHudIsShownWithNothingOnIt) {
    // A backing whose text went away reads as an empty dark strip over the field.
    const Color backing = HudDef::Current().backing;
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 5, AutopilotMode::Good);
        ASSERT_NE(level.hud, nullptr);
        GameObject* hud = level.hud;
        // Forty seconds, looked at twice a second: past the first round's end in the games that have rounds.
        for (int look = 0; look < 80; ++look) {
            level.f.RunLogicFrames(30);
            if (!hud->activeInHierarchy() || level.f.master()->TypeStateGame != TypeStateGame::Playing) break;
            for (const Image* img : hud->GetComponentsInChildren<Image>()) {
                if (!img->enabled() || img->color != backing) continue;
                bool carries = false;
                for (const Graphic* on : img->gameObject()->GetComponentsInChildren<Graphic>()) {
                    if (on == img || !on->enabled()) continue;
                    const auto* text = dynamic_cast<const Text*>(on);
                    if (!text || !text->text.empty()) carries = true;
                }
                EXPECT_TRUE(carries) << img->gameObject()->name << " is shown bare, " << look * 0.5f + 0.5f
                                     << " s in";
            }
        }
    }
}

TEST(PlayScreens, MidPlayTheHudCoversNotThePlayersFigure) {
    // Pixels of the figure a control may reach over (a hand, a hair tip), as on the home screen.
    constexpr float kMargin = 12;
    for (const GameCase& g : kGames) {
        SCOPED_TRACE(g.name);
        HudUp level(g, 5, AutopilotMode::Good);
        ASSERT_NE(level.hud, nullptr);
        MiniGameFixture& f = level.f;
        GameObject* hud = level.hud;
        const GameObject* player = GameObject::FindWithTag("Player");
        if (!player) continue;  // the player's taps are the play: no figure of their own
        const std::vector<Joystick*> sticks = hud->GetComponentsInChildren<Joystick>(true);
        // Ten seconds of play, looked at twice a second.
        for (int look = 0; look < 20; ++look) {
            f.RunLogicFrames(30);
            if (!hud->activeInHierarchy() || f.master()->TypeStateGame != TypeStateGame::Playing) break;
            const std::optional<ScreenBoxes::Box> figure = ScreenBoxes::OfFigure(player, Camera::main());
            if (!figure) continue;
            for (const Graphic* gr : hud->GetComponentsInChildren<Graphic>()) {
                // The stick shows where the finger is, faint: the player's own hand over the field.
                const bool onStick = std::any_of(sticks.begin(), sticks.end(), [&](const Joystick* s) {
                    return ScreenBoxes::Under(gr->transform(), s->gameObject());
                });
                if (!gr->enabled() || gr->color.a < 0.3f || onStick) continue;
                const ScreenBoxes::Box box = ScreenBoxes::Of(*gr->GetComponent<RectTransform>());
                if (box.width() > Screen::width * 0.9f && box.height() > Screen::height * 0.5f) continue;  // a backdrop
                EXPECT_LE(ScreenBoxes::OverlapDepth(*figure, box), kMargin)
                    << gr->gameObject()->name << " at " << box << " over the player at " << *figure << ", "
                    << look * 0.5f + 0.5f << " s in";
            }
        }
    }
}
