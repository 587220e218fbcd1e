// Store pages and the Wi-Fi settings: addresses from the settings, opened without a shell.
#include "platform/phone/SystemPages.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "platform/Settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <thread>

#ifndef __EMSCRIPTEN__
// Turns a page kind into an address, records the request and hands it to the machine. Open asks
// StorePageAddress for a store page's address, which checks the configured base and appends the
// encoded package identifier; a store page without a usable address stops there, unrecorded.
// Otherwise the request joins opened_ before Launch runs, so OpenCount includes requests that
// Launch then drops. The desktop Launch starts a separate process, or opens a browser tab under
// Emscripten.
extern char** environ;
#endif

namespace {

// Bounds the configured base only. The identifier comes on top: 255 bytes that each encode to
// three give at most 512 + 4 + 765 = 1281 bytes.
constexpr size_t kMaxAddressBytes = 512;

bool IsPlainAddress(const std::string& address) {
    if (address.empty() || address.size() > kMaxAddressBytes) return false;
    if (address.find("://") == std::string::npos) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the
        // control-character test; as unsigned values they pass.
        const auto u = static_cast<unsigned char>(c);
        // '?' and '#' are refused because StorePageAddress appends "?id=" itself; behind a '#' the
        // identifier would belong to the fragment, not the query.
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '?' || c == '#';
    });
}

/// The package identifier as a query value: letters, digits, '.' and '_' pass, anything else is encoded.
std::string QueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '.' || c == '_') {
            out += c;
        } else {
            out += '%';
            // High nibble first: '-' is 0x2D and becomes "%2D".
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

}  // namespace

const char* SystemPageName(SystemPage page) {
    switch (page) {
        case SystemPage::StoreAppDetails:
            return "the store page";
        case SystemPage::StoreDeepLink:
            return "the store deep link";
        case SystemPage::WifiSettings:
            return "the Wi-Fi settings";
    }
    return "a page";
}

std::optional<std::string> StorePageAddress(SystemPage page) {
    const char* key = nullptr;
    if (page == SystemPage::StoreAppDetails) key = "storeAppDetailsUrl";
    if (page == SystemPage::StoreDeepLink) key = "storeDeepLink";
    if (!key) return std::nullopt;
    const Settings& settings = Settings::Current();
    const std::string base = settings.GetString("app", key);
    if (!IsPlainAddress(base)) return std::nullopt;
    const std::string id = settings.appId();
    if (id.empty() || id.size() > 255) return std::nullopt;
    return base + "?id=" + QueryValue(id);
}

bool SystemPagesService::Open(SystemPage page) {
    OpenedPage request{page, {}};
    if (page != SystemPage::WifiSettings) {
        auto address = StorePageAddress(page);
        if (!address) {
            Debug::LogError("Cannot open {}: its setting is unset or not a plain address", SystemPageName(page));
            return false;
        }
        request.address = std::move(*address);
    }
    Debug::Log("Opening {}", SystemPageName(page));
    opened_.push_back(request);
    // Launch gets a reference into opened_, so an override must not call Open on this service
    // while still using it: growth may move the elements.
    Launch(opened_.back());
    return true;
}

int SystemPagesService::OpenCount(SystemPage page) const {
    return static_cast<int>(
        std::count_if(opened_.begin(), opened_.end(), [page](const OpenedPage& o) { return o.page == page; }));
}

void DesktopSystemPages::Launch(const OpenedPage& request) {
    if (request.page == SystemPage::WifiSettings) {
        Debug::Log("The desktop has no Wi-Fi settings screen; the request is recorded");
        return;
    }
    // Tested after the Wi-Fi branch, so a Wi-Fi request is logged even headless.
    if (Application::isHeadless) return;
#ifdef __EMSCRIPTEN__
    // In a browser the store page opens in a new tab; a deep link into a store app has no page there.
    if (request.address.rfind("https://", 0) != 0 && request.address.rfind("http://", 0) != 0) {
        Debug::Log("A browser cannot open {}; the request is recorded", SystemPageName(request.page));
        return;
    }
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, request.address.c_str());
#else
    // The argument array needs writable char pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string address = request.address;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("No desktop opener could be started for {}; the request is recorded",
                          SystemPageName(request.page));
        return;
    }
    // The opener returns at once; its exit status is collected off the main thread.
    std::thread([pid] {
        int status = 0;
        // Until it is waited for, a finished child stays in the process table as a zombie.
        waitpid(pid, &status, 0);
    }).detach();
#endif
}
