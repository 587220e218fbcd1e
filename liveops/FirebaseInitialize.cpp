// The dependency check and the readiness event.
#include "liveops/FirebaseInitialize.h"

#include "platform/PlatformServices.h"

#include <exception>

// Asks the analytics service to check its dependencies and, if they are available, marks itself
// ready and raises the event that starts the user properties and the remote configuration. Any
// other status is logged and the event is not raised.
void FirebaseInitialize::Start() {
    Ref<FirebaseInitialize> self(this);
    try {
        PlatformServices::Analytics().CheckAndFixDependencies([self](DependencyStatus status) {
            if (self) self->OnDependencyStatus(status);
        });
    } catch (const std::exception& e) {
        Debug::LogError("Could not check the analytics dependencies: {}", e.what());
    }
}

void FirebaseInitialize::OnDependencyStatus(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Debug::LogError("Could not resolve all analytics dependencies: {}", ToString(status));
        return;
    }
    Debug::Log("Analytics and remote config are ready (dependencies available)");
    try {
        PlatformServices::Analytics().TouchDefaultInstance();
    } catch (const std::exception& e) {
        // A failure here is only logged; readiness is still announced.
        Debug::LogError("Analytics: the default app instance failed: {}", e.what());
    }
    // Set before the event, so listeners already see isReady() as true.
    _isReady = true;
    OnInitDone.Invoke();
}
