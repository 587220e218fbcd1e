// Keyframed clips: per-bone local rotations (Euler degrees) and position offsets, with events at set times.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <memory>
#include <string>
#include <vector>

/// Keys of one channel: a time in seconds and a value (Euler degrees or a position offset in world units).
struct KeyTrack {
    std::vector<float> times;
    std::vector<Vector3> values;

    bool empty() const { return times.empty(); }
    /// The value at `seconds` of a clip of `length` seconds; loops wrap from the last key to the first.
    Vector3 Sample(float seconds, float length, bool loop, bool smooth) const;
    /// Works out once what sampling a clip of `length` needs (keys past either end of a loop, the curve's
    /// tangents), so a sample is a look-up and one curve; sampling with other settings, or after the keys
    /// changed, works everything out again each time.
    void Prepare(float length, bool loop, bool smooth);

private:
    /// One stretch between two keys, with the tangents at its ends.
    struct Segment {
        float t1, t2;
        Vector3 v1, v2, m1, m2;
    };
    bool Prepared(float length, bool loop, bool smooth) const;
    Vector3 SampleSegment(const Segment& s, float t, bool loop, bool smooth) const;

    /// Loops: segment j + 1 runs from wrapped key j to j + 1, j = -1 .. n - 1; one-shots: key j to j + 1.
    std::vector<Segment> segments_;
    size_t preparedKeys_ = 0;
    float preparedLength_ = -1;
    bool preparedLoop_ = false;
    bool preparedSmooth_ = false;
};

/// What one bone does in a clip. Rotations apply on top of the bone's rest rotation, offsets on top of its
/// rest position, so the same clip serves any figure whose bones carry these names.
struct BoneTrack {
    std::string bone;
    KeyTrack rotation;
    KeyTrack position;
};

/// A call a clip makes when playback crosses `normalizedTime` (0..1 of the clip).
struct AnimationEventDef {
    float normalizedTime = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    std::string name;
    /// Seconds; never below a millisecond so normalised time stays finite.
    float length = 1;
    bool loop = false;
    /// Hermite curves through the keys; false gives straight lines between them.
    bool smooth = true;
    std::vector<BoneTrack> tracks;
    /// Sorted by time.
    std::vector<AnimationEventDef> events;

    /// The track of a bone, or null.
    const BoneTrack* FindTrack(const std::string& bone) const;

    /// A clip from its data: {"name", "length", "loop", "interpolation": "smooth"|"linear",
    /// "bones": {bone: [[t, x, y, z], ...]}, "offsets": {bone: [[t, x, y, z], ...]},
    /// "root": [[t, x, y, z], ...] (offsets of "rootBone", default "pelvis"),
    /// "events": [{"time": normalised, "function", "string", "float", "int"}]}.
    /// Bad keys are skipped with a warning; a clip without a usable name is an error.
    static Result<std::shared_ptr<AnimationClip>> FromJson(const Json& data);
};
