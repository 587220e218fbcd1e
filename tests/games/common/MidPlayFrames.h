// What the mini-games' no-allocation tests share: a stretch of frames measured the way a phone would run
// it, without the records the headless stand-ins keep for tests.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "platform/Haptics.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/HeadlessEngine.h"

namespace MidPlayFrames {

/// Allocations while `frames` frames run. The silent sound device and the recording haptics keep every
/// request for tests to read (a phone keeps none); their records are emptied first, keeping their room
/// (and the haptics' given more), so only what the game itself allocates counts.
inline AllocationCount::During Measure(HeadlessEngine& game, int frames) {
    if (AudioSystem* audio = AudioSystem::Find()) audio->ClearPlayed();
    if (RecordingHaptics* haptics = Haptics::Recording()) {
        haptics->played.clear();
        haptics->played.reserve(1024);
    }
    return AllocationCount::Measure([&] { game.RunFrames(frames); });
}

}  // namespace MidPlayFrames
