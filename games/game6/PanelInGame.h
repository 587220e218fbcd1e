// The run-and-slap game's in-game screen: both health bars, the opponent's name, the low-health warning
// and the duel hint.
#pragma once

#include "ui/PanelBase.h"

class GameObject;
class Image;
class Text;

namespace Game6 {

/// A health bar: its fill follows the health, red at 0.25 or less, green above.
class UIHPBar : public Component {
public:
    Image* _fill = nullptr;
    static constexpr float kLow = 0.25f;
    void UpdateUI(float val);
};

class PanelInGame : public PanelBase {
public:
    UIHPBar* _playerHPBar = nullptr;
    UIHPBar* _enemyHPBar = nullptr;
    Text* _tmpEnemyName = nullptr;
    GameObject* _warning = nullptr;
    GameObject* _tutFight = nullptr;
    /// The run's hint, hidden when the duel's shows.
    GameObject* _tutRun = nullptr;
    bool _isForceHideWarning = false;

    UIHPBar* PlayerHPBar() const { return _playerHPBar; }
    UIHPBar* EnemyHPBar() const { return _enemyHPBar; }
    void UpdateUIPlayerHpBar(float val);
    /// Shows or hides the warning; a forced hide keeps it hidden from then on.
    void SetActiveWarning(bool b, bool isForceHide);
    void ShowTutFight();

protected:
    void Start() override;
};

}  // namespace Game6
