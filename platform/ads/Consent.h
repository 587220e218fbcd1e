// The consent SDK: gathering the user's consent, the privacy options form, and whether ads may be asked for.
#pragma once

#include "engine/base/Event.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ConsentService {
public:
    /// An error text, or nullopt when the step completed.
    using Callback = std::function<void(std::optional<std::string> error)>;

    virtual ~ConsentService() = default;
    /// Brings the consent information up to date and shows the consent form when one is required.
    virtual void GatherConsent(Callback onComplete) = 0;
    virtual void ShowPrivacyOptionsForm(Callback onComplete) = 0;
    virtual bool CanRequestAds() const = 0;
    /// A privacy-options entry point is required.
    virtual bool PrivacyButtonStatus() const = 0;
    /// For the log: "not required", "required", "obtained: accepted", ...
    virtual std::string ConsentStatus() const = 0;

    Event<> OnChangePrivacyButtonStatus;
};

/// Settings "consent": "required" (the form is shown until answered), "error" (a text: every step fails
/// with it), "noAnswer" (the form never answers). The answer ("accepted" or "declined") is kept in
/// `kAnswerFile` in the data folder, replaced atomically; a missing or unreadable file means no answer.
/// The form is drawn by `AdServices::Presenter()`.
class DesktopConsent : public ConsentService {
public:
    static constexpr const char* kAnswerFile = "consent.json";
    /// The answer file is a few bytes; anything longer is not ours.
    static constexpr size_t kMaxAnswerBytes = 1024;

    DesktopConsent();
    void GatherConsent(Callback onComplete) override;
    void ShowPrivacyOptionsForm(Callback onComplete) override;
    bool CanRequestAds() const override;
    bool PrivacyButtonStatus() const override;
    std::string ConsentStatus() const override;

    const std::string& answer() const { return answer_; }

private:
    struct Script {
        bool required = false;
        std::string error;
        bool noAnswer = false;
    };
    static Script ReadScript();
    void ShowForm(Callback onComplete);
    void Store(bool accepted);

    std::string answer_;
};

/// For tests: readiness and button state as set; every call is kept until the test answers it.
class ScriptedConsent : public ConsentService {
public:
    bool canRequestAds = false;
    bool privacyButtonStatus = false;
    std::vector<Callback> pendingGather;
    std::vector<Callback> pendingForms;
    int gatherCalls = 0;
    int formCalls = 0;

    void GatherConsent(Callback onComplete) override {
        ++gatherCalls;
        pendingGather.push_back(std::move(onComplete));
    }
    void ShowPrivacyOptionsForm(Callback onComplete) override {
        ++formCalls;
        pendingForms.push_back(std::move(onComplete));
    }
    bool CanRequestAds() const override { return canRequestAds; }
    bool PrivacyButtonStatus() const override { return privacyButtonStatus; }
    std::string ConsentStatus() const override { return canRequestAds ? "obtained" : "unknown"; }

    /// Completes the oldest gathering (nullopt: without an error).
    void AnswerGather(std::optional<std::string> error = std::nullopt);
    void SetPrivacyButtonStatus(bool on);
};
