// The pending schedule with its bounds; the desktop keeps it in a file of the data folder.
#include "platform/phone/NotificationService.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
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
    if (!knownChannel) {
        error = "the channel is not registered";
    } else if (notification.title.empty()) {
        error = "the title is empty";
    } else if (notification.title.size() > kMaxTextBytes || notification.text.size() > kMaxTextBytes ||
               notification.customData.size() > kMaxTextBytes) {
        error = "a text is longer than 1024 bytes";
    } else if (pending_.size() >= kMaxPending) {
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
    AfterFrames(answerFrames, [this, answered = answer] { permission_ = answered; });
}

std::optional<std::string> ScriptedNotifications::Refusal(const PendingNotification&) {
    if (failSends) return std::string("Scripted send failure");
    return std::nullopt;
}

// ---- desktop -------------------------------------------------------------------------------------

std::filesystem::path DesktopNotifications::DefaultFile() {
    Engine* engine = Engine::Current();
    if (!engine || engine->config().dataDir.empty()) return {};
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
    if (flushPosted_) Flush();
}

void DesktopNotifications::OnScheduleChanged() {
    // Thirty reminders scheduled in one frame make one new file, not thirty.
    if (file_.empty() || flushPosted_) return;
    flushPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    MainThread::Post([this, alive] {
        if (alive.lock()) Flush();
    });
}

void DesktopNotifications::Flush() {
    flushPosted_ = false;
    if (file_.empty()) return;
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
    std::string error;
    if (ReplaceFileAtomically(file_, root.dump(2) + "\n", error)) {
        writeFailureLogged_ = false;
        return;
    }
    // A folder that cannot be written stays so for every change of the schedule: one line says it.
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    Debug::LogWarning("Reminders: {} cannot be written ({}); the schedule is kept in memory for this run",
                      file_.filename().string(), error);
}

bool ReplaceFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the temporary file cannot be created";
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // On disk before the rename, so a crash leaves the old file or the whole new one.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!ok) {
        error = "the temporary file cannot be written";
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "the new file cannot replace the old one";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
