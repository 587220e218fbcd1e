// Panes that glow, light up, shatter and come back; rows that draw their safe pane.
#include "games/game2/Bridge.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "games/common/Feedback.h"
#include "games/game2/Game2Control.h"

namespace Game2 {

namespace {
// Gives each pane a safe flag, a look and a standing state, and keeps them independent. A row
// draws its safe pane once, and hiding it swaps only the material, so the flag lasts for a later
// replay. Breaking a pane switches its object off, and the row methods that pick or shatter panes
// read that state. Materials come from Game2Control, which drives the rows through preview,
// jumping and timeout.
enum Look { kInit, kTrue, kChoose, kMagic };
}  // namespace

void StepObject::Awake() {
    if (!_meshRenderer) _meshRenderer = GetComponent<MeshRenderer>();
    if (!step) step = GetComponentInParent<Step>();
}

// Changes only the first material slot. Without a renderer, a controller or the wanted material
// the pane keeps its present look.
void StepObject::SetLook(int which) {
    Game2Control* control = Game2Control::I();
    if (!_meshRenderer || !control) return;
    const std::shared_ptr<Material>* m = nullptr;
    switch (which) {
        case kTrue:
            m = &control->TrueMat();
            break;
        case kChoose:
            m = &control->ChooseMat();
            break;
        case kMagic:
            m = &control->MagicMat();
            break;
        default:
            m = &control->InitMat();
            break;
    }
    if (!*m) return;
    // Assigning into the existing slot keeps a steady frame free of allocations.
    if (_meshRenderer->materials.empty())
        _meshRenderer->materials.push_back(*m);
    else
        _meshRenderer->materials.front() = *m;
}

// Clearing the flag leaves the material alone, so an unsafe pane keeps what it wore.
void StepObject::Init(bool isTrue) {
    _isTrueMove = isTrue;
    if (isTrue) SetLook(kTrue);
}

void StepObject::HideTrueMove() {
    SetLook(kInit);
}

void StepObject::EnableJump() {
    SetLook(kChoose);
}

void StepObject::DisableJump() {
    SetLook(kInit);
}

void StepObject::Break(bool isPlaySound, bool isPlayEff) {
    if (isPlaySound) Feedback::Sfx(CategorySound::Fx_GlassBreak);
    if (isPlayEff)
        if (Game2Control* control = Game2Control::I())
            control->ShowEffectBreak(transform()->position(), control->InitMat());
    gameObject()->SetActive(false);
}

void StepObject::BreakByTimeOut() {
    // A pane already gone under a jumper must not get the flag, or RestoreAfterTimeOut would bring
    // it back too.
    if (!gameObject()->activeSelf()) return;
    _brokenByTimeOut = true;
    // Silent, because Game2Control::BreakAll plays the glass sound for the whole bridge.
    Break(false, true);
}

// The safe flag stays as it was, so a wrong pane under a saved player still counts as wrong.
void StepObject::ToMagicBlock() {
    gameObject()->SetActive(true);
    SetLook(kMagic);
}

void StepObject::RestoreAfterTimeOut() {
    if (!_brokenByTimeOut) return;
    _brokenByTimeOut = false;
    gameObject()->SetActive(true);
    SetLook(kInit);
}

void Step::Awake() {
    for (StepObject* pane : _stepObjects)
        if (pane) pane->step = this;
}

void Step::ShowTrueMove() {
    if (_stepObjects.empty()) return;
    const int safe = Random::Range(0, NumberLane());
    for (int i = 0; i < NumberLane(); ++i)
        if (StepObject* pane = _stepObjects[static_cast<size_t>(i)]) pane->Init(i == safe);
}

// Passing each pane its own flag relights the safe one without a new draw.
void Step::ShowPreSetup() {
    for (StepObject* pane : _stepObjects)
        if (pane) pane->Init(pane->IsTrueMove());
}

void Step::HideTrueMove() {
    for (StepObject* pane : _stepObjects)
        if (pane) pane->HideTrueMove();
}

void Step::EnableJump() {
    _isCanJump = true;
    for (StepObject* pane : _stepObjects)
        if (pane) pane->EnableJump();
}

void Step::DisableJump() {
    _isCanJump = false;
    for (StepObject* pane : _stepObjects)
        if (pane) pane->DisableJump();
}

void Step::BreakAll() {
    for (StepObject* pane : _stepObjects)
        if (pane) pane->BreakByTimeOut();
}

// Counts the standing panes, then walks to the drawn one. With lanes 0 and 2 standing and a pick
// of 1, lane 0 lowers the pick to 0 and lane 2 is returned.
StepObject* Step::RandomStepObject() const {
    int standing = 0;
    for (StepObject* pane : _stepObjects)
        if (pane && pane->gameObject()->activeSelf()) ++standing;
    if (standing == 0) return nullptr;
    int pick = Random::Range(0, standing);
    for (StepObject* pane : _stepObjects) {
        if (!pane || !pane->gameObject()->activeSelf()) continue;
        if (pick-- == 0) return pane;
    }
    return nullptr;
}

// Goes by the flag alone, so a safe pane that has shattered is still returned.
StepObject* Step::TrueStepObject() const {
    for (StepObject* pane : _stepObjects)
        if (pane && pane->IsTrueMove()) return pane;
    return nullptr;
}

// Sets each row's index to its place in the list, so StepAt(row->index) gives back the same row.
void GameLevel::Awake() {
    _allSteps = gameObject()->GetComponentsInChildren<Step>(true);
    for (size_t i = 0; i < _allSteps.size(); ++i)
        _allSteps[i]->index = static_cast<int>(i);
}

Step* GameLevel::StepAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return _allSteps[static_cast<size_t>(row)];
}

void GameLevel::RestoreAfterTimeOut() {
    for (Step* row : _allSteps)
        for (StepObject* pane : row->_stepObjects)
            if (pane) pane->RestoreAfterTimeOut();
}

}  // namespace Game2
