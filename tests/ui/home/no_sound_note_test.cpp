// When no sound device opens, the settings panel says so the first time it opens; the switches still work.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/PanelSetting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void OpenAndClose(HomeScene& s) {
    s.Press("ButtonSetting");
    s.game.RunFor(0.3);
}

bool NoteShown(const HomeScene& s) {
    GameObject* note = s.home.panelSetting->_noSoundNote.get();
    return note && note->activeInHierarchy();
}

}  // namespace

TEST(NoSoundNote, TheSettingsPanelSaysOnceThatNoSoundDeviceOpened) {
    HomeSceneOptions options;
    options.beforeScene = [] {
        // The windowed path with a sound driver that does not exist: the device cannot open.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        Application::isHeadless = false;
        AudioSystem::Get();
        Application::isHeadless = true;
        unsetenv("SDL_AUDIODRIVER");
    };
    HomeScene s(options);
    ASSERT_FALSE(AudioSystem::Get()->deviceError().empty());
    EXPECT_TRUE(s.game.log().Contains(LogLevel::Warning, "the audio device did not open"));

    OpenAndClose(s);
    ASSERT_TRUE(NoteShown(s));
    EXPECT_NE(
        s.home.panelSetting->_noSoundNote.get()->GetComponentInChildren<Text>()->text.find("No sound device"),
        std::string::npos);
    const bool soundBefore = s.record().IsSound;
    s.Press("ToggleSound");
    EXPECT_NE(s.record().IsSound, soundBefore) << "the switch still works";
    s.Press("ButtonCloseSetting");
    s.game.RunFor(0.4);

    OpenAndClose(s);
    EXPECT_FALSE(NoteShown(s)) << "said once";
}

TEST(NoSoundNote, WithASoundDeviceOrHeadlessNothingIsSaid) {
    HomeScene s;
    OpenAndClose(s);
    EXPECT_TRUE(s.home.panelSetting->gameObject()->activeSelf());
    EXPECT_FALSE(NoteShown(s));
}
