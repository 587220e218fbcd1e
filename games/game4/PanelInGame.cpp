// The ball counters.
#include "games/game4/PanelInGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string_view>

namespace {
// Shows a side's balls as a row of dots and its score as text. Show lays out the whole row,
// UpdateUI then clears one mark per throw, and SetScore rewrites the number. Switches and text are
// compared with their present state first, so repeating a value changes nothing.
GameObject* Mark(Transform* dot) {
    return dot && dot->childCount() > 0 ? dot->GetChild(0)->gameObject() : nullptr;
}
void Switch(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void UIProgressCountBall::Show(int total) {
    Show(total, 0);
}

void UIProgressCountBall::Show(int total, int count) {
    for (size_t i = 0; i < _allDots.size(); ++i) {
        const int n = static_cast<int>(i);
        Switch(_allDots[i]->gameObject(), n < total);
        // With total 4 and count 1, dots 0 to 3 show and the marks of dots 1 to 3 stay on.
        Switch(Mark(_allDots[i]), n < total && n >= count);
    }
}

void UIProgressCountBall::UpdateUI(int count) {
    // The count is a zero-based dot index; one outside the row is ignored.
    if (count >= 0 && static_cast<size_t>(count) < _allDots.size())
        Switch(Mark(_allDots[static_cast<size_t>(count)]), false);
}

void UIProgressCountBall::SetScore(int score) {
    if (!_scoreText) return;
    char buffer[16];
    // format_to_n adds no terminator, so the length comes from end.out. The longest 32-bit int
    // takes 11 characters and fits.
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", score);
    const std::string_view shown(buffer, static_cast<size_t>(end.out - buffer));
    if (_scoreText->text != shown) _scoreText->text.assign(shown);
}

int UIProgressCountBall::shownDots() const {
    int n = 0;
    for (Transform* d : _allDots)
        n += d->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

int UIProgressCountBall::marks() const {
    int n = 0;
    for (Transform* d : _allDots)
        if (GameObject* m = Mark(d)) n += d->gameObject()->activeSelf() && m->activeSelf() ? 1 : 0;
    return n;
}

namespace Game4 {

void PanelInGame::ShowPlayerScore(int score) {
    if (_uIProgressCountBall) _uIProgressCountBall->SetScore(score);
}

void PanelInGame::ShowEnemyScore(int score) {
    if (_uIProgressCountBallEnemy) _uIProgressCountBallEnemy->SetScore(score);
}

}  // namespace Game4
