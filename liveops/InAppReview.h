// The second panel's review flow: prepare and launch at once, the store's deep link when either fails.
#pragma once

#include "engine/base/ProcessState.h"
#include "engine/core/Component.h"
#include "platform/phone/ReviewService.h"

#include <optional>

class InAppReview : public Component {
public:
    ReviewService* reviewManager = nullptr;
    std::optional<ReviewInfo> playReviewInfo;

    /// The live instance, set at creation (null when none exists).
    static InAppReview* Instance() { return s_instance; }

    void Awake() override;
    void OnDestroy() override;

    /// Asks the store for a review flow and launches it; any error opens the store's deep link instead.
    void RequestReview();

private:
    inline static ProcessValue<InAppReview*> s_instance{nullptr};
};
