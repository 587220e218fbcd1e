// The revive offer: its countdown, the accept and decline paths, and the guards against late answers.
#include "core/result/UIButtonRevive.h"

#include "core/GameMaster.h"
#include "core/result/AdRequest.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/SoundManager.h"
#include "liveops/AnalyticsManager.h"

#include <memory>
#include <string>

namespace {
void PlaySound(CategorySound sound) {
    if (SoundManager* sm = SoundManager::I()) sm->PlaySoundFX(sound);
}
bool LevelStillPlaying() {
    GameMaster* gm = GameMaster::I();
    return !gm || gm->TypeStateGame == TypeStateGame::Playing;
}
}  // namespace

void UIButtonRevive::Start() {
    Wire();
}

void UIButtonRevive::Wire() {
    if (wired_) return;
    wired_ = true;
    if (!button) Debug::LogWarning("Revive offer '{}' has no accept button", gameObject()->name);
    lock_.Add(button);
    lock_.Add(buttonNothanks);
    if (button) button->onClick.Connect([this] { RaiseRevive(); });
}

void UIButtonRevive::Show() {
    if (!gameObject()->activeInHierarchy()) {
        // Nothing could show or count down: the player would wait on a frozen game for ever.
        Debug::LogWarning("Revive offer '{}' is switched off; the loss is final", gameObject()->name);
        if (GameMaster* gm = GameMaster::I()) gm->GameOver();
        return;
    }
    Wire();  // a loss in the scene's very first frame comes before Start
    if (main) main->SetActive(true);
    ++showId_;
    showing_ = true;
    adOpen_ = false;
    lock_.Unlock();
    timer = durationCountdown;
    StartCountdown();
    OnShowHide.Invoke(true);
}

void UIButtonRevive::Hide() {
    if (main) main->SetActive(false);
    StopCountdown();
    showing_ = false;
    adOpen_ = false;
    OnShowHide.Invoke(false);
}

void UIButtonRevive::StartCountdown() {
    StopCountdown();
    timer = durationCountdown;
    crCountDown = StartCoroutine(CountDown());
}

void UIButtonRevive::StopCountdown() {
    StopCoroutine(crCountDown);
    crCountDown = {};
}

Routine UIButtonRevive::CountDown() {
    while (true) {
        if (timer < 0) {
            // Hidden before the loss is reported: a loss that still has a revive left opens the offer anew.
            Hide();
            if (GameMaster* gm = GameMaster::I()) gm->GameOver();
            co_return;
        }
        if (tmpTimer) tmpTimer->text = std::to_string(timer);
        if (imgProgress)
            imgProgress->fillAmount = durationCountdown > 0
                                          ? static_cast<float>(timer) / static_cast<float>(durationCountdown)
                                          : 0.0f;
        PlaySound(CategorySound::Fx_ClockTick);
        // One second of game time that does not run while the advertisement is open.
        float left = 1;
        while (left > 1e-4f) {
            co_await NextFrame();
            if (!adOpen_) left -= Time::deltaTime;
        }
        timer -= 1;
    }
}

void UIButtonRevive::Update() {
    if (!showing_) return;
    if (adOpen_ && Time::realtimeSinceStartup - adOpenedAt_ > kMaxAdSeconds) {
        Debug::LogWarning("Revive advertisement gave no answer in {} s; the countdown goes on",
                          kMaxAdSeconds);
        adOpen_ = false;
        lock_.Unlock();
    }
    if (!LevelStillPlaying()) {
        // A final loss (or a win) reported by the game while the offer was up: nothing is left to revive.
        Debug::Log("The level ended while the revive offer was open; the offer closes");
        Hide();
    }
}

void UIButtonRevive::RaiseRevive() {
    if (!showing_ || !lock_.TryLock()) return;
    PlaySound(CategorySound::Fx_Click);
    adOpen_ = true;
    adOpenedAt_ = Time::realtimeSinceStartup;
    const int id = showId_;
    auto granted = std::make_shared<bool>(false);
    Ref<UIButtonRevive> self(this);
    AdRequest::Rewarded(
        [self, id, granted] {
            *granted = true;
            if (self) self->Revived(id);
        },
        [self, id, granted] {
            if (self) self->AdClosed(id, *granted);
        },
        kPlacementAccept);
}

void UIButtonRevive::Revived(int showId) {
    if (!IsCurrent(showId) || !LevelStillPlaying()) {
        Debug::Log("A revive reward arrived after its offer had closed; nothing is revived");
        return;
    }
    adOpen_ = false;
    OnRevive.Invoke();
    Hide();
    GameMaster* gm = GameMaster::I();
    AnalyticsManager::LogEvent("Revive", "GameName", gm ? gm->GameName() : "");
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", kPlacementAccept);
}

void UIButtonRevive::AdClosed(int showId, bool granted) {
    if (granted || !IsCurrent(showId)) return;
    adOpen_ = false;
    lock_.Unlock();
}

void UIButtonRevive::OnClickNothanks() {
    if (!showing_ || !lock_.TryLock()) return;
    PlaySound(CategorySound::Fx_Click);
    const int id = showId_;
    Ref<UIButtonRevive> self(this);
    AdRequest::Interstitial(
        [self, id] {
            if (self) self->Declined(id);
        },
        kPlacementNothanks);
}

void UIButtonRevive::Declined(int showId) {
    // The countdown may have run out meanwhile: then the loss is already final and nothing changes.
    if (IsCurrent(showId)) {
        Hide();
        if (GameMaster* gm = GameMaster::I()) gm->GameOver();
    }
    AnalyticsManager::LogEvent("Button_Click", "Button_Name", kPlacementNothanks);
}
