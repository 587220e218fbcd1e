// Stone picking: the stones are thrown onto the table, one at a time lights up in a shuffled order, and
// the player must pick each while it is lit until all are picked.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "games/game16/Challenge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Canvas;
class GameObject;
class Material;
class RectTransform;
class Rigidbody;
class Transform;

namespace Game16 {

class GonggiStone : public Component {
public:
    std::shared_ptr<Material> material;
    Rigidbody* rb = nullptr;

    void ChangeOpacity(float opacity);
    void ChangeOpacity(float opacity, float duration);
    void ChangeEmissionColor(const Color& color);
    void ChangeEmissionColor(const Color& color, float duration);
    void Throw(const Vector3& force);
    void Show();
    void Hide();
    void Pickup(const Vector3& position, float duration);
    void Clear(const Vector3& position);
    /// The glow it shows now.
    Color glow() const;

private:
    Tween _emissionColorTween;
    Tween _opacityTween;
};

/// The tray the stones lie in before the throw; it fades out with them in the opening.
class Tray : public Component {
public:
    /// One material for every part of the tray, so one alpha fades it all.
    std::shared_ptr<Material> material;

    void ChangeOpacity(float opacity);
    void ChangeOpacity(float opacity, float duration);
    void Show();
    void Hide();
    /// Opaque at once, its own tweens and its transform's tweens stopped.
    void Clear();
    float opacity() const;

private:
    Tween _opacityTween;
};

/// The lighting order and the picking.
class GonggiShuffle : public Component {
public:
    std::vector<GonggiStone*> gonggiStones;
    Color highlightColor{1, 0.85f, 0.2f, 1};
    Color warningColor{1, 0.1f, 0.1f, 1};
    Transform* pick = nullptr;
    /// The hint hand on the canvas: a pointer whose fingertip is its rect's top middle; it is kept just
    /// under the lit stone, pointing up at it, so it never covers the stone's glow.
    RectTransform* handTut = nullptr;
    /// Canvas units between the stone's middle on the screen and the fingertip, below it.
    float handGap = 40;
    int index = 0;
    std::function<void()> onFinishStoneEvent;
    std::vector<int> instanceIDs;
    int totalStones = 0;

    void Init();
    void Play(const std::vector<GonggiStone*>& stones);
    void Shuffle();
    void TryGetStone(int instanceID);
    void SetHightlightStone(int i);
    void SetWarningStone(int i);
    bool IsValidStone(int i) const { return i >= 0 && i < static_cast<int>(gonggiStones.size()); }
    void StartHighlightRoutine();
    void StopHighlightRoutine();
    /// Frozen by the time-out: picks and the pending hide do nothing.
    bool frozen = false;
    /// The stone the hand points at while it is shown.
    GonggiStone* handStone() const { return _handStone; }

protected:
    void LateUpdate() override;

private:
    Routine Highlight();
    void RecordIds();
    void ShowHand(GonggiStone* stone);
    void HideHand();
    void PlaceHand();
    RoutineHandle _highlightRoutine;
    GonggiStone* _handStone = nullptr;
    Canvas* _handCanvas = nullptr;
    bool _lighting = false;
    Tween _hide;
};

class GonggiChallenge : public ChallengeBase {
public:
    std::vector<GonggiStone*> gonggiStones;
    std::vector<Vector3> gonggiStartPos;
    Tray* tray = nullptr;
    Transform* drop = nullptr;
    GameObject* table = nullptr;
    GameObject* canvas = nullptr;
    GameObject* throwButton = nullptr;
    GameObject* stonesTutorial = nullptr;
    GonggiShuffle* gonggiShuffle = nullptr;
    uint32_t layerMask = 0;
    bool isFinish = false;

    void Init(std::function<void()> onComplete) override;
    void Setup() override;
    void Close() override;
    void Freeze() override;
    const char* Kind() const override { return "Gonggi"; }

    /// The throw button.
    void ThrowStones();
    void CollectAllStones();
    /// The stones are on the table (thrown) and picking has begun.
    bool picking() const { return _thrown; }

protected:
    void Update() override;

private:
    Routine Opening();
    void StopAll();
    RoutineHandle _opening;
    Tween _afterThrow;
    bool _opened = false;
    bool _thrown = false;
};

}  // namespace Game16
