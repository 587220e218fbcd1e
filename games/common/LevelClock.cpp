// The level clock and its text.
#include "games/common/LevelClock.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

int FormatClock(float remainingSeconds, ClockFormat format, std::span<char, 16> out) {
    // Hundredths are counted from the whole remaining time plus a hundredth of a hundredth, so that 44.05 s
    // (stored as a float just below it) reads 44:05 and not 44:04; the slack is far below what a frame adds.
    const double hundredths = std::isfinite(remainingSeconds) && remainingSeconds > 0
                                  ? std::floor(static_cast<double>(remainingSeconds) * 100 + 0.01)
                                  : 0.0;
    const auto total = static_cast<unsigned>(std::min(hundredths, 99999999.0));
    const bool minutes = format == ClockFormat::MinutesSeconds;
    unsigned seconds = minutes ? total / 6000 : total / 100;
    // Below the leading number: hundredths, or the seconds of the last minute begun.
    const unsigned cents = minutes ? total / 100 % 60 : total % 100;
    // Seconds right to left (at least two digits beside hundredths), then the hundredths.
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + seconds % 10);
        seconds /= 10;
    } while (seconds > 0 && n < 8);
    int k = 0;
    const bool twoParts = format != ClockFormat::Seconds;
    if (twoParts && n < 2) out[k++] = '0';
    while (n > 0)
        out[k++] = digits[--n];
    if (twoParts) {
        out[k++] = ':';
        out[k++] = static_cast<char>('0' + cents / 10);
        out[k++] = static_cast<char>('0' + cents % 10);
    }
    out[k] = '\0';
    return k;
}

void ShowClock(Text* text, float remainingSeconds, ClockFormat format) {
    if (!text) return;
    char buffer[16];
    const int n = FormatClock(remainingSeconds, format, buffer);
    const std::string_view shown(buffer, static_cast<size_t>(n));
    if (text->text != shown) text->text.assign(shown);
}

void LevelClock::Reset(float totalSeconds) {
    _total = totalSeconds;
    _elapsed = 0;
    _stopped = false;
}

bool LevelClock::Tick(float dt) {
    if (_stopped || runOut()) return false;
    _elapsed += dt;
    return runOut();
}

bool LevelClock::CountDown(float dt, bool playing) {
    if (_stopped) return false;
    if (!playing) {
        _stopped = true;
        return false;
    }
    if (!Tick(dt) && !runOut()) return false;
    _stopped = true;
    return true;
}

void LevelClock::Revive(float extraSeconds) {
    _stopped = false;
    if (runOut()) _total = _elapsed + extraSeconds;
}

int LevelClock::countdownSeconds() const {
    // A hair of slack so that a float sum of frames landing just short of a whole second does not show one
    // second more; the cap keeps a huge value inside an int.
    const float left = std::min(remaining(), 1e9f);
    return left > 0 ? static_cast<int>(std::ceil(left - 1e-4f)) : 0;
}

void LevelClock::Add(float seconds) {
    _total = std::max(_total, _elapsed) + seconds;
}
