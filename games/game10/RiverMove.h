// The river's surface: its stripes flow by moving the texture.
#pragma once

#include "engine/core/Component.h"

class MeshRenderer;

namespace Game10 {

class RiverMove : public Component {
public:
    /// Texture offsets per second.
    float _speedMove = 1;

protected:
    void Awake() override;
    void Update() override;

private:
    MeshRenderer* _meshRenderer = nullptr;
    double _elapsed = 0;
};

}  // namespace Game10
