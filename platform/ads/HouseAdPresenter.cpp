// The headless presenter of house advertisements, and where a banner or medium rectangle lies on screen.
#include "platform/ads/HouseAdPresenter.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "platform/MainThread.h"
#include "platform/ads/AdShowLog.h"

#include <algorithm>

void HeadlessHouseAdPresenter::ShowInterstitial(const HouseAdRequest& request,
                                                std::function<void()> onClosed) {
    ++shown_;
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    std::weak_ptr<bool> alive = alive_;
    // Recorded once it closes: a show cut short by a replaced presenter was not seen through.
    MainThread::PostAfter(std::max(0.0, request.seconds),
                          [alive, request, at = Time::realtimeSinceStartup, onClosed = std::move(onClosed)] {
                              if (!alive.lock()) return;
                              AdShowLog::Record(at, Time::realtimeSinceStartup, request.format,
                                                request.placement, request.backfill, false, "shown");
                              if (onClosed) onClosed();
                          });
}

void HeadlessHouseAdPresenter::ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                                            std::function<void()> onClosed) {
    ++shown_;
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(
        std::max(0.0, request.seconds), [alive, request, at = Time::realtimeSinceStartup,
                                         onRewarded = std::move(onRewarded), onClosed = std::move(onClosed)] {
            if (!alive.lock()) return;
            AdShowLog::Record(at, Time::realtimeSinceStartup, request.format, request.placement,
                              request.backfill, onRewarded != nullptr, "shown");
            if (onRewarded) onRewarded();
            if (onClosed) onClosed();
        });
}

void HeadlessHouseAdPresenter::UpdateView(const HouseAdView& view) {
    // An impression is a view coming on screen; staying up or moving is not another one.
    const size_t slot = static_cast<size_t>(view.format) * 2 + (view.direct ? 1 : 0);
    if (slot >= visible_.size()) return;
    // A refresh is a new load shown while the view stays up.
    const bool shown = view.visible && !visible_[slot];
    const bool refreshed = view.visible && visible_[slot] && view.creative != creative_[slot];
    if (shown || refreshed)
        AdShowLog::Record(Time::realtimeSinceStartup, Time::realtimeSinceStartup, view.format,
                          view.collapsible ? "collapsible" : "", false, false, shown ? "view" : "refresh");
    visible_[slot] = view.visible;
    creative_[slot] = view.creative;
}

Vector2 HouseAdView::SizeDp(AdFormat format) {
    if (format == AdFormat::Mrec) return {300, 250};
    // The overlay's native banner: a taller strip with room for its icon, texts and button.
    if (format == AdFormat::Native) return {320, 100};
    return {320, 50};
}

Rect HouseAdView::ScreenRect(Vector2 screenPixels, float density) const {
    const float d = density > 0 ? density : 1.0f;
    Vector2 size = SizeDp(format) * d;
    if (format == AdFormat::Banner || format == AdFormat::Native) size.x = screenPixels.x;
    if (widthPixels > 0) size.x = widthPixels;
    if (heightDp > 0) size.y = heightDp * d;
    // Top-left corner, measured down from the screen's top edge as the SDK places views.
    Vector2 topLeft{0, 0};
    if (hasDpPosition) {
        topLeft = {xDp * d, yDp * d};
    } else {
        const Vector2 room = screenPixels - size;
        switch (position) {
            case AdViewPosition::TopLeft:
                topLeft = {0, 0};
                break;
            case AdViewPosition::TopCenter:
                topLeft = {room.x * 0.5f, 0};
                break;
            case AdViewPosition::TopRight:
                topLeft = {room.x, 0};
                break;
            case AdViewPosition::CenterLeft:
                topLeft = {0, room.y * 0.5f};
                break;
            case AdViewPosition::Centered:
                topLeft = room * 0.5f;
                break;
            case AdViewPosition::CenterRight:
                topLeft = {room.x, room.y * 0.5f};
                break;
            case AdViewPosition::BottomLeft:
                topLeft = {0, room.y};
                break;
            case AdViewPosition::BottomCenter:
                topLeft = {room.x * 0.5f, room.y};
                break;
            case AdViewPosition::BottomRight:
                topLeft = room;
                break;
        }
    }
    return {topLeft.x, screenPixels.y - topLeft.y - size.y, size.x, size.y};
}

void HeadlessHouseAdPresenter::ShowConsentForm(std::function<bool(bool)>) {
    Debug::Log("House consent form shown");
}
