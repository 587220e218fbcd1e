// Every clip the game can play, by name: recipes read once from assets/sounds, synthesised on first use or
// ahead of it on background threads.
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
class AudioClipLibrary {
public:
    /// Folder of the recipe files, relative to the assets folder.
    static constexpr const char* kFolder = "sounds";

    /// The clip of that name. It waits only for this clip: one a synthesis thread is making is waited for,
    /// one not started yet is made on the calling thread. An unknown name logs a warning and gives a short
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
    /// With no thread to be had, clips are made on first use as before.
    static void StartPreload(int threads = 0);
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
