// Panels.
#include "ui/PanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tw.h"
#include "gameplay/SoundManager.h"
#include "ui/UIElementAnim.h"

#include <algorithm>

// Starts a panel's element animations together and reports the end through one timer as long as
// the longest of them. ActiveMe switches the object on before Show, because elements start no
// animation while inactive; DeActiveMe switches it off only when the timer ends. Null elements are
// skipped and an empty callback is allowed.
void PlayElementAnims(const std::vector<UIElementAnim*>& anims, bool show, PanelCallback done) {
    float longest = 0;
    for (UIElementAnim* a : anims) {
        if (!a) continue;
        if (show) {
            a->Show();
        } else {
            a->Hide();
        }
        longest = std::max(longest, a->Duration());
    }
    // A length of 0 still completes through the timer, in the next tween pass.
    Tw::VirtualFloat(longest).OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

void PanelBase::ActiveMe(PanelCallback callBack) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    Show([callBack = std::move(callBack)] {
        if (callBack) callBack();
    });
}

void PanelBase::DeActiveMe(PanelCallback callBack) {
    // The panel may be destroyed before the timer ends, so the object is held as a Ref and tested
    // then; the callback runs either way.
    Ref<GameObject> self(gameObject());
    Hide([self, callBack = std::move(callBack)] {
        if (self && self->activeSelf()) self->SetActive(false);
        if (callBack) callBack();
    });
}

void PanelBase::Show(PanelCallback callBack) {
    PlayElementAnims(m_elementAnims, true, std::move(callBack));
}
void PanelBase::Hide(PanelCallback callBack) {
    PlayElementAnims(m_elementAnims, false, std::move(callBack));
}

void PanelBase::PlayFXClick() {
    if (SoundManager* sound = SoundManager::I()) sound->PlaySoundFX(CategorySound::Fx_Click);
}
