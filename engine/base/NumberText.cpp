#include "engine/base/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <charconv>
#endif

namespace NumberText {

bool ParseFallback(std::string_view text, double& out) {
    // strtod is laxer than from_chars: refuse what from_chars refuses before asking it.
    if (text.empty() || text.size() > 512) return false;
    const char first = text.front();
    if (first == '+' || std::isspace(static_cast<unsigned char>(first))) return false;
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    const std::string copy(text);  // strtod needs the terminator
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // from_chars reports out-of-range for overflow and underflow to zero; strtod sets ERANGE for both.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    out = v;
    return true;
}

std::string FormatFallback(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back, then the shorter of the scientific and the fixed form
    // of those digits (fixed on a tie), as the shortest standard form chooses.
    char sci[64];
    int digits = 1;
    for (; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    const int decimals = std::max(0, digits - 1 - exponent);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

namespace {

#ifndef __EMSCRIPTEN__
template <class T>
bool FromChars(std::string_view text, T& out) {
    T v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}
#endif

}  // namespace

bool Parse(std::string_view text, double& out) {
#ifdef __EMSCRIPTEN__
    return ParseFallback(text, out);
#else
    return FromChars(text, out);
#endif
}

bool Parse(std::string_view text, float& out) {
#ifdef __EMSCRIPTEN__
    double d = 0;
    if (!ParseFallback(text, d)) return false;
    const float f = static_cast<float>(d);
    if (std::isinf(f) && !std::isinf(d)) return false;  // out of float's range, as from_chars says
    out = f;
    return true;
#else
    return FromChars(text, out);
#endif
}

std::string Format(double value) {
#ifdef __EMSCRIPTEN__
    return FormatFallback(value);
#else
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : FormatFallback(value);
#endif
}

}  // namespace NumberText
