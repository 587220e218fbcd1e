// The in-game screen's warning and clock.
#include "games/game5/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Game5 {

void PanelInGame::ShowWarning(bool on) {
    if (_warningObject && _warningObject->activeSelf() != on) _warningObject->SetActive(on);
}

void PanelInGame::FormatTime(float remainingSeconds, char (&out)[16]) {
    // Hundredths are counted from the whole remaining time, a tenth of a millisecond over, so that 44.05 s
    // (a float just below it) does not read 44:04.
    const double hundredths = std::isfinite(remainingSeconds) && remainingSeconds > 0
                                  ? std::floor(static_cast<double>(remainingSeconds) * 100 + 0.01)
                                  : 0.0;
    const auto total = static_cast<unsigned>(std::min(hundredths, 99999999.0));
    unsigned seconds = total / 100;
    const unsigned cents = total % 100;
    // Seconds right to left, at least two digits; then ':' and two digits of hundredths.
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + seconds % 10);
        seconds /= 10;
    } while (seconds > 0 && n < 8);
    if (n < 2) digits[n++] = '0';
    int k = 0;
    while (n > 0)
        out[k++] = digits[--n];
    out[k++] = ':';
    out[k++] = static_cast<char>('0' + cents / 10);
    out[k++] = static_cast<char>('0' + cents % 10);
    out[k] = '\0';
}

void PanelInGame::ShowTime(float remainingSeconds) {
    if (!_tmpTimeCounter) return;
    char buffer[16];
    FormatTime(remainingSeconds, buffer);
    if (_tmpTimeCounter->text != buffer) _tmpTimeCounter->text = buffer;
}

}  // namespace Game5
