// Passes a model's clip events ("Hit") on to the game.
#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Game6 {

class DetectorAnimationEvent : public Component, public IAnimationEventHandler {
public:
    using Handler = std::function<void(std::string_view)>;
    /// Handlers are kept in the order added; `Unregist` drops all of them.
    void Regist(Handler handler) { _handlers.push_back(std::move(handler)); }
    void Unregist() { _handlers.clear(); }
    void Raise(std::string_view str);
    void OnAnimationEvent(const AnimationEvent& e) override;

private:
    std::vector<Handler> _handlers;
};

/// A track item the runner picks up (a trigger) or bumps into (a solid one).
class PlayerCollect : public Component {
public:
    int _typeItem = 0;
    int TypeItem() const { return _typeItem; }
};

}  // namespace Game6
