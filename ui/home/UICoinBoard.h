// The coin counter: shows the player's 64-bit coin total and counts up to each new total with a punch.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>

class Text;

class UICoinBoard : public Component {
public:
    Text* _tmp = nullptr;
    /// The coin icon punched on every animated change.
    Transform* _coinObject = nullptr;
    /// The last total shown (the start of the next count).
    int64_t _oldCoin = 0;

    /// Seconds of the count, of one way of the icon punch, and the punch's scale factor.
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kPunchSeconds = 0.15f;
    static constexpr float kPunchScale = 1.15f;

    /// Writes `GameMaster::COIN`: at once, or counting up from the last shown total over a second with
    /// the icon punched.
    void UpdateText(bool isAnim);
    /// The listener of `EventManager::OnChangeCoin` while enabled.
    void OnUpdateCoin() { UpdateText(true); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ConnectionList listeners_;
    Tween count_;
    Tween punch_;
    /// The icon's own scale, taken the first time it is needed, so that punches never compound.
    Vector3 IconScale();
    Transform* scaledIcon_ = nullptr;
    Vector3 iconScale_{1, 1, 1};
};
