// Static batching: vertices moved into the root's space and appended, grouped by material.
#include "gameplay/behaviours/StaticBatchingInStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Sorts the eligible renderers into groups, then bakes each group of two or more into one mesh in
// the root's local space and hangs it on a new child. Sources are switched off as they are copied,
// so a second call passes over them. The component runs this once on its own object, from a
// coroutine that its first run starts.
int CombineStaticMeshes(GameObject* root) {
    if (!root) return 0;
    using Key = std::pair<const Material*, bool>;
    std::map<Key, std::vector<MeshRenderer*>> groups;
    std::vector<Key> order;  // first-seen order, so the merged children come out the same every run
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled() || !r->gameObject()->isStatic || r->outline || r->blobShadow) continue;
        if (r->materials.empty() || !r->materials.front()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
        // Materials are compared by address, so two separate materials that look alike end up in
        // different groups.
        const Key key{r->materials.front().get(), r->castShadows};
        auto& group = groups[key];
        // An empty group has just been created by the lookup above, so each key enters the order
        // once.
        if (group.empty()) order.push_back(key);
        group.push_back(r);
    }
    const Matrix4x4 toRoot = root->transform()->worldToLocalMatrix();
    int merged = 0;
    for (const Key& key : order) {
        const auto& group = groups[key];
        if (group.size() < 2) continue;
        auto mesh = std::make_shared<Mesh>();
        for (MeshRenderer* r : group) {
            const Mesh& src = *r->GetComponent<MeshFilter>()->mesh;
            const Matrix4x4 m = toRoot * r->transform()->localToWorldMatrix();
            // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2,
            // 1, 1), the normal direction (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
            // A mirrored part turns its triangles inside out unless their order is flipped too.
            const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
            // Must be read before this part's vertices are appended: if earlier parts gave 24,
            // this part's index 0 becomes 24.
            const auto base = static_cast<uint32_t>(mesh->vertices.size());
            for (size_t i = 0; i < src.vertices.size(); ++i) {
                mesh->vertices.push_back(Vector3(m * Vector4(src.vertices[i], 1)));
                mesh->normals.push_back(
                    i < src.normals.size() ? Vec3::Normalized(normalMatrix * src.normals[i]) : Vec3::up);
                mesh->uv.push_back(i < src.uv.size() ? src.uv[i] : Vector2(0, 0));
            }
            for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
                mesh->indices.push_back(base + src.indices[i]);
                // A mirrored triangle 0, 1, 2 is written as 0, 2, 1.
                mesh->indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
                mesh->indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
            }
            r->SetEnabled(false);
            ++merged;
        }
        mesh->MarkChanged();
        GameObject* combined = GameObject::Create("Combined Mesh", root->transform());
        combined->layer = root->layer;
        combined->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* renderer = combined->AddComponent<MeshRenderer>();
        renderer->SetMaterial(group.front()->materials.front());
        renderer->castShadows = key.second;
    }
    return merged;
}

void StaticBatchingInStart::Start() {
    StartCoroutine(CombineLater());
}

Routine StaticBatchingInStart::CombineLater() {
    if (_delayStart > 0) co_await Wait(_delayStart);
    CombineStaticMeshes(gameObject());
}
