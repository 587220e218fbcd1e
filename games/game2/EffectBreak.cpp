// Shards of a pane: a grid of glass pieces thrown out from the pane's centre, falling under gravity; the
// same effect object serves again once its shards are gone.
#include "games/game2/EffectBreak.h"

#include "engine/base/Random.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game2 {

namespace {
/// Pieces along each side of the pane.
constexpr int kSide = 3;
/// World units per second squared.
constexpr float kGravity = 9.81f;
}  // namespace

PrefabBuilder EffectBreak::Prefab(const Vector3& paneSize) {
    return [paneSize](Transform* parent) {
        GameObject* root = GameObject::Create("EffectBreak", parent);
        EffectBreak* effect = root->AddComponent<EffectBreak>();
        // Each shard fills 92 percent of its cell in x and z, which leaves thin cracks: a pane 3
        // units wide has cells of 1 unit and shards of 0.92.
        const Vector3 piece{paneSize.x / kSide * 0.92f, paneSize.y, paneSize.z / kSide * 0.92f};
        for (int i = 0; i < kSide; ++i) {
            for (int k = 0; k < kSide; ++k) {
                GameObject* shard = GameObject::Create("Shard", root->transform());
                // Centres the grid on the root: i of 0, 1 and 2 becomes -1, 0 and 1 cell widths,
                // so a pane 3 units wide puts its shards at x = -1, 0 and 1.
                const float x = (static_cast<float>(i) - (kSide - 1) * 0.5f) * paneSize.x / kSide;
                const float z = (static_cast<float>(k) - (kSide - 1) * 0.5f) * paneSize.z / kSide;
                shard->transform()->SetLocalPosition({x, 0, z});
                shard->transform()->SetLocalScale(piece);
                shard->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Box);
                MeshRenderer* r = shard->AddComponent<MeshRenderer>();
                r->castShadows = false;
                // Show only overwrites slots that exist, so the renderer needs one here or it
                // would never receive the glass material.
                r->materials.resize(1);
                effect->_meshRenderers.push_back(r);
            }
        }
        // Must follow the loops: it records the places of the shards listed so far.
        effect->CaptureRest();
        // The template stays inactive because isShowing reads activeSelf, and the pool takes an
        // inactive effect as free.
        root->SetActive(false);
        return root;
    };
}

void EffectBreak::CaptureRest() {
    // A null renderer still gets an entry, which keeps both lists matched by index.
    _shards.resize(_meshRenderers.size());
    for (size_t i = 0; i < _meshRenderers.size(); ++i) {
        if (!_meshRenderers[i]) continue;
        _shards[i].restPosition = _meshRenderers[i]->transform()->localPosition();
        _shards[i].restRotation = _meshRenderers[i]->transform()->localRotation();
    }
}

void EffectBreak::Show(const Vector3& pos, const std::shared_ptr<Material>& material) {
    gameObject()->SetActive(true);
    transform()->SetPosition(pos);
    // Restarting the age gives a full life even to an effect taken over while its shards were
    // still flying.
    _age = 0;
    for (size_t i = 0; i < _meshRenderers.size() && i < _shards.size(); ++i) {
        MeshRenderer* r = _meshRenderers[i];
        if (!r) continue;
        for (auto& slot : r->materials)
            slot = material;
        // The last run left the shards scattered, so each goes back to its recorded place before
        // it is thrown again.
        r->transform()->SetLocalPosition(_shards[i].restPosition);
        r->transform()->SetLocalRotation(_shards[i].restRotation);
        // Outward from the centre and a little up, tumbling.
        Vector3 out = _shards[i].restPosition;
        out.y = 0;
        // The rest position doubles as the direction, so outer shards fly faster: one resting 1
        // unit out leaves at 1.5 to 3 units per second, while the middle one only goes up.
        _shards[i].velocity = out * Random::Range(1.5f, 3.0f) + Vector3(0, Random::Range(0.5f, 2.5f), 0);
        _shards[i].spin = Vector3(Random::Range(-360.0f, 360.0f), Random::Range(-180.0f, 180.0f),
                                  Random::Range(-360.0f, 360.0f));
    }
}

void EffectBreak::Update() {
    const float dt = Time::deltaTime;
    _age += dt;
    if (_age >= lifeSeconds) {
        // Switching off is also what returns the effect to the pool for ShowEffectBreak.
        gameObject()->SetActive(false);
        return;
    }
    for (size_t i = 0; i < _meshRenderers.size() && i < _shards.size(); ++i) {
        MeshRenderer* r = _meshRenderers[i];
        if (!r) continue;
        Shard& s = _shards[i];
        // Speed is updated before position, so this frame's fall already counts: at 0.02 seconds a
        // rise of 1 becomes about 0.80 and the shard climbs about 0.016.
        s.velocity.y -= kGravity * dt;
        Transform* t = r->transform();
        t->SetLocalPosition(t->localPosition() + s.velocity * dt);
        t->Rotate(s.spin * dt, Space::Self);
    }
}

}  // namespace Game2
