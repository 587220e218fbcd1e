// Keyframed clips: per-bone local rotations (read as Euler degrees, kept as quaternions) and position
// offsets, with events at set times.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <cstdint>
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
    /// The same, prepared for these settings: `cursor` is the segment the caller sampled last (any value
    /// at first), so playback moving on finds its segment in a step, not a search.
    Vector3 Sample(float seconds, float length, bool loop, bool smooth, uint32_t& cursor) const;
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
    friend struct TurnTrack;

    /// Loops: segment j + 1 runs from wrapped key j to j + 1, j = -1 .. n - 1; one-shots: key j to j + 1.
    std::vector<Segment> segments_;
    size_t preparedKeys_ = 0;
    float preparedLength_ = -1;
    bool preparedLoop_ = false;
    bool preparedSmooth_ = false;
};

/// Rotation keys as quaternions, made once from the Euler keys of a prepared track: a sample is the same
/// pose at every key and, between keys, a slerp (linear clips) or a normalised curve through the
/// neighbouring keys (smooth clips), with no angle converted per sample.
struct TurnTrack {
    /// Made from `euler` (degrees) for a clip of `length`; empty when `euler` has no keys.
    void From(const KeyTrack& euler, float length, bool loop, bool smooth);
    bool empty() const { return times_.empty(); }
    /// The rotation at `seconds`; `cursor` as for KeyTrack::Sample.
    Quaternion Sample(float seconds, bool loop, uint32_t& cursor) const;

private:
    struct Segment {
        float t1, t2;
        Vector4 q1, q2, m1, m2;  // quaternion components (w, x, y, z); q2 on q1's side of the sphere
    };
    std::vector<float> times_;
    std::vector<Segment> segments_;  // laid out as KeyTrack's
    Quaternion single_{1, 0, 0, 0};  // the pose of a one-key track
    float length_ = 1;
    bool smooth_ = true;
};

/// What one bone does in a clip. Rotations apply on top of the bone's rest rotation, offsets on top of its
/// rest position, so the same clip serves any figure whose bones carry these names.
struct BoneTrack {
    std::string bone;
    /// Euler degrees as read; `turn` holds them as played.
    KeyTrack rotation;
    KeyTrack position;
    TurnTrack turn;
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
