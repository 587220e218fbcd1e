// The one seeded random generator behind every draw in the game.
#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

class Random {
public:
    static void InitState(uint64_t seed);
    /// Integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();
    static bool Bool();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    /// Shuffles by swapping item i with a j drawn from [i, count - 1].
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n - 1; ++i)
            std::swap(items[i], items[Range(i, n)]);
    }

    /// Tests may script the raw draws: each value in [0, 1) replaces one draw of the generator.
    static void Script(std::vector<double> unitDraws);
    static void ClearScript();

private:
    static double NextUnit();  // [0, 1)
};
