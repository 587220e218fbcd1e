// Every clip the game can play, by name: recipes read once from assets/sounds, synthesised on first use.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"

#include <string>
#include <string_view>
#include <vector>

/// Main-thread only. Clips are process-wide immutable data and outlive engines.
class AudioClipLibrary {
public:
    /// Folder of the recipe files, relative to the assets folder.
    static constexpr const char* kFolder = "sounds";

    /// The clip of that name. An unknown name logs a warning and gives a short silent clip; a broken
    /// recipe (reported when it was read) gives silence without a further line.
    static AudioClipPtr Get(std::string_view name);
    /// True when a recipe of that name was read (broken ones included).
    static bool Has(std::string_view name);
    /// Every recipe name, in file and list order.
    static std::vector<std::string> Names();

    /// Replaces the whole set with the recipes of every *.json file in `folder` (read in name order);
    /// returns how many recipes built.
    static int LoadFolder(const std::string& folder);
    /// Adds the recipes of one document (`{"sounds": [...]}`, or a single recipe object) over the current
    /// set; `source` names it in warnings. Returns how many built.
    static int LoadDocument(const Json& document, std::string_view source);
    /// Synthesises every clip now rather than on first use, on up to `threads` threads (0: one per core,
    /// at most four); the call returns when all are made.
    static void Preload(int threads = 0);
    /// Forgets every recipe and clip; the next Get reads the assets folder again.
    static void Clear();

    /// Length of the silent stand-in for a missing or broken clip, in seconds.
    static constexpr float kSilenceSeconds = 0.1f;
};
