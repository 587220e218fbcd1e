// A character's count, sight, cage and freeing.
#include "games/game14/CharacterController.h"

#include "core/GameMaster.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/FieldOfView.h"
#include "games/game14/GameController.h"
#include "games/game14/Layers.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Game14 {

namespace {
/// Seconds of game time between two numbers of the count.
constexpr float kCountStepSeconds = 2;
/// Where the count floats, above the feet of an unscaled figure (world units, scaled with it).
constexpr float kCountHeight = 3.3f;
}  // namespace

void CharacterController::Start() {
    if (!_animator) _animator = GetComponent<Animator>();
    if (!_col) _col = GetComponent<Collider>();
    if (GameMaster* gm = GameMaster::I()) _listeners += gm->OnGameWin.Connect([this] { StopAction(); });
    // Every other character may be within reach at once: a look mid-round grows nothing.
    if (const GameController* game = GameController::I()) _charsTarget.reserve(game->_characters.size());
    if (GameObject* box = CountBox(); box && !_counting) box->SetActive(false);
}

void CharacterController::OnDestroy() {
    _listeners.DisconnectAll();
}

void CharacterController::BotAction() {
    IsBot = true;
    gameObject()->layer = Layers::kBot;
    transform()->SetLocalScale(Vector3(_scaleTarget));
    if (_point) _point->SetActive(true);
    StartCoroutine(Count());
}

Routine CharacterController::Count() {
    _counting = true;
    _countShown = static_cast<int>(_timeAction);
    ShowCount();
    while (_countShown > 0) {
        co_await Wait(kCountStepSeconds);
        _countShown -= 1;
        ShowCount();
    }
    _counting = false;
    if (GameObject* box = CountBox()) box->SetActive(false);
    if (_fieldOfView) _fieldOfView->SetEnabled(true);
    IsAction = true;
    if (GameController* game = GameController::I()) game->OnCountTime.Invoke();
}

void CharacterController::ShowCount() {
    if (!_timeActionTxt) return;
    std::array<char, 12> digits{};
    std::snprintf(digits.data(), digits.size(), "%d", std::max(0, _countShown));
    _timeActionTxt->text = digits.data();
    CountBox()->SetActive(true);
}

GameObject* CharacterController::CountBox() const {
    if (_timeActionBox) return _timeActionBox;
    return _timeActionTxt ? _timeActionTxt->gameObject() : nullptr;
}

void CharacterController::LateUpdate() {
    // The count is a screen text: it is kept over the counter's head.
    GameObject* box = CountBox();
    if (!box || !box->activeSelf()) return;
    Camera* cam = Camera::main();
    Canvas* canvas = box->GetComponentInParent<Canvas>();
    auto* rect = box->GetComponent<RectTransform>();
    if (!cam || !canvas || !rect) return;
    const Vector3 head = transform()->position() + Vec3::up * (kCountHeight * transform()->localScale().y);
    const Vector3 screen = cam->WorldToScreenPoint(head);
    // Screen points count from the bottom-left corner; the text is anchored at the canvas's middle.
    rect->SetAnchoredPosition(canvas->ScreenToCanvas({screen.x, screen.y}) - canvas->size() * 0.5f);
}

void CharacterController::LookForHiders() {
    FindTargetsInViewRadius();
    FindVisibleTargets();
}

void CharacterController::FindTargetsInViewRadius() {
    // Rebuilt on every look, to empty as well: a seeker whose target left its radius wanders again.
    _charsTarget.clear();
    if (!_fieldOfView) return;
    for (const Ref<Transform>& t : _fieldOfView->TargetsInViewRadius()) {
        if (!t) continue;
        auto* c = t->gameObject()->GetComponent<CharacterController>();
        if (!c || c == this || !c->IsAction || c->HaveShield) continue;
        if (std::find(_charsTarget.begin(), _charsTarget.end(), c) != _charsTarget.end()) continue;
        _charsTarget.push_back(c);
        FoundTarget(c);
    }
}

void CharacterController::FindVisibleTargets() {
    if (!_fieldOfView) return;
    for (const Ref<Transform>& t : _fieldOfView->VisibleTargets()) {
        if (!t) continue;
        auto* c = t->gameObject()->GetComponent<CharacterController>();
        if (c && c != this && c->IsAction) c->FoundIt();
    }
}

void CharacterController::FoundIt() {
    if (!IsAction || HaveShield) return;
    IsAction = false;
    if (_col) _col->SetTrigger(true);
    if (_cage) _cage->SetActive(true);
    if (_animator) _animator->SetBool("IsRunNormal", false);
}

void CharacterController::Save() {
    IsAction = true;
    if (_col) _col->SetTrigger(false);
    if (_cage) _cage->SetActive(false);
}

void CharacterController::StopAction() {
    IsAction = false;
}

void CharacterController::OnTriggerEnter(Collider* other) {
    // Only a caged hider has a trigger; a free hider running into it opens the cage.
    if (!other || !(other->CompareTag("Player") || other->CompareTag(kHiderTag)) || IsBot || IsAction) return;
    const GameController* game = GameController::I();
    if (game && game->IsEndGame) return;
    auto* rescuer = other->gameObject()->GetComponent<CharacterController>();
    if (!rescuer || rescuer->IsBot || !rescuer->IsAction) return;
    Save();
}

}  // namespace Game14
