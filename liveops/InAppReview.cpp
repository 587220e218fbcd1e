// Request, then launch; the deep link on any error.
#include "liveops/InAppReview.h"

#include "engine/base/Log.h"
#include "platform/phone/PhoneServices.h"

namespace {

// Asks the platform for a review in two steps, each answered by a callback: the request delivers a
// ReviewInfo, and the launch uses it. A failure in either step ends here, where the store page
// opens instead.
void OpenDeepLink(const std::string& why) {
    Debug::LogWarning("InAppReview: {}; the store's deep link opens", why);
    PhoneServices::Pages().Open(SystemPage::StoreDeepLink);
}
}  // namespace

void InAppReview::Awake() {
    s_instance = this;
    reviewManager = &PhoneServices::Review();
}

void InAppReview::OnDestroy() {
    // A newer instance may have replaced this one, and its pointer must survive.
    if (s_instance == this) s_instance = nullptr;
}

void InAppReview::RequestReview() {
    if (!reviewManager) return;
    // The answer can arrive after this object is gone, so the callback tests self before using its
    // fields.
    Ref<InAppReview> self(this);
    reviewManager->RequestReviewFlow([self](std::optional<ReviewInfo> info, std::string error) {
        // This path does not touch self, so the store page opens even then.
        if (!info) {
            OpenDeepLink("the review request failed (" + error + ")");
            return;
        }
        if (!self || !self->reviewManager) return;
        self->playReviewInfo = info;
        self->reviewManager->LaunchReviewFlow(*info, [](std::string launchError) {
            // An empty error text means the launch succeeded.
            if (!launchError.empty()) OpenDeepLink("the review launch failed (" + launchError + ")");
        });
        self->playReviewInfo.reset();
    });
}
