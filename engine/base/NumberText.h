// Decimal text <-> floating-point numbers, "C" locale, the same on every target. Emscripten's C++ library
// has no floating-point std::from_chars / std::to_chars; there the C library's strtod / snprintf stand in.
#pragma once

#include <string>
#include <string_view>

namespace NumberText {

/// The whole of `text` as a number, with std::from_chars' rules: no leading space or '+', no hex, and
/// "inf" / "nan" are read. False (and `out` unchanged) otherwise.
bool Parse(std::string_view text, double& out);
bool Parse(std::string_view text, float& out);

/// The shortest text that reads back as `value` ("0.5", "30", "1e+20").
std::string Format(double value);

/// The stand-ins themselves, built on every target so their agreement with the standard forms is tested.
bool ParseFallback(std::string_view text, double& out);
std::string FormatFallback(double value);

}  // namespace NumberText
