// A machine-readable record of what the player saw: one JSON line per advertisement that completed on
// screen, for dry runs that count advertisements over many sessions.
#pragma once

#include "platform/ads/AdTypes.h"

#include <string>
#include <string_view>

namespace AdShowLog {

/// Largest record a session may write (bytes); lines past it are dropped, the earlier ones kept.
inline constexpr size_t kMaxBytes = 4 << 20;

/// Starts recording to `file` (emptied first); an empty path stops recording.
void Open(const std::string& file);
bool active();
/// `seconds`, `closedAt`: real seconds since start-up when it came on screen and went (simulated
/// headless; a view's impression passes its start for both).
/// {"t":<seconds>,"end":<closedAt>,"format":"<INTER|REWARDED|APPOPEN|BANNER|MREC|NATIVE>","placement":"...",
/// "backfill":<bool>,"rewarded":<bool>,"event":"<shown|view|refresh>"} (a refresh: a new load shown by a
/// view that stayed on screen); nothing when not recording.
void Record(double seconds, double closedAt, AdFormat format, std::string_view placement, bool backfill,
            bool rewarded, std::string_view event);

/// A level the player played, for reading the advertisements against: {"t":<start>,"end":<end>,
/// "event":"level","won":<bool>}.
void RecordLevel(double startedAt, double endedAt, bool won);

}  // namespace AdShowLog
