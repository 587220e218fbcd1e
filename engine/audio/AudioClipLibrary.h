// Every clip the game can play, by name: recipes read once from assets/sounds, synthesised on first use or
// ahead of it, on background threads or a few a frame on the main thread.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SoundRecipe;

/// Main-thread only (the synthesis threads it starts are its own). Clips are process-wide immutable data
/// and outlive engines. A clip has the same samples whichever thread made it and whenever it was asked for.
/// The main thread never waits for a synthesis thread in `Get`: a clip still being made on one is made
/// again on the caller's thread (the same samples) rather than waited for.
class AudioClipLibrary {
public:
    /// Folder of the recipe files, relative to the assets folder.
    static constexpr const char* kFolder = "sounds";

    /// The clip of that name, made on the calling thread when no thread has finished it yet. An unknown
    /// name logs a warning and gives a short
    /// silent clip; a broken recipe (reported when it was read) gives silence without a further line; a
    /// clip whose synthesis failed logs an error once and gives silence.
    static AudioClipPtr Get(std::string_view name);
    /// True when a recipe of that name was read (broken ones included).
    static bool Has(std::string_view name);
    /// Every recipe name, in file and list order.
    static std::vector<std::string> Names();

    /// Replaces the whole set with the recipes of every *.json file in `folder` (read in name order);
    /// returns how many recipes built. Waits for running synthesis threads first.
    static int LoadFolder(const std::string& folder);
    /// Adds the recipes of one document (`{"sounds": [...]}`, or a single recipe object) over the current
    /// set; `source` names it in warnings. Returns how many built. Waits for running synthesis threads.
    static int LoadDocument(const Json& document, std::string_view source);
    /// Starts synthesising every clip not made yet on `threads` background threads (0: one per core, at
    /// most four), longest first, and returns at once. Does nothing while an earlier start still runs.
    /// Without threads (the build option or `SetThreaded(false)`, or none to be had) it only queues them
    /// for `PreloadStep`.
    static void StartPreload(int threads = 0);
    /// Without threads: makes queued clips on this thread until `budgetSeconds` of wall time are spent (at
    /// least one clip); with threads it only looks. True when every queued clip is made. Never waits.
    static bool PreloadStep(double budgetSeconds);
    /// True when no clip waits in the preload queue (nothing was queued, or all are made).
    static bool PreloadDone();
    /// Background synthesis threads may be used; off, every clip is made on the main thread. The default
    /// is the build's (RECESS_AUDIO_THREADS). Joins running threads when switched off.
    static void SetThreaded(bool on);
    static bool threaded();
    /// Clips synthesised so far in this process (made twice counts twice), for checks of when work happens.
    static int64_t MadeCount();
    /// Synthesises every clip now rather than on first use, on up to `threads` threads counting the
    /// caller (0: one per core, at most four); the call returns when all are made. Joins a running start.
    static void Preload(int threads = 0);
    /// Forgets every recipe and clip; the next Get reads the assets folder again. Waits for running
    /// synthesis threads first.
    static void Clear();

    /// Turns a recipe into a clip; may be called on several threads at once. A null clip or an exception
    /// is a failed synthesis.
    using Synthesiser = std::function<std::shared_ptr<AudioClip>(const SoundRecipe&)>;
    /// Replaces the synthesiser (an empty one restores SoundSynth::Render) for clips made from now on,
    /// e.g. a failing one in a test. Waits for running synthesis threads first.
    static void SetSynthesiser(Synthesiser synthesiser);

    /// Length of the silent stand-in for a missing or broken clip, in seconds.
    static constexpr float kSilenceSeconds = 0.1f;
};
