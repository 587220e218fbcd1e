// Agent commands, forwarded to the engine's navigation which owns the crowd.
#include "engine/nav/NavMeshAgent.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace {
// Passes agent commands to the navigation world, which fills in most of the agent's private state
// as a friend. Commands go through this helper, which reports a missing engine with the agent's
// name; read-only queries and removal use Find and quietly do without a world. Enabling adds the
// agent, disabling or destroying removes it.
NavMeshWorld* WorldFor(const NavMeshAgent& agent, const char* what) {
    NavMeshWorld* world = NavMeshWorld::Get();
    Expect(world != nullptr, "NavMeshAgent '{}': {} ignored, no engine is running", agent.name(), what);
    return world;
}
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshWorld* world = WorldFor(*this, "SetDestination");
    return world && world->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (NavMeshWorld* world = WorldFor(*this, "ResetPath")) world->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshWorld* world = WorldFor(*this, "Warp");
    return world && world->Warp(*this, position);
}

void NavMeshAgent::Move(const Vector3& offset) {
    if (NavMeshWorld* world = WorldFor(*this, "Move")) world->Move(*this, offset);
}

void NavMeshAgent::SetStopped(bool stopped) {
    NavMeshWorld* world = WorldFor(*this, "isStopped");
    // The flag lives on the agent itself, so the usability check has to be made here before it
    // changes.
    if (world && world->CheckUsable(*this, "isStopped")) stopped_ = stopped;
}

float NavMeshAgent::remainingDistance() const {
    NavMeshWorld* world = NavMeshWorld::Find();
    return world ? world->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() {
    if (!isActiveAndEnabled()) return false;
    // Must run before slot_ is read, since it can place an agent that is still waiting; slot_
    // stays -1 while unplaced.
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->PrepareAgent(*this);
    return slot_ >= 0;
}

void NavMeshAgent::GetPathCorners(std::vector<Vector3>& out) const {
    // Cleared first, so the caller gets an empty list when there is no world.
    out.clear();
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->GetPathCorners(*this, out);
}

void NavMeshAgent::OnEnable() {
    if (NavMeshWorld* world = NavMeshWorld::Get()) world->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    // Find, never Get: at shutdown the module may be the only thing left to tear down.
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->RemoveAgent(this);
}

void NavMeshAgent::OnDestroy() {
    if (NavMeshWorld* world = NavMeshWorld::Find()) world->RemoveAgent(this);
}
