// The preview rig.
#include "ui/shop/RawPreviewChar.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/shop/ShopLayout.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

// Stages a turning figure before its own camera and keeps the picture in a render texture. The
// builder from Prefab assembles the object tree and wires its parts into the component's fields;
// from then on Update turns the model, UpdateSkin passes a skin id to the figure's skin component,
// and Show and Hide switch the Main object. Figure and camera both hang under Main, so the two go
// on and off together.
void RawPreviewChar::Start() {
    poseIndex = 0;
    if (animator) animator->SetInteger(kPoseParameter, 0);
    InvokeRepeating([this] { PlayOtherAnim(); }, 6, 6);
}

void RawPreviewChar::Update() {
    // The component sits on the root, outside Main, so Hide does not deactivate it; this check is
    // what holds the angle still until the next Show. Scaling by deltaTime makes the speed
    // independent of the frame rate: 20 degrees per second is a full turn in 18 s.
    if (model && model->gameObject()->activeInHierarchy())
        model->Rotate(Vec3::up, rotateSpeed * Time::deltaTime, Space::World);
}

void RawPreviewChar::Show() {
    if (main) main->SetActive(true);
}

void RawPreviewChar::Hide() {
    if (main) main->SetActive(false);
}

void RawPreviewChar::UpdateSkin(int32_t id) {
    if (skin) skin->Equip(id);
}

PrefabBuilder RawPreviewChar::Prefab(const ShopLayout& layout) {
    // Captures a copy of the layout, because the builder can run long after the caller's object is
    // gone.
    return [layout](Transform* parent) {
        GameObject* root = GameObject::Create("PreviewRig", parent);
        RawPreviewChar* rig = root->AddComponent<RawPreviewChar>();
        rig->rotateSpeed = layout.rotateSpeed;
        GameObject* mainObject = GameObject::Create("Main", root->transform());
        rig->main = mainObject;
        GameObject* turn = GameObject::Create("Model", mainObject->transform());
        rig->model = turn->transform();
        // Turned a little so the first frame shows some depth.
        turn->transform()->SetLocalRotation(Quat::Euler(0, 20, 0));

        HumanoidOptions options;
        options.name = "PreviewFigure";
        options.controller = "shop";
        GameObject* figure = HumanoidBuilder::Build(options, turn->transform());
        rig->animator = figure->GetComponent<Animator>();
        rig->skin = SkinKit::SkinOf(figure->GetComponent<Humanoid>());

        GameObject* camObject = GameObject::Create("PreviewCamera", mainObject->transform());
        camObject->transform()->SetLocalPosition(layout.cameraOffset);
        Camera* cam = camObject->AddComponent<Camera>();
        cam->fieldOfView = layout.cameraFov;
        cam->nearClipPlane = 0.1f;
        // Sees the rig and nothing of the scene far above it.
        cam->farClipPlane = 12;
        cam->backgroundColor = Color::Clear();
        cam->depth = -10;
        rig->texture = std::make_shared<RenderTexture>(layout.previewTexture, layout.previewTexture);
        rig->texture->name = "shop/preview";
        cam->targetTexture = rig->texture;
        // Placed under its parent before aiming: LookAt works in world space.
        root->transform()->SetLocalPosition(layout.rigPosition);
        camObject->transform()->LookAt(root->transform()->TransformPoint(layout.cameraTarget));
        return root;
    };
}
