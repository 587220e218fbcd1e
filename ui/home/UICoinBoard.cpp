// Coin counter: the count runs on a 0..1 progress so that totals beyond float precision stay exact.
#include "ui/home/UICoinBoard.h"

#include "core/EventManager.h"
#include "core/GameMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace {
int64_t CurrentCoin() {
    GameMaster* gm = GameMaster::I();
    return gm ? gm->COIN() : 0;
}

/// The whole value `p` of the way from `from` to `to` (half-way rounds to even, as counters do); exactly
/// `to` at the end.
int64_t Between(int64_t from, int64_t to, float p) {
    if (p >= 1) return to;
    const long double span = static_cast<long double>(to) - static_cast<long double>(from);
    return from + static_cast<int64_t>(std::nearbyint(static_cast<double>(span * p)));
}
}  // namespace

void UICoinBoard::Awake() {
    if (!_tmp) _tmp = GetComponent<Text>();
}

Vector3 UICoinBoard::IconScale() {
    if (scaledIcon_ != _coinObject) {
        scaledIcon_ = _coinObject;
        iconScale_ = _coinObject->localScale();
    }
    return iconScale_;
}

void UICoinBoard::OnEnable() {
    listeners_ += EventManager::OnChangeCoin.Connect([this] { OnUpdateCoin(); });
}

void UICoinBoard::Start() {
    if (_coinObject) IconScale();
    UpdateText(false);
}

void UICoinBoard::OnDisable() {
    listeners_.DisconnectAll();
}

void UICoinBoard::OnDestroy() {
    count_.Kill();
    punch_.Kill();
}

void UICoinBoard::UpdateText(bool isAnim) {
    const int64_t total = CurrentCoin();
    count_.Kill();
    if (!isAnim) {
        if (_tmp) _tmp->text = std::to_string(total);
        _oldCoin = total;
        return;
    }
    if (_coinObject) {
        const Vector3 normal = IconScale();
        punch_.Kill();
        _coinObject->SetLocalScale(normal);
        punch_ = Tw::Scale(_coinObject, normal * kPunchScale, kPunchSeconds).SetLoops(2, LoopType::Yoyo);
    }
    if (_tmp) {
        Text* text = _tmp;
        const int64_t from = _oldCoin;
        count_ = Tw::Value<float>(0.0f, 1.0f, kCountSeconds, [text, from, total](float p) {
                     text->text = std::to_string(Between(from, total, p));
                 }).SetTarget(text);
    }
    _oldCoin = total;
}
