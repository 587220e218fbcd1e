// Keeps switched-off copies of each pooled effect, plays them where asked, and hides them all on a reload.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "gameplay/effects/EffectObject.h"

#include <map>
#include <vector>

class EffectManager : public Singleton<EffectManager> {
public:
    /// The kinds and their templates; left empty before the manager wakes, the authored table is used.
    std::vector<EffectObject> _effects;

    /// Places the first switched-off copy of the type at `position` (world) and switches it on; after
    /// `time` seconds of game time it is switched off again (0 leaves it on). With every copy on, one more
    /// is made from the type's template, with a warning. Null (with a warning) for a type the pool lacks.
    GameObject* PlayEffect(TypeEffect type, const Vector3& position, float time);
    /// Switches off every copy of the type.
    void HideEffectOne(TypeEffect type);
    /// Switches off every copy of every kind in `_effects`.
    void HideEffectAll();

    /// The live copies of a type, on and off, oldest first.
    std::vector<GameObject*> Copies(TypeEffect type) const;

protected:
    void Awake() override;

private:
    GameObject* MakeCopy(const EffectObject& effect);
    const EffectObject* TemplateOf(TypeEffect type) const;

    std::map<TypeEffect, std::vector<Ref<GameObject>>> _mapper;
};
