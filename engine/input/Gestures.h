// Gesture recognisers over the primary pointer: quick swipes, taps and press-and-hold.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <optional>

enum class SwipeDirection { Up, Down, Left, Right };

/// Thresholds of a swipe; lengths are in density-independent pixels (pixels at 160 dpi).
struct SwipeDef {
    /// Shortest travel from press to release that counts.
    float minDistance = 60;
    /// Longest press, seconds (unscaled): slower strokes are drags, not flicks.
    float maxDuration = 0.5f;
    /// Lowest average speed, density-independent pixels per second; 0 disables the check.
    float minSpeed = 0;

    /// Reads the members present in `json`; a bad or out-of-range value logs a warning and keeps the default.
    static SwipeDef FromJson(const Json& json);
};

struct Swipe {
    SwipeDirection direction = SwipeDirection::Up;
    /// Unit vector from press to release (y up).
    Vector2 normal{0, 1};
    /// Press to release, pixels.
    Vector2 delta{0, 0};
    /// Pixels.
    float length = 0;
    /// Seconds from press to release.
    float duration = 0;
    Vector2 start{0, 0};
    Vector2 end{0, 0};
};

/// Recognises a flick of the primary pointer; call `Poll` once per frame (extra calls in a frame are free).
class SwipeDetector {
public:
    explicit SwipeDetector(SwipeDef def = {}) : def_(def) {}
    /// The swipe completed this frame, if any.
    std::optional<Swipe> Poll();
    const SwipeDef& def() const { return def_; }
    void SetDef(const SwipeDef& def) { def_ = def; }

private:
    SwipeDef def_;
    bool tracking_ = false;
    Vector2 start_{0, 0};
    double startTime_ = 0;
    int64_t polledFrame_ = -1;
    std::optional<Swipe> result_;
};

/// Recognises a tap of the primary pointer: released soon after the press and close to where it began.
class TapDetector {
public:
    /// A release sooner than `maxSeconds` after the press and nearer than `maxTravelPixels` to it.
    explicit TapDetector(float maxSeconds = 0.2f, float maxTravelPixels = 20)
        : maxSeconds_(maxSeconds), maxTravel_(maxTravelPixels) {}
    /// True in the frame a tap completes; call once per frame.
    bool Poll();

private:
    float maxSeconds_;
    float maxTravel_;
    bool tracking_ = false;
    Vector2 start_{0, 0};
    float travel_ = 0;
    double startTime_ = 0;
    int64_t polledFrame_ = -1;
    bool result_ = false;
};

/// Tracks how long the primary pointer has been held.
class HoldDetector {
public:
    /// `threshold` seconds make a hold.
    explicit HoldDetector(float threshold = 0.5f) : threshold_(threshold) {}
    /// Updates from the input of this frame; call once per frame.
    void Poll();
    bool held() const { return held_; }
    /// Seconds (unscaled) of the current press; the length of the last one after release, until the next.
    float heldSeconds() const { return seconds_; }
    /// True in the one frame the current press crosses the threshold.
    bool holdStarted() const { return started_; }
    /// True while the current press has lasted at least the threshold.
    bool isHolding() const { return held_ && seconds_ >= threshold_; }
    /// True in the frame the press ends; `heldSeconds` then gives its length.
    bool released() const { return released_; }

private:
    float threshold_;
    bool held_ = false;
    bool started_ = false;
    bool released_ = false;
    float seconds_ = 0;
    double startTime_ = 0;
    int64_t polledFrame_ = -1;
};
