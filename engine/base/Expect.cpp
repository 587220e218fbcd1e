// The expectation handler and the game's once-per-place error lines.
#include "engine/base/Expect.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"

#include <set>
#include <tuple>

namespace {

struct Place {
    std::string file;
    unsigned line;
    // Lines compare first, so the file strings matter only when two lines are equal.
    bool operator<(const Place& o) const { return std::tie(line, file) < std::tie(o.line, o.file); }
};

struct State {
    Expectations::Handler handler;
    std::set<Place> reported;
    State() {
        // Only the reported places are cleared; an installed handler stays. The captured pointer
        // stays valid because the one State is a function static.
        ProcessState::Register([this] { reported.clear(); });
    }
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

Expectations::Handler Expectations::SetHandler(Handler handler) {
    return std::exchange(TheState().handler, std::move(handler));
}

void Expectations::LogOnce(const ExpectationFailure& failure) {
    // The message is not part of the key: a check that fails for "a" and then "b" logs only "a".
    if (!TheState().reported.insert({failure.where.file_name(), failure.where.line()}).second) return;
    Debug::LogError(failure.message);
}

void Expectations::Fail(const std::string& message, SourcePlace where) {
    // The failure only views the message, so a handler that keeps the text after returning must
    // copy it.
    const ExpectationFailure failure{message, where};
    // A copy: the handler may replace itself.
    const Handler handler = TheState().handler;
    if (handler) {
        handler(failure);
    } else {
        LogOnce(failure);
    }
}
