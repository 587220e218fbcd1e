// Attribution: the organic / paid decision from the media source and the remote paid-source list.
#include "engine/storage/SaveGame.h"
#include "liveops/AppsFlyerManager.h"
#include "liveops/AttributionManager.h"
#include "tests/liveops/LiveOpsTestHelpers.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

/// Every `OnAttributionDataProcessed` of a run.
struct ProcessedRecorder {
    // Holds one entry per raise, in order, so matching it against a single pair also proves that
    // the event fired exactly once.
    std::vector<std::pair<std::string, bool>> calls;
    // The handler captures this, so the recorder has to stay where it was built: a copy would not
    // receive later raises. It is declared after calls because members are initialised in that
    // order, and the vector must exist before a raise can reach it.
    Connection connection = AttributionManager::OnAttributionDataProcessed.Connect(
        [this](std::string source, bool organic) { calls.emplace_back(source, organic); });
    // The destructor body runs before the members are destroyed, so the handler is cut off while
    // calls is still alive.
    ~ProcessedRecorder() { connection.Disconnect(); }
};

/// Starts the stack with the paid-source list the fetch will bring (nullptr: the fetch fails), and the
/// attribution service started as the advertising start-up would.
void StartWithSources(AppRun& run, const char* paidSources) {
    // The answer has to be scripted before Start, which sets the fetch going. With a null list
    // nothing is scripted, and the tests rely on the fetch then failing.
    if (paidSources)
        run.services.remoteConfig->Answer(
            ScriptedFetch::Success({{"MEDIA_SOURCE_NON_ORGANIC", paidSources}}));
    run.Start();
    // Start does not do this step, so the attribution service is not started until Init is called
    // here. The instance is dereferenced unchecked and has to exist by now.
    AppsFlyerManager::Instance()->Init();
}

}  // namespace

// The name has to match the list letter for letter, and af_status alone does not make a user paid:
// "Unlisted" arrives as Non-organic and still counts as organic.
TEST(Attribution, APaidSourceMatchesOnlyWithTheExactSpelling) {
    struct Case {
        std::string conversion;
        std::string mediaSource;
        bool organic;
    };
    // A missing, null or unreadable source is reported under the name "organic". The last row is
    // well-formed JSON whose source is 100000 arrays deep; it has to end the same way as text that
    // is not JSON at all.
    const Case cases[] = {
        {R"({"af_status":"Non-organic","media_source":"PaidNetwork"})", "PaidNetwork", false},
        {R"({"af_status":"Non-organic","media_source":"paidnetwork"})", "paidnetwork", true},
        {R"({"af_status":"Non-organic","media_source":"other_int"})", "other_int", false},
        {R"({"af_status":"Non-organic","media_source":"Unlisted"})", "Unlisted", true},
        {R"({"af_status":"Organic"})", "organic", true},
        {R"({"af_status":"Organic","media_source":null})", "organic", true},
        {"not json", "organic", true},
        {R"({"media_source":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "organic", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conversion);
        // Each row needs its own folder, because a stored decision is reused by later runs and
        // would answer for the next row.
        TempDir data;
        AppRun run(data.path());
        ProcessedRecorder processed;
        StartWithSources(run, R"(["PaidNetwork", "other_int"])");
        run.services.attribution->SendConversionData(c.conversion);
        // The conversion data is sent before the fetched list has been delivered, so some frames
        // have to run before the two can meet and the decision is made.
        run.RunFor(1);
        EXPECT_THAT(processed.calls, ElementsAre(Pair(c.mediaSource, c.organic)));
        EXPECT_EQ(AttributionManager::IsUserOrganic(), c.organic);
        EXPECT_EQ(AttributionManager::MediaSource(), c.mediaSource);
        EXPECT_TRUE(AttributionManager::IsCheckedUserOrganic());
        EXPECT_TRUE(run.log().Contains(
            "[AttributionManager] Attribution data processed and saved. MediaSource: " + c.mediaSource));
    }
}

TEST(Attribution, TheServiceIsStartedOnceWithTheKeyAndOnlyTheFirstConversionCounts) {
    TempDir data;
    AppRun run(data.path());
    ProcessedRecorder processed;
    std::vector<std::string> passedOn;
    Connection c =
        AppsFlyerManager::OnConversionDataSuccess.Connect([&](std::string s) { passedOn.push_back(s); });
    StartWithSources(run, R"(["PaidNetwork"])");
    AppsFlyerManager::Instance()->Init();  // a second start-up call does nothing
    EXPECT_EQ(run.services.attribution->initCount(), 1);
    EXPECT_EQ(run.services.attribution->startCount(), 1);
    EXPECT_EQ(run.services.attribution->appId(), "com.recess.rounds");

    // The first payload is paid and the second organic, so a decision taken from the second would
    // show as a pair with true, and a forwarded second payload would make passedOn hold two
    // entries.
    run.services.attribution->SendConversionData(R"({"media_source":"PaidNetwork"})");
    run.services.attribution->SendConversionData(R"({"af_status":"Organic"})");
    run.RunFor(1);
    EXPECT_EQ(passedOn.size(), 1u);
    EXPECT_THAT(processed.calls, ElementsAre(Pair("PaidNetwork", false)));
    EXPECT_THAT(run.services.attribution->serviceLog(),
                ElementsAre(R"(onConversionDataSuccess: {"media_source":"PaidNetwork"})"));
    // The handler writes to a local vector by reference, so it is disconnected by hand before that
    // vector goes; ProcessedRecorder does the same in its destructor.
    c.Disconnect();
}

// The list text breaks off after a comma and cannot be parsed.
TEST(Attribution, AMalformedSourceListIsEmptyWithAnErrorSoEveryoneIsOrganic) {
    TempDir data;
    AppRun run(data.path());
    ProcessedRecorder processed;
    StartWithSources(run, R"(["PaidNetwork", )");
    run.services.attribution->SendConversionData(R"({"media_source":"PaidNetwork"})");
    run.RunFor(1);
    EXPECT_TRUE(
        run.log().Contains(LogLevel::Error, "[AttributionManager] Failed to parse MEDIA_SOURCE_NON_ORGANIC"));
    // The ready flag is set even though parsing failed, so the decision goes ahead instead of
    // waiting. With an empty list "PaidNetwork" matches nothing and comes out organic.
    EXPECT_TRUE(AttributionManager::Instance()->isRemoteConfigReady);
    EXPECT_TRUE(AttributionManager::Instance()->rawNonOrganicSources.empty());
    EXPECT_THAT(processed.calls, ElementsAre(Pair("PaidNetwork", true)));
}

TEST(Attribution, TheDecisionWaitsForAFetchedListAndIsNeverMadeWithoutOne) {
    TempDir data;
    {
        AppRun run(data.path());
        ProcessedRecorder processed;
        ScriptedFetch late = ScriptedFetch::Success({{"MEDIA_SOURCE_NON_ORGANIC", R"(["PaidNetwork"])"}});
        // The answer comes after two seconds, so the checks after one second fall before it and
        // those after three seconds in total fall behind it.
        late.delaySeconds = 2;
        run.services.remoteConfig->Answer(late);
        // The payload goes out as soon as the service starts, well ahead of the list, so it has to
        // be kept until the list arrives.
        run.services.attribution->conversionOnStart = R"({"media_source":"PaidNetwork"})";
        run.Start();
        AppsFlyerManager::Instance()->Init();
        run.RunFor(1);
        EXPECT_TRUE(processed.calls.empty());
        EXPECT_FALSE(AttributionManager::IsCheckedUserOrganic());
        run.RunFor(2);
        EXPECT_THAT(processed.calls, ElementsAre(Pair("PaidNetwork", false)));
    }
    // A second folder keeps the decision stored by the first half out of the offline run.
    TempDir other;
    AppRun offline(other.path());
    ProcessedRecorder processed;
    StartWithSources(offline, nullptr);
    offline.services.attribution->SendConversionData(R"({"media_source":"PaidNetwork"})");
    offline.RunFor(3);
    EXPECT_TRUE(processed.calls.empty());
    // Organic is only the default reading here. The missing key shows that no decision was stored,
    // although conversion data had arrived.
    EXPECT_TRUE(AttributionManager::IsUserOrganic());
    EXPECT_FALSE(SaveGame::HasKey(AttributionManager::kIsCheckedUserOrganic));
    EXPECT_EQ(AttributionManager::MediaSource(), "organic");
}

TEST(Attribution, TheStoredDecisionIsReusedInLaterRuns) {
    TempDir data;
    {
        AppRun run(data.path());
        StartWithSources(run, R"(["PaidNetwork"])");
        run.services.attribution->SendConversionData(R"({"media_source":"PaidNetwork"})");
        run.RunFor(1);
        // This is an ASSERT because the second run proves nothing unless a paid decision was
        // stored first.
        ASSERT_FALSE(AttributionManager::IsUserOrganic());
    }
    // The next run has no fetch and organic conversion data: the stored answer is given at once.
    AppRun run(data.path());
    ProcessedRecorder processed;
    StartWithSources(run, nullptr);
    // No frame runs between the start and the checks that follow, so the stored pair has to be
    // given without waiting for a fetch. The organic payload must not replace it, neither now nor
    // after the second of run time below.
    run.services.attribution->SendConversionData(R"({"af_status":"Organic"})");
    EXPECT_THAT(processed.calls, ElementsAre(Pair("PaidNetwork", false)));
    EXPECT_TRUE(run.log().Contains(
        "[AttributionManager] User status already checked. Firing event with stored data."));
    run.RunFor(1);
    EXPECT_FALSE(AttributionManager::IsUserOrganic());
    EXPECT_EQ(AttributionManager::MediaSource(), "PaidNetwork");
}
