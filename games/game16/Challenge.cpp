// The camera switcher, the two countdowns and the challenge contract.
#include "games/game16/Challenge.h"

#include "core/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace Game16 {

namespace {
/// Seconds into the start jingle where it is played from: the clip's lead-in is skipped, so its first beat
/// falls on the "3".
constexpr float kJingleStart = 0.3f;

bool SoundOn() {
    DataManager* dm = DataManager::I();
    // With no DataManager in the scene, sound counts as on.
    return !dm || dm->GameData.IsSound;
}
}  // namespace

void CameraController::SetCameraType(CamType type) {
    _current = type;
    // Exactly the chosen slot is switched on and the other set ones off; choosing an empty slot
    // leaves none of them active.
    for (int i = 0; i < kCamTypes; ++i)
        if (camPos[i]) camPos[i]->gameObject()->SetActive(i == static_cast<int>(type));
}

void CameraController::SetCameraType(CamType type, Transform* anchor) {
    VirtualCamera* cam = camPos[static_cast<size_t>(type)];
    // A null anchor keeps whatever the camera followed before. Retargeting comes before the
    // switch, so the camera goes live already aimed.
    if (cam && anchor) {
        cam->follow = anchor;
        cam->lookAt = anchor;
    }
    SetCameraType(type);
}

void CameraController::ShowConfeti() {
    if (confetiEffect) confetiEffect->SetActive(true);
}

float CameraController::BlendTime() const {
    return brain ? brain->defaultBlend : CameraBrain::DataDefaultBlend();
}

void CountdownView::Show() {
    gameObject()->SetActive(true);
    StartCoutdown();
}

void CountdownView::Hide() {
    StopCountdown();
    gameObject()->SetActive(false);
}

void CountdownView::StartCoutdown() {
    // Stopping first keeps two routines from counting the same clock down. currentTime is not
    // reset, so it has to be set beforehand or the count resumes from what was left.
    StopCountdown();
    _counting = true;
    _countdownRoutine = StartCoroutine(Countdown());
    if (audioSource && SoundOn()) audioSource->Play();
}

void CountdownView::StopCountdown() {
    if (_counting) StopCoroutine(_countdownRoutine);
    _counting = false;
    if (audioSource) audioSource->Stop();
}

Routine CountdownView::Countdown() {
    // The first reading is one less than the clock, so 61 reads 01:00 at once; the loop then shows
    // the clock itself after each wait.
    ShowSeconds(static_cast<int>(currentTime) - 1);
    // The clock is read again on every pass, so AddTime during a wait lengthens or shortens the
    // running count.
    while (currentTime > 0) {
        co_await Wait(1);
        currentTime -= 1;
        ShowSeconds(static_cast<int>(currentTime));
    }
    // A fractional clock ends below zero: 2.5 takes three waits and reaches -0.5.
    currentTime = 0;
    // Cleared before the callback, so a countdown started from _onTimeout does not try to stop the
    // routine that is calling it.
    _counting = false;
    if (audioSource) audioSource->Stop();
    if (_onTimeout) _onTimeout();
}

void CountdownView::SetTime(int time) {
    currentTime = static_cast<float>(time);
    ShowSeconds(time);
}

void CountdownView::AddTime(float value) {
    currentTime += value;
    ShowSeconds(static_cast<int>(currentTime));
}

void CountdownView::ConvertTime(int seconds, std::array<char, 16>& out) {
    // Starting from a clock of 0 asks for -1, which reads 00:00.
    if (seconds < 0) seconds = 0;
    std::snprintf(out.data(), out.size(), "%02d:%02d", seconds / 60, seconds % 60);
}

void CountdownView::ShowSeconds(int seconds) {
    ConvertTime(seconds, _buffer);
    // Five characters fit the string's own storage: a new reading allocates nothing.
    if (timeText && timeText->text != _buffer.data()) timeText->text.assign(_buffer.data());
}

void CountdownView::OnDestroy() {
    StopCountdown();
}

void CountdownPlay::Show(int seconds) {
    gameObject()->SetActive(true);
    StopCoroutine(_routine);
    _routine = StartCoroutine(Count(seconds));
}

void CountdownPlay::Hide() {
    StopCoroutine(_routine);
    gameObject()->SetActive(false);
}

Routine CountdownPlay::Count(int seconds) {
    if (audioSource && SoundOn()) {
        audioSource->Stop();
        audioSource->SetTime(kJingleStart);
        audioSource->Play();
    }
    // A count of 3 shows 3, 2, 1 and startWord with three waits between them. There is no wait
    // after the word, so it stays until Hide or the next Show.
    for (int i = seconds; i >= 0; --i) {
        if (text) {
            if (i == 0) {
                text->SetText(startWord);
            } else {
                char digits[12];  // any int
                std::snprintf(digits, sizeof digits, "%d", i);
                text->text.assign(digits);
            }
        }
        if (i > 0) co_await Wait(1);
    }
}

void ChallengeBase::Init(std::function<void()> onComplete) {
    onCompleteEvent = std::move(onComplete);
    inChallenge = true;
    _frozen = false;
    if (countdownView) {
        // Set before Show, which starts counting from whatever currentTime holds. The extra second
        // makes the first counted reading timePlay itself.
        countdownView->currentTime = static_cast<float>(timePlay + 1);
        countdownView->ShowSeconds(timePlay + 1);
        countdownView->Show();
    }
}

void ChallengeBase::Close() {
    inChallenge = false;
    if (countdownView) countdownView->Hide();
}

void ChallengeBase::AddMoreTimePlay(int seconds) {
    // timePlay grows even outside a challenge, so the next Init starts with the longer time; a
    // running clock gets the seconds as well.
    timePlay += seconds;
    if (inChallenge && countdownView) countdownView->AddTime(static_cast<float>(seconds));
}

void ChallengeBase::Succeed(float delay) {
    if (_frozen) return;
    // The clock stops now, so it cannot time out during the delay.
    if (countdownView) countdownView->StopCountdown();
    Tw::DelayedCall(delay, [this] {
        // Checked again because the challenge may have been frozen or closed during the delay.
        if (_frozen || !inChallenge) return;
        // Closing comes first, so the callback finds inChallenge false and may call Init for a new
        // challenge without Close undoing it.
        Close();
        if (onCompleteEvent) onCompleteEvent();
    }).SetTarget(this);
}

void ChallengeBase::ShowCamera(CamType type) {
    if (cameraController) cameraController->SetCameraType(type, cameraAnchor);
}

float ChallengeBase::BlendTime() const {
    return cameraController ? cameraController->BlendTime() : 1.0f;
}

}  // namespace Game16
