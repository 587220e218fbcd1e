// The cloning helper: copies made one by one, each switched off right after it is made when asked.
#include "gameplay/behaviours/Extension.h"

#include "engine/base/Expect.h"
#include "engine/base/Log.h"

namespace {

template <class Make>
std::vector<GameObject*> CloneWith(Make make, int amount, bool hide) {
    std::vector<GameObject*> out;
    if (amount < 0) {
        Debug::LogWarning("Extension.Clone: amount {} is negative; nothing made", amount);
        return out;
    }
    out.reserve(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        GameObject* copy = make();
        if (!copy) break;  // the template cannot be copied; Instantiate said why
        if (hide) copy->SetActive(false);
        out.push_back(copy);
    }
    return out;
}

}  // namespace

std::vector<GameObject*> Extension::Clone(Transform* parent, const GameObject* original, int amount,
                                          bool hide) {
    if (!Expect(original != nullptr, "Extension.Clone: no template object")) return {};
    return CloneWith([&] { return GameObject::Instantiate(original, parent); }, amount, hide);
}

std::vector<GameObject*> Extension::Clone(Transform* parent, const PrefabBuilder& prefab, int amount,
                                          bool hide) {
    if (!Expect(static_cast<bool>(prefab), "Extension.Clone: no template")) return {};
    return CloneWith([&] { return GameObject::Instantiate(prefab, parent); }, amount, hide);
}
