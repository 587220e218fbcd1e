// The thirty daily reminders: local hours across a summer-time change, a second start replacing them, the
// schedule file, the channel and the permission wait.
#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "liveops/NotificationHelper.h"
#include "liveops/NotificationManager.h"
#include "platform/phone/LocalTime.h"
#include "platform/phone/PhoneServices.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

/// Central European time, written out so that no zone database is needed: summer time from the last
/// Sunday of March (2027-03-28) at 02:00 to the last Sunday of October at 03:00.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

/// Sets the process's time zone for one test and puts the old one back.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

struct Reminder {
    DateTime fireUtc;
    std::string channel;
    std::string title;
};

std::vector<Reminder> ReadSchedule(const std::filesystem::path& file) {
    std::vector<Reminder> out;
    auto parsed = JsonUtil::ParseFile(file.string());
    EXPECT_TRUE(parsed.ok()) << file;
    if (!parsed.ok()) return out;
    for (const Json& r : (*parsed)["reminders"]) {
        auto when = DateTime::ParseIso(r["fireTimeUtc"].get<std::string>());
        EXPECT_TRUE(when.has_value()) << r.dump();
        EXPECT_FALSE(r["text"].get<std::string>().empty());
        out.push_back({when.value_or(DateTime{}), r["channel"].get<std::string>(), r["title"].get<std::string>()});
    }
    return out;
}

/// One start of the app on `dir` at `startUtc`, with the reminder managers as on "Services".
void StartOnce(const std::filesystem::path& dir, const DateTime& startUtc) {
    AppRun run(dir, {.startUtc = startUtc});
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<NotificationHelper>();
    services->AddComponent<NotificationManager>();
    run.RunFrames(3);
    EXPECT_FALSE(run.log().Contains(LogLevel::Error, "Notifications")) << "every reminder scheduled";
}

}  // namespace

TEST(Reminders, ThirtyFallOnTheLocalHoursAcrossASummerTimeChangeAndASecondStartReplacesThem) {
    ZoneForTest zone(kZone);
    TempDir dir;
    const DateTime start = LocalTime::ToUtc(DateTime(2027, 3, 10, 10, 37, 12));
    ASSERT_EQ(start, DateTime(2027, 3, 10, 9, 37, 12)) << "winter time is UTC+1";
    StartOnce(dir.path(), start);

    const std::vector<Reminder> first = ReadSchedule(dir.path() / "reminders.json");
    ASSERT_EQ(first.size(), 30u);
    const int expectedHour[] = {8, 11, 9, 12};  // by day mod 4: 10 h - 2, + 1, - 1, + 2
    for (int day = 1; day <= 30; ++day) {
        const Reminder& r = first[static_cast<size_t>(day - 1)];
        const DateTime local = LocalTime::FromUtc(r.fireUtc);
        EXPECT_EQ(local.Date(), DateTime(2027, 3, 10).AddDays(day)) << "day " << day;
        EXPECT_EQ(local.Hour(), expectedHour[day % 4]) << "day " << day;
        EXPECT_EQ(local.Minute(), 0) << "day " << day;
        EXPECT_EQ(local.Second(), 0) << "day " << day;
        EXPECT_EQ(r.channel, NotificationHelper::kChannelId);
        EXPECT_FALSE(r.title.empty());
    }
    // The change really falls inside: the same local hour is an hour earlier in UTC after it.
    EXPECT_EQ(first[0].fireUtc.Hour(), 10);   // 2027-03-11 11:00 CET
    EXPECT_EQ(first[28].fireUtc.Hour(), 9);   // 2027-04-08 11:00 CEST

    // The same day, later: every pending reminder goes, thirty new ones count from this start.
    StartOnce(dir.path(), start.AddHours(3.5));  // 14:07 local
    const std::vector<Reminder> second = ReadSchedule(dir.path() / "reminders.json");
    ASSERT_EQ(second.size(), 30u);
    const int laterHour[] = {12, 15, 13, 16};
    for (int day = 1; day <= 30; ++day) {
        const DateTime local = LocalTime::FromUtc(second[static_cast<size_t>(day - 1)].fireUtc);
        EXPECT_EQ(local.Hour(), laterHour[day % 4]) << "day " << day;
        EXPECT_EQ(local.Date(), DateTime(2027, 3, 10).AddDays(day)) << "day " << day;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "reminders.json.tmp"));
}

TEST(Reminders, TheChannelIsRegisteredOnceAndThePermissionIsAwaitedFrameByFrame) {
    TempDir dir;
    AppRun run(dir.path());
    auto* service = PhoneServices::InstallNotifications(std::make_unique<ScriptedNotifications>());
    service->answerFrames = 4;
    service->answer = NotificationPermission::Denied;
    NotificationHelper* helper = GameObject::Create("Services")->AddComponent<NotificationHelper>();
    helper->Initialize(false);
    std::optional<NotificationPermission> reported;
    helper->RequestPermision([&](NotificationPermission p) { reported = p; });
    helper->Initialize(true);
    run.RunFrames(2);
    EXPECT_TRUE(helper->request);
    EXPECT_FALSE(reported.has_value());
    run.RunFrames(6);
    EXPECT_EQ(reported, NotificationPermission::Denied);
    EXPECT_FALSE(helper->request);
    EXPECT_FALSE(helper->IsPermissionGranted());
    ASSERT_EQ(service->channels().size(), 1u);
    const NotificationChannel& channel = service->channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_FALSE(helper->AppWasOpenFromNotification().has_value());
    service->SetOpenedWith("day3");
    EXPECT_EQ(helper->AppWasOpenFromNotification(), "day3");
}

TEST(Reminders, AReminderThePlatformRefusesIsLoggedAndTheNextOnesAreStillScheduled) {
    TempDir dir;
    AppRun run(dir.path());
    auto* service = PhoneServices::InstallNotifications(std::make_unique<ScriptedNotifications>());
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<NotificationHelper>();
    NotificationManager* manager = services->AddComponent<NotificationManager>();
    manager->_data._notiContents = {{"Title", "Text"}};
    run.RunFrames(2);
    ASSERT_EQ(service->pending().size(), 30u);
    service->CancelAllPending();
    service->failSends = true;
    manager->SendNotification(LocalTime::FromUtc(Clock::UtcNow()).AddDays(1));
    service->failSends = false;
    manager->SendNotification(LocalTime::FromUtc(Clock::UtcNow()).AddDays(2));
    EXPECT_TRUE(run.log().Contains(LogLevel::Error, "could not be scheduled: Scripted send failure"));
    EXPECT_EQ(service->pending().size(), 1u);
}
