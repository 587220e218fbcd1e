// Scrolling the water.
#include "games/game10/RiverMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Game10 {

void RiverMove::Awake() {
    _meshRenderer = GetComponent<MeshRenderer>();
}

void RiverMove::Update() {
    _elapsed += Time::deltaTime;
    if (!_meshRenderer) return;
    Material* m = _meshRenderer->material().get();
    if (!m) return;
    // The offset wraps: a texture repeats every whole unit, and a float keeps its precision near zero.
    m->textureOffset = {0, static_cast<float>(std::fmod(_elapsed * _speedMove, 1.0))};
}

}  // namespace Game10
