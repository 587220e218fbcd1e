// The play screen's warning and clock.
#include "games/game11/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "games/common/LevelClock.h"

namespace Game11 {

void PanelInGame::ShowWarning() {
    if (!_warning) return;
    _warning->SetActive(true);
    // Drops the earlier timer: with one second, a second warning at 0.8 s would otherwise vanish
    // at 1.0 s instead of 1.8 s.
    _hide.Kill();
    _hide = Tw::DelayedCall(_warningSeconds, [this] {
                if (_warning) _warning->SetActive(false);
            }).SetTarget(this);
}

void PanelInGame::ShowTime(float remainingSeconds) {
    ShowClock(_tmpTimeCounter, remainingSeconds, ClockFormat::SecondsHundredths);
}

void PanelInGame::OnDestroy() {
    // The pending call captures this panel, so it must not outlive it.
    _hide.Kill();
    PanelBase::OnDestroy();
}

}  // namespace Game11
