// Expectation checks for programmers' mistakes: in the game one error line per place and the caller goes
// on with its safe value; under the test engine a failed test unless the test declared the mistake.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#if __has_include(<source_location>)
#include <source_location>
#endif

/// Where a check stands in the source. The library's own type where the compiler can fill it in; clang 14
/// (the fuzz build's compiler) lacks the builtin it needs, so there the file and line come from the older
/// builtins, which every supported compiler has.
#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
struct SourcePlace {
    const char* file = "";
    unsigned lineNumber = 0;
    static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }
};
#endif

/// A check that did not hold: what was wrong and where the check stands.
struct ExpectationFailure {
    std::string_view message;
    SourcePlace where;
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
    static void Fail(const std::string& message, SourcePlace where);
};

/// `if (!Expect(ptr != nullptr, "No template named '{}'", name)) return safe;` Only a programmer's mistake
/// belongs here: bad outside or authored data is a warning with a safe value. The message is formatted
/// only when the check fails, so a check that holds costs a branch and allocates nothing.
template <class... A>
class Expect {
public:
    Expect(bool condition, fmt::format_string<A...> format, A&&... args,
           SourcePlace where = SourcePlace::current())
        : held_(condition) {
        if (!condition) Expectations::Fail(fmt::format(format, std::forward<A>(args)...), where);
    }
    explicit operator bool() const { return held_; }

private:
    bool held_;
};
template <class... A>
Expect(bool, fmt::format_string<A...>, A&&...) -> Expect<A...>;
