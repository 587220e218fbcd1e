// Clip sampling (Hermite or linear through the keys, wrapping for loops) and clip data reading.
#include "engine/anim/AnimationClip.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Shortest clip length in seconds. Sampling and preparing raise shorter lengths to it, so that
// wrapping a looping time does not divide by zero; FromJson treats a shorter authored length as
// unusable.
constexpr float kMinLength = 0.001f;

struct Key {
    float t;
    Vector3 v;
};

/// Key `j` of a looping track, where indices past either end repeat the keys one clip length away.
Key WrappedKey(const KeyTrack& k, int j, float length) {
    const int n = static_cast<int>(k.times.size());
    // Division rounded down, since C++ rounds towards zero and would put -1 in cycle 0. With 3
    // keys, j = -1 gives cycle -1 and key 2, one length earlier; j = 4 gives cycle 1 and key 1,
    // one length later.
    const int cycle = j >= 0 ? j / n : -((-j + n - 1) / n);
    const int i = j - cycle * n;
    return {k.times[static_cast<size_t>(i)] + static_cast<float>(cycle) * length,
            k.values[static_cast<size_t>(i)]};
}

// Cubic curve that passes through both keys with slopes m1 and m2. The slopes are per second,
// hence the factor `span`, which turns them into change per segment. Keys at practically the same
// time give the later value instead of a division by zero.
Vector3 Hermite(const Key& p1, const Key& p2, const Vector3& m1, const Vector3& m2, float t) {
    const float span = p2.t - p1.t;
    if (span <= 1e-6f) return p2.v;
    const float s = (t - p1.t) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p1.v + (s3 - 2 * s2 + s) * span * m1 + (-2 * s3 + 3 * s2) * p2.v +
           (s3 - s2) * span * m2;
}

// Slope per second between the keys on either side of a key, so uneven spacing is accounted for:
// values 0 and 30 two seconds apart give 15. Coinciding times give a flat tangent.
Vector3 Tangent(const Key& before, const Key& after) {
    const float span = after.t - before.t;
    return span > 1e-6f ? (after.v - before.v) / span : Vec3::zero;
}

// Accepts exactly four finite numbers. The outputs may already be written when it answers false,
// so the caller must drop the key in that case.
bool ReadVec3Key(const Json& key, float& t, Vector3& v) {
    if (!key.is_array() || key.size() != 4) return false;
    for (const auto& x : key)
        if (!x.is_number()) return false;
    t = key[0].get<float>();
    v = {key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
    return std::isfinite(t) && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Reads [[t, x, y, z], ...] into a track, skipping bad keys and sorting by time.
KeyTrack ReadKeys(const Json& keys, const std::string& clip, const std::string& bone) {
    KeyTrack track;
    if (!keys.is_array()) {
        Debug::LogWarning("Animation clip '{}': keys of '{}' are not a list; the bone is left out", clip,
                          bone);
        // FromJson later removes the bone if its other track is empty as well.
        return track;
    }
    std::vector<Key> read;
    for (const auto& k : keys) {
        Key key{};
        if (!ReadVec3Key(k, key.t, key.v)) {
            Debug::LogWarning("Animation clip '{}': a key of '{}' is not [time, x, y, z]; skipped", clip,
                              bone);
            continue;
        }
        read.push_back(key);
    }
    // Sampling searches by time, so order is required. The stable sort keeps keys of equal time in
    // file order, which lets two such keys make a sudden jump from the first value to the second.
    std::stable_sort(read.begin(), read.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    for (const Key& k : read) {
        track.times.push_back(k.t);
        track.values.push_back(k.v);
    }
    return track;
}

// Finds or adds the bone, so rotation and position keys for one name end up in one track. The
// reference points into the vector and may dangle after the next call that adds a bone; use it at
// once.
BoneTrack& TrackFor(std::vector<BoneTrack>& tracks, const std::string& bone) {
    for (auto& t : tracks)
        if (t.bone == bone) return t;
    tracks.push_back(BoneTrack{bone, {}, {}});
    return tracks.back();
}

// Looks at the last key of each track only, which relies on ReadKeys having sorted them.
float MaxKeyTime(const std::vector<BoneTrack>& tracks) {
    float m = 0;
    for (const auto& t : tracks) {
        if (!t.rotation.empty()) m = std::max(m, t.rotation.times.back());
        if (!t.position.empty()) m = std::max(m, t.position.times.back());
    }
    return m;
}

}  // namespace

// Computes each segment's ends and tangents once, so that sampling only has to find the segment.
// Tracks with fewer than two keys, unequal lists or unsorted times stay unprepared, and Sample
// then works from the raw keys. Call it again after changing keys.
void KeyTrack::Prepare(float length, bool loop, bool smooth) {
    segments_.clear();
    preparedKeys_ = 0;
    const int n = static_cast<int>(times.size());
    if (n < 2 || values.size() != times.size() || !std::is_sorted(times.begin(), times.end())) return;
    const float len = std::max(length, kMinLength);
    auto key = [&](int j) { return Key{times[static_cast<size_t>(j)], values[static_cast<size_t>(j)]}; };
    if (loop) {
        segments_.reserve(static_cast<size_t>(n) + 1);
        // Makes n + 1 segments; the first leads in from the last key of the previous pass. Keys at
        // 0.2 and 0.6 in a 1-second loop give -0.4 to 0.2, 0.2 to 0.6 and 0.6 to 1.2, which
        // together cover the whole pass.
        for (int j = -1; j < n; ++j) {
            const Key p1 = WrappedKey(*this, j, len), p2 = WrappedKey(*this, j + 1, len);
            // The outer neighbours serve the tangents only; taking them across the seam keeps the
            // slope continuous where the loop restarts.
            const Key p0 = WrappedKey(*this, j - 1, len), p3 = WrappedKey(*this, j + 2, len);
            segments_.push_back({p1.t, p2.t, p1.v, p2.v, Tangent(p0, p2), Tangent(p1, p3)});
        }
    } else {
        segments_.reserve(static_cast<size_t>(n) - 1);
        for (int j = 0; j + 1 < n; ++j) {
            const Key p1 = key(j), p2 = key(j + 1);
            // The first and last keys are held (flat tangents): a one-shot eases into its end pose.
            const Vector3 m1 = j > 0 ? Tangent(key(j - 1), p2) : Vec3::zero;
            const Vector3 m2 = j + 2 < n ? Tangent(p1, key(j + 2)) : Vec3::zero;
            segments_.push_back({p1.t, p2.t, p1.v, p2.v, m1, m2});
        }
    }
    // Set only once the segments are complete, because a non-zero count is what marks the track as
    // prepared. The length is stored as passed in, not raised to the minimum, so that Prepared can
    // compare it with the caller's own value.
    preparedKeys_ = static_cast<size_t>(n);
    preparedLength_ = length;
    preparedLoop_ = loop;
    preparedSmooth_ = smooth;
}

namespace {

/// The segment holding `t` among segments laid out as KeyTrack's: the cursor's, the one after it, the
/// first (a loop come round), else found by search. Leaves the cursor on it.
template <typename Segment>
size_t SegmentAt(const std::vector<float>& times, const std::vector<Segment>& segments, float t, bool loop,
                 uint32_t& cursor) {
    const size_t last = segments.size() - 1;
    // A segment owns its start but not its end, so a time on a key belongs to the segment that
    // begins there. The last segment also takes its end, which a clamped one-shot time reaches.
    auto holds = [&](size_t c) { return segments[c].t1 <= t && (t < segments[c].t2 || c == last); };
    // Playback mostly moves forward in small steps, so these three guesses usually avoid the
    // search. The range check lets a cursor left over from a longer track through without reading
    // past the end.
    for (const size_t c : {size_t{cursor}, size_t{cursor} + 1, size_t{0}})
        if (c <= last && holds(c)) return cursor = static_cast<uint32_t>(c);
    // Counts the keys at or before `t`. In a loop that count is the segment's index, because
    // segment 0 is the lead-in. A one-shot has no lead-in, so it is one less, and the clamp keeps
    // the end time in the last segment: keys 0, 0.5, 1 at t = 1 give 3, then 2, clamped to 1.
    const auto after = std::upper_bound(times.begin(), times.end(), t) - times.begin();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(times.size());
    const size_t c = loop ? static_cast<size_t>(after)
                          : static_cast<size_t>(std::clamp<std::ptrdiff_t>(after - 1, 0, n - 2));
    cursor = static_cast<uint32_t>(c);
    return c;
}

}  // namespace

// True only if the segments were built for these very settings and the same number of keys.
// Changing a key's value or time in place goes unnoticed here, so such an edit needs a new
// Prepare.
bool KeyTrack::Prepared(float length, bool loop, bool smooth) const {
    return preparedKeys_ != 0 && preparedKeys_ == times.size() && preparedLength_ == length &&
           preparedLoop_ == loop && preparedSmooth_ == smooth;
}

Vector3 KeyTrack::SampleSegment(const Segment& s, float t, bool loop, bool smooth) const {
    const Key p1{s.t1, s.v1}, p2{s.t2, s.v2};
    if (!smooth) {
        const float span = p2.t - p1.t;
        if (span <= 1e-6f) return p2.v;
        return loop ? Vec3::LerpUnclamped(p1.v, p2.v, (t - p1.t) / span)
                    : Vec3::Lerp(p1.v, p2.v, (t - p1.t) / span);
    }
    return Hermite(p1, p2, s.m1, s.m2, t);
}

// Same result as the overload without a cursor, but remembers the last segment for the next call.
// The cursor belongs to the caller, so sampling leaves the track itself unchanged. Unprepared and
// very short tracks go to the other overload.
Vector3 KeyTrack::Sample(float seconds, float length, bool loop, bool smooth, uint32_t& cursor) const {
    if (times.size() < 2 || !Prepared(length, loop, smooth)) return Sample(seconds, length, loop, smooth);
    const float t = loop ? Mathf::Repeat(seconds, std::max(length, kMinLength))
                         : Mathf::Clamp(seconds, times.front(), times.back());
    return SampleSegment(segments_[SegmentAt(times, segments_, t, loop, cursor)], t, loop, smooth);
}

// Prepared tracks use a binary search; others walk the keys and work out the neighbours and
// tangents on each call. Both ways must follow the same rules, or a clip would move differently
// depending on whether it was prepared. An empty track gives zero and a single key holds its
// value.
Vector3 KeyTrack::Sample(float seconds, float length, bool loop, bool smooth) const {
    const int n = static_cast<int>(times.size());
    if (n == 0) return Vec3::zero;
    if (n == 1) return values[0];
    if (Prepared(length, loop, smooth)) {
        // The segment is the last key at or before the time: a binary search over the sorted keys.
        length = std::max(length, kMinLength);
        if (loop) {
            const float t = Mathf::Repeat(seconds, length);
            const auto after = std::upper_bound(times.begin(), times.end(), t) - times.begin();
            // The key count indexes the segment directly because the looping layout begins with
            // the lead-in.
            return SampleSegment(segments_[static_cast<size_t>(after)], t, true, smooth);
        }
        const float t = Mathf::Clamp(seconds, times.front(), times.back());
        const auto after = std::upper_bound(times.begin(), times.end(), t) - times.begin();
        const size_t j = static_cast<size_t>(std::clamp<std::ptrdiff_t>(after - 1, 0, n - 2));
        return SampleSegment(segments_[j], t, false, smooth);
    }
    length = std::max(length, kMinLength);

    if (loop) {
        const float t = Mathf::Repeat(seconds, length);
        // Segment j..j+1 in wrapped indices; j = -1 is the stretch from the last key of the previous pass.
        int j = -1;
        while (j + 1 < n && times[static_cast<size_t>(j + 1)] <= t)
            ++j;
        const Key p1 = WrappedKey(*this, j, length), p2 = WrappedKey(*this, j + 1, length);
        if (!smooth) {
            const float span = p2.t - p1.t;
            return span > 1e-6f ? Vec3::LerpUnclamped(p1.v, p2.v, (t - p1.t) / span) : p2.v;
        }
        const Key p0 = WrappedKey(*this, j - 1, length), p3 = WrappedKey(*this, j + 2, length);
        return Hermite(p1, p2, Tangent(p0, p2), Tangent(p1, p3), t);
    }

    const float t = Mathf::Clamp(seconds, times.front(), times.back());
    int j = 0;
    // Stops at the last pair, so that key j + 1 exists even when the time is clamped to the final
    // key.
    while (j + 2 < n && times[static_cast<size_t>(j + 1)] <= t)
        ++j;
    const Key p1{times[static_cast<size_t>(j)], values[static_cast<size_t>(j)]};
    const Key p2{times[static_cast<size_t>(j + 1)], values[static_cast<size_t>(j + 1)]};
    if (!smooth) {
        const float span = p2.t - p1.t;
        return span > 1e-6f ? Vec3::Lerp(p1.v, p2.v, (t - p1.t) / span) : p2.v;
    }
    // The first and last keys are held (flat tangents): a one-shot eases into its end pose.
    const Vector3 m1 =
        j > 0 ? Tangent({times[static_cast<size_t>(j - 1)], values[static_cast<size_t>(j - 1)]}, p2)
              : Vec3::zero;
    const Vector3 m2 =
        j + 2 < n ? Tangent(p1, {times[static_cast<size_t>(j + 2)], values[static_cast<size_t>(j + 2)]})
                  : Vec3::zero;
    return Hermite(p1, p2, m1, m2, t);
}

// ---- rotations as quaternions -----------------------------------------------------------------------

namespace {

/// Degrees any Euler angle may change between two keys of a turn track: a longer stretch gets keys in
/// between, sampled from the Euler curve, so its quaternions turn the way the angles do (the short way
/// round would take a 190-degree arm swing backwards, and a full turn would not turn at all).
constexpr float kMaxDegreesPerKey = 30.0f;
/// Stretches of a smooth clip are cut in at least this many: the Euler curve's tangents reach across the
/// neighbouring keys (it overshoots between two equal keys), and keys sampled along it carry that shape.
constexpr int kSmoothPartsPerKey = 4;

// Four plain numbers, so that rotations can be added, scaled and compared by dot product. The
// w-first order must match AsQuaternion.
Vector4 AsVector(const Quaternion& q) {
    return {q.w, q.x, q.y, q.z};
}

Quaternion AsQuaternion(const Vector4& v) {
    return {v[0], v[1], v[2], v[3]};  // w first
}

/// `q` or its opposite (the same rotation), whichever lies on `near`'s side of the sphere.
Vector4 Beside(const Vector4& near, const Vector4& q) {
    // A negative dot product means the two lie on opposite sides: for (1,0,0,0) and (-1,0,0,0) it
    // is -1, and the second is flipped. Blending them unflipped would pass through zero length.
    return glm::dot(near, q) < 0 ? -q : q;
}

}  // namespace

// Turns an Euler track into quaternion keys and ready segments: it copies the authored keys, adds
// samples of the Euler curve in between, sorts them, then computes tangents on sign-matched
// neighbours. It must be given the same loop setting that Sample is later called with, since that
// decides the segment layout.
void TurnTrack::From(const KeyTrack& euler, float length, bool loop, bool smooth) {
    times_.clear();
    segments_.clear();
    length_ = std::max(length, kMinLength);
    smooth_ = smooth;
    const size_t n = euler.times.size();
    if (n == 0 || euler.values.size() != n || !std::is_sorted(euler.times.begin(), euler.times.end())) return;
    // One key makes no segment; Sample returns this rotation whenever the segment list is empty.
    if (n == 1) {
        times_ = euler.times;
        single_ = Quat::Euler(euler.values[0]);
        return;
    }
    // The keys as played: the authored ones and, on long stretches, ones in between.
    struct Turn {
        float t;
        Vector4 q;
    };
    std::vector<Turn> keys;
    auto add = [&](float t, const Vector3& degrees) { keys.push_back({t, AsVector(Quat::Euler(degrees))}); };
    auto between = [&](float t1, float t2, const Vector3& v1, const Vector3& v2, bool wrapped) {
        // The axis that changes most decides the number of parts. A 190-degree change gives 7
        // parts, so 6 added keys; a 20-degree change gives 4 parts in a smooth clip and stays
        // whole in a linear one.
        const Vector3 d = glm::abs(v2 - v1);
        const int parts = std::max(static_cast<int>(std::ceil(std::max({d.x, d.y, d.z}) / kMaxDegreesPerKey)),
                                   smooth ? kSmoothPartsPerKey : 1);
        for (int i = 1; i < parts; ++i) {
            float t = t1 + (t2 - t1) * static_cast<float>(i) / static_cast<float>(parts);
            const Vector3 v = euler.Sample(t, length, loop, smooth);
            // The stretch across the seam runs past the clip's end. In a 1-second loop, a sample
            // at 1.05 is stored at 0.05, so that the times stay within one pass. The curve is
            // sampled before this shift.
            if (wrapped && t >= length_) t -= length_;
            add(t, v);
        }
    };
    for (size_t i = 0; i < n; ++i) {
        add(euler.times[i], euler.values[i]);
        if (i + 1 < n)
            between(euler.times[i], euler.times[i + 1], euler.values[i], euler.values[i + 1], false);
    }
    // Closes the loop by running from the last key to the first key of the next pass.
    if (loop)
        between(euler.times[n - 1], euler.times[0] + length_, euler.values[n - 1], euler.values[0], true);
    // Needed because samples moved back across the seam are added last but may belong before the
    // first authored key.
    std::stable_sort(keys.begin(), keys.end(), [](const Turn& a, const Turn& b) { return a.t < b.t; });

    const int m = static_cast<int>(keys.size());
    times_.reserve(keys.size());
    for (const Turn& k : keys)
        times_.push_back(k.t);
    // The same rounded-down wrapping as WrappedKey, here over the list that includes the added
    // keys. A one-shot asks for existing indices only.
    auto key = [&](int j) {
        if (!loop) return keys[static_cast<size_t>(j)];
        const int cycle = j >= 0 ? j / m : -((-j + m - 1) / m);
        const Turn& k = keys[static_cast<size_t>(j - cycle * m)];
        return Turn{k.t + static_cast<float>(cycle) * length_, k.q};
    };
    auto tangent = [](const Turn& before, const Turn& after, const Vector4& beforeQ, const Vector4& afterQ) {
        const float span = after.t - before.t;
        return span > 1e-6f ? (afterQ - beforeQ) / span : Vector4(0);
    };
    // Gives m + 1 segments for a loop and m - 1 for a one-shot, the layout SegmentAt expects.
    const int first = loop ? -1 : 0, end = loop ? m : m - 1;
    segments_.reserve(static_cast<size_t>(end - first));
    for (int j = first; j < end; ++j) {
        const Turn p1 = key(j), p2 = key(j + 1);
        // Signs are matched outward from p1: p2 and p0 to p1, then p3 to the matched p2. The next
        // segment may start from the opposite sign, which does no harm because both signs are the
        // same rotation.
        const Vector4 q2 = Beside(p1.q, p2.q);
        Vector4 m1(0), m2(0);
        // One-shots hold their first and last keys (flat tangents), as the Euler curve does.
        if (loop || j > 0) {
            const Turn p0 = key(j - 1);
            m1 = tangent(p0, p2, Beside(p1.q, p0.q), q2);
        }
        if (loop || j + 2 < m) {
            const Turn p3 = key(j + 2);
            m2 = tangent(p1, p3, p1.q, Beside(q2, p3.q));
        }
        segments_.push_back({p1.t, p2.t, p1.q, q2, m1, m2});
    }
}

// Finds the segment as KeyTrack does, then blends quaternions. The times include the added keys,
// so segment indices here differ from those of the Euler track.
Quaternion TurnTrack::Sample(float seconds, bool loop, uint32_t& cursor) const {
    if (segments_.empty()) return single_;
    const float t =
        loop ? Mathf::Repeat(seconds, length_) : Mathf::Clamp(seconds, times_.front(), times_.back());
    const Segment& s = segments_[SegmentAt(times_, segments_, t, loop, cursor)];
    const float span = s.t2 - s.t1;
    Vector4 q = s.q2;
    if (span > 1e-6f) {
        const float u = Mathf::Clamp01((t - s.t1) / span);
        if (!smooth_) {
            // Linear clips turn at constant speed between two keys; the added keys keep each such
            // turn short.
            q = AsVector(glm::slerp(AsQuaternion(s.q1), AsQuaternion(s.q2), u));
        } else {
            const float u2 = u * u, u3 = u2 * u;
            // The same cubic as Hermite, applied to each component, with tangents per second and
            // therefore scaled by the span.
            q = (2 * u3 - 3 * u2 + 1) * s.q1 + (u3 - 2 * u2 + u) * span * s.m1 + (-2 * u3 + 3 * u2) * s.q2 +
                (u3 - u2) * span * s.m2;
        }
    }
    // Blending by component leaves the unit sphere, so the result is brought back to length 1. If
    // it has almost no length, the segment's end rotation is used.
    const float len = glm::length(q);
    return AsQuaternion(len > 1e-6f ? q / len : s.q2);
}

// Null when the clip does not animate the bone. The pointer refers into `tracks` and holds only
// until that list changes.
const BoneTrack* AnimationClip::FindTrack(const std::string& bone) const {
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

// Only a non-object or a missing name fails the clip; bad tracks, lengths and events are dropped
// or replaced. The order matters: tracks are read first because the length may come from their
// last key, and the length must be final before anything is prepared.
Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(const Json& data) {
    if (!data.is_object()) return Result<std::shared_ptr<AnimationClip>>::Fail("a clip is not an object");
    const std::string name = JsonUtil::GetString(data, "name", "");
    if (name.empty()) return Result<std::shared_ptr<AnimationClip>>::Fail("a clip has no name");

    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = JsonUtil::GetBool(data, "loop", false);
    const std::string interpolation = JsonUtil::GetString(data, "interpolation", "smooth");
    if (interpolation != "smooth" && interpolation != "linear")
        Debug::LogWarning("Animation clip '{}': unknown interpolation '{}'; smooth used", name,
                          interpolation);
    clip->smooth = interpolation != "linear";

    // "bones" holds Euler angles in degrees, which become the rotation keys; "offsets" below fills
    // the position keys of the same tracks.
    if (auto it = data.find("bones"); it != data.end()) {
        if (it->is_object()) {
            for (const auto& [bone, keys] : it->items())
                TrackFor(clip->tracks, bone).rotation = ReadKeys(keys, name, bone);
        } else {
            Debug::LogWarning("Animation clip '{}': \"bones\" is not an object; ignored", name);
        }
    }
    if (auto it = data.find("offsets"); it != data.end()) {
        if (it->is_object()) {
            for (const auto& [bone, keys] : it->items())
                TrackFor(clip->tracks, bone).position = ReadKeys(keys, name, bone);
        } else {
            Debug::LogWarning("Animation clip '{}': \"offsets\" is not an object; ignored", name);
        }
    }
    // Read after "offsets", so it replaces any position keys given there for the same bone.
    if (auto it = data.find("root"); it != data.end()) {
        const std::string rootBone = JsonUtil::GetString(data, "rootBone", "pelvis");
        TrackFor(clip->tracks, rootBone).position = ReadKeys(*it, name, rootBone);
    }
    std::erase_if(clip->tracks, [](const BoneTrack& t) { return t.rotation.empty() && t.position.empty(); });

    float length = JsonUtil::GetFloat(data, "length", -1);
    // The test is written as a negation so that a value that is not a number also fails it. A clip
    // without "length" takes the fallback below without a warning.
    if (data.contains("length") && !(length >= kMinLength && std::isfinite(length))) {
        Debug::LogWarning("Animation clip '{}': length {} is not a positive number; the last key's time used",
                          name, data["length"].dump());
        length = -1;
    }
    // A derived length is at least one second: keys ending at 0.4 give 1, keys ending at 2.5 give
    // 2.5.
    if (length < kMinLength) length = std::max(MaxKeyTime(clip->tracks), 1.0f);
    clip->length = length;
    for (BoneTrack& t : clip->tracks) {
        // Sampling must later pass these same three settings, or Prepared answers false and the
        // slower way is taken. The rotation comes before the turn track, which samples it while
        // being built.
        t.rotation.Prepare(clip->length, clip->loop, clip->smooth);
        t.position.Prepare(clip->length, clip->loop, clip->smooth);
        t.turn.From(t.rotation, clip->length, clip->loop, clip->smooth);
    }

    if (auto it = data.find("events"); it != data.end() && it->is_array()) {
        for (const auto& e : *it) {
            AnimationEventDef ev;
            // Event times are fractions of the clip, not seconds. The default of -1 makes an event
            // without a time fail the range check below.
            const float t = JsonUtil::GetFloat(e, "time", -1);
            ev.functionName = JsonUtil::GetString(e, "function", "");
            if (ev.functionName.empty() || !(t >= 0 && t <= 1)) {
                Debug::LogWarning(
                    "Animation clip '{}': event {} needs a \"function\" and a \"time\" in 0..1; "
                    "skipped",
                    name, e.dump());
                continue;
            }
            ev.normalizedTime = t;
            ev.stringParameter = JsonUtil::GetString(e, "string", "");
            ev.floatParameter = JsonUtil::GetFloat(e, "float", 0);
            ev.intParameter = JsonUtil::GetInt(e, "int", 0);
            clip->events.push_back(std::move(ev));
        }
        // Events at the same time keep their order from the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
    }
    return clip;
}
