// The intro: the doll faces the field until the player taps, then turns away and play starts.
#pragma once

#include "engine/core/Component.h"

class GameObject;

namespace Game1 {

class enemCtr;

class PanelBegin : public Component {
public:
    enemCtr* boss = nullptr;
    /// The tap-to-play hint (the button that calls MoveToPlay).
    GameObject* goTap = nullptr;
    /// The round bar shown over the intro.
    GameObject* goRoundBar = nullptr;
    GameObject* mainCam = nullptr;
    /// Camera shots of the intro and of play.
    GameObject* camBegin = nullptr;
    GameObject* camInGame = nullptr;
    /// Seconds of the doll's turn away, and from the tap to the start of play.
    float turnSeconds = 1.2f;
    float startDelay = 1.5f;

    /// The intro's tap: switch shots, hide the hints, turn the doll away and start play a moment later.
    void MoveToPlay();
    bool moving() const { return _moving; }

private:
    bool _moving = false;
};

}  // namespace Game1
