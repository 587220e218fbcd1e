// The marbles game's in-game screen: a ball counter for each side, and the throw hint.
#pragma once

#include "ui/PanelBase.h"

#include <vector>

class GameObject;
class Text;

/// A row of dots, one per ball of a side, each marked while its ball is not yet thrown, and the side's
/// score in the hole.
class UIProgressCountBall : public Component {
public:
    /// Each dot's first child is its mark.
    std::vector<Transform*> _allDots;
    Text* _scoreText = nullptr;

    /// The first `total` dots, all marked; the rest hidden.
    void Show(int total);
    /// The same with only dots `count` and later marked.
    void Show(int total, int count);
    /// Dot `count` loses its mark.
    void UpdateUI(int count);
    void SetScore(int score);
    /// Dots shown and marks shown.
    int shownDots() const;
    int marks() const;
};

namespace Game4 {

class PanelInGame : public PanelBase {
public:
    UIProgressCountBall* _uIProgressCountBall = nullptr;
    UIProgressCountBall* _uIProgressCountBallEnemy = nullptr;

    UIProgressCountBall* PlayerCounter() const { return _uIProgressCountBall; }
    UIProgressCountBall* EnemyCounter() const { return _uIProgressCountBallEnemy; }
    void ShowPlayerScore(int score);
    void ShowEnemyScore(int score);
};

}  // namespace Game4
