// The set of pause holds and the time scale it implies.
#include "platform/GamePause.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace {

// A handful of holders at most: a vector beats a set here.
std::vector<std::string>& Holds() {
    static std::vector<std::string> holds;
    return holds;
}

const bool registered = (ProcessState::Register([] { Holds().clear(); }), true);

}  // namespace

namespace GamePause {

void Hold(std::string_view who) {
    auto& holds = Holds();
    if (std::find(holds.begin(), holds.end(), who) == holds.end()) holds.emplace_back(who);
    Time::timeScale = 0;
}

void Release(std::string_view who) {
    auto& holds = Holds();
    auto it = std::find(holds.begin(), holds.end(), who);
    if (it == holds.end()) return;
    holds.erase(it);
    if (holds.empty()) Time::timeScale = 1;
}

bool IsHeld() {
    return !Holds().empty();
}

bool IsHeldBy(std::string_view who) {
    const auto& holds = Holds();
    return std::find(holds.begin(), holds.end(), who) != holds.end();
}

std::string Holders() {
    std::string out;
    for (const auto& h : Holds()) {
        if (!out.empty()) out += ", ";
        out += h;
    }
    return out;
}

}  // namespace GamePause
