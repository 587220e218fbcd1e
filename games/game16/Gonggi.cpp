// The stone picking challenge.
#include "games/game16/Gonggi.h"

#include "engine/base/Random.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Feedback.h"
#include "games/game16/TablePick.h"

#include <algorithm>

namespace Game16 {

namespace {
/// Seconds of a glow change, of a lighting, and of a pick's flight.
constexpr float kGlowSeconds = 0.5f;
constexpr float kLitSeconds = 1;
constexpr float kPickSeconds = 0.5f;
const Color kBlack{0, 0, 0, 0};

// Drops the alpha, so an emission written through here has alpha 0 whatever the tween or the
// caller passes.
Color Rgb(const Color& c) {
    return {c.r, c.g, c.b, 0};
}

/// A stone's or the tray's fade: its material's alpha, at once or tweened (the running fade replaced).
void Fade(Tween& fade, Material* material, float opacity) {
    // The running fade is stopped first, or its next step would overwrite the alpha set here.
    fade.Kill();
    if (material) material->color.a = opacity;
}

void Fade(Tween& fade, Material* material, float opacity, float duration, Object* owner) {
    // Stopped even when there is no material, so an early return still leaves no fade running.
    fade.Kill();
    if (!material) return;
    // Starts from the alpha shown now, not from 0 or 1, so a fade that replaces a half-finished
    // one goes on without a jump.
    fade = Tw::Value<float>(material->color.a, opacity, duration, [material](float a) {
               material->color.a = a;
           }).SetTarget(owner);
}
}  // namespace

void GonggiStone::ChangeOpacity(float opacity) {
    Fade(_opacityTween, material.get(), opacity);
}

void GonggiStone::ChangeOpacity(float opacity, float duration) {
    Fade(_opacityTween, material.get(), opacity, duration, this);
}

void GonggiStone::ChangeEmissionColor(const Color& color) {
    _emissionColorTween.Kill();
    if (material) material->emission = Rgb(color);
}

// Tweens from the glow shown now, so a change that interrupts another one blends on from there.
// The end alpha of the colour has no effect, because Rgb removes it at each step.
void GonggiStone::ChangeEmissionColor(const Color& color, float duration) {
    _emissionColorTween.Kill();
    if (!material) return;
    Color from = material->emission;
    from.a = 1;
    _emissionColorTween = Tw::Value<Color>(from, color, duration, [m = material.get()](Color c) {
                              m->emission = Rgb(c);
                          }).SetTarget(this);
}

Color GonggiStone::glow() const {
    return material ? material->emission : kBlack;
}

void GonggiStone::Throw(const Vector3& force) {
    if (!rb) return;
    // Clear and Pickup leave the body kinematic, and a kinematic body ignores forces, so it is
    // released before the push.
    rb->SetKinematic(false);
    // A push over one physics step (newtons), not a blow: the stones drop and scatter on the table.
    rb->AddForce(force, ForceMode::Force);
}

void GonggiStone::Show() {
    gameObject()->SetActive(true);
}

void GonggiStone::Hide() {
    gameObject()->SetActive(false);
}

// Moves, turns, fades out and darkens the stone over the same time. The stone stays active at the
// end; TryGetStone hides it when the flight is over.
void GonggiStone::Pickup(const Vector3& position, float duration) {
    // Physics has to let go of the stone, or gravity and contacts would work against the move
    // tween.
    if (rb) rb->SetKinematic(true);
    Tw::Move(transform(), position, duration);
    Tw::LocalRotate(transform(), Vector3{30, 30, 30}, duration);
    ChangeOpacity(0, duration);
    ChangeEmissionColor(kBlack, duration);
}

// Puts the stone back to its state before a throw: opaque, dark, still and upright at the given
// position.
void GonggiStone::Clear(const Vector3& position) {
    _opacityTween.Kill();
    _emissionColorTween.Kill();
    // Ends a move or turn left from Pickup, which would otherwise drag the stone away from the
    // position set below.
    Tw::Kill(transform());
    ChangeOpacity(1);
    ChangeEmissionColor(kBlack);
    if (rb) {
        rb->SetKinematic(true);
        // Speed left from the last throw is cleared so that it cannot carry over into the next
        // one.
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    transform()->SetPosition(position);
    transform()->SetRotation(Quat::identity);
}

void Tray::ChangeOpacity(float opacity) {
    Fade(_opacityTween, material.get(), opacity);
}

void Tray::ChangeOpacity(float opacity, float duration) {
    Fade(_opacityTween, material.get(), opacity, duration, this);
}

void Tray::Show() {
    gameObject()->SetActive(true);
}

void Tray::Hide() {
    gameObject()->SetActive(false);
}

void Tray::Clear() {
    ChangeOpacity(1);
    Tw::Kill(transform());
}

float Tray::opacity() const {
    return material ? material->color.a : 0.0f;
}

// Returns to the state before a throw and lifts the freeze. Play has to follow before a stone can
// be picked.
void GonggiShuffle::Init() {
    StopHighlightRoutine();
    // A hide still pending from an earlier pick would switch off a stone that has just been laid
    // out again.
    _hide.Kill();
    // A failed opening's order and ids go with it: nothing is picked until the stones are thrown again.
    gonggiStones.clear();
    instanceIDs.clear();
    totalStones = 0;
    index = 0;
    frozen = false;
    HideHand();
}

// Works on a copy of the list, since picked stones are erased from it while the caller's list must
// keep them all for the next attempt.
void GonggiShuffle::Play(const std::vector<GonggiStone*>& stones) {
    gonggiStones = stones;
    // Kept at the starting count, by which Highlight tells the first round from those after a
    // pick.
    totalStones = static_cast<int>(gonggiStones.size());
    Shuffle();
    // Must follow each Shuffle: instanceIDs[i] has to belong to gonggiStones[i], because
    // TryGetStone uses a position found in one list to index the other.
    RecordIds();
    index = 0;
    StartHighlightRoutine();
}

void GonggiShuffle::Shuffle() {
    const int n = static_cast<int>(gonggiStones.size());
    if (n < 2) return;
    // Each place swaps with a random one from itself to the end, which gives an even shuffle. With
    // 3 stones, place 0 draws from 0 to 2, place 1 from 1 to 2, and place 2 keeps what is left.
    // The draw has to stay below n.
    for (int i = 0; i < n; ++i)
        std::swap(gonggiStones[static_cast<size_t>(i)], gonggiStones[static_cast<size_t>(Random::Range(i, n))]);
}

void GonggiShuffle::RecordIds() {
    instanceIDs.clear();
    // The ids are those of the transforms, since a touch reports the Transform it hit.
    for (GonggiStone* s : gonggiStones) instanceIDs.push_back(s->transform()->GetInstanceID());
}

void GonggiShuffle::StartHighlightRoutine() {
    // Two routines running together would both write index and light different stones.
    StopHighlightRoutine();
    _lighting = true;
    _highlightRoutine = StartCoroutine(Highlight());
}

void GonggiShuffle::StopHighlightRoutine() {
    // The handle is used only after a routine has been started. Stopping leaves the stone's glow
    // and the hand as they are; callers deal with those.
    if (_lighting) StopCoroutine(_highlightRoutine);
    _lighting = false;
}

void GonggiShuffle::ShowHand(GonggiStone* stone) {
    if (!handTut) return;
    _handStone = stone;
    handTut->gameObject()->SetActive(true);
    // Placed at once, so the hand does not show for a frame where it last stood.
    PlaceHand();
}

void GonggiShuffle::HideHand() {
    _handStone = nullptr;
    if (handTut) handTut->gameObject()->SetActive(false);
}

void GonggiShuffle::PlaceHand() {
    Camera* cam = Camera::main();
    if (!_handCanvas && handTut) _handCanvas = handTut->GetComponentInParent<Canvas>();
    Canvas* canvas = _handCanvas;
    if (!cam || !canvas || !_handStone) return;
    // Screen points count in pixels from the bottom-left corner; the hand is anchored at the canvas's
    // middle and measured in canvas units, with its fingertip at its top.
    const Vector3 p = cam->WorldToScreenPoint(_handStone->transform()->position());
    // Subtracting half the canvas size moves the origin from the corner to the middle. On a 1080
    // by 1920 canvas, a stone at (700, 1000) becomes (160, 40).
    const Vector2 at = canvas->ScreenToCanvas({p.x, p.y}) - canvas->size() * 0.5f;
    // Half the hand's height is taken off because the position is that of its middle. With a gap
    // of 40 and a hand 200 high, y 40 becomes -100, which puts the fingertip at 0, 40 under the
    // stone.
    handTut->SetAnchoredPosition({at.x, at.y - handGap - handTut->sizeDelta.y * 0.5f});
}

void GonggiShuffle::LateUpdate() {
    // A stone still rolling after the throw keeps the hand under it.
    if (_handStone && handTut && handTut->gameObject()->activeSelf()) PlaceHand();
}

// Lights the stones in list order, round after round, until it is stopped. Each correct pick stops
// it and, while stones remain, starts a new one on the reshuffled list.
Routine GonggiShuffle::Highlight() {
    if (gonggiStones.empty()) co_return;
    // True only before the first pick: the thrown stones get a second to settle. After a pick the
    // next stone lights without this wait.
    if (static_cast<int>(gonggiStones.size()) == totalStones) co_await Wait(1);
    // The first stone lit by each run of the routine gets no hand, so the player has a moment to
    // find it alone. The hand comes with the second lighting, even when that is the same last
    // stone again.
    bool shownOnce = false;
    int i = 0;
    while (true) {
        if (i >= static_cast<int>(gonggiStones.size())) {
            if (gonggiStones.empty()) {
                HideHand();
                co_return;
            }
            i = 0;
        }
        // Tells TryGetStone which position counts as the right pick. It holds until the next stone
        // lights.
        index = i;
        GonggiStone* stone = gonggiStones[static_cast<size_t>(i)];
        // Ends any glow tween still running and starts the new glow from dark.
        stone->ChangeEmissionColor(kBlack);
        stone->ChangeEmissionColor(highlightColor, kGlowSeconds);
        if (shownOnce || i > 0)
            ShowHand(stone);
        else
            shownOnce = true;
        co_await Wait(kLitSeconds);
        // The list may have changed during the wait, so the stone is darkened only if it still
        // holds its place.
        if (IsValidStone(i) && gonggiStones[static_cast<size_t>(i)] == stone)
            stone->ChangeEmissionColor(kBlack, kGlowSeconds);
        // A lone stone would light again as soon as it began to fade. The extra second makes its
        // cycle 2 seconds: 1 lit, then 0.5 fading and 0.5 dark.
        if (gonggiStones.size() == 1) co_await Wait(1);
        ++i;
    }
}

void GonggiShuffle::SetHightlightStone(int i) {
    if (IsValidStone(i)) gonggiStones[static_cast<size_t>(i)]->ChangeEmissionColor(highlightColor, kGlowSeconds);
}

void GonggiShuffle::SetWarningStone(int i) {
    if (!IsValidStone(i)) return;
    GonggiStone* stone = gonggiStones[static_cast<size_t>(i)];
    stone->ChangeEmissionColor(warningColor, kGlowSeconds);
    // Waits until the warning colour is fully reached, then fades it out, about 1 second in all.
    Tw::DelayedCall(kGlowSeconds, [stone] { stone->ChangeEmissionColor(kBlack, kGlowSeconds); }).SetTarget(stone);
}

// Judges a touch by the id of the transform it hit. An unknown id is ignored, a stone that is not
// lit flashes the warning and stays in play, and the lit stone is taken.
void GonggiShuffle::TryGetStone(int instanceID) {
    if (frozen) return;
    const auto at = std::find(instanceIDs.begin(), instanceIDs.end(), instanceID);
    if (at == instanceIDs.end()) return;
    const int p = static_cast<int>(at - instanceIDs.begin());
    // The ids and the list agree; a stone already picked is in neither.
    if (!IsValidStone(p)) return;
    // A wrong pick costs nothing here: the list, the order and the running highlight stay as they
    // were.
    if (p != index) {
        Feedback::Sfx(CategorySound::Fx_WrongPick);
        SetWarningStone(p);
        return;
    }
    Feedback::Sfx(CategorySound::Fx_RightPick);
    HideHand();
    SetHightlightStone(p);
    GonggiStone* stone = gonggiStones[static_cast<size_t>(p)];
    stone->Pickup(pick ? pick->position() : stone->transform()->position(), kPickSeconds);
    // Erased after the calls above that still use position p. From here until RecordIds or the
    // clear below, the ids no longer match the list.
    gonggiStones.erase(gonggiStones.begin() + p);
    // The routine's own position refers to the list before the erase, so it is stopped and started
    // afresh.
    StopHighlightRoutine();
    if (!gonggiStones.empty()) {
        // The rest are shuffled again after each pick, so the order seen so far does not help.
        // From 5 stones, 4 remain, and position 0 of the new order lights first.
        Shuffle();
        RecordIds();
        StartHighlightRoutine();
    } else {
        instanceIDs.clear();
    }
    // Waits for the flight to end before hiding the stone, and before reporting the finish if it
    // was the last.
    _hide = Tw::DelayedCall(kPickSeconds, [this, stone] {
                stone->Hide();
                // After a time-out the picked stone is still hidden, but the challenge can no
                // longer be finished by it.
                if (frozen) return;
                if (gonggiStones.empty() && onFinishStoneEvent) onFinishStoneEvent();
            }).SetTarget(this);
}

void GonggiChallenge::Init(std::function<void()> onComplete) {
    ChallengeBase::Init(std::move(onComplete));
    ShowCamera(CamType::GonggiChallenge);
    isFinish = false;
    _thrown = false;
    if (tray) tray->Clear();
    if (table) table->SetActive(true);
    // Runs to the shorter of the two lists: a stone without a start position is not reset.
    for (size_t i = 0; i < gonggiStones.size() && i < gonggiStartPos.size(); ++i) {
        gonggiStones[i]->Clear(gonggiStartPos[i]);
        gonggiStones[i]->Show();
    }
    if (gonggiShuffle) gonggiShuffle->Init();
    // _opened is true only while Opening is running, so the handle is used just for a live
    // routine.
    if (_opened) StopCoroutine(_opening);
    _opened = true;
    _opening = StartCoroutine(Opening());
}

Routine GonggiChallenge::Opening() {
    // Half a second on top of the camera blend shows the stones resting in the tray before they
    // fade. With a blend of 1 second, the throw button comes after 2.5 seconds.
    co_await Wait(BlendTime() + 0.5f);
    for (GonggiStone* s : gonggiStones) s->ChangeOpacity(0, 1);
    if (tray) tray->ChangeOpacity(0, 1);
    co_await Wait(1);
    // Cleared before the routine ends, so StopAll does not try to stop a finished one.
    _opened = false;
    if (canvas) canvas->SetActive(true);
    if (throwButton) throwButton->SetActive(true);
    if (stonesTutorial) stonesTutorial->SetActive(false);
}

// Drops the stones at the drop point and, after a short delay, hands them to the shuffle. _thrown
// is set only when that delay ends, and until then Update ignores touches.
void GonggiChallenge::ThrowStones() {
    if (_frozen || !inChallenge || _thrown) return;
    if (throwButton) throwButton->SetActive(false);
    if (gonggiShuffle) gonggiShuffle->onFinishStoneEvent = [this] { CollectAllStones(); };
    const Vector3 at = drop ? drop->position() : transform()->position();
    for (GonggiStone* s : gonggiStones) {
        s->Hide();
        // The opening faded the stones to 0, so they have to be made opaque again.
        s->ChangeOpacity(1);
        // The offsets lean towards negative x and positive z, the same way as the push below, so
        // the stones spread to one side of the drop point.
        s->transform()->SetPosition(at + Vector3{Random::Range(-0.3f, 0.0f), 0, Random::Range(0.0f, 0.3f)});
        s->transform()->SetRotation(Quat::identity);
        s->Show();
        s->Throw({Random::Range(-1.0f, 0.0f), -2, Random::Range(0.0f, 1.0f)});
    }
    _afterThrow.Kill();
    // Picking opens 0.3 seconds after the throw. With the 1 second wait in Highlight, the first
    // stone lights about 1.3 seconds after the button.
    _afterThrow = Tw::DelayedCall(0.3f, [this] {
                      if (_frozen) return;
                      Feedback::Sfx(CategorySound::Fx_ThrowStones);
                      _thrown = true;
                      if (gonggiShuffle) gonggiShuffle->Play(gonggiStones);
                  }).SetTarget(this);
    if (stonesTutorial) stonesTutorial->SetActive(true);
}

void GonggiChallenge::Update() {
    if (!inChallenge || _frozen || !_thrown || !canvas || !canvas->activeInHierarchy()) return;
    if (Transform* hit = PickUnderNewTouch(layerMask))
        if (gonggiShuffle) gonggiShuffle->TryGetStone(hit->GetInstanceID());
}

void GonggiChallenge::CollectAllStones() {
    if (isFinish || _frozen) return;
    // Set before closing and reporting, so a second finish event does nothing. Init clears it.
    isFinish = true;
    if (countdownView) countdownView->StopCountdown();
    if (table) table->SetActive(false);
    // Closed before the completion is reported, so the camera is already on its way back when the
    // group is told to go on.
    Close();
    if (onCompleteEvent) onCompleteEvent();
}

// Cancels what could still act later: the opening, the delayed start after a throw, and the
// lighting. A picked stone's pending hide is left to run.
void GonggiChallenge::StopAll() {
    if (_opened) StopCoroutine(_opening);
    _opened = false;
    _afterThrow.Kill();
    if (gonggiShuffle) gonggiShuffle->StopHighlightRoutine();
}

// Puts the challenge back after a loss, with the stones in the tray and the camera on the path.
// StopAll comes first, so no opening or delayed start changes the stones afterwards.
void GonggiChallenge::Setup() {
    StopAll();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
    if (canvas) canvas->SetActive(false);
    if (gonggiShuffle) gonggiShuffle->Init();
    _thrown = false;
    for (size_t i = 0; i < gonggiStones.size() && i < gonggiStartPos.size(); ++i) {
        gonggiStones[i]->Clear(gonggiStartPos[i]);
        gonggiStones[i]->Show();
    }
    if (tray) tray->Clear();
}

void GonggiChallenge::Close() {
    ChallengeBase::Close();
    if (cameraController) cameraController->SetCameraType(CamType::Play);
    if (canvas) canvas->SetActive(false);
    StopAll();
}

void GonggiChallenge::Freeze() {
    ChallengeBase::Freeze();
    StopAll();
    // Set on the shuffle too, because TryGetStone and the pending hide check its own flag.
    // GonggiShuffle::Init clears it.
    if (gonggiShuffle) gonggiShuffle->frozen = true;
}

}  // namespace Game16
