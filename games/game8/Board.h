// The board of glass rows: each row maps the three shapes onto three of its tiles at random and marks one
// of them safe; rows blink in the lobby and appear one at a time in play.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <array>
#include <vector>

class GameObject;

namespace Game8 {

enum class TypeShape { Triangle = 0, Circle = 1, Square = 2 };
inline constexpr int kShapeCount = 3;

/// One glass tile: its glass, the two lobby blink colours, the broken glass, and a mark for each shape (only
/// the mapped one shows).
class Tile : public Component {
public:
    GameObject* _glassMain = nullptr;
    GameObject* _glassPink = nullptr;
    GameObject* _glassGreen = nullptr;
    GameObject* _glassBreak = nullptr;
    /// The mark objects, indexed by TypeShape; each has its own material.
    std::array<GameObject*, kShapeCount> _shapeMapper{};
    /// The scale the tile shows at (x, thickness factor, z).
    Vector3 _originalScale{3, 1, 4};
    /// Seconds between two blink colours in the lobby.
    float _blinkSeconds = 0.5f;

    bool IsTrue() const { return _isTrue; }
    bool isActive() const { return _isActive; }
    bool isBroken() const { return _isBroken; }
    /// The shape mapped to this tile, or -1 for a tile that carries no mark.
    int shape() const { return _shape; }
    /// Shows in the lobby: the pink blink object (else the green one) is on.
    bool showsPink() const;

    /// Maps `shape` to this tile: its mark shows; the safe tile's mark turns pure green.
    void Init(TypeShape shape, bool isTrue);
    /// Starts the lobby blink: green first when `number` is odd, pink when even.
    void StartBlink(int number);
    /// Play starts: blink off, the plain glass on, scaled to nothing in 0.25 s.
    void Active();
    /// Grows from nothing to its full scale in 0.25 s after `delay` seconds.
    void Show(float delay);
    /// Marks and blink off, the broken glass on.
    void Break();

protected:
    void Update() override;

private:
    void ShowBlink(bool pink);

    bool _isTrue = false;
    bool _isActive = false;
    bool _isBroken = false;
    int _shape = -1;
    bool _blinkPink = false;
    float _blinkClock = 0;
};

/// One row of tiles.
class Line : public Component {
public:
    std::vector<Tile*> _tiles;
    /// The tile of each shape, indexed by TypeShape.
    std::array<Tile*, kShapeCount> _shapeMapper{};
    TypeShape _typeTrueShape = TypeShape::Triangle;

    /// Maps the shapes at random onto the row's tiles, picks the safe one and starts the blink; `id` is
    /// the row's index. A row of fewer than three tiles maps nothing.
    void Init(int id);
    void Active();
    /// The row's tiles grow in turn, 0.05 s apart, after `delay` seconds.
    void Show(float delay);
    /// Breaks every tile, once, and only a row that play has activated.
    void Break();
    Tile* TileOf(TypeShape shape) const { return _shapeMapper[static_cast<size_t>(shape)]; }
    Tile* TrueTile() const { return TileOf(_typeTrueShape); }
    bool isBroke() const { return _isBroke; }

private:
    bool _isBroke = false;
    bool _isActive = false;
};

/// The board's rows and whose turn it is.
class BoardControl : public SceneSingleton<BoardControl> {
public:
    /// Every row, nearest the start first.
    std::vector<Line*> _lines;
    /// Index of the row the player is to jump to.
    int _nextLine = -1;
    /// A shape button is accepted.
    bool IsCanJump = false;
    /// Seconds between a row starting to appear and the buttons taking a press.
    float _canJumpDelay = 0.5f;

    /// Maps every row (the lobby blink starts).
    void Init();
    /// Play starts: every row goes out of sight, then the first one appears.
    void Active();
    /// The next row appears after `delay` seconds and takes presses 0.5 s later; past the last row the
    /// player jumps to the end. Once the player is past the last row it does nothing.
    void ShowNextLine(float delay);
    /// The row `_nextLine` appears now (no press is taken from it yet).
    void ShowCurrentLine();
    /// The tile of `shape` on the row to jump to; null past the board.
    Tile* GetTileJump(TypeShape shape) const;
    /// Moves on by one row and returns its safe tile; null past the last row.
    Tile* GetTrueTileNextLine();
    /// The row the player stands on breaks (`_nextLine` goes back to it).
    void BreakCurrentLine();
    /// Every active unbroken row breaks.
    void BreakAll();
    /// The row the revived player stands on shows, then the next one appears.
    void OnRevive();
    /// No press is taken and no row reveal still pending may allow one (a loss).
    void RefuseJumps();

    int lineCount() const { return static_cast<int>(_lines.size()); }
    /// A row reveal or the buttons' opening is pending.
    bool revealPending() const { return _revealIn >= 0 || _canJumpIn >= 0; }

protected:
    void Update() override;

private:
    Line* LineAt(int index) const;
    /// Seconds until the pending row shows and until presses are taken; negative: none pending.
    float _revealIn = -1;
    float _canJumpIn = -1;
};

}  // namespace Game8
