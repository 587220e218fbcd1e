// Schedules the daily reminders through the helper, one random text each.
#include "liveops/NotificationManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Clock.h"
#include "liveops/NotificationHelper.h"
#include "platform/phone/LocalTime.h"

// Plans a run of local reminders at shifting hours, counted from the moment of the start. `Start`
// makes sure there are texts, prepares the helper and only then schedules. `ScheduleNotification`
// works in local time with the shift from `HourOffset`, and `SendNotification` turns each time
// into a delay from now.
int NotificationManager::HourOffset(int day) {
    switch (day % 4) {
        case 1:
            return 1;
        case 2:
            return -1;
        case 3:
            return 2;
        default:
            return -2;
    }
}

void NotificationManager::Start() {
    if (_data._notiContents.empty()) _data = NotificationConfig::Load();
    NotificationHelper* helper = NotificationHelper::Instance();
    if (!helper) {
        Debug::LogError("NotificationManager: no NotificationHelper; no reminders are scheduled");
        return;
    }
    helper->Initialize(true);
    ScheduleNotification();
}

void NotificationManager::ScheduleNotification() {
    const DateTime now = LocalTime::FromUtc(Clock::UtcNow());
    // Drops the minutes: a start at 14:37 gives 14:00, so day 1 fires at 15:00, day 2 at 13:00,
    // day 3 at 16:00 and day 4 at 12:00.
    const DateTime hourStart = now.Date().AddHours(now.Hour());
    for (int day = 1; day <= kDays; ++day)
        SendNotification(hourStart.AddDays(day).AddHours(HourOffset(day)));
}

void NotificationManager::SendNotification(const DateTime& fireTime) {
    NotificationHelper* helper = NotificationHelper::Instance();
    if (!helper || _data._notiContents.empty()) {
        Debug::LogError("Notifications: nothing to send with (no helper or no texts); a reminder is skipped");
        return;
    }
    const auto& texts = _data._notiContents;
    // The check above rules out an empty list. Picks are independent, so two days can carry the
    // same text.
    const NotiContent& content = texts[static_cast<size_t>(Random::Range(0, static_cast<int>(texts.size())))];
    // The delay is measured between instants, so a summer-time change on the way keeps the local hour.
    const TimeSpan delay = LocalTime::ToUtc(fireTime) - Clock::UtcNow();
    std::string error;
    if (!helper->SendNotification(content.Tittle, content.Des, delay, "", "", "", TimeSpan{}, error))
        Debug::LogError("Notifications: the reminder for {} could not be scheduled: {}", fireTime.ToIsoString(),
                        error);
}
