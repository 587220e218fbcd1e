// The authored tuning of the doll game: course layout, speeds, clock, camera and view cone.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;

namespace Game1 {

struct CourseFieldDef {
    /// Full width across x, world units.
    float width = 20;
    float startZ = -32;
    float endZ = 50;
    Color color{0.91f, 0.81f, 0.59f, 1};
    Color lineColor = Color::White();
    Color finishColor{0.91f, 0.25f, 0.23f, 1};
    /// The painted start line, in course-root space.
    float startLineZ = -22;
};

struct RunnersDef {
    int count = 36;
    int columns = 9;
    float spacingX = 2.1f;
    float spacingZ = 1.7f;
    /// The front row, in course-root space.
    float frontZ = -24.5f;
    /// Random offset of each runner's spot, world units.
    float jitter = 0.35f;
    /// Metres per second while the doll sings, drawn per runner.
    Vector2 speedGreen{3.4f, 6.0f};
    /// Drawn again at each red light: the speed of the next green.
    Vector2 speedRed{3.0f, 4.0f};
    /// Seconds a runner holds still (or runs on the spot, doomed) before the shot.
    Vector2 standSeconds{0.8f, 1.5f};
    float destroyAfterSeconds = 7;
};

struct ViewConeDef {
    /// Degrees.
    float angle = 64;
    float radius = 46;
    /// Rays per degree.
    float resolution = 0.5f;
    float edgeDistanceThreshold = 0.6f;
    int edgeResolveIterations = 4;
    /// Above the ground, world units.
    float height = 0.06f;
    Color color{1, 0.19f, 0.19f, 0.29f};
};

struct CameraDef {
    /// From the player to the in-game camera.
    Vector3 followOffset{0, 7.2f, -9.5f};
    /// Degrees down from the horizon.
    float followPitch = 26;
    /// Fraction per second of the gap closed (times the frame time, clamped to 1).
    float followSpeed = 6;
    float fieldOfView = 58;
    /// The start screen's shot, in the course root's space (it moves with the course): from high behind the
    /// player, the player in the lower third and the doll above, clear of the screen's buttons.
    Vector3 introPosition{1.05f, 7.2f, -40};
    Vector3 introLookAt{1.05f, 2.77f, -10};
    /// From the player to the win shot, which looks back at the player's face.
    Vector3 winOffset{0, 3.0f, -3.8f};
    /// Seconds of the blend between shots.
    float blendSeconds = 1.1f;
};

struct Game1Def {
    /// Seconds on the clock.
    float timeCountDown = 50;
    /// Seconds of the first green phase.
    float firstGreenSeconds = 4;
    /// How far a player who never won finds the course root moved toward the doll.
    float firstTimeCourseShift = 25;
    float startA = 1;
    float firstTimeStartA = 0.6f;

    /// Velocity = stick axes x moveSpeed x step length, so 275 is 5.5 m/s.
    float moveSpeed = 275;
    float maxX = 9.4f;
    float maxZ = 40;
    /// In course-root space.
    Vector3 playerStart{1.05f, 0, -26};
    int playerNumber = 1;

    RunnersDef runners;
    CourseFieldDef field;
    float finishZ = 36;
    float finishDepth = 1.2f;
    Vector3 dollPosition{0, 0, 45};
    float dollScale = 3.4f;
    /// The doll faces the field (180) through the intro, then turns away to 0.
    float dollIntroYaw = 180;
    std::vector<Vector3> guards{{-7.5f, 0, 41}, {7.5f, 0, 41}};
    ViewConeDef viewCone;
    CameraDef camera;
    /// Scene names of the maps shown in turn, one per visit.
    std::vector<std::string> maps{"Game1_Playground", "Game1_Schoolyard", "Game1_Dusk"};

    /// assets/games/game1/course.json; missing values keep these defaults, bad ones warn.
    static Game1Def Load();
    /// The definition read once per engine (tests may change it before building the scene).
    static Game1Def& Current();
    static constexpr const char* kFile = "games/game1/course.json";
};

/// The keys of the course file, one per member above, with their ranges.
void Fields(Game1Def& d, FieldVisitor& v);

}  // namespace Game1
