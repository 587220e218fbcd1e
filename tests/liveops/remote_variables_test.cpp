// The remote-variable definitions: the shipped list, and how faults in a list are reported and repaired.
#include "engine/base/Json.h"
#include "liveops/EnumRemoteVariable.h"
#include "liveops/RemoteVariableInfoSO.h"
#include "platform/Settings.h"
#include "tests/liveops/LiveOpsTestHelpers.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

using EV = RemoteVariableInfo::EnumVariable;

TEST(RemoteVariables, NamesRoundTripExactlyAndCaseSensitively) {
    // Going from value to name and back has to give the same value, so this loop also fails if two
    // variables share a name or if a name cannot be looked up.
    for (int i = 0; i < kRemoteVariableCount; ++i) {
        const auto v = static_cast<EnumRemoteVariable>(i);
        EXPECT_EQ(RemoteVariableFromName(ToString(v)), v) << i;
    }
    EXPECT_EQ(ToString(EnumRemoteVariable::time_pause_to_show_AOA), "time_pause_to_show_AOA");
    EXPECT_EQ(ToString(EnumRemoteVariable::rating_filter_on_off), "rating_filter_on_off");
    // The same letters in lower case find nothing, so a misspelt name is not quietly accepted.
    EXPECT_FALSE(RemoteVariableFromName("ispasslevelwhenlose"));
    // The valid values run from 0 to 39, so 40 is the first one past the end. It has to give an
    // empty name.
    EXPECT_EQ(ToString(static_cast<EnumRemoteVariable>(40)), "");
}

TEST(RemoteVariables, TheShippedListDefinesEveryVariableInTableOrderWithoutAFault) {
    HeadlessEngine game;
    auto so = RemoteVariableInfoSO::Load();
    EXPECT_EQ(game.log().Count(LogLevel::Error), 0);
    const auto& infos = so->RemoteVariableInfos();
    // An ASSERT, because the loop below indexes the list by enum value and would read past the end
    // of a shorter one.
    ASSERT_EQ(infos.size(), 40u);
    for (int i = 0; i < kRemoteVariableCount; ++i) {
        const auto v = static_cast<EnumRemoteVariable>(i);
        EXPECT_EQ(infos[static_cast<size_t>(i)].Name, ToString(v));
        // Where the table gives no type, just the name and its position are checked.
        if (auto type = RemoteVariableInfoSO::TableType(v)) {
            EXPECT_EQ(infos[static_cast<size_t>(i)].TypeVariable, *type);
        }
    }
    // Returns a copy and dereferences the result of Find unchecked, so it may be used only with
    // variables that the list defines.
    auto def = [&](EnumRemoteVariable v) { return *so->Find(ToString(v)); };
    EXPECT_EQ(def(EnumRemoteVariable::MEDIA_SOURCE_NON_ORGANIC).DefaultValueString, "[]");
    EXPECT_EQ(*JsonUtil::ParseIntArray(def(EnumRemoteVariable::list_level_index).DefaultValueString),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // Compared as parsed JSON, so spacing in the shipped text makes no difference.
    const Json update = *JsonUtil::Parse(def(EnumRemoteVariable::force_update_game_info).DefaultValueString);
    EXPECT_EQ(update, Json::parse(R"({"isEnabled":false,"minVersion":"1.0.0"})"));
    EXPECT_TRUE(def(EnumRemoteVariable::open_ad_on_off).DefaultValueBoolean);
    EXPECT_FALSE(def(EnumRemoteVariable::IsUseNewBoss).DefaultValueBoolean);
    // Limits on the shipped data: these capping times may not go below 30, and the refresh times
    // in the next loop have to lie between 15 and 30, both ends included. An edit of the list that
    // leaves these ranges fails here.
    for (auto v :
         {EnumRemoteVariable::inter_ad_capping_time_user_organic, EnumRemoteVariable::open_ad_capping_time})
        EXPECT_GE(def(v).DefaultValueLong, 30);
    for (auto v :
         {EnumRemoteVariable::time_refresh_banner, EnumRemoteVariable::time_refresh_native_ads,
          EnumRemoteVariable::time_refresh_mrec_banner, EnumRemoteVariable::banner_native_refresh_time}) {
        EXPECT_GE(def(v).DefaultValueLong, 15);
        EXPECT_LE(def(v).DefaultValueLong, 30);
    }
}

TEST(RemoteVariables, FaultsInAListAreReportedAndRepaired) {
    HeadlessEngine game;
    // Seven entries, of which five survive: the unknown name and the second "IsUseNewBoss" are
    // dropped. TypeVariable is given as a name in the first entry and as a number in the others,
    // and both forms have to be read. The last entry has no fault and shows that a type the game
    // does not prescribe is left alone.
    const Json doc = Json::parse(R"({"RemoteVariableInfos": [
        {"Name": "open_ad_capping_time", "TypeVariable": "BooleanValue", "DefaultValueLong": 75},
        {"Name": "no_such_variable", "TypeVariable": 0},
        {"Name": "IsUseNewBoss", "TypeVariable": 0, "DefaultValueBoolean": true},
        {"Name": "IsUseNewBoss", "TypeVariable": 0, "DefaultValueBoolean": false},
        {"Name": "level_show_rate", "TypeVariable": 2, "DefaultValueLong": "4"},
        {"Name": "list_level_index", "TypeVariable": 3, "DefaultValueString": "[2, 3"},
        {"Name": "inter_image_ad_on_off", "TypeVariable": 1, "DefaultValueDouble": 0.5}
    ]})");
    auto so = RemoteVariableInfoSO::FromJson(doc, "test list");
    const auto& log = game.log();

    const RemoteVariableInfo* capping = so->Find("open_ad_capping_time");
    ASSERT_NE(capping, nullptr);
    // The type is corrected to the one the game reads, while the authored 75 is kept, so the
    // repair does not cost the value.
    EXPECT_EQ(capping->TypeVariable, EV::LongValue);
    EXPECT_EQ(capping->DefaultValueLong, 75);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "'open_ad_capping_time' is defined as BooleanValue but the game reads it as LongValue"));

    EXPECT_EQ(so->Find("no_such_variable"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'no_such_variable' names no remote variable"));
    EXPECT_TRUE(so->Find("IsUseNewBoss")->DefaultValueBoolean) << "the first of two definitions wins";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'IsUseNewBoss' is defined twice"));
    // The default was written as the text "4". It is not converted to a number; the field stays at
    // 0 and the error is logged.
    EXPECT_EQ(so->Find("level_show_rate")->DefaultValueLong, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'level_show_rate' has a DefaultValueLong of the wrong kind"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the default of 'list_level_index' is not valid JSON"));
    EXPECT_EQ(so->Find("inter_image_ad_on_off")->TypeVariable, EV::DoubleValue) << "its type is free";

    // Every variable a consumer reads exists afterwards; the unread one left out stays out.
    const RemoteVariableInfo* banner = so->Find("banner_ad_on_off");
    // An ASSERT, because the pointer is dereferenced on the next lines.
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->TypeVariable, EV::BooleanValue);
    EXPECT_FALSE(banner->DefaultValueBoolean);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'banner_ad_on_off' has no definition"));
    EXPECT_EQ(so->Find("banner_native_time_capping"), nullptr);
    // The sum is 38 + 1. The 38 variables the game reads are present whatever the document says,
    // and "inter_image_ad_on_off" is added because the document defines it.
    // "banner_native_time_capping" is neither read nor defined here, which leaves 39 of 40.
    EXPECT_EQ(so->RemoteVariableInfos().size(), 39u);
    EXPECT_EQ(so->RemoteVariableInfos()[0].Name, "open_ad_capping_time") << "authored order first";
}

TEST(RemoteVariables, AnUnusableDocumentStillYieldsEveryReadVariable) {
    HeadlessEngine game;
    // All three texts are valid JSON of the wrong shape: an array at the top level, a number in
    // place of the array, and an object without the key. Json::parse therefore succeeds, and the
    // fault is left for FromJson to report.
    for (const char* text : {"[]", R"({"RemoteVariableInfos": 3})", "{}"}) {
        SCOPED_TRACE(text);
        auto so = RemoteVariableInfoSO::FromJson(Json::parse(text), "broken");
        // The 38 variables the game reads are filled in without any help from the document. The
        // remaining two of the 40 appear only when a document defines them.
        EXPECT_EQ(so->RemoteVariableInfos().size(), 38u);
        EXPECT_TRUE(game.log().Contains(LogLevel::Error, "broken: no \"RemoteVariableInfos\" array"));
    }
}

TEST(RemoteVariables, SettingsReplaceDefaultsByNameWithoutLoggingTheValues) {
    HeadlessEngine game;
    // Has to be loaded before the definitions, which take the replacements in as they load. The
    // entries are a good text, a good number, a value of the wrong kind and an unknown name. Every
    // text value contains SECRET, so one search of the log finds any that leaked.
    Settings::LoadOverlayText(R"({"remoteConfig": {"defaults": {
        "OPEN_AD_UNIT_ID": "unit-SECRET-1", "open_ad_capping_time": 90, "banner_ad_on_off": "yes-SECRET-2",
        "not_a_variable": "SECRET-3"}}})",
                              "test overlay");
    auto so = RemoteVariableInfoSO::Load();
    EXPECT_EQ(so->Find("OPEN_AD_UNIT_ID")->DefaultValueString, "unit-SECRET-1");
    EXPECT_EQ(so->Find("open_ad_capping_time")->DefaultValueLong, 90);
    EXPECT_TRUE(so->Find("banner_ad_on_off")->DefaultValueBoolean) << "a value of the wrong kind is skipped";
    EXPECT_TRUE(
        game.log().Contains(LogLevel::Error, "the value for 'banner_ad_on_off' is not a BooleanValue"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Error, "'not_a_variable' names no defined remote variable"));
    // The errors above name the variable and the expected type, but must not quote the rejected
    // value.
    EXPECT_FALSE(AnyLineContains(game.log(), "SECRET"));
}
