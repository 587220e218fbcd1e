// The browser's stand-ins for the float text conversions must read and write exactly what the standard
// forms do, or remote values and analytics lines would differ between the targets.
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Runs the fallback conversions beside std::from_chars and std::to_chars and demands the same
// acceptance, value and text. The standard library supplies the expected results, so a new case
// needs only an entry in a table.
TEST(NumberText, FallbackReadsWhatFromCharsReads) {
    const char* texts[] = {"0",     "-0",     "30",    "30.0",   "0.5",   "-12.25", "1e20",  "1.5e-7",
                           "1E5",   ".5",     "5.",    "inf",    "-inf",  "nan",    "1e400", "1e-400",
                           "+1",    " 1",     "1 ",    "0x10",   "-0x1p3", "",      "-",     "1e",
                           "abc",   "12abc",  "1.2.3", "--1",    "0.1",   "123456.789"};
    for (const char* text : texts) {
        const std::string_view t(text);
        double standard = -7;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), standard);
        // from_chars may stop early without an error: for "12abc" it reads 12 and points at the
        // "a". Comparing the end makes such texts count as refused.
        const bool standardOk = ec == std::errc() && end == t.data() + t.size();
        double fallback = -7;
        const bool fallbackOk = NumberText::ParseFallback(t, fallback);
        EXPECT_EQ(fallbackOk, standardOk) << '"' << text << '"';
        // NaN is unequal even to itself, so for it only the acceptance is compared.
        if (standardOk && fallbackOk && !std::isnan(standard)) EXPECT_EQ(fallback, standard) << text;
        if (!fallbackOk) EXPECT_EQ(fallback, -7) << "a refused text leaves the value alone: " << text;
    }
}

TEST(NumberText, FallbackWritesTheShortestStandardForm) {
    const double values[] = {0,      -0.0,   0.5,    30,      100,    1e6,          1234567,
                             0.1,    1.0 / 3, 1e20,   1.5e16,  1.5e-7, 0.0001,       1e-5,
                             -2.75,  123456.789, 9007199254740992.0, 1.7976931348623157e308, 5e-324};
    for (double v : values) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(ec, std::errc());
        // to_chars writes no terminating zero, so the text is taken from the range up to end.
        EXPECT_EQ(NumberText::FormatFallback(v), std::string(buf, end)) << v;
    }
}

}  // namespace
