// Builds the standard home of a game scene: start panel (coins, round bar, boosters, buttons) and settings.
#pragma once

#include "ui/home/HomeLayout.h"

#include <array>
#include <optional>
#include <string>

class Button;
class GameObject;
class GamePlayControl;
class PanelBase;
class PanelSetting;
class PanelStart;
class ToogleSoundSprite;
class Transform;
class UICoinBoard;
class UILoadingBar;
class UIRoundBar;

/// What a mini-game tells the builder about its home.
struct HomeScreenDef {
    /// The mini-game's name, shown large over the scene; empty shows none.
    std::string title;
    /// The start button's label.
    std::string startLabel = "PLAY";
    bool showCoinBoard = true;
    bool showRoundBar = true;
    bool showShopButton = true;
    /// The shop the shop button opens; null builds the standard shop (assets/ui/shop.json) on the same
    /// canvas. The scene may also set `PanelStart::_panelShop` later.
    PanelBase* panelShop = nullptr;
    /// When given, its `PanelStart` is wired to the new start panel.
    GamePlayControl* controller = nullptr;
    /// Empty: read assets/ui/home.json.
    std::optional<HomeLayout> layout;
};

/// The parts a scene wires further. Object names, for scripted presses: "ButtonStart", "ButtonShop",
/// "ButtonSetting", "ButtonCloseSetting", "ToggleVibration", "ToggleSound", "ToggleMusic".
struct HomeScreen {
    PanelStart* panelStart = nullptr;
    /// Starts hidden; the settings button opens it.
    PanelSetting* panelSetting = nullptr;
    /// Where the scene adds its pre-game booster buttons, placed from its centre (the layout's `boosters`
    /// size, one 260x260 tile at the right edge by default); hidden when play starts.
    Transform* boosterContainer = nullptr;
    /// Null when the definition asked for none.
    UICoinBoard* coinBoard = nullptr;
    UIRoundBar* roundBar = nullptr;
    Button* startButton = nullptr;
    Button* shopButton = nullptr;
    /// The shop the shop button opens (the built one or the definition's); null without a shop button.
    PanelBase* panelShop = nullptr;
    Button* settingButton = nullptr;
    Button* closeSettingButton = nullptr;
    /// Vibration, sound, music.
    std::array<ToogleSoundSprite*, 3> toggles{};
};

/// The game's title over its background, with a loading bar and a hint below.
struct TitleCard {
    GameObject* root = nullptr;
    UILoadingBar* bar = nullptr;
    /// "Loading...".
    GameObject* hint = nullptr;
};

namespace HomeKit {

/// The game's name as the title card shows it.
inline constexpr const char* kGameTitle = "RECESS\nROUNDS";

/// The title card filling `parent` (a canvas of the 1080x1920 reference, or an element of one): the loading
/// scene's screen, and the cover of the first load. The bar starts empty.
TitleCard BuildTitleCard(Transform* parent, const HomeLayout& layout);

/// Builds the start panel and the settings panel under `canvas` (a canvas of the 1080x1920 reference),
/// the settings drawn above the start panel. Null `canvas`: nothing is built, with an error logged.
HomeScreen BuildStartScreen(Transform* canvas, const HomeScreenDef& def);

}  // namespace HomeKit
