// The game's side of local notifications: the channel, the permission, and one call to schedule.
#pragma once

#include "core/Singleton.h"
#include "engine/base/DateTime.h"
#include "platform/phone/NotificationService.h"

#include <functional>
#include <optional>
#include <string>

/// Lives on the "Services" object.
class NotificationHelper : public Singleton<NotificationHelper> {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    /// High: sound and a heads-up banner.
    static constexpr int kChannelImportance = 4;

    std::string channelID = kChannelId;
    bool initialized = false;
    /// A permission request is waiting for its answer.
    bool request = false;

    static NotificationHelper* Instance() { return m_Instance; }

    void Awake() override;

    /// Registers the channel the first time; with `cancelPendingNotifications` cancels every pending
    /// notification; then asks for the permission.
    void Initialize(bool cancelPendingNotifications);
    /// Asks for the permission and, checking every frame, reports the final answer to `completeMethod`.
    void RequestPermision(std::function<void(NotificationPermission)> completeMethod = {});
    /// Schedules one notification `timeDelayFromNow` after now on the channel; false (with `error`) when the
    /// platform refused it.
    bool SendNotification(const std::string& title, const std::string& text, TimeSpan timeDelayFromNow,
                          const std::string& smallIcon, const std::string& largeIcon,
                          const std::string& customData, TimeSpan repeatInterval, std::string& error);
    /// The custom data of the notification that opened the app, or none.
    std::optional<std::string> AppWasOpenFromNotification();
    bool IsPermissionGranted();

private:
    Routine WaitForPermission(std::function<void(NotificationPermission)> completeMethod);

    NotificationService* _service = nullptr;
};
