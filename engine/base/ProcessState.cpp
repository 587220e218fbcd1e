// Registry of resets for process-wide state.
#include "engine/base/ProcessState.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void ProcessState::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ProcessState::ResetAll() {
    // Index loop: a reset may register further state.
    auto& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i)
        resets[i]();
}
