// The authored tuning of the glass bridge: the layouts, the jumps, the contestants, the looks and the camera.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game2 {

/// One bridge: its rows (lanes per row, nearest the start first) and its clock.
struct LayoutDef {
    std::string name = "Default";
    /// Panes side by side in each row (1..4); row 0 is the one next to the start platform.
    std::vector<int> lanes{2, 2, 2, 2, 2, 2, 2, 2};
    /// Seconds on the countdown.
    int totalTime = 17;
};

struct BridgeGeometryDef {
    /// Centre-to-centre distance of two rows along +z, world units.
    float rowSpacing = 3.0f;
    /// Centre-to-centre distance of two panes of a row along x.
    float laneSpacing = 2.4f;
    /// Width (x), thickness (y) and depth (z) of a pane. Its centre sits one thickness below 0, so that half
    /// its centre height is its top, where a jumper lands.
    Vector3 pane{2.0f, 0.1f, 2.0f};
    /// Centre z of row 0.
    float firstRowZ = 3.2f;
    /// Depth (z) of the start platform, which ends half a row before row 0.
    float startDepth = 7;
    /// Depth of the far platform, which starts half a row after the last row.
    float endDepth = 9;
    /// Width (x) of both platforms.
    float platformWidth = 11;
    /// The floor of the hall, far below the bridge (y).
    float floorY = -24;
};

struct JumpDef {
    /// Seconds of flight, seconds before take-off, height of the arc (world units).
    float timeJump = 0.5f;
    float timeDelayJump = 0.2f;
    float jumpPower = 1.3f;
};

struct ContestantsDef {
    /// Feet positions on the start platform (each one a contestant), world units.
    std::vector<Vector3> spots{{-2.4f, 0, -1.2f}, {2.4f, 0, -1.2f}, {-1.2f, 0, -2.6f}, {1.2f, 0, -2.6f}};
    JumpDef jump{0.55f, 0.2f, 1.4f};
    /// Seconds a contestant stands before it picks a pane, then before it jumps onto it.
    Vector2 thinkSeconds{1, 3};
    Vector2 aimSeconds{0, 2};
    /// Largest offset (x, z) of a landing from the pane's centre, and of the goal spot from the goal.
    Vector2 landingSpread{0.8f, 0.8f};
    Vector2 goalSpread{3, 1.5f};
    /// Seconds (real time) a fallen contestant stays in the scene.
    float vanishSeconds = 2;
};

struct PaneLookDef {
    /// Plain glass; the safe pane in the preview; the panes the player may jump to now (also the shards of
    /// a pane broken under a jumper); a pane restored by a magic step.
    Color glass{0.62f, 0.90f, 1.0f, 0.42f};
    Color safe{0.30f, 1.0f, 0.52f, 0.85f};
    Color choose{1.0f, 0.86f, 0.30f, 0.70f};
    Color magic{0.76f, 0.48f, 1.0f, 0.80f};
};

struct SceneLookDef {
    Color background{0.07f, 0.07f, 0.15f, 1};
    Color floor{0.10f, 0.08f, 0.18f, 1};
    Color startPlatform{0.93f, 0.36f, 0.55f, 1};
    Color endPlatform{0.20f, 0.72f, 0.66f, 1};
    Color steel{0.36f, 0.38f, 0.46f, 1};
    Color door{0.95f, 0.80f, 0.28f, 1};
    Color pillar{0.22f, 0.20f, 0.34f, 1};
};

struct CameraDef {
    /// From the player to the camera while it follows, and the camera's Euler angles (degrees).
    Vector3 followOffset{0, 6.6f, -7.2f};
    Vector3 followRotation{33, 0, 0};
    /// The home shot's offset from the player and its Euler angles; play eases to the follow pose.
    Vector3 homeOffset{0, 6.6f, -7.2f};
    Vector3 homeRotation{33, 0, 0};
    /// Fraction of the gap closed per second.
    float followSpeed = 4;
    float fieldOfView = 62;
    /// The win shot: its y and x, and its z as an offset from the camera's z when the shot starts; and its
    /// Euler angles.
    Vector3 winPosition{0, 3.4f, 10.5f};
    Vector3 winRotation{14, 180, 0};
};

struct Game2Def {
    std::vector<LayoutDef> layouts{LayoutDef{}};
    BridgeGeometryDef geometry;
    /// Seconds each row's safe pane glows in the opening preview and in the replay after a revive.
    float previewSecondsPerRow = 0.5f;
    float replaySecondsPerRow = 0.5f;
    /// Seconds a revive adds to the layout's clock.
    int reviveBonusSeconds = 10;
    /// Feet of the player on the start platform.
    Vector3 playerStart{0, 0, -0.6f};
    JumpDef playerJump;
    /// Newtons over one physics step, pushing every body of a fallen figure down.
    float fallPush = 200;
    ContestantsDef contestants;
    PaneLookDef panes;
    SceneLookDef look;
    CameraDef camera;

    /// assets/games/game2/bridge.json; missing values keep these defaults, bad ones warn.
    static Game2Def Load();
    /// The same from an already read file (tests feed broken data through it).
    static Game2Def FromJson(const StageJson& j);
    /// The definition read once per engine (tests may change it before building the scene).
    static Game2Def& Current();
    static constexpr const char* kFile = "games/game2/bridge.json";
};

/// The keys of the bridge file, one per member above, with their ranges.
void Fields(Game2Def& d, FieldVisitor& v);

}  // namespace Game2
