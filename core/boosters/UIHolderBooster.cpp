// Showing and hiding the pre-game booster buttons together.
#include "core/boosters/UIHolderBooster.h"

void UIHolderBooster::Show() {
    gameObject()->SetActive(true);
}

void UIHolderBooster::Hide() {
    gameObject()->SetActive(false);
}
