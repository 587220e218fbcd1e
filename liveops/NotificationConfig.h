// The reminder texts: authored title and text pairs, one of which each reminder takes at random.
#pragma once

#include <string>
#include <vector>

struct NotiContent {
    std::string Tittle;
    std::string Des;
};

struct NotificationConfig {
    std::vector<NotiContent> _notiContents;

    /// The asset; entries without a title, or with a title or text over 1,024 bytes, are skipped and
    /// logged. An unreadable file logs an error and gives no texts (then no reminder is scheduled).
    static NotificationConfig Load(const std::string& relative = "liveops/notifications.json");
};
