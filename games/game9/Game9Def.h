// The authored tuning of the strike game: the level list, the arena, the character, the opponents, the
// clouds, the looks, the camera and the texts.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game9 {

/// One entry of the level list.
struct LevelDef {
    /// Opponents created, opponents to take out, seconds on the clock.
    int numberEnemy = 8;
    int goal = 6;
    float time = 30;
};

struct ArenaDef {
    /// World x and z ranges where opponents are created and wander, and where the character is kept.
    Vector2 rangeX{-9, 9};
    Vector2 rangeZ{-13, 13};
    /// The ground's margin beyond the ranges, and the low wall round it.
    float margin = 1.5f;
    float wallHeight = 0.6f;
};

struct CharacterDef {
    /// World units per second at full deflection of the stick.
    float speedMove = 6.5f;
    /// Reach of a strike (world units), seconds between two attack checks.
    float rangeAttack = 1.9f;
    float intervalAttack = 0.5f;
    /// Seconds turning to the opponent before the strike lands, and standing after it.
    float timeEnterAim = 0.4f;
    float timeExitAim = 0.2f;
    /// Newtons along -forward on every body of the fallen figure, for one step.
    float diePush = 1000;
};

struct EnemyDef {
    /// World units per second.
    float speedMove = 1.6f;
};

struct CloudsDef {
    int count = 6;
    /// World units per second drift, drawn per cloud.
    Vector2 speedRange{0.6f, 1.6f};
    /// World x where a cloud that drifted past the second value comes back in at the first.
    Vector2 clampRange{-30, 30};
    /// Height range and depth range of the clouds.
    Vector2 height{9, 13};
    Vector2 depth{-10, 30};
};

struct LookDef {
    Color ground{0.55f, 0.78f, 0.45f, 1};
    Color groundLines{0.95f, 0.95f, 0.90f, 1};
    Color wall{0.85f, 0.55f, 0.35f, 1};
    Color outside{0.40f, 0.62f, 0.36f, 1};
    Color sky{0.58f, 0.80f, 0.96f, 1};
    Color cloud{1, 1, 1, 0.9f};
    Color arrow{1, 0.86f, 0.12f, 1};
    Color progressFill{0.30f, 0.85f, 0.40f, 1};
    /// The booster tiles' size and glyph size (canvas units of the 1080x1920 reference): a little under the
    /// shared tile's, so the home's row of two stays clear of the character standing mid-screen.
    Vector2 boosterTile{220, 220};
    float boosterGlyphSize = 96;
};

struct CameraDef {
    /// From the character to the camera while following; the camera looks down along it.
    Vector3 offset{0, 14, -10};
    float fieldOfView = 55;
    /// Fraction of the gap closed per second (times the frame time, clamped to 1).
    float speedFollow = 5;
};

struct TextDef {
    std::string title = "COUNTERACT";
    std::string hint = "STEER TO THE ARROW";
    /// The boosters' glyphs and captions (the time caption says how much this game's boosters add).
    std::string timeGlyph = "+10";
    std::string timeLabel = "+10 s";
    std::string speedGlyph = ">>";
    std::string speedLabel = "SPEED";
};

struct Game9Def {
    std::vector<LevelDef> levels{{8, 6, 30}, {10, 8, 35}, {12, 10, 40}};
    /// Seconds the revive adds to the clock.
    float reviveExtraSeconds = 10;
    /// Seconds both time boosters add, and the fraction both speed boosters add.
    float boosterMoreTime = 10;
    float boosterSpeed = 0.15f;
    ArenaDef arena;
    CharacterDef character;
    EnemyDef enemy;
    CloudsDef clouds;
    LookDef look;
    CameraDef camera;
    TextDef text;

    /// The most opponents any level creates: the figures the scene builds.
    int MostEnemies() const;

    /// assets/games/game9/counteract.json; missing values keep these defaults, bad ones warn.
    static Game9Def Load();
    static Game9Def Read(const StageJson& data);
    /// The definition read once per engine (tests may change it before building the scene).
    static Game9Def& Current();
    static constexpr const char* kFile = "games/game9/counteract.json";
};

/// The keys of the tuning file, one per member above, with their ranges.
void Fields(Game9Def& d, FieldVisitor& v);

}  // namespace Game9
