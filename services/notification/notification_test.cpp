// Local notifications: quiet hours, the assets' times, the schedule kept by id across runs, and
// the launch-time sender.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/files.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "services/analytics/testing/analytics_test_support.h"
#include "services/notification/notification_component.h"
#include "services/notification/notification_data.h"
#include "services/notification/notification_types.h"
#include "services/notification/static_notification_sender.h"

namespace Kordel::Script::Notification {
namespace {

using Enum::NotificationId;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using platform::sdk::LocalNotificationServiceStandIn;
using platform::sdk::NotificationPermission;

// Three hours ahead of UTC; it has to match the fixture's clock, where 12:00 UTC is 15:00 local.
const TimeSpan kZone(3, 0, 0);

// Times in May 2024, the month of the fixture's clock, so tests name only the day.
DateTime Local(int day, int hour, int minute, int second = 0) {
  return DateTime::MakeLocal(DateTime(2024, 5, day, hour, minute, second), kZone);
}

// Whether `time` lies in [from, to] of its day, both ends included.
::testing::AssertionResult Between(const DateTime& time, const DateTime& from, const DateTime& to) {
  if (time >= from && time <= to) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << time.ToIsoString() << " is not within " << from.ToIsoString() << " .. "
                                       << to.ToIsoString();
}

// On the analytics test fixture (engine, data folder, fake clock at 15:00 local, hub), with a
// notification stand-in of our own installed as the device.
class NotificationTest : public Analytics::testing::HubTest {
 protected:
  NotificationTest() {
    RegisterNotificationTypes();
    MakeDevice();
  }
  // Uninstalls the device before the member that owns it is destroyed; the destructor body runs
  // ahead of the members.
  ~NotificationTest() override { platform::sdk::SetLocalNotifications(nullptr); }

  // Replaces the installed device, as a new run of the game would. Components ask for the service
  // on every call and keep no pointer to it, so they follow the change.
  void MakeDevice(LocalNotificationServiceStandIn::Script script = {}) {
    device = std::make_unique<LocalNotificationServiceStandIn>(std::move(script));
    platform::sdk::SetLocalNotifications(device.get());
  }

  NotificationComponent& MakeComponent() {
    auto& object = platform::GameObject::Create("Notifications");
    return object.AddComponent<NotificationComponent>();
  }

  // Runs a routine to its end on the engine.
  void Await(platform::Routine routine) {
    auto handle = platform::StartRoutine(nullptr, std::move(routine));
    // Ten frames at most, so a routine that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 10 && handle.IsRunning(); ++i) engine->Tick(1.0 / 60.0);
    // A fatal assertion returns from this helper only; the calling test goes on.
    ASSERT_FALSE(handle.IsRunning());
  }

  // A component whose Init has run to its end, which scheduling requires. Init also ends when the
  // service fails to start.
  NotificationComponent& StartedComponent() {
    auto& component = MakeComponent();
    Await(component.Init());
    return component;
  }

  std::unique_ptr<LocalNotificationServiceStandIn> device;
};

TEST_F(NotificationTest, QuietHoursMoveNightTimesToHalfPastEightWithinHalfAnHour) {
  struct Case {
    const char* what;
    DateTime time;
    bool moved;
    int day;  // of the moved time
  };
  // The cases sit on both sides of each limit: 22:59 and 23:00 in the evening, 08:29 and 08:30 in
  // the morning, with midnight to show that the date is not advanced twice.
  const std::vector<Case> cases = {
      {"23:10 goes to the next morning", Local(10, 23, 10), true, 11},
      {"23:00 goes to the next morning", Local(10, 23, 0), true, 11},
      {"midnight goes to the same morning", Local(10, 0, 0), true, 10},
      {"07:00 goes to the same morning", Local(10, 7, 0), true, 10},
      {"08:29 is still too early", Local(10, 8, 29), true, 10},
      {"08:30 stays", Local(10, 8, 30), false, 10},
      {"12:00 stays", Local(10, 12, 0), false, 10},
      {"22:59 stays", Local(10, 22, 59), false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Several seeds, so that the bounds are tried with different random offsets; seeding before
    // each call makes every run repeatable.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
      platform::Random::InitState(seed);
      const DateTime out = NotificationComponentBase::ValidateNotificationTime(c.time);
      if (!c.moved) {
        EXPECT_EQ(out, c.time);
        continue;
      }
      // The last second is 08:59:59 because the offset stops at 1799 seconds.
      EXPECT_TRUE(Between(out, Local(c.day, 8, 30, 0), Local(c.day, 8, 59, 59)));
      // Moving the time must keep it local with the same offset, not turn it into another zone.
      EXPECT_EQ(out.ZoneOffset(), kZone);
    }
  }
  // The text stops after the hour because the minutes depend on the random offset.
  EXPECT_TRUE(log.Contains("Notification time 05/10/2024 23:10:00 falls in forbidden period. Rescheduled to 05/11/2024 08:"));
}

TEST_F(NotificationTest, AssetsGiveTheirTimesFromTheLocalClock) {
  // The fixture's clock: 2024-05-01 12:00 UTC, 15:00 local.
  Config::NotificationOnTimeData onTime;
  onTime._hoursNotification = 10;
  onTime._startTimeInterval = 0;
  onTime._endTimeInterval = 30;
  onTime._addedDays = 1;
  // The interval 0 to 30 excludes its end, so 10:29 is the latest minute; repeated draws make a
  // wrong bound likely to show.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(Between(onTime.GetTime(), Local(2, 10, 0), Local(2, 10, 29)));

  Config::NotificationViaTimeData via;
  via._addedDays = 3;
  via._addedHours = 2;
  via._addedMinuts = 5;
  EXPECT_EQ(via.GetTime(), Local(4, 17, 5));

  Config::NotificationData texts;
  texts._title = {"A", "B"};
  texts._body = {"only"};
  std::vector<std::string> titles;
  // Forty draws from two entries: with fair, independent draws, missing one of them has a chance
  // of about two in a trillion.
  for (int i = 0; i < 40; ++i) titles.push_back(texts.GetTitle());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "A"), titles.end());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "B"), titles.end());
  EXPECT_EQ(texts.GetBody(), "only");

  std::vector<std::string> errors;
  Config::NotificationOnTimeData bad;
  bad._hoursNotification = 24;
  // 40 is not after 61, so the order check stays silent and the minutes add one error, not two.
  bad._startTimeInterval = 40;
  bad._endTimeInterval = 61;
  bad.Validate(errors);
  EXPECT_EQ(errors.size(), 4u);  // no title, no body, the hour, the minutes
}

TEST_F(NotificationTest, AnEveningReminderAnHourAheadLandsNextMorningOnThePathInForce) {
  clock_->SetUtcNow(DateTime(2024, 5, 1, 20, 0, 0, DateTimeKind::Utc));  // 23:00 local
  auto& component = StartedComponent();
  Config::NotificationViaTimeData inAnHour;
  inAnHour._addedHours = 1;
  // The enum overload converts the id to its number and calls the virtual method, so this reaches
  // the Android path with id 3.
  component.CreateNotification(NotificationId::ReturningNotify, "t", "b", inAnHour.GetTime());
  const auto pending = component.GetNotification(NotificationId::ReturningNotify);
  ASSERT_TRUE(pending);
  // An hour after 23:00 is midnight on 2 May. The delay has already changed the date, so the
  // quiet-hours rule keeps the day and sets the morning of the 2nd.
  EXPECT_TRUE(Between(pending->FireTime, Local(2, 8, 30), Local(2, 8, 59, 59)));
  // Only the Android path passes this icon, so it shows which override did the scheduling.
  EXPECT_EQ(pending->SmallIcon, "icon_0");
  EXPECT_TRUE(log.Contains("Create android notification with id 3 at 05/02/2024 08:"));
}

// Follows the schedule through three runs: written in the first, found and partly cancelled in the
// second, and past its delivery time in the third.
TEST_F(NotificationTest, APendingNotificationIsFoundAndCancelledByIdInTheNextRun) {
  {
    auto& component = StartedComponent();
    component.CreateNotification(NotificationId::DailyNotify, "Tickets", "A ticket is ready", Local(2, 12, 0));
    component.CreateNotification(NotificationId::LuckyWheel, "Wheel", "Spin", Local(3, 12, 0));
    // Sending an id again replaces what it had scheduled.
    component.CreateNotification(NotificationId::DailyNotify, "Tickets", "Two tickets", Local(2, 13, 0));
    // Three calls but two ids, so the second DailyNotify must have taken the place of the first.
    ASSERT_EQ(device->Pending().size(), 2u);
  }
  // The schedule is on disk before the run ends, which is what the next run depends on.
  const auto file = platform::codec::ReadTextFile(LocalNotificationServiceStandIn::FilePath());
  ASSERT_TRUE(file.ok());
  EXPECT_NE(file.content.find("Two tickets"), std::string::npos);

  Restart();
  // A new device object holds nothing in memory from the first run, so what it finds must come
  // from the file.
  MakeDevice();
  auto& component = StartedComponent();
  auto daily = component.GetNotification(NotificationId::DailyNotify);
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->Body, "Two tickets");
  EXPECT_EQ(daily->FireTime, Local(2, 13, 0));

  component.RemoveNotification(NotificationId::DailyNotify);
  EXPECT_FALSE(component.GetNotification(NotificationId::DailyNotify));
  // Cancelling one id leaves the others pending.
  EXPECT_TRUE(component.GetNotification(NotificationId::LuckyWheel));

  log.Clear();
  // The log was cleared just before, so the error must come from this second removal of an id that
  // is gone. DailyNotify is id 4.
  component.RemoveNotification(NotificationId::DailyNotify);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to remove notification with id 4"));

  // A third run after the wheel's time: it was delivered while the game was closed.
  clock_->SetUtcNow(DateTime(2024, 5, 4, 0, 0, 0, DateTimeKind::Utc));
  Restart();
  MakeDevice();
  // The clock now stands at 03:00 local on 4 May, after the wheel's 12:00 on the 3rd, so it is no
  // longer pending.
  EXPECT_FALSE(StartedComponent().GetNotification(NotificationId::LuckyWheel));
}

TEST_F(NotificationTest, ADamagedScheduleFileStartsAnEmptySchedule) {
  // Three kinds of damage: text that is not JSON, an object where a list is expected, and a list
  // whose entry has a number as its title.
  for (const char* content : {"not json", "{\"Id\": 4}", "[{\"Id\": 4, \"Title\": 1}]"}) {
    SCOPED_TRACE(content);
    ASSERT_TRUE(platform::codec::WriteFile(LocalNotificationServiceStandIn::FilePath(), content));
    MakeDevice();
    auto& component = StartedComponent();
    EXPECT_TRUE(device->Pending().empty());
    // One warning for each damaged file. The log is cleared afterwards so that the next round
    // counts from zero.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    log.Clear();
    // Scheduling writes a sound file again.
    component.CreateNotification(NotificationId::DailyNotify, "t", "b", Local(2, 12, 0));
    // Another new device reads the rewritten file, so the single entry proves that it can be
    // loaded again.
    MakeDevice();
    StartedComponent();
    EXPECT_EQ(device->Pending().size(), 1u);
  }
}

TEST_F(NotificationTest, NothingIsScheduledBeforeTheServiceHasStarted) {
  auto& component = MakeComponent();
  // Init was never run, so Schedule finds the service not initialized, logs the error and hands
  // nothing to the device.
  component.CreateNotification(NotificationId::DailyNotify, "t", "b", Local(2, 12, 0));
  EXPECT_TRUE(device->Pending().empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to create notification"));

  LocalNotificationServiceStandIn::Script failingScript;
  failingScript.InitializeFails = true;
  MakeDevice(failingScript);
  auto& failing = MakeComponent();
  // The routine completes although the start fails; the component stays unable to schedule and the
  // call below leaves the device empty.
  Await(failing.Init());
  failing.CreateNotification(NotificationId::DailyNotify, "t", "b", Local(2, 12, 0));
  EXPECT_TRUE(device->Pending().empty());
}

TEST_F(NotificationTest, PermissionRequestIsPolledUntilTheUserAnswers) {
  LocalNotificationServiceStandIn::Script script;
  script.Permission = NotificationPermission::Denied;
  script.RequestAnswer = NotificationPermission::Allowed;
  // The answer comes after three frames, so the request has to be polled across frames before the
  // status can change.
  script.FramesToAnswer = 3;
  MakeDevice(script);
  auto& component = StartedComponent();
  int changes = 0;
  component.OnNotificationStatusChanged().Add([&] { ++changes; });
  // Asks the device directly, unlike IsNotificationAllowedFlag, which gives the last value the
  // component stored.
  EXPECT_FALSE(component.NotificationAllowed());
  component.RequestPermission();
  // The request is still pending, and a pending answer must not raise the event.
  EXPECT_EQ(changes, 0);
  // Five frames leave some room beyond the three the answer takes; the count of one below also
  // shows that polling stops after it.
  for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60.0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(component.IsNotificationAllowedFlag());

  // Taken away in the settings while the game was in the background.
  device->Scripted().Permission = NotificationPermission::Denied;
  component.OnApplicationPause(true);
  // Going to the background checks nothing, even though the device already denies.
  EXPECT_EQ(changes, 1);
  component.OnApplicationPause(false);
  // The device says denied while the flag still says allowed, so the return raises the event once.
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(component.IsNotificationAllowedFlag());
  component.OnApplicationPause(false);
  // Flag and device agree by now, so another return is silent.
  EXPECT_EQ(changes, 2);
}

class SenderTest : public NotificationTest {
 protected:
  // The sender with two assets; runs it until it is done.
  void RunSender(std::optional<int> openedBy) {
    LocalNotificationServiceStandIn::Script script;
    // Three kinds of launch: no value means an ordinary one, 0 an opening by a notification
    // without an id, and any other number an opening by that id.
    if (openedBy) script.OpenedBy = platform::sdk::ILocalNotificationService::Opening{*openedBy == 0 ? std::nullopt : std::optional<int>(*openedBy)};
    MakeDevice(script);
    // Not started here. The sender has to run Init itself, or its notifications would be refused;
    // the old one below goes straight to the device.
    auto& component = MakeComponent();
    // Left over from the last run: cancelled at launch.
    device->Schedule({int(NotificationId::TestNotify), "old", "old", {}, {}, Local(9, 12, 0)});

    auto daily = std::make_shared<Config::NotificationOnTimeData>();
    daily->_id = NotificationId::DailyNotify;
    daily->_title = {"Daily"};
    daily->_body = {"Come back"};
    daily->_hoursNotification = 18;
    // The start stays 0 and the end is exclusive, so the minute can only be 0 and the test can
    // expect exactly 18:00.
    daily->_endTimeInterval = 1;
    daily->_addedDays = 1;
    auto d3 = std::make_shared<Config::NotificationViaTimeData>();
    d3->_id = NotificationId::RetentionNotifyD3;
    d3->_title = {"D3"};
    d3->_body = {"Three days"};
    d3->_addedDays = 3;

    auto& sender = platform::GameObject::Create("Sender").AddComponent<StaticNotificationSender>();
    sender._notificationDataList = {platform::AssetRef<Config::NotificationData>(daily),
                                    platform::AssetRef<Config::NotificationData>(d3)};
    sender.Construct(component);
    // Six frames for the sender to start the service, clear the old schedule and create the new
    // one.
    for (int i = 0; i < 6; ++i) engine->Tick(1.0 / 60.0);
  }
};

TEST_F(SenderTest, ALaunchReportsTheOpeningNotificationAndSchedulesTheListAfresh) {
  Start();
  RunSender(4);
  EXPECT_TRUE(log.Contains("[StaticNotificationSender] OpenNotification 4"));
  ASSERT_EQ(flat->Named("open_app_with_notification").size(), 1u);
  // The event carries the enum member's name for id 4, not the number.
  EXPECT_NE(flat->Named("open_app_with_notification")[0].json.find("\"DailyNotify\""), std::string::npos);

  // Two and not three: the leftover TestNotify was cancelled before the list was scheduled.
  ASSERT_EQ(device->Pending().size(), 2u);
  EXPECT_EQ(device->Pending()[0].Id, int(NotificationId::DailyNotify));
  // The clock reads 15:00 on 1 May; one day on at 18:00 is outside quiet hours, so the time is
  // kept as computed.
  EXPECT_EQ(device->Pending()[0].FireTime, Local(2, 18, 0));
  EXPECT_EQ(device->Pending()[1].Id, int(NotificationId::RetentionNotifyD3));
  EXPECT_EQ(device->Pending()[1].FireTime, Local(4, 15, 0));
  const auto lines = log.Lines();
  // The index of the first log line that contains the text, or the number of lines if none does,
  // so a missing earlier step fails its comparison.
  const auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
           lines.begin();
  };
  EXPECT_LT(at("[StaticNotificationSender] Init"), at("OpenNotification"));
  EXPECT_LT(at("OpenNotification"), at("[StaticNotificationSender] CancelAll"));
  // The order matters: cancelling after creating would wipe the schedule just made.
  EXPECT_LT(at("[StaticNotificationSender] CancelAll"), at("[StaticNotificationSender] CreateNotification"));
}

// An id of -1 is reported without a warning and 42, which no enum member has, with one; neither
// may send the analytics event.
TEST_F(SenderTest, AnOrdinaryLaunchOrAnUnknownIdSendsNoEvent) {
  struct Case {
    std::optional<int> openedBy;  // 0: a notification without an id
    const char* line;
    bool warned;
  };
  for (const Case& c : {Case{std::nullopt, "OpenNotification -1", false}, Case{0, "OpenNotification -1", false},
                        Case{42, "OpenNotification 42", true}}) {
    SCOPED_TRACE(c.line);
    Fresh();
    log.Clear();
    RunSender(c.openedBy);
    EXPECT_TRUE(log.Contains(c.line));
    // Compared with the expected flag, so the ordinary launches also prove that the warning is
    // absent.
    EXPECT_EQ(log.Contains(platform::LogLevel::Warning,
                           "[StaticNotificationSender] NotificationId 42 not found in NotificationId enum"),
              c.warned);
    EXPECT_TRUE(flat->Named("open_app_with_notification").empty());
    // The list is scheduled however the game was opened, even after an unknown id.
    EXPECT_EQ(device->Pending().size(), 2u);
  }
}

}  // namespace
}  // namespace Kordel::Script::Notification
