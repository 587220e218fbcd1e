// Easing curves and their names.
#include "engine/tween/Ease.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// Size of the pull-back in InBack and OutBack. InBack at t = 0.5 gives 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088, so it moves backwards before it sets off.
constexpr float kBack = 1.70158f;             // overshoot of the back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the in-out variant's overshoot, same peak height

// Four arcs of one parabola, each shifted in time and raised. Since n is d squared, every arc
// meets its neighbour at height 1: the second is centred on 1.5 / d with its low point at 0.75,
// and half a step of 1 / d to either side adds 0.25. Changing n or d alone breaks these joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    using std::cos;
    using std::pow;
    using std::sin;
    using std::sqrt;
    constexpr float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - cos(t * pi / 2);
        case Ease::OutSine:
            return sin(t * pi / 2);
        case Ease::InOutSine:
            return -(cos(pi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - sqrt(1 - t * t);
        case Ease::OutCirc:
            return sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * pow(t - 1, 3.0f) + kBack * pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // The phase offset puts the sine at a crest where the curve must arrive: at t = 1 the
            // angle is -0.75 * 2 * pi / 3 = -pi / 2, so the result is 1.
            return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * (2 * pi / 3));
        case Ease::OutElastic:
            return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * (2 * pi / 4.5f))) / 2
                            : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * (2 * pi / 4.5f))) / 2 + 1;
        case Ease::InBounce:
            // The bounce played backwards and upside down, so the small bounces come first.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; it then
    // moves linearly.
    return t;
}

struct Named {
    Ease ease;
    std::string_view name;
};

// Serves both directions, EaseName and TryParseEase. A new ease needs an entry here and a higher
// count: a spare slot would be filled with Linear and a blank name.
constexpr std::array<Named, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

/// Lower-case letters and digits only.
std::string Fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        // std::isalnum and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes above 127.
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are answered here because some formulas miss them: InExpo at 0 would give 2^-10,
    // about 0.001, and a tween would start or finish slightly off its target.
    if (!(t > 0.0f)) return 0.0f;  // NaN included
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    // A value missing from the table gets the name of kDefaultEase; keep the two in step.
    return "OutQuad";
}

std::optional<Ease> TryParseEase(std::string_view name) {
    std::string folded = Fold(name);
    // "ease_in_out_sine" folds to "easeinoutsine" and is cut to "inoutsine". The length test
    // leaves a bare "ease" whole, so it is reported as unknown.
    if (folded.size() > 4 && folded.starts_with("ease")) folded.erase(0, 4);
    // Table names are folded as well, so both sides compare in the same form.
    for (const Named& n : kNames)
        if (Fold(n.name) == folded) return n.ease;
    return std::nullopt;
}

Ease ParseEase(std::string_view name, Ease fallback) {
    if (auto e = TryParseEase(name)) return *e;
    Debug::LogWarning("Unknown ease '{}'; using {}", name, EaseName(fallback));
    return fallback;
}
