// Thirty daily reminders from the latest start, on the player's local hours.
#pragma once

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "liveops/NotificationConfig.h"

/// Lives on the "Services" object after `NotificationHelper`. When it first runs it cancels what an earlier
/// start scheduled and schedules thirty reminders, so they always count from the latest start.
class NotificationManager : public Component {
public:
    static constexpr int kDays = 30;

    /// The reminder texts (loaded from the assets when left empty).
    NotificationConfig _data;

    void Start() override;

    /// Day i (1..30) fires at the start of the current local hour, i days on, moved by +1, -1, +2 or -2
    /// hours as i mod 4 is 1, 2, 3 or 0. Local hours stay put across a summer-time change.
    void ScheduleNotification();
    /// One reminder at `fireTime` (local time) with a random text.
    void SendNotification(const DateTime& fireTime);

    /// The hour offset of day `i`.
    static int HourOffset(int day);
};
