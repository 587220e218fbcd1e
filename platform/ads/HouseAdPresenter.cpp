// The headless presenter of house advertisements: a log line and a real-time timer.
#include "platform/ads/HouseAdPresenter.h"

#include "engine/base/Log.h"
#include "platform/MainThread.h"

#include <algorithm>

// Stands in for a drawn advertisement: it counts the show, logs the format and posts a timer that
// closes it. Negative seconds are treated as 0. The timer holds only a weak token, so once the
// presenter is destroyed no callback comes.
void HeadlessHouseAdPresenter::ShowInterstitial(const HouseAdRequest& request,
                                                std::function<void()> onClosed) {
    ++shown_;
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(std::max(0.0, request.seconds), [alive, onClosed = std::move(onClosed)] {
        if (alive.lock() && onClosed) onClosed();
    });
}

void HeadlessHouseAdPresenter::ShowRewarded(const HouseAdRequest& request, std::function<void()> onRewarded,
                                            std::function<void()> onClosed) {
    ++shown_;
    Debug::Log("House ad shown: {}", AdFormatName(request.format));
    std::weak_ptr<bool> alive = alive_;
    MainThread::PostAfter(std::max(0.0, request.seconds),
                          [alive, onRewarded = std::move(onRewarded), onClosed = std::move(onClosed)] {
                              // Tested once for both callbacks, so onClosed still runs if
                              // onRewarded destroys the presenter; the timer owns both functions.
                              if (!alive.lock()) return;
                              if (onRewarded) onRewarded();
                              if (onClosed) onClosed();
                          });
}
