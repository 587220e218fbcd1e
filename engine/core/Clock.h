// Wall clocks: real ones in a window, simulated ones in headless runs so tests can cross hours and days.
#pragma once

#include "engine/base/DateTime.h"

class Clock {
public:
    /// Current UTC date-time.
    static DateTime UtcNow();
    /// Current local date-time (UTC plus the local offset).
    static DateTime Now();
    /// Milliseconds of the current second (0..999), from the same clock.
    static int Millisecond();

    // Engine side.
    static void Configure(bool simulated, double startUnixSeconds, int utcOffsetMinutes);
    /// Moves the simulated clock on; the real clock ignores it.
    static void Advance(double seconds);
    /// Tests jump the simulated clock, e.g. to the next day.
    static void SetSimulatedUtc(const DateTime& utc);
    static int utcOffsetMinutes();
};
