// The static navigation queries, answered by the current engine's navigation module.
#include "engine/nav/NavMesh.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace {
// Gives static access to the current engine's navigation world. Queries and commands fetch it
// through this helper, which reports a missing engine under the caller's name and returns null, so
// callers fall back to false, defaults or doing nothing. The counters and IsAreaEnabled use Find
// instead and answer without a report.
NavMeshWorld* World(const char* what) {
    NavMeshWorld* world = NavMeshWorld::Get();
    Expect(world != nullptr, "NavMesh::{} called with no engine running", what);
    return world;
}
}  // namespace

float NavMeshPath::Length() const {
    float sum = 0;
    // Starts at 1 so each corner pairs with the one before; none or one gives 0. Corners (0,0,0),
    // (3,0,0), (3,0,4) give 3 + 4 = 7.
    for (size_t i = 1; i < corners.size(); ++i)
        sum += Vec3::Distance(corners[i - 1], corners[i]);
    return sum;
}

bool NavMesh::SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit, int areaMask) {
    // Reset before the lookup, so a failed call never leaves an earlier result in the caller's
    // hit.
    hit = NavMeshHit{};
    NavMeshWorld* world = World("SamplePosition");
    return world && world->SamplePosition(source, maxDistance, hit, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path, int areaMask) {
    path.Clear();
    NavMeshWorld* world = World("CalculatePath");
    return world && world->CalculatePath(source, target, path, areaMask);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshWorld* world = World("Raycast");
    return world && world->Raycast(source, target, hit, areaMask);
}

void NavMesh::Bake() {
    if (NavMeshWorld* world = World("Bake")) world->Bake();
}

const NavMeshSettings& NavMesh::settings() {
    // Static because the function returns a reference, which must outlive the call when there is
    // no world.
    static const NavMeshSettings fallback;
    NavMeshWorld* world = World("settings");
    return world ? world->settings() : fallback;
}

void NavMesh::SetSettings(const NavMeshSettings& settings) {
    if (NavMeshWorld* world = World("SetSettings")) world->SetSettings(settings);
}

int NavMesh::GetAreaFromName(const std::string& name) {
    const NavMeshSettings& s = settings();
    // Unnamed areas are skipped, so an empty name gives -1; with duplicate names the lowest index
    // wins.
    for (int i = 0; i < NavArea::Count; ++i)
        if (!s.areaName[i].empty() && s.areaName[i] == name) return i;
    return -1;
}

int NavMesh::polygonCount() {
    NavMeshWorld* world = NavMeshWorld::Find();
    return world ? world->polygonCount() : 0;
}

int NavMesh::bakeCount() {
    NavMeshWorld* world = NavMeshWorld::Find();
    return world ? world->bakeCount() : 0;
}

void NavMesh::SetAreaEnabled(int area, bool enabled) {
    if (NavMeshWorld* world = World("SetAreaEnabled")) world->SetAreaEnabled(area, enabled);
}

bool NavMesh::IsAreaEnabled(int area) {
    const NavMeshWorld* world = NavMeshWorld::Find();
    // Without a world nothing has been switched off, so any index in range counts as enabled.
    return world ? world->IsAreaEnabled(area) : area >= 0 && area < NavArea::Count;
}
