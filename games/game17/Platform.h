// The platforms over the pit: each shows a picture or none, drops into the pit and comes back, and keeps
// the slots where contestants stand; the manager picks, shuffles and classifies them.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "games/common/SceneInstance.h"

#include <memory>
#include <vector>

class GameObject;
class Material;
class MeshRenderer;
class Transform;

namespace Game17 {

class Platform : public Component {
public:
    /// The part that drops, and the picture on its top (shown only while the platform shows one).
    Transform* model = nullptr;
    MeshRenderer* picture = nullptr;
    /// Half the side of the square top (m).
    float halfSize = 1.5f;
    /// Offsets from the platform's position where a contestant may stand; busy while one walks to it.
    std::vector<Vector3> freeSlotBots;
    std::vector<Vector3> busySlotBots;

    bool IsCorrectPicture() const { return isCorrectPicture; }
    /// Index of the picture shown, -1 for none.
    int Sprite() const { return sprite_; }
    bool showsPicture() const { return sprite_ >= 0; }

    /// Shows picture `sprite` in `material`.
    void ShowPicture(int sprite, const std::shared_ptr<Material>& material);
    void HidePicture();
    /// Correct only while it shows the correct picture.
    void SetCorrectSprite(int correct);
    /// The top to local height `y` in `duration` seconds, at a steady rate.
    void MoveY(float y, float duration);
    /// Up and bare again: no picture, not correct, no move under way, every slot free.
    void Clear();
    void ReleaseBusySlots();
    /// Frees the busy slot at world position `pos` (compared on the ground, at height 0).
    void ReleaseBusySlot(const Vector3& pos);
    /// A free slot's world position, now busy; with none free, a point on the top (no slot claimed).
    Vector3 GetFreeSlotBot();
    /// The fall trigger: the platform is down (or going down), so whoever stands on it falls.
    void FallTrigger(bool on) { fallTrigger_ = on; }
    bool fallTrigger() const { return fallTrigger_; }

    /// Height of the top now (world), and whether the ground point lies over the top.
    float TopHeight() const;
    bool Covers(const Vector3& p) const;
    Vector3 groundPosition() const;

protected:
    void Update() override;

private:
    bool isCorrectPicture = false;
    int sprite_ = -1;
    bool fallTrigger_ = false;
    float targetY_ = 0;
    float speedY_ = 0;
    bool moving_ = false;
};

class PlatformManager : public SceneSingleton<PlatformManager> {
public:
    /// In scene order at first; every shuffle reorders it in place.
    std::vector<Platform*> platforms;
    int centerPlatformIndex = 4;
    float defaultPosY = 0;
    float fallPosY = -5;
    std::vector<Platform*> correctPlatforms;
    std::vector<Platform*> wrongPlatforms;
    /// The tutorial marker and its text.
    GameObject* tutorialPlatform = nullptr;
    GameObject* tutorialText = nullptr;

    bool IsShowTutorial() const;
    void Clear();
    void ClassificationPlatforms(int correctSprite);
    /// Shuffles, then the first min(max(amount, 0), count) platforms (a view into `platforms`).
    const std::vector<Platform*>& GetRandomPlatforms(int amount);
    /// Shuffles, then up to min(amount, count - 1) platforms other than `ignore`.
    const std::vector<Platform*>& GetRandomPlatforms(int amount, const Platform* ignore);
    Platform* GetRandomPlatform();
    Platform* GetRandomPlatformNotCenter();
    Platform* GetRandomPlatformWithCorrectPicture();
    Platform* GetRandomPlatformWithWrongPicture();
    void ShufflePlatforms();
    void FallWrongPlatform(float duration);
    void MoveDefaultPosPlatform(float duration);
    void HidePicture();
    void TutorialPlatform();
    void ShowTutorialText(bool show);
    /// The platform whose top is under the ground point, or null (over the pit).
    Platform* Under(const Vector3& p) const;

private:
    std::vector<Platform*> picked_;
};

}  // namespace Game17
