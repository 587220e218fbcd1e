// The shop's preview rig: a figure in the selected skin turning slowly, drawn by its own camera into a
// texture that the shop shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>

class Animator;
class CharacterSkin;
class RenderTexture;
class Transform;
struct ShopLayout;

class RawPreviewChar : public Component {
public:
    /// Name of the animator's integer parameter that picks the pose.
    static constexpr const char* kPoseParameter = "pose";

    bool isRandomPose = false;
    /// Switched on and off by Show and Hide (the figure and the camera).
    Ref<GameObject> main;
    /// Turns about the vertical axis while active.
    Ref<Transform> model;
    /// Degrees per second.
    float rotateSpeed = 20;
    Ref<Animator> animator;
    Ref<CharacterSkin> skin;
    int poseIndex = 0;
    int maxIndex = 3;
    /// What the rig's camera draws into.
    std::shared_ptr<RenderTexture> texture;

    /// Switches the figure and its camera on (the camera draws every frame while on).
    void Show();
    void Hide();
    /// Puts the skin with this id on the figure.
    void UpdateSkin(int32_t id);

    /// The rig as a prefab: a figure and a camera drawing it into a square texture of the layout's size.
    static PrefabBuilder Prefab(const ShopLayout& layout);

protected:
    void Start() override;
    void Update() override;

private:
    /// Scheduled every 6 s; the preview keeps its first pose.
    void PlayOtherAnim() {}
};
