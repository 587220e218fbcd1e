// Platforms: pictures, drops, slots; the manager's picks and classification.
#include "games/game17/Platform.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game17 {

// Keeps each platform's picture, height and standing slots, and lets the manager act on the whole
// field. ShowPicture records an index, ClassificationPlatforms compares it with the correct one
// and splits the field into two lists, and the fall, the return and the picks by picture read
// those lists. Classification therefore has to follow the pictures, and must not run again between
// a fall and its return. MoveY only sets a target, which Update approaches frame by frame.
void Platform::ShowPicture(int sprite, const std::shared_ptr<Material>& material) {
    // Recorded before the null check, so a platform without a renderer is still classified by its
    // index.
    sprite_ = sprite;
    if (!picture) return;
    picture->material() = material;
    picture->gameObject()->SetActive(true);
}

void Platform::HidePicture() {
    sprite_ = -1;
    if (picture) picture->gameObject()->SetActive(false);
}

void Platform::SetCorrectSprite(int correct) {
    // The first test matters when `correct` is -1: a bare platform also holds -1 and would
    // otherwise match.
    isCorrectPicture = showsPicture() && sprite_ == correct;
}

void Platform::MoveY(float y, float duration) {
    if (!model) return;
    const float from = model->localPosition().y;
    // Also keeps the division below away from zero.
    if (duration <= 0) {
        model->SetLocalPosition({0, y, 0});
        moving_ = false;
        return;
    }
    targetY_ = y;
    // The rate is fixed from the current height, so a call during a move simply replaces it. From
    // 0 to -5 in 0.5 seconds gives 10 units a second.
    speedY_ = std::abs(y - from) / duration;
    moving_ = true;
}

void Platform::Update() {
    if (!moving_ || !model) return;
    const float y = model->localPosition().y;
    const float step = speedY_ * Time::deltaTime;
    // The last step lands exactly on the target, which the equality test below relies on. With a
    // step of 0.2 and the top at -4.9, the remaining 0.1 is within the step, so it becomes -5
    // instead of overshooting.
    const float next = std::abs(targetY_ - y) <= step ? targetY_ : y + (targetY_ > y ? step : -step);
    model->SetLocalPosition({0, next, 0});
    if (next == targetY_) moving_ = false;
}

void Platform::Clear() {
    isCorrectPicture = false;
    HidePicture();
    FallTrigger(false);
    moving_ = false;
    ReleaseBusySlots();
}

void Platform::ReleaseBusySlots() {
    freeSlotBots.insert(freeSlotBots.end(), busySlotBots.begin(), busySlotBots.end());
    busySlotBots.clear();
}

Vector3 Platform::groundPosition() const {
    Vector3 p = transform()->position();
    p.y = 0;
    return p;
}

void Platform::ReleaseBusySlot(const Vector3& pos) {
    const Vector3 offset = pos - groundPosition();
    for (size_t i = 0; i < busySlotBots.size(); ++i) {
        const Vector3 d = busySlotBots[i] - offset;
        // Undoes the addition made in GetFreeSlotBot, so a tiny tolerance (squared, about 0.00001
        // in distance) absorbs the rounding. A position that matches no busy slot, such as the
        // random fallback point, frees nothing.
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
            freeSlotBots.push_back(busySlotBots[i]);
            busySlotBots.erase(busySlotBots.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

Vector3 Platform::GetFreeSlotBot() {
    // The fallback lies within 1 of the centre on each axis, inside the default half side of 1.5.
    if (freeSlotBots.empty())
        return groundPosition() + Vector3{Random::Range(0.0f, 2.0f) - 1, 0, Random::Range(0.0f, 2.0f) - 1};
    const int k = Random::Range(0, static_cast<int>(freeSlotBots.size()));
    const Vector3 slot = freeSlotBots[static_cast<size_t>(k)];
    freeSlotBots.erase(freeSlotBots.begin() + k);
    busySlotBots.push_back(slot);
    return slot + groundPosition();
}

float Platform::TopHeight() const {
    return model ? model->position().y : transform()->position().y;
}

// Height is ignored and the edges count as inside, so a dropped platform still covers its square.
bool Platform::Covers(const Vector3& p) const {
    const Vector3 c = transform()->position();
    return std::abs(p.x - c.x) <= halfSize && std::abs(p.z - c.z) <= halfSize;
}

bool PlatformManager::IsShowTutorial() const {
    return tutorialPlatform && tutorialPlatform->activeSelf();
}

void PlatformManager::Clear() {
    for (Platform* p : platforms)
        p->Clear();
}

void PlatformManager::ClassificationPlatforms(int correctSprite) {
    correctPlatforms.clear();
    wrongPlatforms.clear();
    for (Platform* p : platforms) {
        p->SetCorrectSprite(correctSprite);
        (p->IsCorrectPicture() ? correctPlatforms : wrongPlatforms).push_back(p);
    }
}

void PlatformManager::ShufflePlatforms() {
    const int count = static_cast<int>(platforms.size());
    // Each place swaps with itself or a later one, so the upper bound has to be exclusive.
    for (int i = 0; i < count; ++i)
        std::swap(platforms[static_cast<size_t>(i)], platforms[static_cast<size_t>(Random::Range(i, count))]);
}

const std::vector<Platform*>& PlatformManager::GetRandomPlatforms(int amount) {
    ShufflePlatforms();
    const size_t n = std::min(static_cast<size_t>(std::max(amount, 0)), platforms.size());
    // A copy, so later shuffles leave it intact, but the next call of either overload overwrites
    // what the returned reference shows.
    picked_.assign(platforms.begin(), platforms.begin() + static_cast<std::ptrdiff_t>(n));
    return picked_;
}

const std::vector<Platform*>& PlatformManager::GetRandomPlatforms(int amount, const Platform* ignore) {
    ShufflePlatforms();
    // The empty case is split off because 0 - 1 would wrap to a huge unsigned number. With 9
    // platforms and an amount of 20, at most 8 are returned, even if `ignore` is null.
    const size_t want =
        std::min(static_cast<size_t>(std::max(amount, 0)), platforms.empty() ? 0 : platforms.size() - 1);
    picked_.clear();
    for (Platform* p : platforms) {
        if (picked_.size() >= want) break;
        if (p != ignore) picked_.push_back(p);
    }
    return picked_;
}

Platform* PlatformManager::GetRandomPlatform() {
    if (platforms.empty()) return nullptr;
    return platforms[static_cast<size_t>(Random::Range(0, static_cast<int>(platforms.size())))];
}

Platform* PlatformManager::GetRandomPlatformNotCenter() {
    const int count = static_cast<int>(platforms.size());
    if (count < 2) return GetRandomPlatform();
    const int c = std::clamp(centerPlatformIndex, 0, count - 1);
    // Chooses a side of the centre first, then a platform on it. With 9 platforms and centre 4,
    // that is 0 to 3 or 5 to 8; a centre at either end leaves only the other side, so no range is
    // empty.
    const bool low = c > 0 && (c == count - 1 || Random::Bool());
    const int k = low ? Random::Range(0, c) : Random::Range(c + 1, count);
    return platforms[static_cast<size_t>(k)];
}

Platform* PlatformManager::GetRandomPlatformWithCorrectPicture() {
    if (correctPlatforms.empty()) return nullptr;
    return correctPlatforms[static_cast<size_t>(Random::Range(0, static_cast<int>(correctPlatforms.size())))];
}

Platform* PlatformManager::GetRandomPlatformWithWrongPicture() {
    if (wrongPlatforms.empty()) return nullptr;
    return wrongPlatforms[static_cast<size_t>(Random::Range(0, static_cast<int>(wrongPlatforms.size())))];
}

void PlatformManager::FallWrongPlatform(float duration) {
    for (Platform* p : wrongPlatforms) {
        // Clears the platform's index but not its place in `wrongPlatforms`, so
        // MoveDefaultPosPlatform still finds it.
        p->HidePicture();
        p->MoveY(fallPosY, duration);
        p->FallTrigger(true);
    }
}

void PlatformManager::MoveDefaultPosPlatform(float duration) {
    for (Platform* p : wrongPlatforms) {
        p->MoveY(defaultPosY, duration);
        // The trigger goes off as the rise begins, not when the top arrives.
        p->FallTrigger(false);
    }
}

void PlatformManager::HidePicture() {
    for (Platform* p : platforms)
        p->HidePicture();
}

void PlatformManager::TutorialPlatform() {
    if (tutorialPlatform) tutorialPlatform->SetActive(true);
}

void PlatformManager::ShowTutorialText(bool show) {
    if (tutorialText) tutorialText->SetActive(show);
}

Platform* PlatformManager::Under(const Vector3& p) const {
    for (Platform* q : platforms)
        if (q->Covers(p)) return q;
    return nullptr;
}

}  // namespace Game17
