// The revive offer of a game scene: a countdown that brings the player back for a rewarded advertisement.
#pragma once

#include "core/Singleton.h"
#include "core/result/ButtonLock.h"
#include "engine/base/Event.h"

#include <cstdint>

class Button;
class Image;
class Text;

/// Opened by the controller's first loss (`GamePlayControl::GameOver`). It counts `durationCountdown`
/// down to 0 once a second (game time), so the offer expires `durationCountdown` + 1 seconds after it
/// opened and the loss becomes final. While its rewarded advertisement is open the countdown holds; an
/// advertisement that closes without a reward lets it go on and gives the buttons back. A reward only
/// revives the offer it was asked for while that offer is still open and the level still being played.
/// The object carrying this component stays active; `main` is what shows and hides.
class UIButtonRevive : public Singleton<UIButtonRevive> {
public:
    UIButtonRevive() { m_IsNeedDestroy = true; }

    static constexpr const char* kPlacementAccept = "PanelRevive_Accept";
    static constexpr const char* kPlacementNothanks = "PanelRevive_Nothanks";
    /// Real seconds the countdown waits for an advertisement that never reports its close.
    static constexpr float kMaxAdSeconds = 120;

    GameObject* main = nullptr;
    /// The accept button; `RaiseRevive` is attached when the offer first runs.
    Button* button = nullptr;
    /// The decline button, bound to `OnClickNothanks` by the scene.
    Button* buttonNothanks = nullptr;
    Text* tmpTimer = nullptr;
    /// Fill amount = seconds left / `durationCountdown`.
    Image* imgProgress = nullptr;
    /// Seconds.
    int32_t durationCountdown = 10;
    /// Seconds left.
    int32_t timer = 10;

    /// The controller's `Revive` and the actors' revive handlers, run in the order they attached.
    Event<> OnRevive;
    /// True when the offer shows, false when it hides.
    inline static StaticEvent<bool> OnShowHide;

    /// Opens the offer with a full countdown and usable buttons. On a switched-off object nothing could
    /// show or count, so the loss is made final at once.
    void Show();
    /// Closes the offer and stops the countdown.
    void Hide();
    /// Restarts the countdown from `durationCountdown`.
    void StartCountdown();
    void StopCountdown();
    /// Accept: a rewarded advertisement; its reward revives.
    void RaiseRevive();
    /// Decline: an interstitial, then the loss is final.
    void OnClickNothanks();

    bool isShowing() const { return showing_; }
    /// The rewarded advertisement asked for by the accept button has not closed yet.
    bool isAdOpen() const { return adOpen_; }
    RoutineHandle crCountDown;

protected:
    void Start() override;
    void Update() override;

private:
    void Wire();
    Routine CountDown();
    void Revived(int showId);
    void AdClosed(int showId, bool granted);
    void Declined(int showId);
    bool IsCurrent(int showId) const { return showing_ && showId == showId_; }

    ButtonLock lock_;
    bool showing_ = false;
    bool adOpen_ = false;
    double adOpenedAt_ = 0;
    /// Counts the offers opened, so that a late answer finds out it belongs to an earlier one.
    int showId_ = 0;
    bool wired_ = false;
};
