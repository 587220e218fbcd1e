// The clip events of a slapping model.
#include "games/game6/DetectorAnimationEvent.h"

namespace Game6 {

void DetectorAnimationEvent::Raise(std::string_view str) {
    for (const Handler& h : _handlers)
        if (h) h(str);
}

void DetectorAnimationEvent::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "Raise") Raise(e.stringParameter);
}

}  // namespace Game6
