// The phone-side service registry of the live-operations screens, reset with every engine.
#include "platform/phone/PhoneServices.h"

#include "engine/base/ProcessState.h"

namespace {

// Holds the one instance of each phone service, owned here and handed out by reference. A getter
// builds the desktop version when its slot is empty, and a setter destroys whatever the slot held.
// The registered reset empties all three slots, so references taken earlier must not be used after
// it.
struct Installed {
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<SystemPagesService> pages;
    std::unique_ptr<NotificationService> notifications;
};

Installed& State() {
    static Installed s;
    return s;
}

const bool registered = (ProcessState::Register([] {
                             auto& s = State();
                             s.review.reset();
                             s.pages.reset();
                             // Destroying the desktop service writes out changes still waiting for
                             // its posted flush.
                             s.notifications.reset();
                         }),
                         true);

}  // namespace

ReviewService& PhoneServices::Review() {
    auto& s = State();
    if (!s.review) s.review = std::make_unique<DesktopReview>();
    return *s.review;
}

SystemPagesService& PhoneServices::Pages() {
    auto& s = State();
    if (!s.pages) s.pages = std::make_unique<DesktopSystemPages>();
    return *s.pages;
}

NotificationService& PhoneServices::Notifications() {
    auto& s = State();
    // The desktop service picks its file from the engine current at this moment and keeps that
    // path.
    if (!s.notifications) s.notifications = std::make_unique<DesktopNotifications>();
    return *s.notifications;
}

void PhoneServices::SetReview(std::unique_ptr<ReviewService> service) {
    State().review = std::move(service);
}
void PhoneServices::SetPages(std::unique_ptr<SystemPagesService> service) {
    State().pages = std::move(service);
}
void PhoneServices::SetNotifications(std::unique_ptr<NotificationService> service) {
    State().notifications = std::move(service);
}
