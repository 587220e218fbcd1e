// The matching cards challenge.
#include "games/game16/FlipCard.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "games/game16/TablePick.h"

#include <algorithm>

namespace Game16 {

namespace {
/// Seconds a failed try stays face up; from the last pair to the table's slide, and the slide's length.
constexpr float kFailedTryShown = 0.5f;
// Delay and slide take 1 + 1 = 2 s, the same as kFinishSeconds, so the table stops moving as the
// camera's blend back ends.
constexpr float kSlideDelay = 1;
constexpr float kSlideSeconds = 1;
/// Seconds from the last pair to the close, the camera's blend back included.
constexpr float kFinishSeconds = 2;
}  // namespace

void Card::Setup(const Vector3& pos) {
    // A turn still running would go on moving the card away from its new place.
    _flipTween.Kill();
    startPos = pos;
    transform()->SetPosition(pos);
    transform()->SetLocalEulerAngles(downRotation);
    _isFaceUp = false;
}

// Snaps to the resting place and the starting rotation first, so a turn that cuts off another one
// does not begin in mid-hop. The rotation and the hop run side by side, and the hop lands on
// startPos again.
void Card::Turn(const Vector3& from, const Vector3& to) {
    _flipTween.Kill();
    transform()->SetPosition(startPos);
    transform()->SetLocalEulerAngles(from);
    _flipTween = Tw::NewSequence();
    _flipTween.Append(Tw::LocalRotate(transform(), to, flipTime));
    _flipTween.Join(Tw::Jump(transform(), startPos, jumpValue, 1, flipTime));
}

void Card::FlipUp() {
    Turn(downRotation, upRotation);
    _isFaceUp = true;
}

void Card::FlipDown() {
    Turn(upRotation, downRotation);
    _isFaceUp = false;
}

void FlipCardChallenge::Init(std::function<void()> onComplete) {
    ChallengeBase::Init(std::move(onComplete));
    ShowCamera(CamType::FlipCardChallenge);
    CancelPending();
    // The shuffle has to come before SetupCards, which puts cards[i] at place i; the order of the
    // list is what decides the layout.
    ShuffleCards();
    SetupCards();
    ReleaseCardSelected();
    progress = 0;
    if (table) table->SetLocalPosition(tableStartPos);
    _showInput = Tw::DelayedCall(BlendTime(), [this] {
                     if (!_frozen && canvas) canvas->SetActive(true);
                 }).SetTarget(this);
}

void FlipCardChallenge::CancelPending() {
    _showInput.Kill();
    _turnBack.Kill();
    _slide.Kill();
    _slideStart.Kill();
    Tw::Kill(this);
    if (table) Tw::Kill(table);
}

void FlipCardChallenge::Setup() {
    // The cards stay as they lie; the next opening deals them afresh.
    CancelPending();
    if (canvas) canvas->SetActive(false);
    if (cameraController) cameraController->SetCameraType(CamType::Play);
}

// Does not call CancelPending, so a table slide begun by Finish can run on while the camera blends
// back.
void FlipCardChallenge::Close() {
    ChallengeBase::Close();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
    if (canvas) canvas->SetActive(false);
}

void FlipCardChallenge::Freeze() {
    ChallengeBase::Freeze();
    // A failed pair then stays face up and selected, which also blocks further picks; the next
    // Init deals afresh and clears the selection.
    _turnBack.Kill();
}

void FlipCardChallenge::ShuffleCards() {
    const int n = static_cast<int>(cards.size());
    // Swaps place i with a random one from i to the end, itself included. This relies on the upper
    // bound n being exclusive.
    for (int i = 0; i < n; ++i) std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(Random::Range(i, n))]);
}

void FlipCardChallenge::SetupCards() {
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->Setup(GetCardPos(static_cast<int>(i)));
}

// Turns the place from the table's frame into world space by rotation and position, without the
// table's scale. Indices past the list share the last place: with 6 places, index 7 gives place 5.
// Without places the result is the table's position, without a table the origin.
Vector3 FlipCardChallenge::GetCardPos(int index) const {
    if (cardsPos.empty() || !table) return table ? table->position() : Vector3{};
    const int i = std::clamp(index, 0, static_cast<int>(cardsPos.size()) - 1);
    return table->position() + table->rotation() * cardsPos[static_cast<size_t>(i)];
}

void FlipCardChallenge::ReleaseCardSelected() {
    firstSelected = nullptr;
    secondSelected = nullptr;
}

void FlipCardChallenge::Update() {
    if (!inChallenge || _frozen || !canvas || !canvas->activeInHierarchy()) return;
    if (Transform* hit = PickUnderNewTouch(layerMask))
        if (Card* card = hit->GetComponent<Card>()) SelectCard(card);
}

void FlipCardChallenge::SelectCard(Card* card) {
    // A card counts as face up as soon as its turn starts, so a second tap on the first card
    // cannot pair it with itself.
    if (!card || _frozen || card->IsFaceUp()) return;
    if (!firstSelected) {
        firstSelected = card;
        card->FlipUp();
        return;
    }
    // Both slots are filled only while a failed pair is being shown; a third card has to wait
    // until it is turned back.
    if (secondSelected) return;
    secondSelected = card;
    card->FlipUp();
    if (firstSelected->type != card->type) {
        _turnBack = Tw::DelayedCall(kFailedTryShown, [this] {
                        if (_frozen) return;
                        if (firstSelected) firstSelected->FlipDown();
                        if (secondSelected) secondSelected->FlipDown();
                        ReleaseCardSelected();
                    }).SetTarget(this);
        return;
    }
    ++progress;
    // Released at once, so the next card can be picked while the second of this pair is still
    // turning.
    ReleaseCardSelected();
    // Six cards need 3 pairs; an odd card out is dropped by the division.
    if (progress == static_cast<int>(cards.size()) / 2) Finish();
}

void FlipCardChallenge::Finish() {
    if (_frozen) return;
    if (countdownView) countdownView->StopCountdown();
    _slideStart = Tw::DelayedCall(kSlideDelay, [this] {
                      if (!_frozen && table) _slide = Tw::LocalMove(table, tableFinishPos, kSlideSeconds);
                  }).SetTarget(this);
    // Closing early leaves room for the blend: with a blend of 0.5 s the close comes after 1.5 s,
    // and with one over 2 s it comes without delay.
    Succeed(std::max(0.0f, kFinishSeconds - BlendTime()));
}

}  // namespace Game16
