// Easing curves: how a tween's linear time in [0, 1] maps to its progress.
#pragma once

#include <optional>
#include <string_view>

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress at linear time `t` (clamped to [0, 1]); exactly 0 at 0 and 1 at 1 for every ease.
/// Back and elastic eases leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

/// The ease's name as scene data spells it, e.g. "InOutSine".
std::string_view EaseName(Ease ease);

/// The ease named `name`: case, spaces, '_' and '-' are ignored and a leading "ease" is allowed
/// ("OutBack", "outBack", "ease_out_back"); nothing for an unknown name.
std::optional<Ease> TryParseEase(std::string_view name);

/// As TryParseEase, but an unknown name logs a warning and gives `fallback`.
Ease ParseEase(std::string_view name, Ease fallback = kDefaultEase);
