// The authored tuning of the platform game: the field of platforms over the pit, the pictures, the round's
// timing, the player, the contestants, the camera and the scene's colours.
#pragma once

#include "engine/base/Math.h"

#include <string>
#include <vector>

class FieldVisitor;
class StageJson;

namespace Game17 {

/// The platforms: a grid of square tops at height 0, one slot list shared by all of them.
struct FieldDef {
    int columns = 3;
    int rows = 3;
    /// Metres between two platforms' centres, and the side of a platform's square top.
    float spacing = 3.4f;
    float size = 3.2f;
    /// Index (row-major, from the near left corner) of the platform in the middle of the field.
    int centerPlatformIndex = 4;
    /// Local heights of a platform's top when up and when dropped.
    float defaultPosY = 0;
    float fallPosY = -5;
    /// Where a contestant may stand, as offsets from a platform's centre.
    std::vector<Vector3> slots{{-0.8f, 0, -0.8f}, {0.8f, 0, -0.8f}, {-0.8f, 0, 0.8f}, {0.8f, 0, 0.8f}};
    /// Colours of the pictures; each one is a picture (at least two).
    std::vector<std::string> sprites{"#E8413C", "#3C7BE8", "#F2C230", "#3CB85A", "#A555D9"};
    /// Pictures shown per round: fewer than the platforms, so a wrong platform always exists.
    int amountPictureShowInPlatforms = 5;
};

struct RoundDef {
    /// Seconds: wandering before the pictures, the pictures before the TV, the countdown before the drop,
    /// the drop before the repair, and the platforms' move.
    float delayTimeToShowPicture = 2;
    float delayTimeToShowCorrectPicture = 3;
    float delayTimeToFallPlatform = 3;
    float delayTimeToReplay = 3;
    float timeToMovePlatform = 0.5f;
};

struct ActorsDef {
    /// The player's metres a second and turn rate; where it starts (on a platform's top).
    float playerSpeed = 5;
    float rotationSpeed = 10;
    Vector3 initPos{0, 0, 0};
    int contestants = 4;
    float botSpeed = 4.2f;
    float botRotateSpeed = 10;
    /// Seconds a shoved contestant is stunned, the shove's speed (m/s), and the pause before it lands.
    float stunTime = 2;
    float forceValue = 7;
    float delayPush = 0.3f;
    /// How near (m) in front of the moving player a contestant is shoved.
    float attackReach = 1.1f;
    /// Fall acceleration (m/s²) and the depth below the tops where the pit kills.
    float gravity = 22;
    float dieHeight = -3.5f;
    /// Each speed booster and each revive multiply the player's speed by 1 + this.
    float increaseValue = 0.15f;
};

struct SceneDef {
    Vector3 camStart{0, 9, -13};
    Vector3 camPlay{0, 16, -11.5f};
    Vector3 camLook{0, 0, 1.6f};
    float fieldOfView = 55;
    /// The TV above the far edge, its picture's size, the tutorial marker's radius.
    Vector3 tvPosition{0, 4.8f, 6.2f};
    float tvSize = 3.2f;
    float markerRadius = 1.1f;
    Color platformColor{0.95f, 0.92f, 0.86f, 1};
    Color platformSide{0.55f, 0.48f, 0.62f, 1};
    Color pitColor{0.08f, 0.06f, 0.12f, 1};
    Color tvColor{0.12f, 0.12f, 0.16f, 1};
    Color markerColor{0.2f, 0.9f, 0.4f, 1};
    Color skyColor{0.98f, 0.72f, 0.80f, 1};
    Color playerTop{0.16f, 0.55f, 0.45f, 1};
    std::string title = "PARTY MATCH";
    std::string tutorialText = "STAND ON THE GREEN MARK";
};

struct Game17Def {
    FieldDef field;
    RoundDef round;
    ActorsDef actors;
    SceneDef scene;
    float resultDelayWin = 4.5f;
    float resultDelayLose = 2.5f;

    /// assets/games/game17/party_match.json; missing values keep these defaults, bad ones warn, and a field
    /// that cannot give a fair round is replaced by the built-in one.
    static Game17Def Load();
    static Game17Def Read(const StageJson& data);
    static Game17Def& Current();
    static constexpr const char* kFile = "games/game17/party_match.json";
};

void Fields(Game17Def& d, FieldVisitor& v);

/// Empty when the field is fair (centre inside, not at either end of the list; more platforms than
/// pictures a round; two pictures or more, each a colour; slots on the top); otherwise what is wrong.
std::string FieldFault(const FieldDef& f);

}  // namespace Game17
