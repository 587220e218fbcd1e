// The start-up hook and the "Services" holder, and a whole desktop stack that never logs a setting.
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "liveops/Bootstrapper3rd.h"
#include "liveops/FirebaseInitialize.h"
#include "liveops/RemoteConfigControl.h"
#include "platform/PlatformServices.h"
#include "tests/liveops/LiveOpsTestHelpers.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// An empty part that shows where a component added through AddServicesPart ends up, without
// bringing in any advertising code.
class AdsManagerStandIn : public Component {};

}  // namespace

TEST(Services, TheStartupHookMakesOneHolderThatCarriesEveryManagerAndSurvivesLoads) {
    HeadlessEngine game;
    ScriptedServices::Install();
    // Registered before the hooks run, because that is when the holder is built and its parts are
    // added.
    Bootstrapper3rd::AddServicesPart([](GameObject& s) { s.AddComponent<AdsManagerStandIn>(); });
    liveops::RegisterStartup();
    liveops::RegisterStartup();  // registering twice still makes one holder
    StartupHooks::RunAll();
    // Every holder would carry its own RemoteConfigControl, so finding one of them means that one
    // holder was made.
    ASSERT_EQ(FindObjectsOfType<RemoteConfigControl>().size(), 1u);
    GameObject* services = GameObject::Find("Services");
    ASSERT_NE(services, nullptr);
    // Belonging to the survivors scene is what keeps the holder alive through the scene load
    // further down.
    EXPECT_EQ(services->scene(), game.engine().survivorsScene());

    std::vector<std::string> order;
    // The Transform is skipped because it is not one of the service parts whose order is checked.
    for (const auto& c : services->components())
        if (!dynamic_cast<Transform*>(c.get())) order.push_back(c->TypeName());
    // The order is fixed: the built-in managers first, then the parts registered from outside.
    // Moving a manager in the start-up code has to be matched here.
    EXPECT_EQ(order,
              (std::vector<std::string>{"FirebaseInitialize", "RemoteConfigControl", "AnalyticsManager",
                                        "AppsFlyerManager", "AttributionManager", "AdsManagerStandIn"}));

    game.LoadScene(2, "a mini-game", [](Scene&) {});
    EXPECT_NE(RemoteConfigControl::Instance(), nullptr);
    EXPECT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_NE(AttributionManager::Instance(), nullptr);
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
}

TEST(Services, AWholeDesktopRunNeverLogsASettingsValue) {
    TempDir data;
    const auto overlay = data.path() / "settings.json";
    // Nearly every text value contains SECRET, so one search of the log covers them all, and the
    // address of the source is searched for separately. The stream is a temporary that closes at
    // the end of this statement, so the file is complete before InstallDesktop reads it. The
    // closed port makes the fetch fail, which brings the error logging into the test as well.
    std::ofstream(overlay) << R"({
        "app": {"storeAppDetailsUrl": "https://store.invalid/SECRET-STORE", "storeDeepLink": "SECRET-LINK"},
        "attribution": {"devKey": "SECRET-DEVKEY", "conversionDelaySeconds": 0.1},
        "remoteConfig": {"source": "http://127.0.0.1:)"
                           << LoopbackServer::ClosedPort() << R"(/SECRET-PATH",
                         "defaults": {"OPEN_AD_UNIT_ID": "SECRET-UNIT"}},
        "ads": {"units": {"interstitial": "SECRET-INTER"}}
    })";
    AppRun run(data.path(), {.scripted = false});
    // An ASSERT, because without the settings the later search for SECRET would find nothing and
    // prove nothing.
    ASSERT_TRUE(PlatformServices::InstallDesktop({.settingsFile = overlay.string()}));
    run.Start();
    AppsFlyerManager::Instance()->Init();
    RunUntilRealtime(
        run.engine(), [&] { return run.log().Contains("Fetch failed for unknown reason"); }, 15,
        "the fetch to fail");
    // The conversion delay is set to 0.1 seconds, so one second is ample for the data to arrive.
    run.RunFor(1);

    // These checks show that the settings really took effect, which gives the searches for leaked
    // values below their meaning.
    EXPECT_EQ(RemoteConfigControl::GetString(EnumRemoteVariable::OPEN_AD_UNIT_ID), "SECRET-UNIT");
    EXPECT_EQ(AppsFlyerManager::Instance()->devKey, "SECRET-DEVKEY");
    EXPECT_TRUE(AppsFlyerManager::Instance()->isInit()) << "conversion data arrived";
    EXPECT_TRUE(run.log().Contains("Settings: read " + overlay.string()));
    EXPECT_FALSE(AnyLineContains(run.log(), "SECRET"));
    EXPECT_FALSE(AnyLineContains(run.log(), "127.0.0.1"));
    std::ifstream events(data.path() / "analytics.jsonl");
    std::string firstLine;
    // Reading the line is part of the condition, so a missing or empty file fails here too.
    EXPECT_TRUE(std::getline(events, firstLine) &&
                firstLine.find("\"userProperty\":\"level\"") != std::string::npos)
        << firstLine;
}
