// The shatter of a pane: shards that burst from where it stood and tumble into the void.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

class Material;
class MeshRenderer;

namespace Game2 {

class EffectBreak : public Component {
public:
    std::vector<MeshRenderer*> _meshRenderers;
    /// Seconds the shards fly before the effect switches itself off (ready to be shown again).
    float lifeSeconds = 10;

    /// Switched on at `pos` with its shards back in the pane's shape, every shard renderer wearing
    /// `material` in every slot; off again after its life.
    void Show(const Vector3& pos, const std::shared_ptr<Material>& material);
    /// Records the shards' places in the whole pane (once they are all in `_meshRenderers`).
    void CaptureRest();
    /// Switched on and not yet over.
    bool isShowing() const { return gameObject()->activeSelf(); }

    /// The template: a root with this component and its shards (a pane of `paneSize` in pieces).
    static PrefabBuilder Prefab(const Vector3& paneSize);

protected:
    void Update() override;

private:
    struct Shard {
        Vector3 velocity{0, 0, 0};
        Vector3 spin{0, 0, 0};
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
    };
    std::vector<Shard> _shards;
    float _age = 0;
};

}  // namespace Game2
