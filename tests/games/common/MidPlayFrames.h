// What the mini-games' no-allocation tests share: a stretch of frames measured the way a phone would run
// it, without the records the headless stand-ins keep for tests.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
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

/// Live objects of type T for which `holds` is true: how a test sees that play went on in the frames.
template <typename T, typename Holds>
int Count(Holds holds) {
    int n = 0;
    for (T* object : FindObjectsOfType<T>())
        n += holds(*object) ? 1 : 0;
    return n;
}

}  // namespace MidPlayFrames
