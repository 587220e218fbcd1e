// Enemy skins: each renderer's own material is captured when the enemy is created.
#include "ui/skins/EnemySkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "ui/skins/CharacterSkin.h"

// Swaps an enemy's renderers between one grey material and their own. Waking picks the grey and
// records each renderer's first material, and the later swaps walk that record instead of
// searching the model again. Start applies the grey after waking, because the swap needs the
// record filled.
void EnemySkin::Awake() {
    if (!grayMat) grayMat = CharacterSkin::SharedGrayMaterial();
    if (skinMeshs.empty()) {
        GetSkinnedMeshs();
    } else {
        Capture();
    }
}

void EnemySkin::Capture() {
    // Puts the own materials back first; capturing while grey would record the grey as each
    // renderer's own.
    if (gray_) ToDefaultMaterial();
    dictDefaultMat.clear();
    for (const auto& r : skinMeshs)
        if (r) dictDefaultMat.emplace_back(r, r->materials.empty() ? nullptr : r->materials.front());
}

void EnemySkin::Start() {
    if (grayOnStart) ToGrayMaterial();
}

void EnemySkin::GetSkinnedMeshs() {
    skinMeshs.clear();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        skinMeshs.emplace_back(r);
    Capture();
}

void EnemySkin::ToGrayMaterial() {
    for (auto& [renderer, own] : dictDefaultMat)
        if (renderer) renderer->SetMaterial(grayMat);
    gray_ = true;
}

void EnemySkin::ToDefaultMaterial() {
    for (auto& [renderer, own] : dictDefaultMat)
        if (renderer && own) renderer->SetMaterial(own);
    gray_ = false;
}
