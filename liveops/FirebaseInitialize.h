// Readiness of the analytics / remote-configuration service: one dependency check when the app starts.
#pragma once

#include "core/Singleton.h"
#include "engine/base/Event.h"
#include "platform/AnalyticsService.h"

class FirebaseInitialize : public Singleton<FirebaseInitialize> {
public:
    /// Raised once, on the main thread, when the service reports that it is usable.
    inline static StaticEvent<> OnInitDone;

    static FirebaseInitialize* Instance() { return m_Instance; }

    /// Asks for the dependency check (never retried).
    void Start() override;

    bool isReady() const { return _isReady; }

private:
    void OnDependencyStatus(DependencyStatus status);

    bool _isReady = false;
};
