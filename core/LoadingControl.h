// The loading scene's sequence: wait, offer the app-open ad, take the remote level list, load the level.
#pragma once

#include "engine/core/Component.h"

class LoadingControl : public Component {
protected:
    void Start() override;

private:
    Routine Sequence();
};
