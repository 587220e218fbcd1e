// Seeded random generator; scripted draws for tests.
#include "engine/base/Random.h"

#include "engine/base/ProcessState.h"

#include <deque>
#include <random>

namespace {
// The generator and the scripted draws sit in one struct, so assigning a fresh RandomState both
// restores the fixed seed and drops any leftover script.
struct RandomState {
    std::mt19937_64 engine{12345};
    std::deque<double> script;
};
RandomState& State() {
    static RandomState s;
    return s;
}
// The comma expression registers the reset while this constant is initialised; the lambda reaches
// the state through State(), which builds it on first use.
const bool registered = (ProcessState::Register([] { State() = RandomState{}; }), true);
}  // namespace

void Random::InitState(uint64_t seed) {
    State().engine.seed(seed);
}

double Random::NextUnit() {
    auto& s = State();
    if (!s.script.empty()) {
        double v = s.script.front();
        s.script.pop_front();
        // A scripted 1.0 becomes the largest double below 1, which keeps the integer Range from
        // returning max.
        return std::clamp(v, 0.0, std::nextafter(1.0, 0.0));
    }
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding cannot
    // produce 1.
    return static_cast<double>(s.engine() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The span is taken in 64 bits because max - min can overflow an int. For Range(3, 7), a draw
    // of 0.5 gives 3 + 2 = 5.
    const int64_t span = static_cast<int64_t>(max) - min;
    return static_cast<int>(min + static_cast<int64_t>(NextUnit() * static_cast<double>(span)));
}

float Random::Range(float min, float max) {
    // Inclusive of both ends: draw on 2^24 + 1 points.
    double u = std::floor(NextUnit() * 16777217.0) / 16777216.0;
    return static_cast<float>(min + (max - min) * u);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}
bool Random::Bool() {
    return NextUnit() < 0.5;
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Points of the cube outside the sphere are rejected and redrawn, which keeps the density
        // even; each try uses three draws, scripted ones included.
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (Vec3::SqrMagnitude(v) <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = Vec3::Magnitude(v);
        // Points very near the centre are redrawn, as dividing by a tiny length would be
        // inaccurate or divide by zero.
        if (m > 1e-3f) return v / m;
    }
}

Quaternion Random::rotation() {
    return Quat::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

void Random::Script(std::vector<double> unitDraws) {
    auto& s = State().script;
    s.assign(unitDraws.begin(), unitDraws.end());
}
void Random::ClearScript() {
    State().script.clear();
}
