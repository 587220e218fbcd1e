// Wall clocks, real or simulated.
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace {
struct ClockState {
    bool simulated = true;
    double unixSeconds = 0;
    int offsetMinutes = 0;
};
// Built on first use, so a clock read before Configure finds the simulated defaults: Unix second 0
// and offset 0.
ClockState& State() {
    static ClockState s;
    return s;
}

double RealUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

int LocalOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so 19800 gives 330 minutes and -12600 gives -210.
    return static_cast<int>(local.tm_gmtoff / 60);
}
}  // namespace

void Clock::Configure(bool simulated, double startUnixSeconds, int utcOffsetMinutes) {
    ClockState& s = State();
    s.simulated = simulated;
    s.unixSeconds = startUnixSeconds;
    // The real offset is read once here and then kept, so a later time zone or daylight-saving
    // change shows only after another Configure.
    s.offsetMinutes = simulated ? utcOffsetMinutes : LocalOffsetMinutes();
}

void Clock::Advance(double seconds) {
    if (State().simulated) State().unixSeconds += seconds;
}

// Writes the stored time in either mode, but UtcNow reads it only while simulated.
void Clock::SetSimulatedUtc(const DateTime& utc) {
    State().unixSeconds = utc.ToUnixSeconds();
}

DateTime Clock::UtcNow() {
    const ClockState& s = State();
    return DateTime::FromUnixSeconds(s.simulated ? s.unixSeconds : RealUnixSeconds());
}

DateTime Clock::Now() {
    return UtcNow().AddMinutes(State().offsetMinutes);
}

int Clock::Millisecond() {
    return UtcNow().Millisecond();
}

int Clock::utcOffsetMinutes() {
    return State().offsetMinutes;
}
