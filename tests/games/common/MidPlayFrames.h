// What the mini-games' no-allocation tests share: a stretch of frames measured the way a phone would run
// it, without the records the headless stand-ins keep for tests.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "platform/Haptics.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/HeadlessEngine.h"

namespace MidPlayFrames {

/// Allocations while `frames` frames run. The silent sound device and the recording haptics keep the
/// recent requests for tests to read, in room made when they were; their records are emptied first, so
/// the measured frames start from the same state whatever came before.
inline AllocationCount::During Measure(HeadlessEngine& game, int frames) {
    if (AudioSystem* audio = AudioSystem::Find()) audio->ClearPlayed();
    if (RecordingHaptics* haptics = Haptics::Recording()) haptics->played.clear();
    return AllocationCount::Measure([&] { game.RunFrames(frames); });
}

}  // namespace MidPlayFrames
