// Riding a spline: moving by distance, wrapping at the ends, firing triggers in the order they are met.
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace {
// Laps a single frame may run round a very short looping spline before the rest of the step is dropped.
constexpr int kMaxWrapsPerFrame = 64;

}  // namespace

void SplineFollower::SetPercent(float percent) {
    percent_ = std::isfinite(percent) ? Mathf::Clamp01(percent) : 0.0;
    // Arrive and Update compare this counter around callbacks, so a callback that teleports the
    // follower ends the move in progress.
    ++teleports_;
    // Lets Stop mode raise its end event again, even after a teleport to the same end.
    atEnd_ = false;
    Place();
}

void SplineFollower::Place() {
    Spline* s = spline.get();
    if (!s) return;
    const SplineSample sample = s->Evaluate(static_cast<float>(percent_));
    transform()->SetPosition(sample.position);
    if (applyRotation) {
        // Two reversals cancel: Backward with a negative speed faces forward. Update derives its
        // dir by the same rule, so facing and motion agree.
        const float travel =
            (direction == SplineDirection::Forward ? 1.0f : -1.0f) * (speed < 0 ? -1.0f : 1.0f);
        transform()->SetRotation(Quat::LookRotation(sample.tangent * travel));
    }
}

int SplineFollower::AddTrigger(float percent, std::function<void()> fn, SplineTriggerDirection way) {
    Trigger t{std::isfinite(percent) ? Mathf::Clamp01(percent) : 0.0f, way, std::move(fn), nextTriggerId_++,
              false};
    const int id = t.id;
    // Arrive is walking triggers_ by index and holds a reference into it, so an insertion now
    // could shift or reallocate the entries. The new trigger waits in added_ and cannot fire
    // during this move.
    if (firing_ > 0) {
        added_.push_back(std::move(t));
        return id;
    }
    // Inserting after equal percents makes triggers at the same spot fire in the order they were
    // added going forward, and in reverse going backward.
    auto at = std::upper_bound(triggers_.begin(), triggers_.end(), t.percent,
                               [](float p, const Trigger& other) { return p < other.percent; });
    triggers_.insert(at, std::move(t));
    return id;
}

// During firing an entry is only flagged, which stops it from firing at once while the indices
// Arrive uses stay valid. An unknown id changes nothing.
void SplineFollower::RemoveTrigger(int id) {
    for (Trigger& t : triggers_)
        if (t.id == id) t.removed = true;
    std::erase_if(added_, [id](const Trigger& t) { return t.id == id; });
    if (firing_ == 0) std::erase_if(triggers_, [](const Trigger& t) { return t.removed; });
}

void SplineFollower::Start() {
    Place();
}

void SplineFollower::Arrive(double from, double to, int dir) {
    if (to != from) atEnd_ = false;
    // Set before any callback runs, so callbacks read the new fraction.
    percent_ = to;
    Place();
    if (to == from) return;
    const uint64_t teleports = teleports_;
    ++firing_;
    // Stays valid through the loop, because adds and removals made by callbacks are deferred while
    // firing_ is above 0.
    const int n = static_cast<int>(triggers_.size());
    for (int k = 0; k < n; ++k) {
        const Trigger& t = triggers_[static_cast<size_t>(dir > 0 ? k : n - 1 - k)];
        if (t.removed) continue;
        // The start is excluded and the end included, so steps that share a boundary fire it once:
        // moving 0.2 to 0.5 and then 0.5 to 0.7 fires a trigger at 0.5 in the first step only.
        const bool met =
            dir > 0 ? (t.percent > from && t.percent <= to) : (t.percent < from && t.percent >= to);
        const bool way =
            t.way == SplineTriggerDirection::Both || (t.way == SplineTriggerDirection::Forward) == (dir > 0);
        if (!met || !way) continue;
        std::function<void()> fn = t.fn;  // the callback may remove its own trigger
        fn();
        // The remaining triggers lie on a path the follower has left.
        if (teleports_ != teleports) break;
    }
    // Only the outermost call applies the deferred changes, as a nested one would disturb the loop
    // above it.
    if (--firing_ == 0) {
        std::erase_if(triggers_, [](const Trigger& t) { return t.removed; });
        for (Trigger& t : added_) {
            auto at = std::upper_bound(triggers_.begin(), triggers_.end(), t.percent,
                                       [](float p, const Trigger& other) { return p < other.percent; });
            triggers_.insert(at, std::move(t));
        }
        added_.clear();
    }
}

void SplineFollower::RaiseEnd(int dir) {
    if (dir > 0)
        onEndReached.Invoke();
    else
        onBeginningReached.Invoke();
}

void SplineFollower::Update() {
    Spline* s = spline.get();
    if (!follow || !s) return;
    const float length = s->Length();
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0) || !std::isfinite(speed)) return;
    // The step as a fraction of the length: speed 3 for 0.5 s on a length of 10 gives 0.15.
    double delta = std::abs(static_cast<double>(speed)) * Time::deltaTime / length;
    if (delta <= 0) return;
    int dir = (direction == SplineDirection::Forward ? 1 : -1) * (speed < 0 ? -1 : 1);
    const uint64_t teleports = teleports_;
    for (int lap = 0; lap < kMaxWrapsPerFrame; ++lap) {
        // Fraction left before the end ahead. From 0.9 going forward with delta 0.25, room is 0.1
        // and 0.15 carries over: Loop ends at 0.15, PingPong at 0.85.
        const double room = dir > 0 ? 1.0 - percent_ : percent_;
        if (delta < room) {
            Arrive(percent_, percent_ + dir * delta, dir);
            return;
        }
        Arrive(percent_, dir > 0 ? 1.0 : 0.0, dir);
        if (teleports_ != teleports) return;
        delta -= room;
        switch (wrap) {
            case SplineWrap::Stop:
                // While resting at the end, each later frame arrives with from equal to to, which
                // leaves atEnd_ set, so the event is not repeated.
                if (!atEnd_) {
                    atEnd_ = true;
                    RaiseEnd(dir);
                }
                return;
            case SplineWrap::Loop:
                RaiseEnd(dir);
                if (teleports_ != teleports) return;
                // Assigned directly rather than through Arrive, so the jump sweeps over no
                // triggers.
                percent_ = dir > 0 ? 0.0 : 1.0;
                break;
            case SplineWrap::PingPong:
                RaiseEnd(dir);
                if (teleports_ != teleports) return;
                // The public field is flipped along with dir, so the next frame continues the new
                // way and Place turns the object round.
                direction = direction == SplineDirection::Forward ? SplineDirection::Backward
                                                                  : SplineDirection::Forward;
                dir = -dir;
                break;
        }
        if (delta <= 0) {
            // The step ended exactly on the end, after Arrive had placed the object; the wrap has
            // since changed the fraction or the facing.
            Place();
            return;
        }
    }
    Place();
}
