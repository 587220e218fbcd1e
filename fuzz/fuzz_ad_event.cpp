// Fuzzes the native overlay's event text, as the phone side hands it to the game.
#include "ads/NativeBannerController.h"
#include "fuzz/FuzzHarness.h"

#include <nlohmann/json.hpp>

// Parses the input, writes the accepted fields back out as JSON, parses that and compares the two
// events field by field. A refused input only has to come with a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = Fuzz::Text(data, size);
    std::string error;
    const std::optional<AdEventData> event = AdEventData::Parse(text, error);
    if (!event) {
        Fuzz::Check(!error.empty(), "a refused event says why");
        return 0;
    }
    Fuzz::Check(text.size() <= AdEventData::kMaxTextBytes, "an event over the bound is refused unread");

    // What was read writes back to a text that reads the same: no field is half-taken.
    nlohmann::json again = {{"eventName", event->eventName}, {"message", event->message},
                            {"precisionType", event->precisionType}, {"errorCode", event->errorCode}};
    // Written only when present, because the last check compares the presence flags as well as the
    // values.
    if (event->hasCurrencyCode) again["currencyCode"] = event->currencyCode;
    if (event->hasValueMicros) again["valueMicros"] = event->valueMicros;
    // With the default handler, dump throws on invalid UTF-8; replace substitutes U+FFFD instead.
    const std::string written = again.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (written.size() > AdEventData::kMaxTextBytes) return 0;
    std::string errorAgain;
    const std::optional<AdEventData> reread = AdEventData::Parse(written, errorAgain);
    // Also skips an event that already held U+FFFD, since dump leaves that character unescaped.
    if (written.find("\xEF\xBF\xBD") != std::string::npos) return 0;  // invalid UTF-8 was replaced
    Fuzz::Check(reread.has_value(), "a written event parses");
    Fuzz::Check(reread->eventName == event->eventName && reread->message == event->message &&
                    reread->currencyCode == event->currencyCode && reread->valueMicros == event->valueMicros &&
                    reread->precisionType == event->precisionType && reread->errorCode == event->errorCode &&
                    reread->hasValueMicros == event->hasValueMicros &&
                    reread->hasCurrencyCode == event->hasCurrencyCode,
                "an event reads back the same");
    return 0;
}
