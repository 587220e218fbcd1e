// The level's clock: seconds left, counted down by game time, stopped, and given more on a revive; and its
// text, rounded down so the clock never shows more time than is left.
#pragma once

#include <span>

/// How a clock reads: whole seconds ("50", "9"), seconds and hundredths ("45:00", "09:50": two digits
/// or more of seconds, two of hundredths), or whole minutes and seconds ("01:15" for 75.5 s: two digits or
/// more of minutes, two of seconds).
enum class ClockFormat { Seconds, SecondsHundredths, MinutesSeconds };

/// Writes `remainingSeconds` in `format` into `out`, rounded down, never below zero (a negative, NaN or
/// infinite value reads as zero, a huge one is capped); no heap use. Returns the length written; `out`
/// is NUL-terminated.
int FormatClock(float remainingSeconds, ClockFormat format, std::span<char, 16> out);

class Text;
/// Writes the clock into a text as `FormatClock` reads it; only a change touches the text (no heap use
/// once the text has held a clock). Nothing for a null text.
void ShowClock(Text* text, float remainingSeconds, ClockFormat format);

/// Seconds left on a level: runs on game time while the game lets it, stops at a win or a loss, and a
/// revive gives it more.
class LevelClock {
public:
    /// A clock with no time on it, stopped until `Reset`.
    LevelClock() = default;
    /// `totalSeconds` left, running.
    explicit LevelClock(float totalSeconds) { Reset(totalSeconds); }

    /// Back to `totalSeconds` left, running.
    void Reset(float totalSeconds);
    /// Counts `dt` seconds of game time unless stopped or run out; true on the one call that takes it to
    /// zero or below.
    bool Tick(float dt);
    /// One frame of a countdown that runs only while the level is `playing`: a frame that is not stops
    /// it where it stands; true on the frame it runs out, and it stops then too. A stopped clock does
    /// nothing, and one started at zero or below runs out on its first frame.
    bool CountDown(float dt, bool playing);
    void Stop() { _stopped = true; }
    void Resume() { _stopped = false; }
    /// Runs again from where it stopped; a clock that had run out gets `extraSeconds` more.
    void Revive(float extraSeconds);
    /// Adds seconds to what is left, counted from zero when it had run out.
    void Add(float seconds);

    /// Seconds left; zero or below once it ran out.
    float remaining() const { return _total - _elapsed; }
    /// Seconds counted since the last reset (a revive does not reset it).
    float elapsed() const { return _elapsed; }
    /// Seconds the clock runs in all: the reset's, and what revives and additions gave.
    float total() const { return _total; }
    bool stopped() const { return _stopped; }
    bool runOut() const { return remaining() <= 0; }
    /// The whole seconds a once-a-second countdown shows: the full time until its first second has
    /// passed, then one less each second; 0 once it ran out.
    int countdownSeconds() const;

private:
    float _total = 0;
    float _elapsed = 0;
    bool _stopped = true;
};
