// Navigation at run time: the baked mesh, its queries, and the crowd that steers every agent.
#include "engine/nav/NavMeshWorld.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavShapes.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace {

// Longest polygon path one query may return. It also sizes the shared `path` buffer in Impl, so
// the two must change together.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxStraight = 512;
// Search nodes the query may open. When Detour's A* runs out of them it returns the best path
// found so far, which the callers here then see as partial.
constexpr int kQueryNodes = 4096;
// Within this many metres of its path's end an agent has arrived: the path is done.
constexpr float kArriveDistance = 0.05f;
// A transform this far (metres) from where the agent last put it has been moved by someone else.
constexpr float kMovedEpsilon = 1e-3f;
// A moved agent that slides along the mesh to within this of the new place keeps its corridor.
constexpr float kSlideTolerance = 0.05f;
// Metres before its path's end (at least twice its radius) where an agent stops avoiding.
constexpr float kFinalStretch = 1.0f;
// Agents slower than this (m/s) keep their facing.
constexpr float kTurnMinSpeed = 0.1f;
// Avoidance quality used by every agent (index into the crowd's sampling presets set up below).
constexpr unsigned char kAvoidanceQuality = 2;

Vector3 ToVec(const float* p) {
    return {p[0], p[1], p[2]};
}

void FromVec(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Guards values set by game code: NaN or infinity gives the fallback, anything else is raised to
// at least `lo`. Sane(-3, 0, 8) is 0, while Sane(NaN, 0, 8) is 8.
float Sane(float v, float lo, float fallback) {
    return std::isfinite(v) ? std::max(v, lo) : fallback;
}

// Ignores height, because a point handed in by the game may float above or sink below the mesh
// surface and still be at the right place.
float Dist2D(const float* a, const float* b) {
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Holds the Detour objects and the lists of registered components. Changes only set `dirty`; the
// next query, command or step goes through EnsureBuilt, which rebuilds once. An agent's `slot_` is
// its index in the crowd and is meaningful only for the crowd that gave it, so whatever replaces
// the crowd must first set the slots to -1 and then place the agents again. A slot of 0 or more
// therefore implies a live crowd and query.
struct NavMeshWorld::Impl {
    NavMeshSettings settings = NavMeshSettings::Load();
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    // Outlives FreeRuntime on purpose: Rebuild reads it so that a crowd that has grown does not
    // shrink at the next bake.
    int crowdCapacity = 0;
    // Starts true so that the first use bakes. Rebuild clears it even when no mesh results, so an
    // empty scene is not baked again on each query.
    bool dirty = true;
    // Stops a call that arrives during Gather or the build from starting a second bake inside the
    // first.
    bool baking = false;
    // Counts the bakes started, including those that end without a mesh.
    int bakes = 0;
    int polygons = 0;
    // Bumped whenever an agent may have moved or changed path; cached remaining distances compare to it.
    uint64_t stamp = 1;
    // The filter warning is logged once per world, since FilterSlot runs for each placed agent in
    // each step.
    bool warnedFilters = false;

    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<NavMeshModifierVolume*> volumes;

    // Area masks of the crowd's query filters, by filter slot; slot 0 is every area.
    int filterMasks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {NavMesh::AllAreas};
    // Slots are handed out in order and not given back, so a mask keeps its slot for the life of
    // the world, across rebuilds too.
    int filterCount = 1;
    // Area bits switched off for every agent and query (doors shut), without touching the mesh.
    int disabledAreas = 0;

    // Scratch for queries, reused so that steady-state steps do not allocate.
    dtPolyRef path[kMaxPathPolys];
    // Remaining, CalculatePath and GetPathCorners all write here, so a result lasts only until the
    // next of them runs. Copy out what is needed at once.
    float straight[kMaxStraight * 3];
    unsigned char straightFlags[kMaxStraight];
    dtPolyRef straightRefs[kMaxStraight];

    ~Impl() { FreeRuntime(); }

    // The crowd and the query both point into the mesh, so the mesh goes last. The dtFree
    // functions accept null, which lets this run on a half-built state. Agents' slots are not
    // touched here; Rebuild drops them beforehand.
    void FreeRuntime() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }

    // ---- filters ---------------------------------------------------------------------------------

    dtQueryFilter MakeFilter(int areaMask) const {
        dtQueryFilter f;
        f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        // Exclude flags win over include flags in Detour, so a disabled area is closed even to
        // agents whose mask contains it.
        f.setExcludeFlags(static_cast<unsigned short>(disabledAreas & 0xffff));
        // Polygons store their area one higher than the NavArea index, so PlayerOnly (2) takes its
        // cost from slot 3. SamplePosition and Raycast subtract the 1 again when they report an
        // area.
        for (int a = 0; a < NavArea::Count; ++a)
            f.setAreaCost(a + 1, settings.areaCost[a]);
        return f;
    }

    void ConfigureCrowdFilter(int slot) {
        // Without a crowd there is nothing to update; InitCrowd configures all slots in use when
        // it makes one.
        if (!crowd) return;
        *crowd->getEditableFilter(slot) = MakeFilter(filterMasks[slot]);
    }

    // Finds the crowd filter for a mask, or claims a new slot for it. The slot must be recorded in
    // `filterMasks` before it is configured, because ConfigureCrowdFilter reads the mask from
    // there.
    int FilterSlot(int areaMask) {
        // Only the low 16 bits count, one per area, so -1 and 0xffff are the same mask and share a
        // slot.
        const int mask = areaMask & 0xffff;
        for (int i = 0; i < filterCount; ++i)
            if ((filterMasks[i] & 0xffff) == mask) return i;
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            if (!warnedFilters)
                Debug::LogWarning(
                    "Navigation: more than {} different agent area masks; extra ones walk every area",
                    DT_CROWD_MAX_QUERY_FILTER_TYPE);
            warnedFilters = true;
            // Slot 0 includes all areas, so an agent that gets it may enter areas its own mask
            // leaves out. Areas switched off by `disabledAreas` stay closed to it.
            return 0;
        }
        filterMasks[filterCount] = mask;
        ConfigureCrowdFilter(filterCount);
        return filterCount++;
    }

    // Half size of the box searched for the mesh point nearest a position. With a baked radius of
    // 0.5 it reaches max(2, 2) = 2 m sideways, with a radius of 1 it reaches 4 m. Up and down it
    // reaches one agent height.
    void PlacementExtents(float* half) const {
        const float across = std::max(2.0f, settings.agentRadius * 4.0f);
        half[0] = across;
        half[1] = settings.agentHeight;
        half[2] = across;
    }

    // ---- building --------------------------------------------------------------------------------

    void Gather(NavBuildInput& in) {
        for (MeshFilter* mf : FindObjectsOfType<MeshFilter>()) {
            GameObject* go = mf->gameObject();
            // Only static objects are baked, so moving things do not leave a stale footprint; a
            // moving blocker needs an obstacle instead.
            if (!go->isStatic || !mf->mesh) continue;
            const Mesh& m = *mf->mesh;
            const size_t nv = m.vertices.size();
            // One index past the vertex list would read outside it, so the whole mesh is left out
            // rather than just the bad triangle.
            if (m.indices.size() % 3 != 0 ||
                std::any_of(m.indices.begin(), m.indices.end(), [nv](uint32_t i) { return i >= nv; })) {
                Debug::LogWarning("Navigation bake: mesh of '{}' has bad triangle indices; skipped",
                                  go->name);
                continue;
            }
            const Matrix4x4 toWorld = go->transform()->localToWorldMatrix();
            // A mirroring transform turns the winding inside out.
            const bool flip = glm::determinant(glm::mat3(toWorld)) < 0;
            // Vertices are stored as flat x, y, z floats, so 24 floats already present mean that
            // this mesh's indices start at 8.
            const int base = static_cast<int>(in.vertices.size() / 3);
            for (const Vector3& v : m.vertices) {
                const Vector3 w = Vector3(toWorld * Vector4(v, 1.0f));
                in.vertices.insert(in.vertices.end(), {w.x, w.y, w.z});
            }
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const int a = base + static_cast<int>(m.indices[t]);
                const int b = base + static_cast<int>(m.indices[t + 1]);
                const int c = base + static_cast<int>(m.indices[t + 2]);
                // Winding decides which side of a triangle faces up, so swapping two corners keeps
                // the floors of a mirrored object walkable.
                if (flip)
                    in.triangles.insert(in.triangles.end(), {a, c, b});
                else
                    in.triangles.insert(in.triangles.end(), {a, b, c});
            }
        }
        for (NavMeshObstacle* o : obstacles) {
            // The baked state is recorded for obstacles that do not carve as well. CheckObstacles
            // needs it to notice when one of them starts.
            o->bakedCarving_ = o->isActiveAndEnabled() && o->carve;
            o->bakedPose_ = o->transform()->localToWorldMatrix();
            o->bakedShape_ = o->shape;
            o->bakedCenter_ = o->center;
            o->bakedSize_ = o->size;
            o->bakedRadius_ = o->radius;
            o->bakedHeight_ = o->height;
            if (!o->bakedCarving_) continue;
            NavPrism p;
            p.cornerCount = o->Footprint(p.corners, p.minY, p.maxY);
            p.area = NavArea::NotWalkable;
            in.prisms.push_back(p);
        }
        for (NavMeshModifierVolume* v : volumes) {
            if (!v->isActiveAndEnabled()) continue;
            // An index outside the range has no cost entry and no bit in the 16-bit masks, so the
            // volume is skipped.
            if (v->area < 0 || v->area >= NavArea::Count) {
                Debug::LogWarning("Navigation bake: volume '{}' has area {} outside [0, {}); skipped",
                                  v->name(), v->area, NavArea::Count);
                continue;
            }
            NavPrism p;
            p.cornerCount = v->Footprint(p.corners, p.minY, p.maxY);
            p.area = v->area;
            in.prisms.push_back(p);
        }
    }

    // Sets up the crowd for the current mesh, reusing the crowd object if there is one.
    // Initialising drops the agents it held, so callers must have cleared their slots and must
    // place them again. On failure `crowd` is null.
    bool InitCrowd(int capacity) {
        if (!mesh) return false;
        if (!crowd) crowd = dtAllocCrowd();
        // The second argument is the largest agent radius the crowd should expect: twice the baked
        // radius, but at least 1 m.
        if (!crowd || !crowd->init(capacity, std::max(1.0f, settings.agentRadius * 2.0f), mesh)) {
            Debug::LogError("Navigation: cannot set up a crowd of {} agents", capacity);
            dtFreeCrowd(crowd);
            crowd = nullptr;
            return false;
        }
        crowdCapacity = capacity;
        // Velocity sampling presets from cheap to thorough: (divisions, rings, depth).
        const int presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            // Starting from the library's own preset keeps the weights that are not set here.
            // Agents use entry 2, which is 7 divisions, 2 rings and depth 3.
            dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
            p.velBias = 0.5f;
            p.horizTime = 1.0f;
            p.adaptiveDivs = static_cast<unsigned char>(presets[i][0]);
            p.adaptiveRings = static_cast<unsigned char>(presets[i][1]);
            p.adaptiveDepth = static_cast<unsigned char>(presets[i][2]);
            crowd->setObstacleAvoidanceParams(i, &p);
        }
        // A new crowd has default filters, so the masks already handed out must be written again
        // or agents would walk by the wrong costs and areas.
        for (int i = 0; i < filterCount; ++i)
            ConfigureCrowdFilter(i);
        return true;
    }

    // Saves where the agents are, builds new mesh data, swaps the Detour objects, then places the
    // agents again and plans their paths anew. The new path starts from the saved place, so an
    // agent on its way keeps going to the same destination.
    void Rebuild() {
        if (baking) return;
        baking = true;
        // Cleared before the scene is read, so that a change reported during the bake sets it
        // again and is not lost.
        dirty = false;
        ++bakes;
        ++stamp;

        // What every agent was doing, to carry it onto the new mesh.
        struct Saved {
            Vector3 feet;
            Vector3 velocity;
        };
        std::vector<Saved> saved;
        saved.reserve(agents.size());
        for (NavMeshAgent* a : agents) {
            // Where the agent is: its simulated place, unless the game has moved its transform since.
            const Vector3 now = a->transform()->position();
            const bool moved = a->updatePosition && a->hasWritten_ &&
                               Vec3::Magnitude(now - a->writtenPosition_) > kMovedEpsilon;
            const Vector3 at = a->slot_ >= 0 && !moved ? a->position_ : now;
            // Feet are the position without `baseOffset`: an agent at y = 1 with an offset of 1
            // stands at 0. The mesh and the crowd work in feet, transforms and `position_` include
            // the offset.
            saved.push_back({at - Vector3(0, a->baseOffset, 0), a->velocity_});
            // The old crowd is about to be freed, so its slot numbers must not survive it.
            a->slot_ = -1;
            // The new mesh may reach an agent the old one did not, so it gets another try and, if
            // that fails, a fresh warning.
            a->warnedOffMesh_ = false;
        }

        NavBuildInput input;
        Gather(input);
        NavMeshData data = BuildNavMeshData(input, settings, polygons);
        // FreeRuntime below sets `polygons` to 0, so the new count is kept aside and put back only
        // once the mesh and its query are ready.
        const int builtPolygons = polygons;
        // A scene without static triangles is allowed to have no mesh and stays quiet; geometry
        // that yields nothing is worth a warning.
        if (data.empty() && !input.triangles.empty())
            Debug::LogWarning("Navigation bake: {} static triangles gave no walkable surface",
                              input.triangles.size() / 3);
        // The old mesh goes even when the new data is empty, so a failed bake leaves no mesh
        // rather than one that no longer matches the scene.
        FreeRuntime();
        if (!data.empty()) {
            mesh = dtAllocNavMesh();
            const int size = data.size();
            unsigned char* bytes = data.Release();
            if (!mesh || dtStatusFailed(mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
                Debug::LogError("Navigation: the baked mesh could not be loaded");
                if (mesh)
                    dtFreeNavMesh(mesh);  // frees the bytes it was handed
                else
                    dtFree(bytes);
                mesh = nullptr;
            }
        }
        if (mesh) {
            query = dtAllocNavMeshQuery();
            if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
                Debug::LogError("Navigation: cannot set up mesh queries");
                // A mesh that cannot be queried is of no use. Freeing it keeps the rule that the
                // mesh and the query exist together, which EnsureBuilt relies on when it tests
                // only the query.
                FreeRuntime();
            }
        }
        if (mesh) {
            polygons = builtPolygons;
            int capacity = std::max(settings.maxAgents, crowdCapacity);
            // Room for all agents is made up front, so placing them below need not grow the crowd
            // halfway. With 128 slots and 300 agents the size goes 128, 256, 512.
            while (capacity < static_cast<int>(agents.size()))
                capacity *= 2;
            InitCrowd(capacity);
        }

        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            // With no crowd the agents stay unplaced and lose their paths; a later rebuild places
            // them from their transforms.
            if (!crowd) {
                a.hasPath_ = false;
                continue;
            }
            // Read before it is cleared, since it decides whether to plan again below.
            const bool hadPath = a.hasPath_;
            a.hasPath_ = false;
            if (!PlaceAt(a, saved[i].feet, true)) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(a.slot_);
            // Placing an agent starts it at rest. Restoring the velocity in the crowd and in the
            // agent keeps a walking agent from stopping short at each rebuild.
            FromVec(saved[i].velocity, ag->vel);
            a.velocity_ = saved[i].velocity;
            // `destination_` survived the rebuild. If it cannot be reached at all now, the agent
            // stays without a path and its status says so.
            if (hadPath && !PathTo(a, a.destination_)) a.status_ = NavMeshPathStatus::Invalid;
        }
        baking = false;
    }

    // Entry point for whatever needs a current mesh. Obstacles are polled here as well as in Step,
    // so a query made right after a door closes already sees the door. True means that queries
    // work, not that there is a crowd.
    bool EnsureBuilt() {
        CheckObstacles();
        if (dirty) Rebuild();
        return query != nullptr;
    }

    // ---- agents ----------------------------------------------------------------------------------

    dtCrowdAgentParams ParamsFor(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = Sane(a.radius, 0.01f, 0.5f);
        p.height = Sane(a.height, 0.01f, 2.0f);
        p.maxAcceleration = Sane(a.acceleration, 0.0f, 8.0f);
        // Stopping is done by a top speed of 0: the path is kept, and the agent carries on once
        // `stopped_` or `braking_` is cleared.
        p.maxSpeed = (a.stopped_ || a.braking_) ? 0.0f : Sane(a.speed, 0.0f, 0.0f);
        // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and
        // walls and up to 15 m ahead for shortcuts.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 0.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // Avoidance also steers off the mesh's edges, so an agent whose goal lies on an edge (a wall, a
        // shut door) would creep toward it for ever; on the last stretch only the crowd's pushing apart
        // keeps agents from overlapping.
        if (!a.finalStretch_) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = kAvoidanceQuality;
        p.queryFilterType = static_cast<unsigned char>(a.filterSlot_);
        p.userData = nullptr;
        return p;
    }

    void WritePosition(NavMeshAgent& a) {
        // When the game moves the object itself, `hasWritten_` also stays unset, which keeps
        // SyncFromTransform from taking those moves for outside pushes.
        if (!a.updatePosition) return;
        Transform* t = a.transform();
        t->SetPosition(a.position_);
        // Read back: a parent's transform may round the value, and the next comparison must be exact.
        a.writtenPosition_ = t->position();
        a.hasWritten_ = true;
    }

    void Turn(NavMeshAgent& a, float dt) {
        if (!a.updateRotation || dt <= 0) return;
        // Height is dropped so that an agent on a slope stays upright.
        const Vector3 flat(a.velocity_.x, 0, a.velocity_.z);
        if (Vec3::Magnitude(flat) < kTurnMinSpeed) return;
        Transform* t = a.transform();
        const Quaternion want = Quat::LookRotation(flat);
        t->SetRotation(Quat::RotateTowards(t->rotation(), want, Sane(a.angularSpeed, 0.0f, 0.0f) * dt));
    }

    // Copies the crowd's result into the fields the game reads. The transform is a separate step,
    // WritePosition, because GrowCrowd must update one without the other.
    void SyncOut(NavMeshAgent& a, const dtCrowdAgent* ag) {
        a.position_ = ToVec(ag->npos) + Vector3(0, a.baseOffset, 0);
        a.velocity_ = ToVec(ag->vel);
        a.desiredVelocity_ = ToVec(ag->dvel);
    }

    // Adds the agent to the crowd at the mesh point nearest `feet`. False (agent left off the mesh) when
    // there is none.
    bool PlaceAt(NavMeshAgent& a, const Vector3& feet, bool writeTransform) {
        if (!crowd || !query) return false;
        // The slot must be known before the search, since the nearest point has to lie in an area
        // this agent may enter.
        a.filterSlot_ = FilterSlot(a.areaMask);
        const dtQueryFilter* filter = crowd->getFilter(a.filterSlot_);
        float center[3], half[3], nearest[3];
        FromVec(feet, center);
        PlacementExtents(half);
        dtPolyRef ref = 0;
        query->findNearestPoly(center, half, filter, &ref, nearest);
        if (!ref) {
            // The flag silences repeats until the agent is placed, while `lastPlacementTry_` lets
            // Prepare skip further searches until the agent has moved.
            if (!a.warnedOffMesh_)
                Debug::LogWarning(
                    "NavMeshAgent '{}' at ({:.2f}, {:.2f}, {:.2f}) is not close enough to the "
                    "navigation mesh",
                    a.name(), feet.x, feet.y, feet.z);
            a.warnedOffMesh_ = true;
            a.lastPlacementTry_ = feet;
            return false;
        }
        const dtCrowdAgentParams params = ParamsFor(a);
        int idx = crowd->addAgent(nearest, &params);
        // A negative index means that the crowd is full. Growing re-creates it and gives the other
        // agents new slots, but the filter slot in `params` stays valid because `filterMasks` is
        // kept.
        if (idx < 0) {
            GrowCrowd();
            if (!crowd) return false;
            idx = crowd->addAgent(nearest, &params);
            if (idx < 0) {
                Debug::LogError("Navigation: no crowd slot for agent '{}'", a.name());
                return false;
            }
        }
        a.slot_ = idx;
        a.warnedOffMesh_ = false;
        // A newly added crowd agent has no target, so path state left from an earlier placement is
        // dropped. Callers that want the old path back call PathTo afterwards.
        a.hasPath_ = false;
        a.braking_ = false;
        a.finalStretch_ = false;
        SyncOut(a, crowd->getAgent(idx));
        if (writeTransform) WritePosition(a);
        ++stamp;
        return true;
    }

    void GrowCrowd() {
        // Re-creating the crowd drops every slot: note each agent's state, then add them all back.
        struct Saved {
            NavMeshAgent* agent;
            Vector3 feet;
            Vector3 velocity;
            bool hadPath;
        };
        std::vector<Saved> saved;
        for (NavMeshAgent* a : agents)
            if (a->slot_ >= 0) {
                saved.push_back({a, a->position_ - Vector3(0, a->baseOffset, 0), a->velocity_, a->hasPath_});
                a->slot_ = -1;
            }
        // Doubles the capacity, for example from 128 to 256. On failure the crowd is null and the
        // agents are left unplaced, which PlaceAt checks for.
        if (!InitCrowd(std::max(16, crowdCapacity * 2))) return;
        for (const Saved& s : saved) {
            // The transform is not written, so a move the game made since the last step still
            // differs from `writtenPosition_` and is picked up later.
            if (!PlaceAt(*s.agent, s.feet, false)) continue;
            FromVec(s.velocity, crowd->getEditableAgent(s.agent->slot_)->vel);
            if (s.hadPath) PathTo(*s.agent, s.agent->destination_);
        }
    }

    // Puts a crowd agent at a mesh point with no motion and no target.
    void ResetAt(dtCrowdAgent* ag, int slot, dtPolyRef ref, const float* pos) {
        crowd->resetMoveTarget(slot);
        ag->corridor.reset(ref, pos);
        // The wall segments cached around the old place would push the agent at the new one.
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0;
        ag->targetReplanTime = 0;
        ag->nneis = 0;
        ag->ncorners = 0;
        ag->desiredSpeed = 0;
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->vel, 0, 0, 0);
        dtVcopy(ag->npos, pos);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    }

    // Plans a path from the agent's place to the mesh point nearest `target` and hands it to the crowd.
    bool PathTo(NavMeshAgent& a, const Vector3& target) {
        // Each failure return comes before any change to the agent, so an earlier path is still in
        // force then and the caller decides whether to clear it.
        if (a.slot_ < 0 || !crowd || !query) return false;
        dtCrowdAgent* ag = crowd->getEditableAgent(a.slot_);
        const dtQueryFilter* filter = crowd->getFilter(a.filterSlot_);
        float center[3], half[3], endPos[3];
        FromVec(target, center);
        PlacementExtents(half);
        dtPolyRef endRef = 0;
        query->findNearestPoly(center, half, filter, &endRef, endPos);
        if (!endRef) return false;
        // The path starts at the corridor's own polygon and position, which is the place the crowd
        // steers from.
        const dtPolyRef startRef = ag->corridor.getFirstPoly();
        int n = 0;
        const dtStatus status =
            query->findPath(startRef, endRef, ag->corridor.getPos(), endPos, filter, path, &n, kMaxPathPolys);
        if (dtStatusFailed(status) || n == 0) return false;
        // Detour succeeds even when the goal is out of reach and returns the path that comes
        // closest. Such a path ends in a polygon other than the goal's.
        const bool partial = path[n - 1] != endRef;
        // Keeps the requested point, not the end of a partial path, so that after a rebuild opens
        // the way the agent goes all the way. `target` may be this same field, so it must not be
        // read after this line.
        a.destination_ = ToVec(endPos);
        float goal[3];
        dtVcopy(goal, endPos);
        // A partial path has to end on its own last polygon, so the goal becomes the point there
        // nearest to the wanted one.
        if (partial) query->closestPointOnPoly(path[n - 1], endPos, goal, nullptr);
        // The crowd would plan this itself over later frames; handing it the finished path makes the
        // result visible before SetDestination returns. Aiming its target at the path's own last polygon
        // stops it from re-planning a partial path toward the unreachable point.
        ag->corridor.setCorridor(goal, path, n);
        ag->boundary.reset();
        ag->partial = partial;
        ag->targetRef = path[n - 1];
        dtVcopy(ag->targetPos, goal);
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        // Forgets a path request the crowd may still have queued, whose result would replace this
        // path.
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        a.hasPath_ = true;
        a.status_ = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
        ++stamp;
        // The stamp has to be raised first, or Remaining could return the length of the previous
        // path.
        const float left = Remaining(a);
        // Set now rather than after the next crowd update, so that a target already within
        // stopping distance does not make the agent set off.
        a.braking_ = a.stoppingDistance > 0 && left <= a.stoppingDistance;
        // An agent of radius 0.8 stops avoiding 1.6 m before the end; one of 0.5 or less does so
        // at 1 m.
        a.finalStretch_ = left <= std::max(kFinalStretch, 2.0f * a.radius);
        return true;
    }

    // Ends the path but leaves the velocity alone, so the crowd slows the agent by its own
    // acceleration. Callers that need it to stand at once clear the velocity themselves.
    void ClearPath(NavMeshAgent& a) {
        a.hasPath_ = false;
        a.braking_ = false;
        a.finalStretch_ = false;
        a.status_ = NavMeshPathStatus::Invalid;
        if (a.slot_ >= 0 && crowd) {
            crowd->resetMoveTarget(a.slot_);
            dtCrowdAgent* ag = crowd->getEditableAgent(a.slot_);
            // Shrinks the corridor to the agent's current polygon, so that no remains of the old
            // route are left to follow.
            ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
            // The crowd skips steering for an agent without a target, so a speed left here would
            // not be brought down by it.
            ag->desiredSpeed = 0;
        }
        ++stamp;
    }

    // Takes the agent out of the crowd but leaves it registered; Prepare may place it again later.
    void Unplace(NavMeshAgent& a) {
        if (a.slot_ >= 0 && crowd) crowd->removeAgent(a.slot_);
        a.slot_ = -1;
        a.hasPath_ = false;
        a.braking_ = false;
        a.velocity_ = a.desiredVelocity_ = Vector3(0);
        ++stamp;
    }

    // Follows the game moving the agent's transform: a small push slides the agent along the mesh and
    // keeps its path; a jump re-places it at the nearest mesh point and plans again to its destination.
    void SyncFromTransform(NavMeshAgent& a) {
        if (!a.updatePosition || !a.hasWritten_ || a.slot_ < 0) return;
        const Vector3 now = a.transform()->position();
        if (Vec3::Magnitude(now - a.writtenPosition_) <= kMovedEpsilon) return;
        const Vector3 feet = now - Vector3(0, a.baseOffset, 0);
        dtCrowdAgent* ag = crowd->getEditableAgent(a.slot_);
        const dtQueryFilter* filter = crowd->getFilter(a.filterSlot_);
        float want[3];
        FromVec(feet, want);
        // Moves along the mesh surface from the present place and stops at its edges, so the agent
        // ends near `want` only if it can walk there directly.
        ag->corridor.movePosition(want, query, filter);
        if (Dist2D(ag->corridor.getPos(), want) <= kSlideTolerance) {
            dtVcopy(ag->npos, ag->corridor.getPos());
        } else {
            float half[3], nearest[3];
            PlacementExtents(half);
            dtPolyRef ref = 0;
            query->findNearestPoly(want, half, filter, &ref, nearest);
            // With no mesh near the new place the agent leaves the crowd and its transform stays
            // where the game put it. Recording this try keeps Prepare from searching and warning
            // again until it moves.
            if (!ref) {
                Debug::LogWarning(
                    "NavMeshAgent '{}' was moved to ({:.2f}, {:.2f}, {:.2f}), away from the "
                    "navigation mesh",
                    a.name(), feet.x, feet.y, feet.z);
                Unplace(a);
                a.warnedOffMesh_ = true;
                a.lastPlacementTry_ = feet;
                return;
            }
            // ResetAt clears the velocity, so it is saved around the call to let the agent keep
            // its momentum through the jump.
            const Vector3 keepVelocity = ToVec(ag->vel);
            ResetAt(ag, a.slot_, ref, nearest);
            FromVec(keepVelocity, ag->vel);
            if (a.hasPath_ && !PathTo(a, a.destination_)) ClearPath(a);
        }
        // Writing back snaps the transform to the mesh and renews `writtenPosition_`; otherwise
        // the same move would be handled again in the next step.
        SyncOut(a, ag);
        WritePosition(a);
        ++stamp;
    }

    // Everything a command needs first: a current mesh, and the agent placed where its transform is.
    void Prepare(NavMeshAgent& a, bool ensureBuilt = true) {
        // Step passes false because it has already brought the mesh up to date once for all
        // agents.
        if (!a.registered_) return;
        if (ensureBuilt) EnsureBuilt();
        if (!crowd) return;
        if (a.slot_ < 0) {
            const Vector3 feet = a.transform()->position() - Vector3(0, a.baseOffset, 0);
            // After a failed try the search is repeated only once the agent has moved, which keeps
            // stranded agents cheap.
            if (!a.warnedOffMesh_ || Vec3::Magnitude(feet - a.lastPlacementTry_) > kMovedEpsilon)
                PlaceAt(a, feet, true);
        } else {
            SyncFromTransform(a);
        }
    }

    // Gate for the commands. It prepares the agent first, so on true the mesh is current and the
    // slot, crowd and query can be used without more checks. `what` names the command in the log.
    bool Usable(NavMeshAgent& a, const char* what) {
        if (!a.isActiveAndEnabled()) {
            Debug::LogWarning("NavMeshAgent '{}': {} ignored, the agent is disabled", a.name(), what);
            return false;
        }
        Prepare(a);
        if (a.slot_ < 0) {
            Debug::LogWarning("NavMeshAgent '{}': {} ignored, the agent is not on the navigation mesh",
                              a.name(), what);
            return false;
        }
        return true;
    }

    // Length of the corner-to-corner path to the end, not the straight distance: corners 3 m and
    // then 4 m apart give 7. For a partial path it runs to the reachable end. Without a path it is
    // 0, so 0 alone does not prove arrival.
    float Remaining(const NavMeshAgent& a) {
        if (!a.hasPath_ || a.slot_ < 0 || !crowd || !query) return 0.0f;
        // Several calls between two changes cost one path walk. Code that moves an agent or alters
        // its corridor must raise `stamp`, or this returns an old length.
        if (a.remainingStamp_ == stamp) return a.remaining_;
        const dtCrowdAgent* ag = crowd->getAgent(a.slot_);
        int n = 0;
        query->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(), ag->corridor.getPath(),
                                ag->corridor.getPathCount(), straight, straightFlags, straightRefs, &n,
                                kMaxStraight, 0);
        float sum = 0;
        const float* prev = ag->corridor.getPos();
        for (int i = 0; i < n; ++i) {
            sum += dtVdist(prev, &straight[i * 3]);
            prev = &straight[i * 3];
        }
        a.remaining_ = sum;
        a.remainingStamp_ = stamp;
        return sum;
    }

    // ---- the frame -------------------------------------------------------------------------------

    bool ObstacleMoved(const NavMeshObstacle& o) const {
        // Changes to the shape's own fields count however small they are; the threshold applies
        // only to movement of the transform.
        if (o.shape != o.bakedShape_ || o.center != o.bakedCenter_ || o.size != o.bakedSize_ ||
            o.radius != o.bakedRadius_ || o.height != o.bakedHeight_)
            return true;
        const Matrix4x4 now = o.transform()->localToWorldMatrix();
        // An unchanged matrix is the usual case, and this exit skips the corner test.
        if (now == o.bakedPose_) return false;
        // Compare where the shape's extreme points went under the old and the new pose.
        const Vector3 h = o.shape == NavMeshObstacleShape::Box ? glm::abs(o.size) * 0.5f
                                                               : Vector3(o.radius, o.height * 0.5f, o.radius);
        const float threshold = Sane(o.moveThreshold, 0.0f, 0.1f);
        // The bits of i pick the signs of x, y and z: i = 5 is (+x, -y, +z). A cylinder is tested
        // by the box around it.
        for (int i = 0; i < 8; ++i) {
            const Vector4 local(
                o.center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z), 1.0f);
            // Testing corners catches turning as well as moving: the ends of a thin box 2 m wide,
            // spun about its centre, travel 0.1 m at about 5.7 degrees. The old pose is that of
            // the last bake, not of the last frame, so slow drift adds up.
            if (Vec3::Magnitude(Vector3(now * local) - Vector3(o.bakedPose_ * local)) > threshold)
                return true;
        }
        return false;
    }

    void CheckObstacles() {
        for (NavMeshObstacle* o : obstacles) {
            const bool carving = o->isActiveAndEnabled() && o->carve;
            // An obstacle that did not carve in the bake and does not carve now may move freely
            // without costing a rebuild.
            if (carving != o->bakedCarving_ || (carving && ObstacleMoved(*o))) {
                dirty = true;
                return;
            }
        }
    }

    // One frame: bring the mesh up to date, take in what the game changed on the agents, run the
    // crowd, then copy the results back out. The input pass must finish for all agents before the
    // update, as they avoid each other within it.
    void Step(float dt) {
        // Without agents nothing is baked here; a query bakes on demand.
        if (agents.empty()) return;
        EnsureBuilt();
        if (!crowd) return;
        for (NavMeshAgent* a : agents) {
            Prepare(*a, false);
            if (a->slot_ < 0) continue;
            // Looked up in each frame so that a changed `areaMask` takes effect without a call.
            a->filterSlot_ = FilterSlot(a->areaMask);
            const dtCrowdAgentParams params = ParamsFor(*a);
            crowd->updateAgentParameters(a->slot_, &params);
        }
        // While time stands still, agents are still placed and follow moved transforms; only the
        // simulation is skipped.
        if (dt <= 0) return;
        crowd->update(dt, nullptr);
        ++stamp;
        for (NavMeshAgent* a : agents) {
            if (a->slot_ < 0) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(a->slot_);
            if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
                Debug::LogWarning("NavMeshAgent '{}' lost the navigation mesh", a->name());
                Unplace(*a);
                continue;
            }
            if (a->hasPath_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) ClearPath(*a);
            if (a->hasPath_) {
                // Measured after the update, so the braking and final-stretch flags set below act
                // through ParamsFor in the next step.
                const float left = Remaining(*a);
                if (left <= kArriveDistance) {
                    // At the end: the path is done and the agent stands.
                    ClearPath(*a);
                    // ClearPath keeps the velocity, which would carry the agent past its goal, so
                    // it is zeroed here.
                    dtVset(ag->vel, 0, 0, 0);
                    dtVset(ag->nvel, 0, 0, 0);
                    dtVset(ag->dvel, 0, 0, 0);
                } else {
                    // Worked out anew in each step, so an agent pushed back beyond its stopping
                    // distance walks on.
                    a->braking_ = a->stoppingDistance > 0 && left <= a->stoppingDistance;
                    a->finalStretch_ = left <= std::max(kFinalStretch, 2.0f * a->radius);
                }
            }
            // Comes after the path handling, so that an agent that has just arrived reports a
            // velocity of zero.
            SyncOut(*a, ag);
            WritePosition(*a);
            Turn(*a, dt);
        }
    }
};

// ---- module ------------------------------------------------------------------------------------------

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and Impl is known only
// in this source file.
NavMeshWorld::~NavMeshWorld() = default;

// Adds the module to the engine on first use. Returns null when there is no engine.
NavMeshWorld* NavMeshWorld::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* world = engine->GetModule<NavMeshWorld>()) return world;
    return engine->AddModule(std::make_unique<NavMeshWorld>());
}

// Unlike Get, does not create the module, so the result may be null even while an engine runs.
NavMeshWorld* NavMeshWorld::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::Run(EnginePhase phase) {
    if (phase == EnginePhase::Animation) impl_->Step(Time::deltaTime);
}

void NavMeshWorld::OnSceneLoaded(Scene&) {
    // Set even when nothing is rebuilt now, so that the first query bakes the new scene instead of
    // using the old mesh.
    impl_->dirty = true;
    // Agents of the new scene are waiting to be placed; without agents the bake waits for a query.
    if (!impl_->agents.empty()) impl_->Rebuild();
}

void NavMeshWorld::OnSceneUnloading(Scene&) {
    impl_->dirty = true;
    // A new scene starts with every area walkable.
    SetAreaEnabled(-1, true);
}

// Closes or opens areas for agents and queries alike by changing filters only, which needs no
// bake. A negative area means all 16; one of 16 or more gives no bits and changes nothing.
// Disabling area 2 sets bit 4 in `disabledAreas`.
void NavMeshWorld::SetAreaEnabled(int area, bool enabled) {
    const int bits = area < 0 ? 0xffff : (area < NavArea::Count ? NavArea::Bit(area) : 0);
    const int before = impl_->disabledAreas;
    impl_->disabledAreas = enabled ? before & ~bits : before | bits;
    if (impl_->disabledAreas == before) return;
    for (int i = 0; i < impl_->filterCount; ++i)
        impl_->ConfigureCrowdFilter(i);
    // The way agents may go has changed, so cached distances are measured again.
    ++impl_->stamp;
}

bool NavMeshWorld::IsAreaEnabled(int area) const {
    return area >= 0 && area < NavArea::Count && (impl_->disabledAreas & NavArea::Bit(area)) == 0;
}

const NavMeshSettings& NavMeshWorld::settings() const {
    return impl_->settings;
}

// Area costs live in the filters and apply at once. The remaining values shape the mesh or the
// crowd and wait for the rebuild requested below.
void NavMeshWorld::SetSettings(const NavMeshSettings& settings) {
    impl_->settings = settings;
    for (int i = 0; i < impl_->filterCount; ++i)
        impl_->ConfigureCrowdFilter(i);
    impl_->dirty = true;
}

void NavMeshWorld::MarkDirty() {
    impl_->dirty = true;
}

// Rebuilds at once even if nothing is marked as changed. It does nothing when called from within a
// bake.
void NavMeshWorld::Bake() {
    impl_->Rebuild();
}

int NavMeshWorld::bakeCount() const {
    return impl_->bakes;
}

int NavMeshWorld::polygonCount() const {
    return impl_->polygons;
}

bool NavMeshWorld::SamplePosition(const Vector3& source, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!std::isfinite(maxDistance) || maxDistance < 0 || !impl_->EnsureBuilt()) return false;
    const dtQueryFilter filter = impl_->MakeFilter(areaMask);
    float center[3], nearest[3];
    FromVec(source, center);
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(center, half, &filter, &ref, nearest);
    if (!ref) return false;
    const Vector3 p = ToVec(nearest);
    const float d = Vec3::Distance(p, source);
    // The search covers a box, whose corners lie farther away than its sides: with a limit of 1 m
    // a corner is 1.73 m off. This check turns the box into a sphere.
    if (d > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    impl_->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = p;
    hit.distance = d;
    hit.mask = NavArea::Bit(poly->getArea() - 1);
    hit.hit = true;
    return true;
}

// Plans without an agent and leaves the agents untouched. Both ends are first moved to the mesh,
// so the corners start and end there rather than at the given points. On false the result stays
// empty.
bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& result,
                                 int areaMask) {
    result.Clear();
    if (!impl_->EnsureBuilt()) return false;
    Impl& w = *impl_;
    const dtQueryFilter filter = w.MakeFilter(areaMask);
    float half[3], a[3], b[3], startPos[3], endPos[3];
    w.PlacementExtents(half);
    FromVec(source, a);
    FromVec(target, b);
    dtPolyRef startRef = 0, endRef = 0;
    w.query->findNearestPoly(a, half, &filter, &startRef, startPos);
    w.query->findNearestPoly(b, half, &filter, &endRef, endPos);
    if (!startRef || !endRef) return false;
    int n = 0;
    if (dtStatusFailed(
            w.query->findPath(startRef, endRef, startPos, endPos, &filter, w.path, &n, kMaxPathPolys)) ||
        n == 0)
        return false;
    // A route cut off by the size of the path buffer ends early as well, and is reported as
    // partial just like an unreachable goal.
    const bool partial = w.path[n - 1] != endRef;
    if (partial) w.query->closestPointOnPoly(w.path[n - 1], endPos, endPos, nullptr);
    int ns = 0;
    w.query->findStraightPath(startPos, endPos, w.path, n, w.straight, w.straightFlags, w.straightRefs, &ns,
                              kMaxStraight, 0);
    for (int i = 0; i < ns; ++i)
        result.corners.push_back(ToVec(&w.straight[i * 3]));
    result.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return true;
}

// Walks straight over the mesh from the point nearest `source` and reports the first edge it
// cannot cross. Returns true only when blocked. False with a default hit means that there was no
// mesh or no start point; false with a position means that the way is clear.
bool NavMeshWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    if (!impl_->EnsureBuilt()) return false;
    Impl& w = *impl_;
    const dtQueryFilter filter = w.MakeFilter(areaMask);
    float half[3], a[3], b[3], startPos[3];
    w.PlacementExtents(half);
    FromVec(source, a);
    FromVec(target, b);
    dtPolyRef startRef = 0;
    w.query->findNearestPoly(a, half, &filter, &startRef, startPos);
    if (!startRef) return false;
    float t = 0, normal[3] = {0, 0, 0};
    int n = 0;
    w.query->raycast(startRef, startPos, b, &filter, &t, normal, w.path, &n, kMaxPathPolys);
    // Detour gives t as a fraction of the way and a huge value when nothing was hit. A t of 0.25
    // on an 8 m ray is a hit after 2 m; without a hit the position is the target.
    const bool blocked = t <= 1.0f;
    const float f = blocked ? t : 1.0f;
    float p[3];
    dtVlerp(p, startPos, b, f);
    // The point was interpolated in a straight line and can float over or cut under uneven ground,
    // so its height is taken from the last polygon reached.
    if (n > 0) {
        float y = p[1];
        if (dtStatusSucceed(w.query->getPolyHeight(w.path[n - 1], p, &y))) p[1] = y;
    }
    hit.position = ToVec(p);
    hit.normal = blocked ? ToVec(normal) : Vector3(0, 1, 0);
    // Measured from the start point on the mesh, not from `source`, which may lie above it.
    hit.distance = Vec3::Distance(ToVec(startPos), hit.position);
    hit.hit = blocked;
    if (n > 0) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        w.mesh->getTileAndPolyByRefUnsafe(w.path[n - 1], &tile, &poly);
        hit.mask = NavArea::Bit(poly->getArea() - 1);
    }
    return blocked;
}

void NavMeshWorld::AddAgent(NavMeshAgent* agent) {
    if (agent->registered_) return;
    // Makes a second call harmless; without it the agent would be listed twice and stepped twice.
    agent->registered_ = true;
    agent->slot_ = -1;
    agent->hasPath_ = false;
    agent->hasWritten_ = false;
    agent->warnedOffMesh_ = false;
    impl_->agents.push_back(agent);
    // While the mesh is stale (a scene is still waking up) placing waits for the bake.
    if (!impl_->dirty && impl_->crowd) {
        impl_->PlaceAt(*agent, agent->transform()->position() - Vector3(0, agent->baseOffset, 0), true);
    }
}

void NavMeshWorld::RemoveAgent(NavMeshAgent* agent) {
    if (!agent->registered_) return;
    // Must run while the agent still has its slot, or the crowd would keep steering an agent that
    // nobody owns.
    impl_->Unplace(*agent);
    agent->registered_ = false;
    agent->hasWritten_ = false;
    std::erase(impl_->agents, agent);
}

void NavMeshWorld::AddObstacle(NavMeshObstacle* obstacle) {
    if (obstacle->registered_) return;
    obstacle->registered_ = true;
    // The current mesh has no cut for this obstacle, so CheckObstacles will see a difference as
    // soon as it carves, even if `carve` is turned on later.
    obstacle->bakedCarving_ = false;
    impl_->obstacles.push_back(obstacle);
    if (obstacle->carve) impl_->dirty = true;
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle* obstacle) {
    if (!obstacle->registered_) return;
    obstacle->registered_ = false;
    // Only an obstacle that cut the mesh leaves a gap to close, so the flag is read before it is
    // cleared below.
    if (obstacle->bakedCarving_) impl_->dirty = true;
    obstacle->bakedCarving_ = false;
    std::erase(impl_->obstacles, obstacle);
}

// Volumes are not polled the way obstacles are. Adding or removing one marks the mesh, but editing
// a registered volume shows up only at the next rebuild.
void NavMeshWorld::AddVolume(NavMeshModifierVolume* volume) {
    if (volume->registered_) return;
    volume->registered_ = true;
    impl_->volumes.push_back(volume);
    impl_->dirty = true;
}

void NavMeshWorld::RemoveVolume(NavMeshModifierVolume* volume) {
    if (!volume->registered_) return;
    volume->registered_ = false;
    std::erase(impl_->volumes, volume);
    impl_->dirty = true;
}

// Plans at once, so the path and its status can be read as soon as this returns. A partial path
// counts as success.
bool NavMeshWorld::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    if (!impl_->Usable(agent, "SetDestination")) return false;
    if (impl_->PathTo(agent, target)) return true;
    // A failed request also ends the previous path, so the agent does not keep walking to its old
    // goal. The wanted point is recorded as given, not moved to the mesh.
    impl_->ClearPath(agent);
    agent.destination_ = target;
    return false;
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) {
    if (!impl_->Usable(agent, "ResetPath")) return;
    impl_->ClearPath(agent);
}

// Puts the agent at the mesh point nearest `position`, without path or velocity. If there is none
// within reach, an agent already on the mesh keeps both its place and its path.
bool NavMeshWorld::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (!agent.isActiveAndEnabled()) {
        Debug::LogWarning("NavMeshAgent '{}': Warp ignored, the agent is disabled", agent.name());
        return false;
    }
    Impl& w = *impl_;
    if (!w.EnsureBuilt() || !w.crowd) {
        Debug::LogWarning("NavMeshAgent '{}': Warp ignored, there is no navigation mesh", agent.name());
        return false;
    }
    const Vector3 feet = position;
    if (agent.slot_ < 0) {
        // Cleared so that a failed warp is logged even if the agent has already been reported as
        // off the mesh.
        agent.warnedOffMesh_ = false;
        return w.PlaceAt(agent, feet, true);
    }
    dtCrowdAgent* ag = w.crowd->getEditableAgent(agent.slot_);
    float want[3], half[3], nearest[3];
    FromVec(feet, want);
    w.PlacementExtents(half);
    dtPolyRef ref = 0;
    w.query->findNearestPoly(want, half, w.crowd->getFilter(agent.filterSlot_), &ref, nearest);
    if (!ref) {
        Debug::LogWarning(
            "NavMeshAgent '{}': Warp to ({:.2f}, {:.2f}, {:.2f}) failed, no navigation mesh near it",
            agent.name(), feet.x, feet.y, feet.z);
        return false;
    }
    w.ClearPath(agent);
    w.ResetAt(ag, agent.slot_, ref, nearest);
    w.SyncOut(agent, ag);
    w.WritePosition(agent);
    ++w.stamp;
    return true;
}

// Shifts the agent by hand along the mesh: it stops at edges and keeps its path and velocity. The
// position actually reached may thus fall short of the offset.
void NavMeshWorld::Move(NavMeshAgent& agent, const Vector3& offset) {
    if (!impl_->Usable(agent, "Move")) return;
    Impl& w = *impl_;
    dtCrowdAgent* ag = w.crowd->getEditableAgent(agent.slot_);
    float want[3];
    FromVec(ToVec(ag->npos) + offset, want);
    // The corridor moves first and the crowd position is copied from it, because the two must
    // agree for steering to go on from the right polygon.
    ag->corridor.movePosition(want, w.query, w.crowd->getFilter(agent.filterSlot_));
    dtVcopy(ag->npos, ag->corridor.getPos());
    agent.position_ = ToVec(ag->npos) + Vector3(0, agent.baseOffset, 0);
    w.WritePosition(agent);
    ++w.stamp;
}

bool NavMeshWorld::CheckUsable(NavMeshAgent& agent, const char* what) {
    return impl_->Usable(agent, what);
}

void NavMeshWorld::PrepareAgent(NavMeshAgent& agent) {
    impl_->Prepare(agent);
}

float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) {
    return impl_->Remaining(agent);
}

// The corners lead from the agent's present place to the end of its path, so the list gets shorter
// as it walks. It is empty when there is no path.
void NavMeshWorld::GetPathCorners(const NavMeshAgent& agent, std::vector<Vector3>& out) {
    out.clear();
    Impl& w = *impl_;
    if (!agent.hasPath_ || agent.slot_ < 0 || !w.crowd) return;
    const dtCrowdAgent* ag = w.crowd->getAgent(agent.slot_);
    int n = 0;
    w.query->findStraightPath(ag->corridor.getPos(), ag->corridor.getTarget(), ag->corridor.getPath(),
                              ag->corridor.getPathCount(), w.straight, w.straightFlags, w.straightRefs, &n,
                              kMaxStraight, 0);
    for (int i = 0; i < n; ++i)
        out.push_back(ToVec(&w.straight[i * 3]));
}
