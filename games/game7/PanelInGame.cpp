// The in-game screen's progress and clock, written only when they change (no heap use mid-play).
#include "games/game7/PanelInGame.h"

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/LevelClock.h"

#include <fmt/format.h>

#include <string_view>

namespace Game7 {

namespace {
void SetText(Text* text, std::string_view shown) {
    if (text && text->text != shown) text->text.assign(shown);
}
}  // namespace

void PanelInGame::PrepareProgress(int total) {
    // The text's glyph and quad lists grow to the longest count they have held: built once now with the
    // widest count ("total/total"), a later digit more ("9/15" to "10/15") reuses that room.
    UpdateUIProgress(total, total);
    if (_tmpProgressValue) _tmpProgressValue->Mesh();
    UpdateUIProgress(0, total);
}

void PanelInGame::UpdateUIProgress(int current, int total) {
    if (_fillProgress) {
        const float share = total > 0 ? Mathf::Clamp01(static_cast<float>(current) / total) : 0.0f;
        _fillProgress->anchorMax = {share, _fillProgress->anchorMax.y};
    }
    char buffer[32];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}/{}", current, total);
    SetText(_tmpProgressValue, std::string_view(buffer, end.out));
}

void PanelInGame::ShowTime(float remainingSeconds) {
    char buffer[16];
    const int n = FormatClock(remainingSeconds, ClockFormat::SecondsHundredths, buffer);
    SetText(_tmpTimeCounter, std::string_view(buffer, static_cast<size_t>(n)));
}

}  // namespace Game7
