// Channel registration, cancelling, the permission wait and scheduling through the platform service.
#include "liveops/NotificationHelper.h"

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "platform/phone/PhoneServices.h"

// Wraps the platform's notification service for the rest of the game. `Initialize` registers the
// channel, can clear pending reminders and starts the permission request, whose answer a coroutine
// awaits; `SendNotification` then schedules on that channel. `_service` is set only when
// `AwakeSingleton` succeeds, and the public methods check it, so without it they do nothing or
// report failure.
void NotificationHelper::Awake() {
    if (!AwakeSingleton()) return;
    _service = &PhoneServices::Notifications();
}

void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    if (!_service) return;
    // Later calls skip the registration but still cancel and ask again. `channelID` therefore has
    // to hold its final value before the first call.
    if (!initialized) {
        _service->RegisterChannel({channelID, kChannelName, kChannelDescription, kChannelImportance});
        initialized = true;
    }
    if (cancelPendingNotifications) _service->CancelAllPending();
    RequestPermision();
}

void NotificationHelper::RequestPermision(std::function<void(NotificationPermission)> completeMethod) {
    if (!_service) return;
    _service->RequestPermission();
    request = true;
    StartCoroutine(WaitForPermission(std::move(completeMethod)));
}

Routine NotificationHelper::WaitForPermission(std::function<void(NotificationPermission)> completeMethod) {
    co_await WaitWhile([this] { return _service->permission() == NotificationPermission::Pending; });
    // Cleared before the callback, so `completeMethod` already sees the request as finished.
    request = false;
    const NotificationPermission status = _service->permission();
    if (status != NotificationPermission::Granted) Debug::LogWarning("Notifications: the permission was not granted");
    // May be empty, as when `Initialize` asks. It is called for a refusal too.
    if (completeMethod) completeMethod(status);
}

bool NotificationHelper::SendNotification(const std::string& title, const std::string& text,
                                          TimeSpan timeDelayFromNow, const std::string& smallIcon,
                                          const std::string& largeIcon, const std::string& customData,
                                          TimeSpan repeatInterval, std::string& error) {
    if (!_service) {
        error = "no notification service";
        return false;
    }
    PendingNotification n;
    n.channel = channelID;
    // The delay becomes a fixed UTC moment here: two hours asked for at 10:00 UTC gives 12:00 UTC.
    n.fireUtc = Clock::UtcNow() + timeDelayFromNow;
    n.title = title;
    n.text = text;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.customData = customData;
    n.repeatInterval = repeatInterval;
    return _service->Send(n, error);
}

std::optional<std::string> NotificationHelper::AppWasOpenFromNotification() {
    return _service ? _service->OpenedFromNotification() : std::nullopt;
}

bool NotificationHelper::IsPermissionGranted() {
    return _service && _service->permission() == NotificationPermission::Granted;
}
