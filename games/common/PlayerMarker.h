// The mark that tells the player's figure from the computer players around it: a disc under its feet and
// an arrow bobbing over its head, in the top colour of the player's equipped skin.
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/common/SceneInstance.h"

#include <memory>

class GameObject;
class Material;
class FieldVisitor;
class Transform;

/// Look of the marker, from assets/games/common/player_marker.json; lengths in metres of the figure.
struct PlayerMarkerDef {
    float ringRadius = 0.7f;
    float rimWidth = 0.14f;
    float ringHeight = 0.03f;
    /// Height of the arrow above the feet of a figure without a head bone, and above the head joint of one
    /// with it.
    float arrowHeight = 2.45f;
    float arrowAboveHead = 0.5f;
    float arrowSize = 0.5f;
    /// Amplitude (m) and rate (bobs a second) of the arrow's bob.
    float arrowBob = 0.12f;
    float arrowBobHz = 1.4f;
    Color rim = Color::White();

    static constexpr const char* kFile = "games/common/player_marker.json";
    /// The shipped look, read once per engine.
    static const PlayerMarkerDef& Current();
};

void Fields(PlayerMarkerDef& d, FieldVisitor& v);

/// On the player's figure; its disc and arrow are children of the figure, built when it is added and
/// recoloured whenever a skin is equipped. One per scene. It shows while the level is played and leaves
/// with the play HUD: an end shot is about the player alone.
class PlayerMarker : public SceneSingleton<PlayerMarker> {
public:
    /// Marks `figure` (its root: the disc lies at its feet); returns the marker, or null for a null figure.
    static PlayerMarker* Add(GameObject* figure, const PlayerMarkerDef& def = PlayerMarkerDef::Current());

    GameObject* ring() const { return _ring; }
    GameObject* arrow() const { return _arrow; }
    /// The colour the disc and arrow show now.
    Color color() const;
    /// Shows or hides the disc and the arrow.
    void SetShown(bool shown);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Build(const PlayerMarkerDef& def);
    void ApplySkin(int32_t id);

    PlayerMarkerDef _def;
    GameObject* _ring = nullptr;
    GameObject* _arrow = nullptr;
    Ref<Transform> _head;
    std::shared_ptr<Material> _fill;
    float _phase = 0;
    ConnectionList _listeners;
};
