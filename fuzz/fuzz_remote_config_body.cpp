// Fuzzes the body of a remote-configuration fetch (file or HTTP answer) and the values it yields.
#include "engine/base/Json.h"
#include "engine/storage/DataFile.h"
#include "fuzz/FuzzHarness.h"
#include "platform/DesktopRemoteConfig.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

/// The body read back from a file source under a bound: whole when it fits, refused when it does not.
void CheckBoundedRead(const std::string& text) {
    // Created once per process and rewritten for each input. mkstemp fills in the X's in place, so
    // the name must be a writable array.
    static const std::string file = [] {
        char name[] = "/tmp/recess-fuzz-body-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    // Mode "wb" truncates, so no tail of a longer earlier body remains.
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Five bytes give bounds 5 and 2: one whole read, one refusal. An empty text gives 0 twice,
    // and both reads must succeed, hence the size comparison below.
    for (const size_t bound : {text.size(), text.size() / 2}) {
        std::string error;
        const auto read = DataFile::ReadBounded(file, bound, error);
        if (bound >= text.size())
            Fuzz::Check(read && *read == text, "a body within the bound is read whole");
        else
            Fuzz::Check(!read && !error.empty(), "a body past the bound is refused with a reason");
    }
}

}  // namespace

// Checks the bounded file read first, then parses the same text into values and compares each one
// with the JSON library's reading of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::HeadlessEngine();
    const std::string text = Fuzz::Text(data, size);
    CheckBoundedRead(text);

    // Seeded so that a parse which merely adds to the map is caught.
    std::map<std::string, std::string> values{{"left over", "from an earlier fetch"}};
    std::string error;
    const bool ok = DesktopRemoteConfigService::ParseServerValues(text, values, error);
    Fuzz::Check(ok == error.empty(), "a refused body says why, an accepted one does not");
    if (!ok) return 0;

    // The library's own reading of the body is the reference for what each value must convert to.
    const auto reference = JsonUtil::Parse(text);
    Fuzz::Check(reference && reference->is_object(), "an accepted body is a JSON object");
    // The seeded key may remain only if the body itself has a member of that name.
    Fuzz::Check(reference->contains("left over") || values.count("left over") == 0,
                "an accepted body replaces every earlier value");
    for (auto it = reference->begin(); it != reference->end(); ++it) {
        const auto found = values.find(it.key());
        if (it->is_null()) {
            Fuzz::Check(found == values.end(), "a null value leaves the in-app default");
            continue;
        }
        Fuzz::Check(found != values.end(), "every value that is not null is kept");
        const ConfigValue value(found->first, found->second, ConfigValueSource::Remote, "");
        if (it->is_boolean()) {
            Fuzz::Check(value.BooleanValue() == it->get<bool>(), "a switch converts to itself");
        } else if (it->is_number_integer() && !it->is_number_unsigned()) {
            // The library holds a parsed -5 as signed and 5 as unsigned, and is_number_integer()
            // is true for both, so parsed non-negative numbers go to the next branch.
            Fuzz::Check(value.LongValue() == it->get<int64_t>(), "a whole number converts to itself");
        } else if (it->is_number_unsigned() &&
                   it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            // 9223372036854775808 is one past the int64_t maximum, so it skips this comparison and
            // only has to convert to something finite.
            Fuzz::Check(value.LongValue() == static_cast<int64_t>(it->get<uint64_t>()),
                        "a whole number converts to itself");
        } else if (it->is_number_float() && std::isfinite(it->get<double>())) {
            // Compared exactly, so the stored text must keep enough digits to restore the same
            // double.
            Fuzz::Check(value.DoubleValue() == it->get<double>(), "a number converts to itself");
        }
        // Reached by strings, arrays and objects too, which have no reference number to compare
        // with.
        Fuzz::Check(std::isfinite(value.DoubleValue()), "a converted number is finite");
    }
    return 0;
}
