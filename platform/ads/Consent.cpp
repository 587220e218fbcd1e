// The desktop consent stand-in (a drawn form, the answer kept in the data folder) and the scripted one.
#include "platform/ads/Consent.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/Storage.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "platform/ads/AdServices.h"

#include <filesystem>

namespace {

std::filesystem::path AnswerPath() {
    Engine* engine = Engine::Current();
    if (!engine || engine->config().dataDir.empty() || engine->storage().inMemory()) return {};
    return std::filesystem::path(engine->config().dataDir) / DesktopConsent::kAnswerFile;
}

}  // namespace

DesktopConsent::DesktopConsent() {
    const std::filesystem::path file = AnswerPath();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string error;
    std::optional<std::string> text = DataFile::ReadBounded(file, kMaxAnswerBytes, error);
    if (!text) {
        Debug::LogWarning("Consent: the stored answer cannot be read ({}); the form asks again", error);
        return;
    }
    Json root = Json::parse(*text, nullptr, false);
    const std::string a = root.is_object() ? JsonUtil::GetString(root, "answer", "") : "";
    if (a != "accepted" && a != "declined") {
        Debug::LogWarning("Consent: the stored answer is malformed; the form asks again");
        return;
    }
    answer_ = a;
}

DesktopConsent::Script DesktopConsent::ReadScript() {
    Script s;
    const Json& c = Settings::Current().Section("consent");
    if (!c.is_object()) return s;
    if (auto it = c.find("required"); it != c.end() && it->is_boolean()) s.required = it->get<bool>();
    if (auto it = c.find("error"); it != c.end() && it->is_string()) s.error = it->get<std::string>();
    if (auto it = c.find("noAnswer"); it != c.end() && it->is_boolean()) s.noAnswer = it->get<bool>();
    return s;
}

bool DesktopConsent::CanRequestAds() const {
    return !ReadScript().required || !answer_.empty();
}

bool DesktopConsent::PrivacyButtonStatus() const {
    return ReadScript().required;
}

std::string DesktopConsent::ConsentStatus() const {
    if (!ReadScript().required) return "not required";
    return answer_.empty() ? "required" : "obtained: " + answer_;
}

void DesktopConsent::GatherConsent(Callback onComplete) {
    const Script s = ReadScript();
    if (!s.error.empty()) {
        MainThread::Post([onComplete = std::move(onComplete), e = s.error] { onComplete(e); });
        return;
    }
    if (!s.required || !answer_.empty()) {
        MainThread::Post([onComplete = std::move(onComplete)] { onComplete(std::nullopt); });
        return;
    }
    ShowForm(std::move(onComplete));
}

void DesktopConsent::ShowPrivacyOptionsForm(Callback onComplete) {
    const Script s = ReadScript();
    if (!s.error.empty()) {
        MainThread::Post([onComplete = std::move(onComplete), e = s.error] { onComplete(e); });
        return;
    }
    ShowForm(std::move(onComplete));
}

void DesktopConsent::ShowForm(Callback onComplete) {
    // With "noAnswer" the form stays up and its buttons do nothing: the answer never comes.
    const bool answers = !ReadScript().noAnswer;
    AdServices::Presenter().ShowConsentForm([this, answers, onComplete = std::move(onComplete)](bool accepted) {
        if (!answers) return false;
        Store(accepted);
        onComplete(std::nullopt);
        return true;
    });
}

void DesktopConsent::Store(bool accepted) {
    answer_ = accepted ? "accepted" : "declined";
    const std::filesystem::path file = AnswerPath();
    if (!file.empty()) DataFile::Replace(file, Json{{"answer", answer_}}.dump() + "\n");
    OnChangePrivacyButtonStatus.Invoke();
}

void ScriptedConsent::AnswerGather(std::optional<std::string> error) {
    if (pendingGather.empty()) return;
    Callback cb = std::move(pendingGather.front());
    pendingGather.erase(pendingGather.begin());
    cb(std::move(error));
}

void ScriptedConsent::SetPrivacyButtonStatus(bool on) {
    privacyButtonStatus = on;
    OnChangePrivacyButtonStatus.Invoke();
}
