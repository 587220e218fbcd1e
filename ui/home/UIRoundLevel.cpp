// Round and level label.
#include "ui/home/UIRoundLevel.h"

#include "core/Static.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

// Writes the label once from zero-based statics: `CurrentLevel` 0 and `CurrentRound` 2 give "Round
// 1", a tab, "Level 3".
void UIRoundLevel::Awake() {
    _tmp = GetComponent<Text>();
}

void UIRoundLevel::Start() {
    if (!_tmp) return;
    _tmp->text = "Round " + std::to_string(Static::CurrentLevel + 1) + "\tLevel " +
                 std::to_string(Static::CurrentRound + 1);
}
