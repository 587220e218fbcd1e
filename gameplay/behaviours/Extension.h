// Small list, cloning, vector and colour helpers shared by the mini-games.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"

#include <optional>
#include <utility>
#include <vector>

class Transform;

class Extension {
public:
    /// For i from 0 to count - 2, swaps item i with item j drawn from [i, count - 1] (the game's seeded
    /// generator); fewer than two items are left as they are.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n - 1; ++i)
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(Random::Range(i, n))]);
    }

    /// `amount` copies of the template under `parent`, switched off when `hide`, in the order made. A
    /// template object must itself have been made from a prefab. Empty (with an error) for no template.
    static std::vector<GameObject*> Clone(Transform* parent, const GameObject* original, int amount,
                                          bool hide);
    static std::vector<GameObject*> Clone(Transform* parent, const PrefabBuilder& prefab, int amount,
                                          bool hide);
};

class VectorExtensions {
public:
    /// The vector with each given component replaced.
    static Vector3 With(const Vector3& v, std::optional<float> x = {}, std::optional<float> y = {},
                        std::optional<float> z = {}) {
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
    static Vector2 With(const Vector2& v, std::optional<float> x = {}, std::optional<float> y = {}) {
        return {x.value_or(v.x), y.value_or(v.y)};
    }
};

class UtilGame {
public:
    /// The colour with each given channel (0..1) replaced.
    static Color With(const Color& c, std::optional<float> r = {}, std::optional<float> g = {},
                      std::optional<float> b = {}, std::optional<float> a = {}) {
        return {r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)};
    }
};
