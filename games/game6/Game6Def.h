// The authored tuning of the run-and-slap game: the run and its track, the duel, the camera and the end
// sequences.
#pragma once

#include "games/common/DefCache.h"

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game6 {

enum class TypeItemCollect { Candy = 0, Thorns = 1, StopBar = 2 };

/// One item on the track: its kind and where it stands (x across, z along the track).
struct ItemDef {
    int type = 0;
    float x = 0;
    float z = 10;
};

struct RunDef {
    float startHP = 0.25f;
    /// Health lost per second while running.
    float speedHPDown = 0.01f;
    /// Forward speed (m/s), and metres sideways per pixel of drag per second.
    float speedMoveZ = 5;
    float speedMoveX = 0.9f;
    Vector2 clampX{-2.2f, 2.2f};
    /// Health change per kind: candy, thorns, bar.
    float candy = 0.1f;
    float thorns = -0.12f;
    float stopBar = -0.08f;
    /// A solid item pushes the runner this far away in this time.
    float knockBack = 1.5f;
    float knockSeconds = 0.25f;
    /// The checkpoint's distance along the track, and the track's width.
    float checkpointZ = 62;
    float trackWidth = 5;
    std::vector<ItemDef> items;
};

struct FightDef {
    /// The player's slap damage; the opponent's damage, health and seconds between its slaps.
    float playerDamage = 0.12f;
    float enemyDamage = 0.1f;
    float enemyHP = 1;
    float enemyInterval = 0.5f;
    /// Where the player slaps from (beyond the checkpoint), and where the opponent stops (1 m beyond it).
    Vector3 playerSpot{0, 0, 66};
    Vector3 enemyFightPoint{0, 0, 66.1f};
    /// Where the opponent waits before the duel.
    Vector3 enemyStart{3, 0, 74};
    /// Seconds of the walk to the spot, the opponent's run and the wait before the camera moves.
    float walkSeconds = 1.5f;
    float enemyRunSeconds = 1;
    float cameraDelay = 0.75f;
    /// Seconds after which a slap whose "Hit" never came (a flinch cut its clip) lands anyway.
    float slapLandSeconds = 1.2f;
};

struct CameraDef {
    /// Behind and above the runner.
    Vector3 offset{0, 4.2f, -5.5f};
    Vector3 lookOffset{0, 1, 4};
    /// The home shot, from the runner at the start: higher and further back, so the runner stands clear of
    /// the home's buttons with the track ahead; play blends from it to the follow pose over `homeBlendSeconds`.
    Vector3 homeOffset{0, 5.5f, -9};
    Vector3 homeLookOffset{0, 0.1f, 0};
    float homeBlendSeconds = 0.8f;
    float speedFollow = 6;
    float fieldOfView = 55;
    /// The duel shot: from the side of both figures.
    Vector3 fightPosition{4.2f, 2.2f, 66.5f};
    Vector3 fightLookAt{0, 1.1f, 66.5f};
    float fightMoveSeconds = 1.5f;
    float fightTurnSeconds = 1.85f;
};

struct LookDef {
    Color trackColor{0.93f, 0.85f, 0.70f, 1};
    Color sideColor{0.46f, 0.70f, 0.48f, 1};
    Color candyColor{1, 0.45f, 0.75f, 1};
    Color thornsColor{0.35f, 0.30f, 0.30f, 1};
    Color barColor{0.90f, 0.35f, 0.20f, 1};
    Color checkpointColor{1, 1, 1, 0.9f};
    Color enemyTop{0.78f, 0.24f, 0.30f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    Color skyColor{0.60f, 0.80f, 0.95f, 1};
};

struct SequenceDef {
    float winDelay = 1;
    float winResultDelay = 3;
    float loseDelay = 1;
    float loseResultDelay = 1.5f;
};

struct Game6Def : StageDefinition<Game6Def> {
    /// Health both boosters give: the start health before the level, added health during it.
    float boosterHP = 0.5f;
    /// Health a revive adds.
    float reviveHP = 0.5f;
    std::string runHint = "DRAG TO STEER: GRAB THE CANDY, DODGE THE THORNS";
    std::string fightHint = "TAP TO SLAP!";
    RunDef run;
    FightDef fight;
    CameraDef camera;
    LookDef look;
    SequenceDef sequence;
    static constexpr const char* kFile = "games/game6/runandslap.json";
};

void Fields(ItemDef& d, FieldVisitor& v);
void Fields(RunDef& d, FieldVisitor& v);
void Fields(FightDef& d, FieldVisitor& v);
void Fields(CameraDef& d, FieldVisitor& v);
void Fields(LookDef& d, FieldVisitor& v);
void Fields(SequenceDef& d, FieldVisitor& v);
void Fields(Game6Def& d, FieldVisitor& v);

}  // namespace Game6
