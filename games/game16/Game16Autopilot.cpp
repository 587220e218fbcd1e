// Throwing on the arrow's swing: just past level (good) or high (bad).
#include "games/game16/Game16Autopilot.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "games/game16/Game16Def.h"
#include "games/game16/Game16Scene.h"

#include <cmath>

namespace Game16 {

namespace {
/// A finger of its own, so a button press on another pointer is never queued behind a tap.
constexpr int kTapPointer = 3;
/// The throw button, low in the middle of the screen.
constexpr float kThrowX = 0.5f;
constexpr float kThrowY = kButtonY;
/// Logic frames from the tap's injection to the click (down next frame, up the frame after).
constexpr float kTapFrames = 2;

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, and -190
// becomes 170.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

void Game16Autopilot::Play() {
    // One look a scan interval serves both tables.
    _lookDue = LookupDue();
    // Each of these returns true when it has claimed the frame, even if it did not tap. The first
    // to do so ends the step, and the plain throw gets its turn only when none of them did.
    if (PlayCards() || PlayStones() || PlaySpin() || PlayPaper()) return;
    PlayThrow();
}

void Game16Autopilot::TapWorld(const Vector3& at) {
    Camera* cam = Camera::main();
    // Without a camera the point cannot be projected, so no tap is sent or counted.
    if (!cam) return;
    const Vector3 p = cam->WorldToScreenPoint(at);
    InputInjector::Get().Tap({p.x, p.y}, kTapPointer);
    ++_taps;
}

// Gets from a hint to its challenge by name: the hint's direct parent is the panel, and its name
// less the 7 characters of "_Canvas" names the challenge. "Foo_Canvas" leads to "Foo".
Transform* Game16Autopilot::ChallengeOfHint(GameObject* hint) {
    Transform* panel = hint ? hint->transform()->parent() : nullptr;
    if (!panel) return nullptr;
    std::string root = panel->gameObject()->name;
    root.resize(root.size() > 7 ? root.size() - 7 : 0);
    GameObject* challenge = GameObject::Find(root);
    return challenge ? challenge->transform() : nullptr;
}

float Game16Autopilot::HandleAt(GameObject* bar) {
    // The handle's place along its bar, as the bar shows it.
    auto* s = bar ? bar->GetComponent<Slider>() : nullptr;
    return s ? s->normalizedValue() : 0.0f;
}

// Plays both paper taps. Finding the aim bar means the first tap is due; otherwise the force and
// target bars are read for the second. Returns false only when the tap input is not shown.
bool Game16Autopilot::PlayPaper() {
    if (!IsShown("PaperTap")) {
        _havePaper = false;
        return false;
    }
    const PaperDef& k = Game16Def::Current().paper;
    GameObject* aim = GameObject::Find("PaperAim");
    float value = 0;
    if (aim) {
        value = HandleAt(aim);
    } else {
        GameObject* force = GameObject::Find("PaperForce");
        GameObject* target = GameObject::Find("PaperTarget");
        if (!force || !target) return true;
        // The difference keeps its sign, so its change per frame can be carried forward through
        // zero.
        value = HandleAt(force) - HandleAt(target);
    }
    const float step = _havePaper ? value - _lastPaper : 0;
    const bool had = _havePaper;
    _lastPaper = value;
    _havePaper = true;
    // One reading gives no speed, so a tap needs a reading from the frame before as well.
    if (!had || Time::time < _nextTap) return true;
    // Aims at where the value will be when the click lands. Readings of 0.40 and then 0.42 give a
    // step of 0.02 and a forecast of 0.46.
    const float ahead = value + step * kTapFrames;
    bool tap = false;
    if (aim) {
        // Keeps a quarter of the range clear at both ends. For a range of 0.4 to 0.6 the good tap
        // falls between 0.45 and 0.55, and the bad one below 0.2.
        const float margin = 0.25f * (k.greenRange.y - k.greenRange.x);
        tap = good() ? ahead >= k.greenRange.x + margin && ahead <= k.greenRange.y - margin
                     : ahead < k.greenRange.x - 0.2f;
    } else {
        // Bad play taps straight away here, since its missed aim has already decided the throw.
        // Good play stays within 60% of the tolerance to allow for an uneven frame.
        tap = !good() || std::abs(ahead) <= 0.6f * k.rangeCorrectForce;
    }
    if (!tap) return true;
    InputInjector::Get().Tap({kThrowX * static_cast<float>(Screen::width), kThrowY * static_cast<float>(Screen::height)},
                             kTapPointer);
    ++_taps;
    // The next tap reads other bars, and a step taken between the two kinds of reading would be
    // meaningless.
    _havePaper = false;
    _nextTap = Time::time + tapGap;
    return true;
}

bool Game16Autopilot::PlaySpin() {
    if (!IsShown("SpinThrow")) {
        _haveGap = false;
        return false;
    }
    // The bars are looked up by name only when the held marker is gone or hidden. The old reading
    // is dropped with them, as it belongs to other objects.
    if (!_marker || !_marker->activeInHierarchy()) {
        GameObject* m = GameObject::Find("SpinMarker");
        GameObject* t = GameObject::Find("SpinTarget");
        if (!m || !t) return true;
        _marker = m;
        _target = t;
        _haveGap = false;
    }
    const float gap = HandleAt(_marker.get()) - HandleAt(_target.get());
    const float step = _haveGap ? gap - _lastGap : 0;
    const bool had = _haveGap;
    _lastGap = gap;
    _haveGap = true;
    if (!had || Time::time < _nextTap) return true;
    const float range = Game16Def::Current().spin.rangeCorrectValue;
    const float ahead = std::abs(gap + step * kTapFrames);
    // Written as the reason to wait. With a tolerance of 0.1, good play taps once the forecast gap
    // is at most 0.04; bad play taps once the gap is 0.4 or more.
    if (good() ? ahead > 0.4f * range : ahead < 0.4f) return true;
    InputInjector::Get().Tap({kThrowX * static_cast<float>(Screen::width), kThrowY * static_cast<float>(Screen::height)},
                             kTapPointer);
    ++_taps;
    _nextTap = Time::time + tapGap;
    return true;
}

// First presses the button that throws the stones, then taps the lit stone whenever one stands
// out.
bool Game16Autopilot::PlayStones() {
    if (IsShown("ThrowStones")) {
        PressFirstShown({"ThrowStones"});
        // Pushed on for as long as the button shows, so the first stone is tapped no sooner than
        // 1.2 s after it was last seen.
        _nextStone = Time::time + 1.2;
        return true;
    }
    // Searches by name only when a scan is due or a table is already held. A new table may
    // therefore be noticed a little late, but the end of one is seen at once.
    GameObject* hint = _lookDue || _stoneTable ? GameObject::Find("StonesHint") : nullptr;
    if (!hint) {
        _stoneTable = nullptr;
        return false;
    }
    if (!_stoneTable || !_stoneTable->activeInHierarchy()) {
        Transform* challenge = ChallengeOfHint(hint);
        Transform* table = challenge ? challenge->Find("StoneTable") : nullptr;
        if (!table) return false;
        _stoneTable = table->gameObject();
    }
    // Bad play claims the frame without tapping and lets the countdown run out.
    if (!good() || Time::time < _nextStone) return true;
    // The lit stone: the one glowing brightest, and bright enough to be seen lit.
    const Color lit = Game16Def::Current().gonggi.highlight;
    const float litSum = lit.r + lit.g + lit.b;
    Transform* table = _stoneTable->transform();
    Transform* best = nullptr;
    // The starting value is also the threshold: if the lit colour's channels add up to 1.5, a
    // stone has to glow above 0.9 to be chosen.
    float bestGlow = 0.6f * litSum;
    for (int i = 0; i < table->childCount(); ++i) {
        Transform* t = table->GetChild(i);
        if (t->gameObject()->name != "Stone" || !t->gameObject()->activeInHierarchy()) continue;
        auto* r = t->gameObject()->GetComponent<MeshRenderer>();
        // Skips stones that have faded to less than half opacity.
        if (!r || r->material()->color.a < 0.5f) continue;
        const Color g = r->material()->emission;
        // A warning glows red alone; the lit colour has green in it.
        if (g.g < 0.3f * lit.g) continue;
        const float sum = g.r + g.g + g.b;
        if (sum > bestGlow) {
            bestGlow = sum;
            best = t;
        }
    }
    if (!best) return true;
    TapWorld(best->position());
    // Leaves the glow time to change before the next choice, so one lighting is not answered with
    // a burst of taps.
    _nextStone = Time::time + 0.7;
    return true;
}

// Plays the matching cards from memory: a card's colour is noted once it has been seen face up and
// kept after it turns back. Good play uses this to complete known pairs; otherwise it turns unseen
// cards.
bool Game16Autopilot::PlayCards() {
    GameObject* hint = _lookDue || _cardTable ? GameObject::Find("CardsHint") : nullptr;
    if (!hint) {
        _cardTable = nullptr;
        return false;
    }
    if (!_cardTable || !_cardTable->activeInHierarchy()) {
        // The hint's panel is "<challenge>_Canvas"; the table lies under the challenge of that name.
        Transform* challenge = ChallengeOfHint(hint);
        Transform* table = challenge ? challenge->Find("CardTable") : nullptr;
        if (!table) return false;
        _cardTable = table->gameObject();
        // A new table starts with an empty memory, as the cards have been dealt afresh. The list
        // holds at most kMaxCards.
        _cardCount = 0;
        for (int i = 0; i < table->childCount() && _cardCount < kMaxCards; ++i) {
            GameObject* g = table->GetChild(i)->gameObject();
            if (g->name == "Card") _cards[static_cast<size_t>(_cardCount++)] = {g, Color::White(), false};
        }
        _first = -1;
        _nextCard = Time::time + 0.3;
    }
    // What the table shows: each card turned up shows its face's colour.
    auto faceUp = [](GameObject* g) { return g->transform()->up().y > 0.9f; };
    for (int i = 0; i < _cardCount; ++i) {
        SeenCard& c = _cards[static_cast<size_t>(i)];
        if (!c.known && faceUp(c.card.get()))
            if (Transform* face = c.card->transform()->Find("Face"))
                if (auto* r = face->gameObject()->GetComponent<MeshRenderer>()) {
                    c.colour = r->material()->color;
                    c.known = true;
                }
    }
    if (Time::time < _nextCard) return true;
    // A card in mid-turn counts as neither up nor down, which keeps it from being picked.
    auto down = [&](int i) { return _cards[static_cast<size_t>(i)].card->transform()->up().y < -0.9f; };
    // Compares the summed channel differences, since the colours are floats: a total of 0.03 is a
    // match, 0.05 is not.
    auto same = [&](int a, int b) {
        const Color x = _cards[static_cast<size_t>(a)].colour, y = _cards[static_cast<size_t>(b)].colour;
        return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) < 0.05f;
    };
    int pick = -1;
    if (!good()) {
        // Accepting _first again makes bad play tap the same card over and over. The challenge
        // ignores a tap on a card that is face up, so no second card is turned and no pair is
        // made.
        for (int i = 0; i < _cardCount && pick < 0; ++i)
            if (down(i) || i == _first) pick = i;
        _first = pick;
    } else if (_first < 0) {
        // A known pair lying face down, else an unseen card.
        for (int a = 0; a < _cardCount && pick < 0; ++a)
            for (int b = a + 1; b < _cardCount && pick < 0; ++b)
                if (_cards[static_cast<size_t>(a)].known && _cards[static_cast<size_t>(b)].known && down(a) &&
                    down(b) && same(a, b))
                    pick = a;
        for (int i = 0; i < _cardCount && pick < 0; ++i)
            if (down(i) && !_cards[static_cast<size_t>(i)].known) pick = i;
        _first = pick;
    } else {
        if (!_cards[static_cast<size_t>(_first)].known) return true;  // still turning
        // A remembered partner comes first; failing that, an unseen card is tried, which may match
        // by luck and is learned either way.
        for (int i = 0; i < _cardCount && pick < 0; ++i)
            if (i != _first && down(i) && _cards[static_cast<size_t>(i)].known && same(i, _first)) pick = i;
        for (int i = 0; i < _cardCount && pick < 0; ++i)
            if (i != _first && down(i) && !_cards[static_cast<size_t>(i)].known) pick = i;
        // Cleared before the wait is chosen below: a negative _first there means a second card was
        // tapped, which takes 0.95 s instead of 0.45 s to cover the 0.3 s turn and the 0.5 s a
        // failed pair is shown.
        _first = -1;
    }
    // Nothing suitable is lying face down at the moment, so it looks again shortly.
    if (pick < 0) {
        _nextCard = Time::time + 0.2;
        return true;
    }
    TapWorld(_cards[static_cast<size_t>(pick)].card->transform()->position());
    // A turn takes 0.3 s; a failed try shows for 0.5 s more.
    _nextCard = Time::time + (_first < 0 ? 0.95 : 0.45);
    return true;
}

void Game16Autopilot::PlayThrow() {
    if (!IsShown("ThrowInput")) {
        _pivot = nullptr;
        _haveLast = false;
        return;
    }
    if (!_pivot || !_pivot->activeInHierarchy()) {
        // The last angle belonged to another arrow or an earlier showing, so the speed has to be
        // measured anew.
        _haveLast = false;
        GameObject* p = GameObject::Find("ArrowPivot");
        _pivot = p;
        if (!p) return;
    }
    // Wrapped so that the swing passes smoothly through level: from -1 to 2 is a step of 3,
    // whereas 359 to 2 would look like -357.
    const float angle = Wrapped(_pivot->transform()->localEulerAngles().z);
    const float step = _haveLast ? angle - _lastAngle : 0;
    _lastAngle = angle;
    const bool had = _haveLast;
    _haveLast = true;
    if (!had || Time::time < _nextTap) return;
    const StoneDef& s = Game16Def::Current().stone;
    const float ahead = angle + step * kTapFrames;
    // Good play aims for the middle of the allowed angle: with correctAngle 10, a forecast from 3
    // to 7. Bad play waits for the top of the swing, from 24 up if maxAngle is 30.
    const bool tap = good() ? (ahead >= 0.3f * s.correctAngle && ahead <= 0.7f * s.correctAngle)
                            : (ahead >= s.maxAngle - 6);
    if (!tap) return;
    InputInjector::Get().Tap({kThrowX * static_cast<float>(Screen::width), kThrowY * static_cast<float>(Screen::height)},
                             kTapPointer);
    ++_taps;
    _nextTap = Time::time + tapGap;
}

}  // namespace Game16
