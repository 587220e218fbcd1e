// The second, simpler rating panel: five stars that light one by one, a rate button and ways out.
#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "ui/PanelBase.h"

#include <vector>

class Button;
class GameObject;

/// No scene places it; it is built and tested on its own. Stored keys (bool): "PanelRating_IsCallShowRate"
/// (offered once) and "PanelRating_IsRated" (rated, or the player said never).
class PanelRating : public PanelBase {
public:
    static constexpr const char* kIsCallShowRate = "PanelRating_IsCallShowRate";
    static constexpr const char* kIsRated = "PanelRating_IsRated";
    /// Seconds between two stars lighting up (real time).
    static constexpr float kStarStep = 0.1f;

    bool _isForceRateWhenSelect5Star = true;
    /// The star view and the feedback view.
    GameObject* _step1 = nullptr;
    GameObject* _step2 = nullptr;
    /// The five star buttons; each one's star label takes the gold or silver colour.
    std::vector<Button*> _btnArray;
    Color _goldStar{1.0f, 0.78f, 0.24f, 1};
    Color _silverStar{0.72f, 0.74f, 0.80f, 1};
    Button* _btnRate = nullptr;
    Button* _btnLater = nullptr;
    Button* _btnNever = nullptr;
    Button* _btnNoThanks = nullptr;
    Button* _btnGiveFeedback = nullptr;
    /// The chosen star, 0..4.
    int _rateCount = 0;

    void Awake() override;
    void OnDestroy() override;

    /// False below `level_show_rate`; otherwise marks the panel as offered, shows it when asked to (and
    /// not rated yet), and answers whether the install is still unrated.
    bool ShowIfSatisfiedCondition(int level, bool isShowImmediate);
    bool ShowIfSatisfiedCondition(bool isShowImmediate);

    /// Every star silver, the rate button off, the star view on.
    void ActiveMe(PanelCallback callBack = {}) override;
    /// Star `n` (0..4): the stars up to it light one by one, then the rate button wakes up.
    void ChooseStar(int n);
    /// `count` <= 3: the feedback view; otherwise the review flow, and the panel hides shortly after.
    void Rate(int count);

    static bool IsRated();

private:
    void SetStarColor(int index, const Color& color);
    void MarkRatedAndHide();

    Tween _lighting;
    Tween _hiding;
};
