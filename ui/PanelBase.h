// A screen panel: its element animations play together on show and hide, then a completion is called.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

class UIElementAnim;

using PanelCallback = std::function<void()>;

/// Runs the element animations and calls `done` when the longest has had time to finish.
void PlayElementAnims(const std::vector<UIElementAnim*>& anims, bool show, PanelCallback done);

class PanelBase : public Component {
public:
    std::vector<UIElementAnim*> m_elementAnims;

    /// Switches the panel on if it is off, then shows it.
    virtual void ActiveMe(PanelCallback callBack = {});
    /// Hides the panel, then switches it off if it is on.
    virtual void DeActiveMe(PanelCallback callBack = {});

    void Show(PanelCallback callBack);
    void Hide(PanelCallback callBack);
    /// The click sound, for buttons.
    void PlayFXClick();
};

/// The same animations without switching anything on or off.
class PanelAnim : public Component {
public:
    std::vector<UIElementAnim*> m_elementAnims;
    void Show(PanelCallback callBack) { PlayElementAnims(m_elementAnims, true, std::move(callBack)); }
    void Hide(PanelCallback callBack) { PlayElementAnims(m_elementAnims, false, std::move(callBack)); }
};
