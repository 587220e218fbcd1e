// Scripted attribution: callbacks raised when the test says.
#include "platform/ScriptedAttribution.h"

#include "platform/MainThread.h"

// Stores the keys and callbacks given to Init and raises those callbacks either straight from the
// Send methods or, after Start, from a posted task. Calling Init again replaces the receiver for
// all later sends.
void ScriptedAttributionService::Init(const std::string& devKey, const std::string& appId,
                                      AttributionReceiver receiver) {
    ++initCount_;
    devKey_ = devKey;
    appId_ = appId;
    receiver_ = std::move(receiver);
}

void ScriptedAttributionService::Start() {
    ++startCount_;
    if (!conversionOnStart) return;
    std::weak_ptr<bool> alive = alive_;
    // The JSON is copied now, but receiver_ is read when the task runs. The alive check must come
    // first because the task holds a plain this pointer.
    MainThread::Post([this, alive, json = *conversionOnStart] {
        if (alive.lock()) SendConversionData(json);
    });
}

void ScriptedAttributionService::SendConversionData(const std::string& json) {
    if (receiver_.onConversionDataSuccess) receiver_.onConversionDataSuccess(json);
}

void ScriptedAttributionService::SendConversionFailure(const std::string& error) {
    if (receiver_.onConversionDataFail) receiver_.onConversionDataFail(error);
}

void ScriptedAttributionService::SendAppOpenAttribution(const std::string& json) {
    if (receiver_.onAppOpenAttribution) receiver_.onAppOpenAttribution(json);
}

void ScriptedAttributionService::SendAppOpenAttributionFailure(const std::string& error) {
    if (receiver_.onAppOpenAttributionFailure) receiver_.onAppOpenAttributionFailure(error);
}
