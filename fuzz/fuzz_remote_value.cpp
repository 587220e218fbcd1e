// Fuzzes one fetched remote value ("name=text") from the service's text to every reader the game has.
#include "core/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "fuzz/FuzzHarness.h"
#include "liveops/AttributionManager.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/PlatformServices.h"

#include <cmath>

namespace {

/// A service whose active values are whatever the input says; its fetch never answers.
class ServedRemoteConfig : public RemoteConfigServiceBase {
public:
    void Fetch(TimeSpan, FetchDone) override {}
    void Serve(const std::string& name, const std::string& text) {
        active_.clear();
        active_[name] = text;
    }
};

struct Stack {
    ServedRemoteConfig* service = nullptr;
    RemoteConfigControl* control = nullptr;
    AttributionManager* attribution = nullptr;
    GameConfig* levels = nullptr;
    std::vector<int> authoredLevels;
};

Stack& Services() {
    static Stack stack = [] {
        Stack s;
        Engine& engine = Fuzz::HeadlessEngine();
        // Build indices 0 (loading) and 1 (result) plus the nineteen mini-games, as the app registers them.
        for (int i = 0; i <= 20; ++i)
            engine.RegisterScene(i, "Scene" + std::to_string(i), [](Scene&) {});
        s.service = PlatformServices::InstallRemoteConfig(std::make_unique<ServedRemoteConfig>());
        GameObject* services = GameObject::Create("Services");
        s.control = services->AddComponent<RemoteConfigControl>();
        s.attribution = services->AddComponent<AttributionManager>();
        s.attribution->_isDebug = false;
        s.levels = services->AddComponent<GameConfig>();
        s.authoredLevels = s.levels->GameSceneIDs();
        s.control->Init();  // hands the defaults to the service
        return s;
    }();
    return stack;
}

/// "name=text"; a name that is no variable picks one by its bytes, so every input reaches some reader.
std::pair<EnumRemoteVariable, std::string> Split(const std::string& input) {
    const size_t eq = input.find('=');
    const std::string name = eq == std::string::npos ? std::string() : input.substr(0, eq);
    const std::string text = eq == std::string::npos ? input : input.substr(eq + 1);
    if (auto known = RemoteVariableFromName(name)) return {*known, text};
    unsigned sum = 0;
    for (unsigned char c : name)
        sum += c;
    return {static_cast<EnumRemoteVariable>(sum % kRemoteVariableCount), text};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Stack& s = Services();
    const auto [variable, text] = Split(Fuzz::Text(data, size));
    const std::string name(ToString(variable));

    // What a refresh does for this variable: the service's conversion, then the store.
    s.service->Serve(name, text);
    RemoteVariableInfo* record = nullptr;
    for (RemoteVariableInfo& info : s.control->_remoteVariableInfoSO->RemoteVariableInfos())
        if (info.Name == name) record = &info;
    if (!record) return 0;  // defined nowhere, so nothing reads it
    record->SetValue(s.service->GetValue(name));
    record->SaveData();

    const RemoteValue current = record->GetValue();
    RemoteVariableInfo nextRun = *record;
    nextRun.LoadData();
    Fuzz::Check(nextRun.GetValue() == current, "a stored value reads back the same in a later run");

    // Each conversion the service offers, whatever type the game reads the variable as.
    const ConfigValue value = s.service->GetValue(name);
    Fuzz::Check(std::isfinite(value.DoubleValue()), "a converted number is finite");
    (void)value.BooleanValue();
    (void)value.LongValue();

    // The readers.
    (void)RemoteConfigControl::GetBool(variable);
    (void)RemoteConfigControl::GetLong(variable);
    (void)RemoteConfigControl::GetString(variable);
    if (variable == EnumRemoteVariable::list_level_index) {
        s.levels->SetGameSceneIDs(s.authoredLevels);
        s.levels->LoadLevelFromRemote();
        const std::vector<int>& ids = s.levels->GameSceneIDs();
        Fuzz::Check(!ids.empty(), "the level list is never empty");
        Fuzz::Check(ids.size() <= GameConfig::kMaxLevels, "the level list keeps at most its bound");
        for (int id : ids)
            Fuzz::Check(id >= 2 && SceneManager::IsRegistered(id), "the level list names only mini-games");
    }
    if (variable == EnumRemoteVariable::MEDIA_SOURCE_NON_ORGANIC) s.attribution->OnRemoteConfigFetched();
    return 0;
}
