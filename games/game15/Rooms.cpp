// The rooms' rules: doors, volumes and head counts, the judging, the rotation and the planning of the
// special rooms' head counts.
#include "games/game15/Rooms.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "games/game15/Characters.h"
#include "games/game15/Game15Def.h"

#include <cmath>
#include <cstdio>

namespace Game15 {

// ---- door ---------------------------------------------------------------------------------------

void Door::OpenDoor() {
    // The flag and the navigation area switch at once, while the panel only starts its slide here;
    // Update moves it over the next frames. So agents may path through the doorway before the
    // panel is down.
    shut_ = false;
    NavMesh::SetAreaEnabled(doorArea, true);
    if (panel) panel->gameObject()->SetActive(true);
}

void Door::CloseDoor() {
    shut_ = true;
    NavMesh::SetAreaEnabled(doorArea, false);
    // Update hides a fully lowered panel and then skips inactive ones, so without this call a door
    // that had been open would never slide up again.
    if (panel) panel->gameObject()->SetActive(true);
}

void Door::Update() {
    if (!panel || !panel->gameObject()->activeSelf()) return;
    const float goal = shut_ ? shutY : openY;
    Vector3 p = panel->localPosition();
    // Exact float comparison works because the clamps below write the goal itself into p.y on the
    // last step, never a value near it.
    if (p.y == goal) {
        // Fully down, the panel is out of sight and out of the way.
        if (!shut_) panel->gameObject()->SetActive(false);
        return;
    }
    // The speed comes from the whole travel, so a slide reversed midway takes only its share of
    // slideTime. With the defaults, 2.3 units in 0.3 s is about 0.128 per frame at 60 frames a
    // second.
    const float step = std::abs(shutY - openY) * Time::deltaTime / std::max(slideTime, 1e-3f);
    p.y = p.y < goal ? std::min(goal, p.y + step) : std::max(goal, p.y - step);
    panel->SetLocalPosition(p);
}

// ---- room ---------------------------------------------------------------------------------------

void Room::Init() {
    if (amountText) amountText->text.clear();
    volumeOn = false;
    numberOfPeople = 0;
    // The places handed out last round go back to the free list, so the full set is available
    // again whatever was taken.
    freeSlotBots.insert(freeSlotBots.end(), busySlotBots.begin(), busySlotBots.end());
    busySlotBots.clear();
    characters.clear();
}

void Room::Play() {
    OpenDoor();
    // The label prints RoomManager::targetMingle, so the manager stores the new target before it
    // calls this.
    UpdateAmountText();
    volumeOn = true;
}

void Room::OpenDoor() {
    if (door) door->OpenDoor();
}

void Room::CloseDoor() {
    if (door) door->CloseDoor();
}

void Room::MoveIn(Occupant& o) {
    // The count and the `characters` list can differ: an occupant without `who` is counted for the
    // judging but is not there to be killed.
    ++numberOfPeople;
    UpdateAmountText();
    if (o.who) characters.push_back(o.who);
}

void Room::MoveOut(Occupant& o) {
    --numberOfPeople;
    UpdateAmountText();
    if (!o.who) return;
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == o.who) {
            characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void Room::UpdateAmountText() {
    if (!amountText) return;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d/%d", numberOfPeople, RoomManager::targetMingle);
    // Short enough to stay inside the string's own buffer: no heap use per count.
    amountText->text.assign(buf, static_cast<size_t>(std::max(0, n)));
}

Vector3 Room::GetFreeSlotBot() {
    Transform* t = transform();
    if (freeSlotBots.empty()) return t->position();
    // A drawn place leaves the free list, so no two callers share one until Init returns it.
    const size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(freeSlotBots.size())));
    const Vector3 offset = freeSlotBots[k];
    freeSlotBots.erase(freeSlotBots.begin() + static_cast<std::ptrdiff_t>(k));
    busySlotBots.push_back(offset);
    // The offset is in the room's own frame, so it is turned by the room's rotation before the
    // position is added.
    return t->position() + t->rotation() * offset;
}

void Room::EndGame() {
    // Only an exact match spares the room: with a target of 5, both 4 and 6 inside are judged.
    if (numberOfPeople == RoomManager::targetMingle) return;
    RoomManager* manager = RoomManager::I();
    for (ITakeDamage* c : characters) {
        if (manager) {
            // The cast compares both sides as ITakeDamage pointers. The manager fires at the
            // player now and queues the others; without a manager the loop itself kills and
            // attaches everybody at once.
            manager->Shoot(c, transform(), c == static_cast<ITakeDamage*>(PlayerController::I()));
            continue;
        }
        c->TakeDamage();
        c->SourceAttack(transform());
    }
}

bool Room::Contains(const Vector3& p) const {
    // Distance is measured from the world origin, so the hall's middle has to stay there. Height
    // is ignored and both radii are exclusive: with the defaults, 16 m exactly is outside.
    const float r = std::hypot(p.x, p.z);
    if (r <= innerRadius || r >= outerRadius) return false;
    const Vector3 mid = transform()->position();
    // The angle between the directions to the room's middle and to the point, seen from the
    // origin. With halfAngle 5, a point 4 degrees to either side passes.
    const float off = std::abs(Vec3::SignedAngle({mid.x, 0, mid.z}, {p.x, 0, p.z}, Vec3::up));
    return off < halfAngle;
}

// ---- rotation -----------------------------------------------------------------------------------

void RoomRotation::Rotate(float turn, float time) {
    from_ = transform()->eulerAngles().y;
    by_ = turn * 360;
    // The floor keeps Update from dividing by zero.
    time_ = std::max(time, 1e-3f);
    left_ = time_;
}

void RoomRotation::StopRotate() {
    // The yaw stays where the last Update left it, and GetSpecialRoom reads that value.
    left_ = 0;
}

void RoomRotation::Update() {
    if (left_ <= 0) return;
    left_ = std::max(0.0f, left_ - Time::deltaTime);
    // The yaw is recomputed from the start angle each frame, so no error builds up and the last
    // frame lands on from_ + by_. From 30 degrees with half a turn, half the time gives 120.
    const float k = EvaluateEase(Ease::InOutSine, 1 - left_ / time_);
    transform()->SetEulerAngles({0, from_ + by_ * k, 0});
}

// ---- manager ------------------------------------------------------------------------------------

void RoomManager::Init() {
    for (Room* r : rooms)
        r->Init();
    // The rooms have just zeroed their counts. An old index kept here could lead to a MoveOut that
    // takes a count below zero once the volumes are on again.
    for (Occupant& o : occupants)
        o.room = -1;
}

void RoomManager::Play(int target) {
    targetMingle = target;
    for (Room* r : rooms)
        r->Play();
    // Order matters: the special rooms are picked from the platform's yaw at this moment, and the
    // head counts are then sized by that list.
    GetSpecialRoom();
    GetBotCountInSpecialRooms(target);
}

void RoomManager::StartRoom(float turn, float speed) {
    // `speed` acts as seconds per full turn: 3 turns at 2 take 6 seconds.
    if (roomRotation) roomRotation->Rotate(turn, turn * speed);
}

void RoomManager::CloseDoor() {
    for (Room* r : rooms)
        r->CloseDoor();
}

void RoomManager::OpenDoor() {
    for (Room* r : rooms)
        r->OpenDoor();
}

void RoomManager::EndGame() {
    for (Room* r : rooms)
        r->EndGame();
}

int RoomManager::StartRoomIndex(float yawDegrees) {
    float yaw = std::fmod(yawDegrees, 360.0f);
    if (yaw < 0) yaw += 360;
    // A tiny negative yaw plus 360 can round to exactly 360 in floats, which means room 0.
    if (yaw >= 360) yaw = 0;
    // Clamping before rounding keeps a yaw just under 360 from giving the index kRoomCount.
    const float a = std::clamp(yaw / kRoomStep, 0.0f, static_cast<float>(kRoomCount - 1));
    // Halves to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(a));
}

void RoomManager::GetRooms(int s, int n, int count, std::vector<int>& out) {
    out.clear();
    if (count <= 0 || n <= 0) return;
    const auto wrap = [count](int i) { return ((i % count) + count) % count; };
    out.push_back(wrap(s));
    // An even n leans downwards: s 1, n 4, count 10 gives 1, 0, 9, 2. Indices repeat once n
    // exceeds count.
    const int down = n / 2;
    for (int k = 1; k <= down; ++k)
        out.push_back(wrap(s - k));
    for (int k = 1; k <= n - 1 - down; ++k)
        out.push_back(wrap(s + k));
}

void RoomManager::GetSpecialRoom() {
    specialRooms.clear();
    if (rooms.empty()) return;
    const float yaw = roomRotation ? roomRotation->transform()->eulerAngles().y : 0;
    GetRooms(StartRoomIndex(yaw), specialRoomCount, static_cast<int>(rooms.size()), picked_);
    for (int i : picked_)
        specialRooms.push_back(rooms[static_cast<size_t>(i)]);
}

void RoomManager::GetBotCountInSpecialRooms(int target) {
    GetBotCountInSpecialRooms(static_cast<int>(specialRooms.size()), target);
}

void RoomManager::GetBotCountInSpecialRooms(int totalRoom, int target) {
    botCountInSpecialRooms.clear();
    if (totalRoom <= 0) return;
    // Two groups of k rooms, then the remainder. For 8 rooms, 3.2 rounds to 3, so a target of 5
    // gives 4, 4, 4, 5, 5, 5, 3, 3, in the order of specialRooms.
    const int k = static_cast<int>(std::nearbyint(0.4f * static_cast<float>(totalRoom)));
    for (int i = 0; i < totalRoom; ++i) {
        if (i < k)
            botCountInSpecialRooms.push_back(std::max(target - 1, 0));
        else if (i < 2 * k)
            botCountInSpecialRooms.push_back(target);
        else
            botCountInSpecialRooms.push_back(std::max(target - 2, 0));
    }
}

void RoomManager::Shoot(ITakeDamage* who, Transform* source, bool isPlayer) {
    if (!who) return;
    if (!isPlayer) {
        shots_.push_back({who, source});
        return;
    }
    who->TakeDamage();
    if (source) who->SourceAttack(source);
}

void RoomManager::Update() {
    // nextShot_ walks the queue instead of erasing from its front, and the list is emptied only
    // once it is used up. Ten shots at 3 a frame take four frames.
    for (int k = 0; k < shotsPerFrame && nextShot_ < shots_.size(); ++k, ++nextShot_) {
        const Shot& s = shots_[nextShot_];
        s.who->TakeDamage();
        if (s.source) s.who->SourceAttack(s.source);
    }
    if (nextShot_ >= shots_.size()) {
        shots_.clear();
        nextShot_ = 0;
    }
    // The rooms' trigger volumes: who stands inside which room, followed as they come and go. A dead body
    // has no collider left to count.
    for (Occupant& o : occupants) {
        // A dead occupant is skipped with its room index unchanged, so it stays in that room's
        // head count.
        if (!o.transform || !o.body || !o.body->alive()) continue;
        const Vector3 p = o.transform->position();
        int now = -1;
        const float yaw = std::atan2(p.x, p.z) * Mathf::Rad2Deg;
        // Only the room nearest in yaw is tested. Yaw 0 points along +z, and the double modulo
        // wraps negative results, so -1 becomes the last room.
        const int near =
            ((static_cast<int>(std::lround(yaw / kRoomStep)) % kRoomCount) + kRoomCount) % kRoomCount;
        if (near < static_cast<int>(rooms.size())) {
            Room* r = rooms[static_cast<size_t>(near)];
            if (r->volumeOn && r->Contains(p)) now = near;
        }
        // A room whose volume is off was reset by Init, so the index is dropped without a MoveOut
        // that would count down from zero.
        if (o.room >= 0 && !rooms[static_cast<size_t>(o.room)]->volumeOn) o.room = -1;
        if (now == o.room) continue;
        if (o.room >= 0) {
            rooms[static_cast<size_t>(o.room)]->MoveOut(o);
            if (o.isPlayer) Room::OnPlayerInRoomEvent(false);
        }
        o.room = now;
        if (now >= 0) {
            // Leaving is handled before entering, so a player passing straight between rooms
            // raises false, then true. On entry the event comes before MoveIn, so listeners still
            // see the count without the player.
            if (o.isPlayer) Room::OnPlayerInRoomEvent(true);
            rooms[static_cast<size_t>(now)]->MoveIn(o);
        }
    }
}

}  // namespace Game15
