// The mix stays below full scale through the loudest moment of the doll game: the first red light's volley.
#include "engine/audio/AudioSystem.h"
#include "tests/games/game1/Game1Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(RedLightSound, TheFirstVolleyNeverReachesFullScale) {
    Game1Fixture f;
    f.LoadLevel();
    f.StartPlay();
    f.RunUntilRed();
    AudioSystem* audio = AudioSystem::Get();
    ASSERT_TRUE(audio->silent());
    const int firesBefore = audio->CountPlayed("fire1") + audio->CountPlayed("fire2");
    float loudest = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        f.game.RunFrames(1);
        loudest = std::max(loudest, audio->outputPeak());
    }
    EXPECT_GT(audio->CountPlayed("fire1") + audio->CountPlayed("fire2"), firesBefore + 5)
        << "a volley was fired";
    EXPECT_LT(loudest, AudioMixer::kCeiling + 1e-6f) << "no sample reaches full scale";
    EXPECT_GT(loudest, 0.3f) << "the volley is still loud";
}
