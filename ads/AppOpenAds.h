// What the placement policy hands over to for the app-open advertisement (served by the direct SDK).
#pragma once

class AppOpenAds {
public:
    virtual ~AppOpenAds() = default;
    /// A loaded advertisement that may still be shown (younger than its expiry).
    virtual bool IsAdReady() = 0;
    /// Shows it when ready; otherwise nothing happens.
    virtual void Show() = 0;
};

/// Until the direct SDK exists: never ready.
class NullAppOpenAds : public AppOpenAds {
public:
    bool IsAdReady() override { return false; }
    void Show() override {}
};
