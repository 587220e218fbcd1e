// The authored tuning of the climbing game: the leap and the fall, the level entries and their maps (the
// wall's stone bands and height), the camera, the scene's look and the end sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game11 {

struct PlayerDef {
    /// A leap is frame time x swipe (reference pixels of the 1080 x 1920 design) / swipe seconds x both
    /// factors, capped at disPer100m: 600 reference pixels in 0.2 s at the 60 Hz tick is a full leap, with
    /// a tenth to spare for the frame between the last move and the release.
    float speedSwipePos = 0.3f;
    float speedSwipeTime = 0.22f;
    /// World units per second rising and falling.
    float speedFlyUp = 8;
    float speedFlyDown = 4.5f;
    /// World height of one 100-unit step on the labels, and the most one leap rises.
    float disPer100m = 3;
    /// Depth (world z) on the wall (x) and away from it while in the air (y).
    Vector2 posClimbFly{-0.45f, -0.9f};
    /// Where the character hangs at the start (world height of its feet).
    float startHeight = 1;
    /// The marker's place on the character (local), where the blade goes in.
    Vector3 markerOffset{0.4f, 2.4f, 0.4f};
};

struct BandDef {
    /// World heights of the band's bottom and top.
    Vector2 y{0, 0};
};

struct MapDef {
    /// Scene name of the map.
    std::string name;
    /// Metres on the labels from the start to the top; the wall rises startDis / 100 x disPer100m above the
    /// start height.
    int startDis = 300;
    /// Stone bands, each [from, to] in world height; the rest of the wall takes the blade.
    std::vector<BandDef> stone;
};

struct LevelDef {
    /// The map scene's name.
    std::string map;
    /// Seconds on the clock.
    float time = 30;
};

struct CameraDef {
    /// The camera's offset above the character (x, y) and its depth (z, the follow keeps it there).
    Vector3 offset{0, 2.2f, -25};
    /// The home shot's offset above the character (x, y); the follow eases to `offset` once play starts.
    Vector2 homeOffset{0, 2.2f};
    /// Degrees of pitch down.
    float pitch = 3;
    float fieldOfView = 30;
    float speedFollow = 4;
    /// The win shot: distance from the character, seconds of the move and turn, height looked at above.
    float winDistance = 10;
    float winMoveSeconds = 0.5f;
    float winLookHeight = 0.5f;
    /// Where the win effect bursts, in the rig's own axes.
    Vector3 winEffect{0, 2.5f, 8};
};

struct SceneDef {
    /// The wall's width (x) and depth (its face at z = 0).
    float wallWidth = 7;
    float wallDepth = 1;
    /// Where the height labels stand (world x) and their text size.
    float labelX = -2.4f;
    float labelFontSize = 54;
    Color labelColor{1, 1, 1, 0.95f};
    /// Width of the marker's disc and height of its cross (world units).
    float markerSize = 0.56f;
    Color wallColor{0.86f, 0.78f, 0.62f, 1};
    Color stoneColor{0.36f, 0.38f, 0.42f, 1};
    Color groundColor{0.42f, 0.62f, 0.34f, 1};
    Color skyColor{0.60f, 0.80f, 0.95f, 1};
    Color ledgeColor{0.95f, 0.80f, 0.25f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color markerYes{0.20f, 0.85f, 0.30f, 1};
    Color markerNo{0.92f, 0.20f, 0.18f, 1};
    std::string title = "CLIMB";
    std::string hint = "SWIPE DOWN TO LEAP, TAP TO STAB";
    std::string warning = "STONE!";
};

struct SequenceDef {
    /// Seconds the failed-stab warning stays up.
    float warningSeconds = 1;
    /// Seconds from the end to the result screen.
    float resultDelay = 1.5f;
    /// Seconds a revive gives when the clock had run out.
    float reviveExtraSeconds = 10;
};

struct Game11Def : StageDefinition<Game11Def> {
    PlayerDef player;
    std::vector<MapDef> maps;
    std::vector<LevelDef> levels;
    CameraDef camera;
    SceneDef scene;
    SequenceDef sequence;

    /// The map of that name, or null.
    const MapDef* Map(const std::string& name) const;
    static constexpr const char* kFile = "games/game11/climb.json";
};

/// The keys of the tuning file's fixed part, one per member above, with their ranges.
void Fields(Game11Def& d, FieldVisitor& v);

}  // namespace Game11
