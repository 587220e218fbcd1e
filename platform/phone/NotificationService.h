// Local notifications: a channel, a schedule of pending reminders, and the permission to post them.
#pragma once

#include "engine/base/DateTime.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// 0..5; 4 is high (sound and a heads-up banner).
    int importance = 3;
};

struct PendingNotification {
    std::string channel;
    DateTime fireUtc;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
    /// Zero: fires once.
    TimeSpan repeatInterval;
};

enum class NotificationPermission { NotAsked, Pending, Granted, Denied };

/// What every implementation shares: the channels and the pending schedule kept in memory, with bounds.
/// A notification on an unknown channel, with an empty title, texts over 1,024 bytes, or past the
/// capacity of 64 pending is refused with a reason.
class NotificationService {
public:
    static constexpr size_t kMaxPending = 64;
    static constexpr size_t kMaxTextBytes = 1024;

    virtual ~NotificationService() = default;

    void RegisterChannel(const NotificationChannel& channel);
    /// Every pending notification of the app goes.
    void CancelAllPending();
    /// Schedules one; on failure `error` says why and nothing is kept.
    bool Send(const PendingNotification& notification, std::string& error);
    /// Starts a permission request; `permission()` is `Pending` until the answer arrives.
    virtual void RequestPermission() = 0;
    NotificationPermission permission() const { return permission_; }
    /// The custom data of the notification that opened the app, if one did.
    virtual std::optional<std::string> OpenedFromNotification() { return openedWith_; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<PendingNotification>& pending() const { return pending_; }

protected:
    /// After every change of the schedule.
    virtual void OnScheduleChanged() {}
    /// The platform's own refusal of a notification that passed the checks: a reason, or nothing.
    virtual std::optional<std::string> Refusal(const PendingNotification&) { return std::nullopt; }

    NotificationPermission permission_ = NotificationPermission::NotAsked;
    std::optional<std::string> openedWith_;

private:
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
};

/// Tests: the permission answer and send failures are scripted.
class ScriptedNotifications : public NotificationService {
public:
    /// The answer a request gets, after `answerFrames` frames of `Pending`.
    NotificationPermission answer = NotificationPermission::Granted;
    int answerFrames = 2;
    /// Sends fail while this is set ("Scripted send failure").
    bool failSends = false;
    /// What `OpenedFromNotification` reports.
    void SetOpenedWith(std::optional<std::string> data) { openedWith_ = std::move(data); }
    int permissionRequests = 0;

    void RequestPermission() override;

protected:
    std::optional<std::string> Refusal(const PendingNotification&) override;
};

/// The desktop: the pending schedule is written to "reminders.json" in the data folder after the changes of
/// a frame, at the start of the next one or when the service goes (a whole new file put in place of the old
/// one, so a reader never sees half of it) as
/// {"reminders": [{"channel", "fireTimeUtc" (ISO 8601 with "Z"), "title", "text"}, ...]}. The permission is
/// granted one frame after the request unless the setting "notifications.permissionDenied" is true.
class DesktopNotifications : public NotificationService {
public:
    /// The file in the current engine's data folder; empty without one, or when the store could not use the
    /// folder (then nothing is written and the schedule lives in memory).
    static std::filesystem::path DefaultFile();
    explicit DesktopNotifications(std::filesystem::path file = DefaultFile());
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void RequestPermission() override;
    const std::filesystem::path& file() const { return file_; }
    /// Writes the schedule now.
    void Flush();

protected:
    void OnScheduleChanged() override;

private:
    std::filesystem::path file_;
    bool flushPosted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
