// What the policy reports: funnel steps to analytics and attribution, and each impression's revenue.
#include "tests/ads/AdsTestFixture.h"

using Answer = ScriptedMediationAds::ShowAnswer;

namespace {

// Gives the text held by a parameter. Any other type yields a marker instead of an exception, so a
// wrongly typed parameter shows up as a readable mismatch.
std::string Text(const AnalyticsParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    return "<double>";
}

}  // namespace

TEST(AdsFunnel, AShownInterstitialSendsItsFourStepsInOrderToBothServices) {
    AdsFixture f;
    // Start-up may already have reported something. Clearing here leaves just the steps of the
    // show below to compare.
    f.ClearReports();
    f.ads->ShowInterstitial([] {}, "PanelLose_Retry", false);
    f.sdk->Close(AdFormat::Interstitial);

    // Each entry joins the event name and its placement with an @ sign. Comparing whole vectors
    // checks the order and also that no further step was sent.
    EXPECT_EQ(f.Funnel(),
              (std::vector<std::string>{
                  "inters_call_show@PanelLose_Retry", "inters_passed_capping_time@PanelLose_Retry",
                  "inters_available@PanelLose_Retry", "inters_displayed@PanelLose_Retry"}));
    // The attribution names are the analytics names with af_ in front, and they are compared
    // without a placement.
    EXPECT_EQ(f.AttributionFunnel(),
              (std::vector<std::string>{"af_inters_call_show", "af_inters_passed_capping_time",
                                        "af_inters_available", "af_inters_displayed"}));
    for (const auto& e : f.services.analytics->events())
        if (e.name == "inters_displayed") {
            // The parameter has to exist and be empty: a missing one would give an empty optional,
            // which does not equal an optional holding empty text. The funnel comparison above
            // already proves that the event is there.
            EXPECT_EQ(e.Param("error"), std::optional<std::string>(""));
        }
}

TEST(AdsFunnel, AWatchedRewardedSendsItsFourStepsWithThePlacementOfItsShow) {
    AdsFixture f;
    f.ClearReports();
    f.ads->ShowRewarded([] {}, "PanelRevive_Accept");
    // The reward is granted while the advertisement is still up, then the close follows. Without
    // the grant there would be no completed step to expect.
    f.sdk->GrantReward();
    f.sdk->Close(AdFormat::Rewarded);

    EXPECT_EQ(f.Funnel(),
              (std::vector<std::string>{
                  "rewarded_call_show@PanelRevive_Accept", "rewarded_available@PanelRevive_Accept",
                  "rewarded_ad_displayed@PanelRevive_Accept", "rewarded_ad_completed@PanelRevive_Accept"}));
    EXPECT_EQ(f.AttributionFunnel(),
              (std::vector<std::string>{"af_rewarded_call_show", "af_rewarded_available",
                                        "af_rewarded_ad_displayed", "af_rewarded_ad_completed"}));
}

TEST(AdsRevenue, EveryMediationImpressionReportsItsRevenueToAnalyticsAndAttribution) {
    struct Case {
        AdFormat format;
        std::string placement;
        double revenue;
    };
    // The full-screen shows with a caller carry a placement. The other formats carry an empty one,
    // which must still be sent as a parameter so that the positions stay the same.
    const Case cases[] = {
        {AdFormat::Interstitial, "PanelWin_ClaimDefault", 0.0025},
        {AdFormat::Rewarded, "Shop_GetMoreMoney", 0.0125},
        {AdFormat::Banner, "", 0.0001},
        {AdFormat::Mrec, "", 0.0004},
        {AdFormat::AppOpen, "", 0.003},
    };
    for (const Case& c : cases) {
        AdsFixture f;
        f.sdk->networkName = "NetworkX";
        f.ClearReports();
        // The count is taken after clearing and compared as a difference, so the check holds
        // whether or not clearing empties the revenue list.
        const size_t revenuesBefore = f.services.attribution->revenues().size();
        f.sdk->mrecScript.adUnitId = f.sdk->bannerScript.adUnitId = "view-unit";
        f.sdk->PayRevenue(c.format, c.revenue, c.placement);

        const auto& events = f.services.analytics->events();
        // Fatal on purpose, since events[0] is read next. It also proves that the impression sends
        // one event and not several.
        ASSERT_EQ(events.size(), 1u) << AdFormatName(c.format);
        const RecordedEvent& e = events[0];
        EXPECT_EQ(e.name, "ad_impression");
        std::vector<std::string> names;
        for (const auto& p : e.params)
            names.push_back(p.name);
        // This order is a contract: the checks below read parameters by index, for example 3 for
        // the format and 5 for the value.
        EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                   "placement", "value", "currency"}));
        // The name comparison above does not stop the test when it fails, so the length is
        // asserted before indexing.
        ASSERT_EQ(e.params.size(), 7u);
        EXPECT_EQ(Text(e.params[0]), "AppLovin");
        EXPECT_EQ(Text(e.params[1]), "NetworkX");
        EXPECT_EQ(Text(e.params[3]), AdFormatName(c.format));
        EXPECT_EQ(Text(e.params[4]), c.placement);
        // std::get throws when the variant holds another type, so the type is asserted first.
        ASSERT_TRUE(std::holds_alternative<double>(e.params[5].value)) << "the value is a 64-bit float";
        EXPECT_EQ(std::get<double>(e.params[5].value), c.revenue);
        EXPECT_EQ(Text(e.params[6]), "USD");

        // Exactly one new record is required, which also makes back() the record of this
        // impression.
        ASSERT_EQ(f.services.attribution->revenues().size(), revenuesBefore + 1);
        const AttributionAdRevenue& r = f.services.attribution->revenues().back();
        EXPECT_EQ(r.monetizationNetwork, "NetworkX");
        EXPECT_EQ(r.mediationNetwork, MediationAdsService::kAttributionMediationId);
        EXPECT_EQ(r.currency, "USD");
        EXPECT_EQ(r.revenue, c.revenue);
        std::vector<std::string> keys;
        for (const auto& [k, v] : r.params)
            keys.push_back(k);
        EXPECT_EQ(keys, names) << "the same parameters, in the same order";
        // Analytics gets the number itself, while attribution gets it as text: 0.0025 is sent as
        // "0.0025".
        EXPECT_EQ(r.params[5].second, fmt::format("{}", c.revenue)) << "the value as text";
        EXPECT_EQ(r.params[2].second, Text(e.params[2]));
    }
}

TEST(AdsRevenue, AShownInterstitialReportsItsRevenueWithTheShowsPlacement) {
    AdsFixture f;
    // With this answer the whole show, including its revenue, runs inside ShowInterstitial, so the
    // events can be read right after the call without a Close.
    f.sdk->interstitialScript.showAnswer = Answer::Complete;
    f.ClearReports();
    f.ads->ShowInterstitial([] {}, "PanelFinal_ClaimDefault", false);
    std::vector<std::string> order;
    for (const auto& e : f.services.analytics->events())
        order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"inters_call_show", "inters_passed_capping_time",
                                               "inters_available", "inters_displayed", "ad_impression"}));
    // The test never hands a placement to the SDK script here. It must have travelled from
    // ShowInterstitial through the SDK and back with the revenue notification.
    EXPECT_EQ(f.services.analytics->events().back().Param("placement"),
              std::optional<std::string>("PanelFinal_ClaimDefault"));
}
