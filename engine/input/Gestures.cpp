// Swipe, tap and hold recognition from the polled primary pointer.
#include "engine/input/Gestures.h"

#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>

namespace {

// Turns the polled pointer into swipes, taps and holds, timed on the unscaled clock so they still
// work while the game is paused. Each detector remembers the press it saw begin, so it has to be
// polled in that frame or it misses the gesture. The frame number guards every Poll: repeated
// calls in one frame change nothing, and a result lasts until the first call in a later frame.
void ReadPositive(const Json& json, const char* key, float& into, bool allowZero) {
    // An absent key is normal and keeps the default without a warning.
    if (!json.is_object() || !json.contains(key)) return;
    const Json& v = json[key];
    const bool number = v.is_number();
    const float f = number ? v.get<float>() : 0.0f;
    if (!number || !std::isfinite(f) || f < 0 || (!allowZero && f == 0)) {
        Debug::LogWarning("Swipe settings: '{}' = {} is not a usable value; keeping {}", key, v.dump(), into);
        return;
    }
    into = f;
}

}  // namespace

SwipeDef SwipeDef::FromJson(const Json& json) {
    SwipeDef d;
    if (!json.is_object()) {
        Debug::LogWarning("Swipe settings: expected an object, got {}; using the defaults", json.dump());
        return d;
    }
    ReadPositive(json, "minDistance", d.minDistance, false);
    ReadPositive(json, "maxDuration", d.maxDuration, false);
    ReadPositive(json, "minSpeed", d.minSpeed, true);
    return d;
}

std::optional<Swipe> SwipeDetector::Poll() {
    if (polledFrame_ == Time::frameCount) return result_;
    polledFrame_ = Time::frameCount;
    result_.reset();
    if (Input::GetMouseButtonDown(0)) {
        tracking_ = true;
        start_ = Input::mousePosition();
        startTime_ = Time::unscaledTime;
    }
    // The press is handled above before the release is tested, so a press and release within one
    // frame still count, with a duration of 0.
    if (!tracking_ || !Input::GetMouseButtonUp(0)) return result_;
    tracking_ = false;
    const Vector2 end = Input::mousePosition();
    const Vector2 delta = end - start_;
    const float length = glm::length(delta);
    const float duration = static_cast<float>(Time::unscaledTime - startTime_);
    // The floor keeps the division below away from zero. At density 2.5, a stroke of 300 pixels is
    // 120 units long, and over 0.2 seconds its speed is 600.
    const float density = std::max(0.1f, Screen::density());
    const float lengthDp = length / density;
    if (lengthDp < def_.minDistance || duration > def_.maxDuration) return result_;
    // A stroke of zero duration has no speed to compute, so it passes this check.
    if (def_.minSpeed > 0 && duration > 0 && lengthDp / duration < def_.minSpeed) return result_;
    Swipe s;
    s.delta = delta;
    s.length = length;
    // This division needs a length above zero, which a positive minDistance ensures; FromJson
    // refuses zero for it.
    s.normal = delta / length;
    s.duration = duration;
    s.start = start_;
    s.end = end;
    // An exact diagonal counts as vertical: (50, 50) is Up.
    if (std::abs(delta.x) > std::abs(delta.y)) {
        s.direction = delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    } else {
        s.direction = delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    }
    result_ = s;
    return result_;
}

bool TapDetector::Poll() {
    if (polledFrame_ == Time::frameCount) return result_;
    polledFrame_ = Time::frameCount;
    result_ = false;
    if (Input::GetMouseButtonDown(0)) {
        tracking_ = true;
        start_ = Input::mousePosition();
        travel_ = 0;
        startTime_ = Time::unscaledTime;
    }
    if (!tracking_) return false;
    // Farthest point from the press, so that wandering away and back is not a tap.
    travel_ = std::max(travel_, glm::length(Input::mousePosition() - start_));
    if (Input::GetMouseButtonUp(0)) {
        tracking_ = false;
        result_ = Time::unscaledTime - startTime_ < maxSeconds_ && travel_ < maxTravel_;
    }
    return result_;
}

void HoldDetector::Poll() {
    if (polledFrame_ == Time::frameCount) return;
    polledFrame_ = Time::frameCount;
    started_ = false;
    released_ = false;
    if (Input::GetMouseButtonDown(0)) {
        held_ = true;
        startTime_ = Time::unscaledTime;
        seconds_ = 0;
    }
    if (held_) {
        const float before = seconds_;
        seconds_ = static_cast<float>(Time::unscaledTime - startTime_);
        // True only on the crossing: with a threshold of 0.5, going from 0.48 to 0.51 starts the
        // hold, and the next frame does not.
        started_ = before < threshold_ && seconds_ >= threshold_;
        // The second test ends a press whose up flag came in a frame without a Poll.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            held_ = false;
            released_ = true;
        }
    }
}
