// Blinking of the red overlay; it restarts each time the overlay is switched on.
#include "games/game1/AnimRedWarning.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game1 {

void AnimRedWarning::Awake() {
    if (!_img) _img = GetComponent<Image>();
}

void AnimRedWarning::OnEnable() {
    StartCoroutine(Blink());
}

Routine AnimRedWarning::Blink() {
    for (;;) {
        if (_img) _img->SetEnabled(true);
        co_await Wait(0.5f);
        if (_img) _img->SetEnabled(false);
        co_await Wait(0.5f);
    }
}

}  // namespace Game1
