// The rows' set-up, their lobby blink, their appearing and breaking, and the turn along the board.
#include "games/game8/Board.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"
#include "games/common/Feedback.h"
#include "games/game8/PlayerControl.h"

namespace Game8 {

namespace {

/// Seconds a tile takes to grow or shrink, and between two tiles of a row starting to grow.
constexpr float kScaleSeconds = 0.25f;
constexpr float kTileStagger = 0.05f;

// Accepts null, so a tile may lack any of its objects, and skips the call when the object's own
// flag already matches.
void SetActive(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

bool Tile::showsPink() const {
    return _glassPink && _glassPink->activeSelf();
}

// Runs once for each mapped tile. The colour goes on this mark's own material, so marks of the
// same shape on other rows keep theirs.
void Tile::Init(TypeShape shape, bool isTrue) {
    _shape = static_cast<int>(shape);
    _isTrue = isTrue;
    GameObject* mark = _shapeMapper[static_cast<size_t>(shape)];
    SetActive(mark, true);
    if (isTrue && mark)
        if (auto* r = mark->GetComponent<MeshRenderer>()) r->material()->color = Color{0, 1, 0, 1};
}

// Line::Init passes row index plus tile index, so neighbours start on opposite colours in both
// directions: row 2, tile 1 gives 3, which is odd and starts green.
void Tile::StartBlink(int number) {
    _blinkPink = number % 2 == 0;
    _blinkClock = 0;
    SetActive(_glassMain, false);
    ShowBlink(_blinkPink);
}

void Tile::ShowBlink(bool pink) {
    SetActive(_glassPink, pink);
    SetActive(_glassGreen, !pink);
}

// Blinking ends for good once the tile is activated or broken; otherwise this would switch the
// coloured glass back on over the plain or broken one.
void Tile::Update() {
    if (_isActive || _isBroken) return;
    _blinkClock += Time::deltaTime;
    if (_blinkClock < _blinkSeconds) return;
    // Subtracting instead of zeroing carries the overshoot on: a clock at 0.52 with a 0.5 s period
    // restarts at 0.02, so tiles keep in step with their period.
    _blinkClock -= _blinkSeconds;
    _blinkPink = !_blinkPink;
    ShowBlink(_blinkPink);
}

// Any scale tween still running is killed first, as two tweens on one transform would fight over
// its size.
void Tile::Active() {
    _isActive = true;
    SetActive(_glassPink, false);
    SetActive(_glassGreen, false);
    SetActive(_glassMain, true);
    Tw::Kill(transform());
    Tw::Scale(transform(), Vec3::zero, kScaleSeconds);
}

// Kills the shrink begun by Active if it is still running. The scale is set to zero at once, so
// the tile stays out of sight through its delay.
void Tile::Show(float delay) {
    Tw::Kill(transform());
    transform()->SetLocalScale(Vec3::zero);
    Tw::Scale(transform(), _originalScale, kScaleSeconds).SetDelay(delay);
}

void Tile::Break() {
    _isBroken = true;
    for (GameObject* mark : _shapeMapper)
        SetActive(mark, false);
    SetActive(_glassPink, false);
    SetActive(_glassGreen, false);
    SetActive(_glassMain, false);
    SetActive(_glassBreak, true);
}

// Shapes are drawn without replacement from a copy of the row, so no tile gets two and `_tiles`
// keeps its order. In a row of five, two tiles end up with no mark and shape -1. The range's upper
// bound has to be exclusive, since the pick is used as an index.
void Line::Init(int id) {
    if (_tiles.size() < static_cast<size_t>(kShapeCount)) return;
    std::vector<Tile*> left = _tiles;
    for (int s = 0; s < kShapeCount; ++s) {
        const int pick = Random::Range(0, static_cast<int>(left.size()));
        _shapeMapper[static_cast<size_t>(s)] = left[static_cast<size_t>(pick)];
        left.erase(left.begin() + pick);
    }
    // Chosen before the tiles are initialised, because each is told then whether it is the safe
    // one.
    _typeTrueShape = static_cast<TypeShape>(Random::Range(0, kShapeCount));
    for (int s = 0; s < kShapeCount; ++s)
        _shapeMapper[static_cast<size_t>(s)]->Init(static_cast<TypeShape>(s),
                                                   static_cast<TypeShape>(s) == _typeTrueShape);
    // Covers the unmarked tiles too, so the whole row blinks.
    for (size_t i = 0; i < _tiles.size(); ++i)
        _tiles[i]->StartBlink(id + static_cast<int>(i));
}

void Line::Active() {
    for (Tile* t : _tiles)
        t->Active();
    _isActive = true;
}

void Line::Show(float delay) {
    for (size_t i = 0; i < _tiles.size(); ++i)
        _tiles[i]->Show(delay + kTileStagger * static_cast<float>(i));
}

void Line::Break() {
    if (_isBroke || !_isActive) return;
    _isBroke = true;
    for (Tile* t : _tiles)
        t->Break();
}

// The range check matters: `_nextLine` is -1 before play and equals the row count past the last
// row, and both give null here.
Line* BoardControl::LineAt(int index) const {
    return index >= 0 && index < lineCount() ? _lines[static_cast<size_t>(index)] : nullptr;
}

void BoardControl::Init() {
    for (int i = 0; i < lineCount(); ++i)
        _lines[static_cast<size_t>(i)]->Init(i);
}

// Starting from -1 makes ShowNextLine step to row 0. Its delay equals the shrink time, so the
// first row grows only after the tiles have gone.
void BoardControl::Active() {
    for (Line* l : _lines)
        l->Active();
    _nextLine = -1;
    ShowNextLine(kScaleSeconds);
}

// With five rows, the call made at index 4 steps to 5 and sends the player to the end; a further
// call returns at the top, so the end jump is not repeated.
void BoardControl::ShowNextLine(float delay) {
    // Past the last row the end jump has already been made (or the revive put the player at the end).
    if (_nextLine >= lineCount()) return;
    _nextLine += 1;
    if (_nextLine == lineCount()) {
        IsCanJump = false;
        if (PlayerControl* p = PlayerControl::I()) p->JumpToWin();
        return;
    }
    // A delay of 0 still counts as pending and is served by a later Update. Clearing the second
    // timer stops an earlier row's countdown from opening the buttons for this one.
    _revealIn = delay;
    _canJumpIn = -1;
}

void BoardControl::ShowCurrentLine() {
    if (Line* l = LineAt(_nextLine)) l->Show(0);
}

// Two timers run one after the other: the reveal's end starts the wait for the buttons, and that
// wait's end sets IsCanJump. Negative means idle, so each fires once.
void BoardControl::Update() {
    const float dt = Time::deltaTime;
    if (_revealIn >= 0) {
        _revealIn -= dt;
        if (_revealIn < 0) {
            ShowCurrentLine();
            _canJumpIn = _canJumpDelay;
        }
    } else if (_canJumpIn >= 0) {
        _canJumpIn -= dt;
        if (_canJumpIn < 0) IsCanJump = true;
    }
}

// Both timers must be cleared along with the flag, or Update would set IsCanJump again after the
// loss.
void BoardControl::RefuseJumps() {
    IsCanJump = false;
    _revealIn = -1;
    _canJumpIn = -1;
}

Tile* BoardControl::GetTileJump(TypeShape shape) const {
    const Line* l = LineAt(_nextLine);
    return l ? l->TileOf(shape) : nullptr;
}

// Advances the index as well as reading it, so calling it twice skips a row. At the row count it
// stops moving.
Tile* BoardControl::GetTrueTileNextLine() {
    if (_nextLine >= lineCount()) return nullptr;
    _nextLine += 1;
    const Line* l = LineAt(_nextLine);
    return l ? l->TrueTile() : nullptr;
}

// `_nextLine` names the jump target, so the row underfoot is one less: 3 becomes 2. From 0 it
// becomes -1 and no row breaks.
void BoardControl::BreakCurrentLine() {
    _nextLine -= 1;
    if (Line* l = LineAt(_nextLine)) l->Break();
    Feedback::Sfx(CategorySound::Fx_GlassBreak);
}

void BoardControl::BreakAll() {
    for (Line* l : _lines)
        l->Break();
    Feedback::Sfx(CategorySound::Fx_GlassBreak);
    Feedback::Sfx(CategorySound::Fx_GlassBreak, 1);
}

// Needs `_nextLine` to name the row the player stands on, as BreakCurrentLine leaves it;
// ShowNextLine then moves it to the jump target again.
void BoardControl::OnRevive() {
    if (_nextLine >= lineCount()) return;
    ShowCurrentLine();
    ShowNextLine(0);
}

}  // namespace Game8
