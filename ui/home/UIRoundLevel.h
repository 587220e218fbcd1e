// A label with the pass number and the level number within the pass, written when it first runs.
#pragma once

#include "engine/core/Component.h"

class Text;

class UIRoundLevel : public Component {
protected:
    void Awake() override;
    void Start() override;

private:
    Text* _tmp = nullptr;
};
