// Choosing a room by its head count and steering through its door.
#include "games/game15/Game15Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "games/game15/Game15Def.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Game15 {

namespace {
/// Metres from a goal under which the stick is let go.
constexpr float kArrive = 0.4f;
/// Seconds left on the countdown under which a room is chosen whether or not the counts have settled.
constexpr int kHurrySeconds = 4;
/// Metres across the doorway's middle within which the player runs straight through it.
constexpr float kLinedUp = 0.45f;

int Number(const std::string& s, size_t from, size_t to) {
    int n = -1;
    if (from >= to) return -1;
    const auto r = std::from_chars(s.data() + from, s.data() + to, n);
    return r.ec == std::errc() ? n : -1;
}
}  // namespace

int Game15Autopilot::Count(const Text* t) {
    if (!t || !t->gameObject()->activeInHierarchy()) return -1;
    const std::string& s = t->text;
    const size_t slash = s.find('/');
    return slash == std::string::npos ? -1 : Number(s, 0, slash);
}

bool Game15Autopilot::Look() {
    if (found_) return true;
    if (!LookupDue()) return false;
    // The call and the countdown are hidden between rounds: they are found through their screen.
    GameObject* player = GameObject::Find("Player");
    GameObject* screen = GameObject::Find("Game15Canvas");
    GameObject* counts = GameObject::Find("Game15RoomCounts");
    GameObject* hall = GameObject::Find("Hall");
    if (!player || !screen || !counts || !hall) return false;
    Transform* callBox = screen->transform()->Find("GamePlayPanel/CallBack");
    Transform* call = screen->transform()->Find("GamePlayPanel/CallBack/CallNumber");
    Transform* clock = screen->transform()->Find("GamePlayPanel/CountdownBack/CountdownText");
    if (!callBox || !call || !clock) return false;
    for (int i = 0; i < kRoomCount; ++i) {
        const std::string name = "Room_" + std::to_string(i);
        Transform* room = hall->transform()->Find(name);
        Transform* door = hall->transform()->Find(name + "/Door");
        Transform* label = counts->transform()->Find("RoomCount_" + std::to_string(i));
        if (!room || !door || !label) return false;
        rooms_[static_cast<size_t>(i)] = {room, door, label->gameObject()->GetComponent<Text>(), -1};
    }
    player_ = player;
    callBox_ = callBox->gameObject();
    call_ = call->gameObject()->GetComponent<Text>();
    clock_ = clock->gameObject()->GetComponent<Text>();
    const Vector3 d = rooms_[0].door->position();
    doorRadius_ = std::hypot(d.x, d.z);
    found_ = call_ != nullptr;
    return found_;
}

int Game15Autopilot::RoomAt(const Vector3& p) const {
    // Just past the doorway already counts: the room's count takes the player in from there.
    if (std::hypot(p.x, p.z) < doorRadius_ + 0.1f) return -1;
    const float yaw = std::atan2(p.x, p.z) * Mathf::Rad2Deg;
    return ((static_cast<int>(std::lround(yaw / kRoomStep)) % kRoomCount) + kRoomCount) % kRoomCount;
}

void Game15Autopilot::SteerInto(int room) {
    const Seen& s = rooms_[static_cast<size_t>(room)];
    const Vector3 me = player_->transform()->position();
    const Vector3 door = s.door->position();
    const Vector3 middle = s.room->position();
    Vector3 goal = middle;
    const int at = RoomAt(me);
    const Vector3 inward = Vec3::Normalized(Vector3{-door.x, 0, -door.z});
    if (at >= 0 && at != room) {
        goal = door + inward * 1.2f;  // in the wrong room: out through its own door first
        const Seen& mine = rooms_[static_cast<size_t>(at)];
        goal = mine.door->position() -
               Vec3::Normalized(Vector3{mine.door->position().x, 0, mine.door->position().z}) * 1.2f;
    } else if (at < 0) {
        // From the hall: to a point in front of the doorway until lined up with it, then straight in.
        const float off =
            std::abs(Vec3::SignedAngle(Vector3{door.x, 0, door.z}, Vector3{me.x, 0, me.z}, Vec3::up));
        const float lined = std::atan(kLinedUp / std::max(1.0f, doorRadius_)) * Mathf::Rad2Deg;
        const float r = std::hypot(me.x, me.z);
        if (off > lined && r > doorRadius_ - 1.0f)
            goal = Vec3::Normalized(Vector3{me.x, 0, me.z}) * (doorRadius_ - 1.6f);  // off the wall first
        else if (off > lined)
            goal = door + inward * 1.2f;
    }
    Vector3 d = goal - me;
    d.y = 0;
    const float dist = Vec3::Magnitude(d);
    if (dist < kArrive) {
        ReleaseStick();
        return;
    }
    const float push = std::min(1.0f, 0.35f + dist);
    Steer(Vector2{d.x / dist, d.z / dist} * push);
}

void Game15Autopilot::Play() {
    if (!Look()) return;
    if (!callBox_->activeInHierarchy() || !good()) {
        target_ = -1;
        ReleaseStick();
        return;
    }
    const int wanted = Number(call_->text, 0, call_->text.size());
    if (wanted < 1) {
        ReleaseStick();
        return;
    }
    const float now = static_cast<float>(Time::time);
    for (Seen& s : rooms_) {
        const int n = Count(s.count);
        if (n != s.shown) s.since = now;
        s.shown = n;
    }
    int secondsLeft = 99;
    if (clock_) {
        const std::string& c = clock_->text;
        const size_t colon = c.find(':');
        if (colon != std::string::npos) secondsLeft = Number(c, colon + 1, c.size());
    }

    const Vector3 me = player_->transform()->position();
    const int here = RoomAt(me);
    if (here != inside_ && here >= 0) ++entered_;
    inside_ = here;
    // Inside a room whose count (with the player) is the call: stay, clear of the doorway.
    if (here >= 0 && rooms_[static_cast<size_t>(here)].shown == wanted) {
        target_ = here;
        SteerInto(here);
        return;
    }
    // The chosen room is still one short (or holds the player and is still filling): keep going.
    if (target_ >= 0) {
        const int n = rooms_[static_cast<size_t>(target_)].shown;
        // A room that has filled up is given up; a count that dips for a moment is not.
        const bool stillGood = here == target_ ? n <= wanted : n <= wanted - 1;
        if (!stillGood) target_ = -1;
    }
    const bool hurry = secondsLeft <= kHurrySeconds;
    if (target_ < 0) {
        float best = 1e9f;
        for (int i = 0; i < kRoomCount; ++i) {
            const Seen& s = rooms_[static_cast<size_t>(i)];
            // One short of the call, and held there a while: its planned contestants are all in.
            if (s.shown != wanted - 1 || (!hurry && now - s.since < settleTime)) continue;
            const float dist = Vec3::Magnitude(rooms_[static_cast<size_t>(i)].door->position() - me);
            if (dist < best) {
                best = dist;
                target_ = i;
            }
        }
    }
    if (target_ >= 0) {
        SteerInto(target_);
        return;
    }
    // Waiting for the counts: in the hall, near the rooms that are filling.
    Vector3 sum{0, 0, 0};
    for (const Seen& s : rooms_)
        if (s.shown > 0)
            sum += Vector3{s.door->position().x, 0, s.door->position().z} * static_cast<float>(s.shown);
    if (Vec3::SqrMagnitude(sum) < 1e-4f || here >= 0) {
        ReleaseStick();
        return;
    }
    const Vector3 wait = Vec3::Normalized(sum) * (doorRadius_ - 4);
    Vector3 d = wait - me;
    d.y = 0;
    const float dist = Vec3::Magnitude(d);
    if (dist < 1) {
        ReleaseStick();
        return;
    }
    Steer(Vector2{d.x / dist, d.z / dist} * std::min(1.0f, 0.35f + dist));
}

}  // namespace Game15
