// The pending schedule with its bounds; the desktop keeps it in a file of the data folder.
#include "platform/phone/NotificationService.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/Storage.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <algorithm>
#include <memory>

// Keeps the notification channels and the pending schedule in memory, while the derived services
// supply the permission answer, extra refusals and storage. `Send` checks a notification against
// the registered channels and the bounds, so a channel has to be registered before its first
// notification. An accepted notification or a cancel ends in `OnScheduleChanged`, which the
// desktop service turns into one posted `Flush` for a batch of changes.
void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering an id again replaces the channel where it stands; pending notifications name
    // their channel by id and need no update.
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

void NotificationService::CancelAllPending() {
    pending_.clear();
    OnScheduleChanged();
}

bool NotificationService::Send(const PendingNotification& notification, std::string& error) {
    const bool knownChannel = std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) {
        return c.id == notification.channel;
    });
    // The first failing check decides the reason. A text of 1024 bytes passes and one of 1025 does
    // not.
    if (!knownChannel) {
        error = "the channel is not registered";
    } else if (notification.title.empty()) {
        error = "the title is empty";
    } else if (notification.title.size() > kMaxTextBytes || notification.text.size() > kMaxTextBytes ||
               notification.customData.size() > kMaxTextBytes) {
        error = "a text is longer than 1024 bytes";
    } else if (pending_.size() >= kMaxPending) {
        // Entries leave the schedule only through `CancelAllPending`, so one whose fire time has
        // passed still counts here.
        error = "64 notifications are already pending";
    } else if (auto refusal = Refusal(notification)) {
        error = *refusal;
    } else {
        pending_.push_back(notification);
        OnScheduleChanged();
        return true;
    }
    return false;
}

// ---- scripted ------------------------------------------------------------------------------------

namespace {
/// Runs `fn` after `frames` more frames.
void AfterFrames(int frames, std::function<void()> fn) {
    // With 2 frames the first post calls this again with 1 and the second with 0, which runs `fn`;
    // zero at the start runs it inside the call.
    if (frames <= 0) {
        fn();
        return;
    }
    MainThread::Post([frames, fn = std::move(fn)]() mutable { AfterFrames(frames - 1, std::move(fn)); });
}
}  // namespace

void ScriptedNotifications::RequestPermission() {
    ++permissionRequests;
    permission_ = NotificationPermission::Pending;
    // The answer is copied now, so changing `answer` afterwards affects only later requests.
    AfterFrames(answerFrames, [this, answered = answer] { permission_ = answered; });
}

std::optional<std::string> ScriptedNotifications::Refusal(const PendingNotification&) {
    if (failSends) return std::string("Scripted send failure");
    return std::nullopt;
}

// ---- desktop -------------------------------------------------------------------------------------

std::filesystem::path DesktopNotifications::DefaultFile() {
    Engine* engine = Engine::Current();
    // A folder the store could not use (it lives in memory) gets no schedule file either.
    if (!engine || engine->config().dataDir.empty() || engine->storage().inMemory()) return {};
    return std::filesystem::path(engine->config().dataDir) / "reminders.json";
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopNotifications::RequestPermission() {
    permission_ = NotificationPermission::Pending;
    const bool denied = Settings::Current().GetBool("notifications", "permissionDenied", false);
    MainThread::Post([this, denied] {
        permission_ = denied ? NotificationPermission::Denied : NotificationPermission::Granted;
    });
}

DesktopNotifications::~DesktopNotifications() {
    // The posted flush does nothing once `alive_` is gone, so changes still waiting for it are
    // written here.
    if (flushPosted_) Flush();
}

void DesktopNotifications::OnScheduleChanged() {
    // Thirty reminders scheduled in one frame make one new file, not thirty.
    if (file_.empty() || flushPosted_) return;
    // Set before posting: further changes return early above, yet reach the file because `Flush`
    // reads the schedule only when it runs.
    flushPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive] {
        if (alive.lock()) Flush();
    });
}

void DesktopNotifications::Flush() {
    flushPosted_ = false;
    if (file_.empty()) return;
    // After a cancel this stays an empty array, which replaces the earlier reminders in the file.
    // Icons, custom data and the repeat interval are not written, so the file cannot rebuild the
    // full schedule.
    Json list = Json::array();
    for (const PendingNotification& n : pending()) {
        Json entry = Json::object();
        entry["channel"] = n.channel;
        entry["fireTimeUtc"] = n.fireUtc.ToIsoString() + "Z";
        entry["title"] = n.title;
        entry["text"] = n.text;
        list.push_back(std::move(entry));
    }
    Json root = Json::object();
    root["reminders"] = std::move(list);
    // A failed write is logged once per run by DataFile; the schedule stays in memory meanwhile.
    DataFile::Replace(file_, root.dump(2) + "\n");
}
