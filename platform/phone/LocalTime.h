// The device's local time from UTC and back, through the process's time zone (TZ), summer time included.
#pragma once

#include "engine/base/DateTime.h"

/// The engine's clocks give UTC; what a person reads on the phone is local time under the zone's rules of
/// that day, which may differ from today's offset. Both conversions use the C library's zone database and
/// the TZ in force, so a test fixes the zone with setenv("TZ", ...) and tzset().
namespace LocalTime {

DateTime FromUtc(const DateTime& utc);
/// A local wall-clock time to UTC. A time skipped by a spring-forward change is read with the offset in
/// force before it (so it lands an hour later on the clock); a time that occurs twice takes the one the C
/// library picks.
DateTime ToUtc(const DateTime& local);

}  // namespace LocalTime
