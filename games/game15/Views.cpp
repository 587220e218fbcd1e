// The countdown, the call, the win counter, the light, the black flash and the camera.
#include "games/game15/Views.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/Feedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game15 {

namespace {
// Tolerance for float drift in the summed frame steps. Without it, 10.00005 s left would round up
// to 11 and the label would show 00:10 instead of 00:09.
constexpr float kSecondSlack = 1e-4f;

// Takes the length snprintf returned; a negative one, its error result, leaves the text empty.
void Put(Text* text, const char* s, int n) {
    if (text) text->text.assign(s, static_cast<size_t>(std::max(0, n)));
}
// Null when neither is set, which is why callers test the result before using it.
GameObject* Shown(GameObject* box, Text* text) {
    return box ? box : (text ? text->gameObject() : nullptr);
}
}  // namespace

// ---- countdown ----------------------------------------------------------------------------------

int CountdownView::ConvertTime(int seconds, char (&out)[16]) {
    return std::snprintf(out, sizeof out, "%02d:%02d", seconds / 60, seconds % 60);
}

void CountdownView::SetText(const char* text) {
    if (timeText) timeText->text = text;
}

void CountdownView::Show(float time) {
    if (GameObject* g = Shown(box, timeText)) g->SetActive(true);
    StartCoutdown(time);
}

void CountdownView::Hide() {
    StopCountdown();
    if (GameObject* g = Shown(box, timeText)) g->SetActive(false);
}

void CountdownView::StartCoutdown(float time) {
    time_ = time;
    // mark_ is the time left at the last beep, so the first beep comes one second after the start.
    // beeps_ is not reset and keeps counting across countdowns.
    mark_ = time;
    running_ = true;
    ShowSeconds();
}

void CountdownView::ShowSeconds() {
    // The whole seconds left, less one: 11 s read 00:10 at once, a moment under 10 s read 00:09, and the
    // last second reads 00:00.
    const int seconds = std::max(0, static_cast<int>(std::ceil(time_ - kSecondSlack)) - 1);
    char buf[16];
    Put(timeText, buf, ConvertTime(seconds, buf));
}

void CountdownView::Update() {
    if (!running_) return;
    // Catches a countdown started with zero or less: it stops without a beep.
    if (time_ <= 0) {
        running_ = false;
        return;
    }
    time_ -= Time::deltaTime;
    // A second's worth of frame steps sums to a hair under one in floats: it still counts as a second.
    if (mark_ - time_ >= 1 - kSecondSlack) {
        // Dropping by exactly one, not to time_, carries the rest of a frame over and keeps beeps
        // from drifting. A frame longer than a second beeps once, and the backlog follows frame by
        // frame while the count runs.
        mark_ -= 1;
        ++beeps_;
        Feedback::Sfx(CategorySound::Fx_ClockTick);
        ShowSeconds();
    }
    // Ends the count in the frame that reaches zero, after its last beep; the label already read
    // 00:00 for the whole final second.
    if (time_ <= kSecondSlack) running_ = false;
}

// ---- call and counter ---------------------------------------------------------------------------

void NumberRequirementView::Show(int number) {
    char buf[16];
    Put(numberText, buf, std::snprintf(buf, sizeof buf, "%d", number));
    if (GameObject* g = Shown(box, numberText)) g->SetActive(true);
}

void NumberRequirementView::Hide() {
    if (GameObject* g = Shown(box, numberText)) g->SetActive(false);
}

void NumberRequirementView::ShowTut(int number) {
    if (!tutText) return;
    // The call reads on its backing, which goes with it: an empty dark strip would hide the crowd.
    Transform* backing = tutText->transform()->parent();
    (backing ? backing->gameObject() : tutText->gameObject())->SetActive(number > 0);
    if (number <= 0) return;
    char buf[64];
    Put(tutText, buf, std::snprintf(buf, sizeof buf, "%s%d", callText.c_str(), number));
}

void WinsInARowView::Show(int win, int total) {
    if (GameObject* g = Shown(box, winText)) g->SetActive(true);
    SetText(win, total);
}

void WinsInARowView::Hide() {
    if (GameObject* g = Shown(box, winText)) g->SetActive(false);
}

void WinsInARowView::SetText(int win, int total) {
    char buf[16];
    Put(winText, buf, std::snprintf(buf, sizeof buf, "%d/%d", win, total));
}

// ---- light --------------------------------------------------------------------------------------

void LightController::Default() {
    // The pulse has to stop too, or the next Update would paint over the white.
    pulsing_ = false;
    if (lightSource) lightSource->color = Color::White();
}

void LightController::Effect() {
    pulsing_ = true;
    // Restarting the clock makes each pulse begin at grey, matching the colour set below.
    clock_ = 0;
    if (lightSource) lightSource->color = grayColor;
}

void LightController::Update() {
    if (!pulsing_ || !lightSource) return;
    clock_ += Time::deltaTime;
    const float d = std::max(duration, 1e-3f);
    // Grey to red in `duration`, back in `duration`, for ever.
    const float phase = std::fmod(clock_, 2 * d) / d;
    const float k = EvaluateEase(Ease::InOutSine, phase <= 1 ? phase : 2 - phase);
    lightSource->color = Color::Lerp(grayColor, redColor, k);
}

// ---- black flash --------------------------------------------------------------------------------

void BlackFlash::Show() {
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->raycastTarget = true;
    image->color = {0, 0, 0, 0};
    // Zero or more means a flash is running and -1 means idle. Calling Show during a flash
    // restarts it from transparent.
    clock_ = 0;
}

void BlackFlash::Update() {
    if (clock_ < 0 || !image) return;
    // The leading :: is needed because this class has a member function Time that hides the
    // engine's Time.
    clock_ += ::Time::deltaTime;
    const float t = std::max(time, 1e-3f);
    // With time 0.35 the image is fully black at 0.35 s and clear at 0.7 s. The min holds the last
    // frame, which may overshoot, at zero alpha.
    const float a = clock_ <= t ? EvaluateEase(Ease::InOutSine, clock_ / t)
                                : 1 - EvaluateEase(Ease::InOutSine, std::min(1.0f, (clock_ - t) / t));
    image->color = {0, 0, 0, a};
    if (clock_ >= 2 * t) {
        clock_ = -1;
        // Touches are let through again only when the fade-out has finished, not when the picture
        // starts to clear.
        image->raycastTarget = false;
        image->gameObject()->SetActive(false);
    }
}

// ---- camera -------------------------------------------------------------------------------------

void CameraController::Pose(CamType type, Vector3& pos, Quaternion& rot) const {
    const int k = static_cast<int>(type);
    // Without a figure to follow, every type falls back to the start pose, a world position
    // looking at the origin.
    if (type == CamType::Start || !follow) {
        pos = camPos[0];
        rot = Quat::LookRotation(-camPos[0]);
        return;
    }
    const Vector3 at = follow->position();
    pos = at + camPos[k];
    // Looking along the negated offset aims at the followed figure. Only its position is used, so
    // its turning does not swing the camera.
    rot = Quat::LookRotation(-camPos[k]);
}

void CameraController::SetCameraType(CamType type) {
    if (!camera) return;
    Transform* t = camera->transform();
    // Starting from the camera's actual pose, even in the middle of another blend, avoids a jump
    // when types change quickly.
    fromPos_ = t->position();
    fromRot_ = t->rotation();
    type_ = type;
    blendLeft_ = blendTime;
}

void CameraController::LateUpdate() {
    if (!camera) return;
    Vector3 pos;
    Quaternion rot;
    // The target pose is worked out anew each frame, so a blend heads for where the figure is now,
    // not where it was at the switch.
    Pose(type_, pos, rot);
    Transform* t = camera->transform();
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.0f, blendLeft_ - ::Time::deltaTime);
        const float k = blendTime > 0 ? 1 - blendLeft_ / blendTime : 1;
        // Smoothstep, slow at both ends: with blendTime 0.5 and 0.375 s left, k is 0.25 and s
        // about 0.16. A blendTime of zero at the switch skips this block and cuts straight to the
        // pose.
        const float s = k * k * (3 - 2 * k);
        pos = Vec3::Lerp(fromPos_, pos, s);
        rot = Quat::Slerp(fromRot_, rot, s);
    }
    t->SetPosition(pos);
    t->SetRotation(rot);
}

}  // namespace Game15
