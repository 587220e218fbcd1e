// Scene queries (rays, sphere casts, overlaps), gravity and the layer collision matrix.
#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <limits>
#include <vector>

class Collider;
class Rigidbody;
class Transform;

/// Whether a query hits triggers; UseGlobal follows `Physics::queriesHitTriggers()`.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point{0, 0, 0};
    /// Surface normal at the hit, unit length, world space.
    Vector3 normal{0, 0, 0};
    /// Metres from the origin along the ray (for a sphere cast, how far the sphere travelled).
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The hit body's transform, else the collider's.
    Transform* transform = nullptr;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kIgnoreRaycastLayer = 1u << 2;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Longest ray actually traced, metres; longer or infinite rays are cut to it.
    static constexpr float kMaxRayLength = 5000;

    /// Metres per second squared; (0, -9.81, 0) in every new engine.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    /// False by default: queries skip triggers unless asked.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    /// Contacts and triggers between the two layers (0..31) stop (or start again). Queries ignore this.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// Nearest hit along the ray. Skips triggers (by default), disabled colliders and any collider
    /// that contains the origin. A zero direction hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit, same rules.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere along the ray; colliders it already overlaps at the start are skipped.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into `results` (cleared first; its storage is kept, so a caller reusing it allocates only
    /// when more colliders overlap than ever before). Returns how many were found.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Brings the physics world up to date with transform writes now (queries and steps do it anyway).
    static void SyncTransforms();
};
