// A label that shows the player's coin total and follows every change of it.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Component.h"

class Text;

class CoinTotalText : public Component {
public:
    /// The label written; the Text on this object when left unset.
    Text* label = nullptr;

    /// Writes the current total, thousands grouped.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ConnectionList listeners_;
};
