// One banner slot of the direct SDK: its view, its loads and what it reports.
#pragma once

#include "platform/ads/DirectAds.h"

#include <functional>
#include <memory>
#include <string>

class AdmobBannerLoader {
public:
    /// `slot` names the slot in the log ("collapsible", "mrec"); the unit id is never logged.
    explicit AdmobBannerLoader(std::string slot) : _slot(std::move(slot)) {}

    std::function<void()> OnLoadFail;
    std::function<void()> OnLoadSuccess;
    std::function<void()> OnContentOpen;
    std::function<void()> OnContentClosed;

    void SetID(const std::string& id) { _bannerAdUnitId = id; }
    void CreateBannerView(DirectBannerSize adSize, AdViewPosition adPosition);
    /// Creates the view when there is none, requests a banner and keeps the view hidden until shown.
    void LoadBanner(DirectBannerSize adSize, AdViewPosition adPosition, bool isCollapsible);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    /// The loaded banner opened collapsible.
    bool IsCollapsible() const;
    bool HasView() const { return _bannerView != nullptr; }

private:
    std::string _slot;
    std::string _bannerAdUnitId;
    std::unique_ptr<DirectBannerView> _bannerView;
};
