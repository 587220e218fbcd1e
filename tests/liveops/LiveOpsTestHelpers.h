// Small helpers shared by the live-operations tests.
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

/// True when each text appears in a log line, in this order (other lines may come between).
inline bool LinesInOrder(const LogCapture& log, const std::vector<std::string>& texts) {
    size_t next = 0;
    for (const auto& r : log.records())
        if (next < texts.size() && r.text.find(texts[next]) != std::string::npos) ++next;
    return next == texts.size();
}

/// True when some line at any level contains the text.
inline bool AnyLineContains(const LogCapture& log, const std::string& text) {
    for (const auto& r : log.records())
        if (r.text.find(text) != std::string::npos) return true;
    return false;
}
