// The effect pool: copies made at wake-up, handed out switched on, grown from the template when all are busy.
#include "gameplay/effects/EffectManager.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tw.h"

#include <algorithm>

void EffectManager::Awake() {
    if (!AwakeSingleton()) return;
    if (_effects.empty()) _effects = EffectObject::Default();
    for (const EffectObject& e : _effects) {
        auto& copies = _mapper[e.Type];
        if (!e.Obj) {
            Debug::LogWarning("EffectManager: '{}' has no template; no copies made", TypeEffectName(e.Type));
            continue;
        }
        for (int i = 0; i < e.CountInit; ++i) {
            GameObject* copy = MakeCopy(e);
            if (!copy) break;
            copy->SetActive(false);
            copies.emplace_back(copy);
        }
    }
}

GameObject* EffectManager::MakeCopy(const EffectObject& effect) {
    if (!effect.Obj) return nullptr;
    return GameObject::Instantiate(effect.Obj, transform());
}

const EffectObject* EffectManager::TemplateOf(TypeEffect type) const {
    for (const EffectObject& e : _effects)
        if (e.Type == type && e.Obj) return &e;
    return nullptr;
}

GameObject* EffectManager::PlayEffect(TypeEffect type, const Vector3& position, float time) {
    auto it = _mapper.find(type);
    if (it == _mapper.end()) {
        Debug::LogWarning("EffectManager: no effect of type {} in the pool", TypeEffectName(type));
        return nullptr;
    }
    auto& copies = it->second;
    // Copies destroyed from outside (a parent torn down) drop out of the list.
    std::erase_if(copies, [](const Ref<GameObject>& c) { return !c; });
    GameObject* copy = nullptr;
    for (const Ref<GameObject>& c : copies)
        if (!c->activeSelf()) {
            copy = c.get();
            break;
        }
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->SetActive(true);
    } else {
        Debug::LogWarning("PLEASE ADD MORE POOL: {}", TypeEffectName(type));
        // From the template rather than the first copy, so a kind whose copies are all gone still grows.
        const EffectObject* effect = TemplateOf(type);
        copy = effect ? MakeCopy(*effect) : nullptr;
        if (!copy) {
            Debug::LogWarning("EffectManager: '{}' has no template to grow from", TypeEffectName(type));
            return nullptr;
        }
        copy->transform()->SetPosition(position);
        copy->SetActive(true);
        copies.emplace_back(copy);
    }
    // A copy handed out again must not be switched off by the timer of its last use.
    Tw::Kill(copy);
    if (time > 0) {
        Ref<GameObject> ref = copy;
        Tw::DelayedCall(time, [ref] {
            if (ref) ref->SetActive(false);
        }).SetTarget(copy);
    }
    return copy;
}

void EffectManager::HideEffectOne(TypeEffect type) {
    auto it = _mapper.find(type);
    if (it == _mapper.end()) return;
    for (const Ref<GameObject>& c : it->second) {
        if (!c) continue;
        Tw::Kill(c.get());
        c->SetActive(false);
    }
}

void EffectManager::HideEffectAll() {
    for (const EffectObject& e : _effects)
        HideEffectOne(e.Type);
}

std::vector<GameObject*> EffectManager::Copies(TypeEffect type) const {
    std::vector<GameObject*> out;
    if (auto it = _mapper.find(type); it != _mapper.end())
        for (const Ref<GameObject>& c : it->second)
            if (c) out.push_back(c.get());
    return out;
}
