// The glass bridge's controller: the layout of the visit, the preview, the countdown, the revive replay and
// the end sequences.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "games/common/LevelClock.h"
#include "games/common/MiniGameControl.h"
#include "games/common/SceneInstance.h"

#include <memory>
#include <string>
#include <vector>

class Material;
class Transform;

namespace Game2 {

class EffectBreak;
class GameLevel;
class PanelInGame;
class PlayerControl;

class Game2Control : public SceneSingleton<Game2Control, MiniGameControl> {
public:
    /// Raised when the opening preview ends (the contestants start).
    inline static StaticEvent<> GameStart;

    std::vector<GameLevel*> _allLevels;
    std::shared_ptr<Material> _initMat, _trueMat, _chooseMat, _magicMat;
    PlayerControl* _playerControl = nullptr;
    Transform* _endMap = nullptr;
    Transform* _pointWin = nullptr;
    GameObject* _effWin = nullptr;
    GameObject* _doorObject = nullptr;
    /// Template of the shatter effect (an EffectBreak on its root).
    PrefabBuilder _effBreakStepObject;
    /// Shatter effects made ready at the start beyond one per pane of the layout (panes broken twice: a
    /// magic pane or one restored by a revive breaking again).
    int _spareEffBreaks = 8;
    /// Seconds each row's safe pane glows in the preview and in the replay; seconds a revive adds.
    float _previewSecondsPerRow = 0.5f;
    float _replaySecondsPerRow = 0.5f;
    int _reviveBonusSeconds = 10;

    const std::shared_ptr<Material>& InitMat() const { return _initMat; }
    const std::shared_ptr<Material>& TrueMat() const { return _trueMat; }
    const std::shared_ptr<Material>& ChooseMat() const { return _chooseMat; }
    const std::shared_ptr<Material>& MagicMat() const { return _magicMat; }
    Vector3 EndMapPos() const;
    Game2::PanelInGame* MyPanelInGame() const { return _myPanelInGame; }
    GameLevel* gameLevel() const { return _gameLevel; }
    /// Index into `_allLevels` of this visit's layout.
    int levelIndex() const { return _levelIndex; }
    /// Row the player may jump onto now.
    int currentStep() const { return _currentStep; }
    /// Whole seconds left on the countdown.
    int currentTime() const { return _clock.countdownSeconds(); }
    /// Seconds left, the part of the running second included (the clock shows whole seconds).
    float secondsShown() const;
    bool isCountingDown() const { return !_clock.stopped(); }
    /// The last loss came from the clock.
    bool timedOut() const { return _timedOut; }

    /// The layout of a stored visit count: value mod count, never negative (0 with no layouts).
    static int LevelIndex(int stored, int count);

    std::string GetGameName() override { return "2_GlassBridge"; }
    void Revive() override;

    void StartCountDown();
    void StopCountDown();
    /// Highlights the row `_currentStep` (after moving on one when `isNext`); past the last row the player
    /// jumps to the goal and wins there.
    void ActiveStep(bool isNext);
    /// The highlighted row goes plain.
    void DeActiveStep();
    /// Every pane still standing shatters.
    void BreakAll();
    /// A shatter effect at `pos` whose shards wear `material`.
    void ShowEffectBreak(const Vector3& pos, const std::shared_ptr<Material>& material);

protected:
    void Update() override;
    void OnInit() override;
    void OnActive() override;
    /// The next visit gets the next layout, then the win sequence.
    void OnGameWin() override;

private:
    Routine IE_Start();
    Routine IE_Replay();
    /// One frame of the countdown while it runs.
    void CountDown();
    Routine IE_GameWin() override;
    Routine IE_GameOver() override;
    void TimeOut();
    void ShowTime();
    void FillEffectPool(int count);

    Game2::PanelInGame* _myPanelInGame = nullptr;
    GameLevel* _gameLevel = nullptr;
    int _levelIndex = 0;
    int _currentStep = 0;
    /// Seconds left on the countdown.
    LevelClock _clock;
    bool _isShowTut = false;
    bool _timedOut = false;
    bool _started = false;
    /// Shatter effects made when the level starts, so a pane breaking (or all of them) builds nothing.
    std::vector<Ref<EffectBreak>> _effBreakPool;
    size_t _nextEffBreak = 0;
};

}  // namespace Game2
