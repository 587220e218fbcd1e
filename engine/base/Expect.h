// Expectation checks for programmers' mistakes: in the game one error line per place and the caller goes
// on with its safe value; under the test engine a failed test unless the test declared the mistake.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

/// A check that did not hold: what was wrong and where the check stands.
struct ExpectationFailure {
    std::string_view message;
    std::source_location where;
};

class Expectations {
public:
    using Handler = std::function<void(const ExpectationFailure&)>;
    /// Replaces what a failed check does and returns the previous handler; an empty one restores the
    /// game's: `LogOnce`.
    static Handler SetHandler(Handler handler);
    /// The game's handler: the message as an error line, once per place of check until the next engine.
    static void LogOnce(const ExpectationFailure& failure);
    /// Runs the handler; checks call it, nothing else needs to.
    static void Fail(const std::string& message, std::source_location where);
};

/// `if (!Expect(ptr != nullptr, "No template named '{}'", name)) return safe;` Only a programmer's mistake
/// belongs here: bad outside or authored data is a warning with a safe value. The message is formatted
/// only when the check fails, so a check that holds costs a branch and allocates nothing.
template <class... A>
class Expect {
public:
    Expect(bool condition, fmt::format_string<A...> format, A&&... args,
           std::source_location where = std::source_location::current())
        : held_(condition) {
        if (!condition) Expectations::Fail(fmt::format(format, std::forward<A>(args)...), where);
    }
    explicit operator bool() const { return held_; }

private:
    bool held_;
};
template <class... A>
Expect(bool, fmt::format_string<A...>, A&&...) -> Expect<A...>;
