// Level pieces for navigation tests: a static floor, static walls, agents standing on the floor.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

namespace navtest {

/// A flat static floor of `width` x `depth` metres centred on the origin at y = 0.
inline GameObject* Floor(float width, float depth) {
    GameObject* g = GameObject::Create("floor");
    g->isStatic = true;
    g->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(width, depth, 4);
    return g;
}

/// A static box standing on the floor: centre (x, z) on the ground, size in metres, 2 m high.
inline GameObject* Wall(float x, float z, float sizeX, float sizeZ, float height = 2.0f) {
    GameObject* g = GameObject::Create("wall");
    g->isStatic = true;
    g->AddComponent<MeshFilter>()->mesh = Mesh::CreateBox({sizeX, height, sizeZ});
    g->transform()->SetPosition({x, height * 0.5f, z});
    return g;
}

inline NavMeshAgent* Agent(const char* name, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    return g->AddComponent<NavMeshAgent>();
}

inline float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The "has it arrived" check the game runs on its agents every frame.
inline bool Arrived(const NavMeshAgent& a) {
    if (a.pathPending() || a.remainingDistance() > a.stoppingDistance) return false;
    return !a.hasPath() || Vec3::SqrMagnitude(a.velocity()) <= 0.5f;
}

}  // namespace navtest
