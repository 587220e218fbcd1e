// Local time conversions through localtime_r and mktime.
#include "platform/phone/LocalTime.h"

#include <cmath>
#include <ctime>

namespace LocalTime {

DateTime FromUtc(const DateTime& utc) {
    const double seconds = std::floor(utc.ToUnixSeconds());
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return utc;
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

DateTime ToUtc(const DateTime& local) {
    // Read the wall-clock fields as if they were UTC, then ask the zone which instant shows them.
    const double asUtc = std::floor(local.ToUnixSeconds());
    const std::time_t fields = static_cast<std::time_t>(asUtc);
    std::tm tm{};
    if (!gmtime_r(&fields, &tm)) return local;
    tm.tm_isdst = -1;
    const std::time_t instant = std::mktime(&tm);
    if (instant == static_cast<std::time_t>(-1)) return local;
    const double fraction = local.ToUnixSeconds() - asUtc;
    return DateTime::FromUnixSeconds(static_cast<double>(instant) + fraction);
}

}  // namespace LocalTime
