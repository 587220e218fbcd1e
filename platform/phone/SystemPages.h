// Pages outside the game that the phone opens: the store's app page, its deep link, the Wi-Fi settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class SystemPage { StoreAppDetails, StoreDeepLink, WifiSettings };

/// What the log says instead of an address: "the store page", "the store deep link", "the Wi-Fi settings".
const char* SystemPageName(SystemPage page);

/// The address of a store page: the setting ("app.storeAppDetailsUrl" or "app.storeDeepLink") with the
/// package identifier as the query key "id". Nothing for the Wi-Fi settings, for an unset setting, or for one
/// that is not a plain address (whitespace, control characters, quotes, a query of its own, over 512 bytes).
std::optional<std::string> StorePageAddress(SystemPage page);

/// One request to open a page, as the service saw it.
struct OpenedPage {
    SystemPage page = SystemPage::StoreAppDetails;
    /// The store address opened; empty for the Wi-Fi settings.
    std::string address;
};

/// Opens pages by kind only: addresses come from the settings, never from remote values or events, and
/// are never logged. Every request with a usable address is recorded, whether or not the machine could
/// open it.
class SystemPagesService {
public:
    virtual ~SystemPagesService() = default;
    /// False when the page has no usable address (logged once per request).
    bool Open(SystemPage page);
    const std::vector<OpenedPage>& opened() const { return opened_; }
    int OpenCount(SystemPage page) const;

protected:
    /// Hands a recorded request to the machine; the address is empty for the Wi-Fi settings.
    virtual void Launch(const OpenedPage& request) = 0;

private:
    std::vector<OpenedPage> opened_;
};

/// Tests: records only.
class RecordingSystemPages : public SystemPagesService {
protected:
    void Launch(const OpenedPage&) override {}
};

/// The desktop: in a window a store page goes to the desktop opener (`xdg-open`, the address as its one
/// argument, started without a shell); headless, or when no opener can be started, the request is only
/// recorded. The Wi-Fi settings have no desktop counterpart: the request is logged and recorded.
class DesktopSystemPages : public SystemPagesService {
protected:
    void Launch(const OpenedPage& request) override;
};
