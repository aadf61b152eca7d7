/*
 * Drives the ticket refill against a fake clock, fake screens and a fake notification schedule.
 * Tests build a controller through MakeController, set it off by a scene transition or a ticket
 * change, and move time on with Frame. They then check the ticket count, the stored due moment,
 * the countdown, the screens touched and the pending notification. The expected numbers rest on a
 * refill interval of 600 s and a maximum of one ticket.
 */
#include "meta/tickets/daily_ticket_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "meta/testing/fake_screens.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/core/clock.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta::Tickets {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Keeps the number of timer updates and the last value, so a test can check how often the
// countdown reports as well as what it reports.
class FakeWheel final : public testing::FakeScreen, public IWheelOfFortuneWindow {
 public:
  bool IsOpen() const override { return isOpen; }
  void Refresh() override { Write("wheel refresh"); }
  void SetTicketTimer(TimeSpan timeLeft) override {
    ++timerUpdates;
    lastTimer = timeLeft;
  }
  int timerUpdates = 0;
  TimeSpan lastTimer;
};

class FakeIdlePopup final : public testing::FakeScreen, public ICollectIdleTicketsOverlay {};

// The device schedule: one pending notification per id, fire times as local values.
class FakeNotifications final : public Notification::Interface::INotificationComponent {
 public:
  std::map<int, platform::sdk::LocalNotification> pending;
  // Counts entries really erased: map::erase returns 0 for an unknown id, so removing nothing
  // leaves the count as it was.
  int removed = 0;
  bool NotificationAllowed() const override { return true; }
  platform::reactive::Event<>& OnNotificationStatusChanged() override { return changed_; }
  platform::Routine Init() override { co_return; }
  using INotificationComponent::CreateNotification;
  using INotificationComponent::GetNotification;
  using INotificationComponent::RemoveNotification;
  void CreateNotification(int id, const std::string& title, const std::string& body, DateTime time) override {
    // Creating under a pending id silently overwrites it, so the removed counter is what shows
    // that the controller took the old one away first.
    pending[id] = {id, title, body, "", "", time};
  }
  std::optional<platform::sdk::LocalNotification> GetNotification(int id) const override {
    auto it = pending.find(id);
    if (it == pending.end()) return std::nullopt;
    return it->second;
  }
  void RemoveNotification(int id) override {
    removed += static_cast<int>(pending.erase(id));
  }
  void CancelAll() override { pending.clear(); }
  void RequestPermission() override {}
  void OpenAppSettings() override {}
  int GetLastNotification() const override { return -1; }

 private:
  platform::reactive::Event<> changed_;
};

// The log texts expected below show this id as 2.
constexpr int kRefillId = static_cast<int>(Notification::Enum::NotificationId::LuckyWheel);

class DailyTicketTest : public testing::MetaTest {
 protected:
  DailyTicketTest() {
    wheel = screens.Add<IWheelOfFortuneWindow, FakeWheel>("wheel");
    popup = screens.Add<ICollectIdleTicketsOverlay, FakeIdlePopup>("idle popup");
    notificationData = testing::MakeAsset<Notification::Config::NotificationData>("00000000-0000-4000-8000-0000000000d1",
                                                                          "TicketBack");
    notificationData->_id = Notification::Enum::NotificationId::LuckyWheel;
    notificationData->_title = {"Ticket"};
    notificationData->_body = {"Your ticket is back"};
  }

  // Saves the due moment as the device wrote it: local time at the given zone offset.
  void SetDue(double secondsFromNow, int savedOffsetHours = 0) {
    // At 09:00 UTC, 60 s ahead with an offset of 3 is saved as 12:01 at +03:00, the same instant
    // as 09:01 UTC.
    const DateTime utc = clock->UtcNow().AddSeconds(secondsFromNow);
    account->Data.TimeWhenTicketsShouldBeAdded = utc.ToLocalTime(TimeSpan(savedOffsetHours, 0, 0));
  }
  double DueFromNow() {
    // Compared in UTC, so the zone the moment was saved in does not affect the result.
    return (account->TimeWhenTicketsShouldBeAdded().ToUniversalTime() - clock->UtcNow()).TotalSeconds();
  }

  DailyTicketController& MakeController() {
    auto& object = platform::GameObject::Create("DailyTicketController");
    // Inactive while the fields are filled: Awake runs on activation and subscribes to the scene
    // notifier only if it is already set.
    object.SetActive(false);
    auto& controller = object.AddComponent<DailyTicketController>();
    controller._panelManager = &screens;
    controller._accountDataController = account.get();
    controller._notificationComponent = &notifications;
    controller._sceneLoadNotifier = &sceneLoad;
    controller._notificationData = platform::AssetRef<Notification::Config::NotificationData>(notificationData);
    object.SetActive(true);
    engine->Tick(0.02);  // its first frame
    return controller;
  }

  void Frame(double seconds) {
    // The clock moves before the tick, so the countdown routine resumed by the tick sees the new
    // time.
    clock->AdvanceSeconds(seconds);
    engine->Tick(0.02);
  }

  platform::ScopedFakeClock clock{DateTime(2026, 3, 1, 9, 0, 0, platform::DateTimeKind::Utc)};
  testing::FakeScreens screens;
  testing::FakeSceneLoadNotifier sceneLoad;
  FakeNotifications notifications;
  std::shared_ptr<FakeWheel> wheel;
  std::shared_ptr<FakeIdlePopup> popup;
  std::shared_ptr<Notification::Config::NotificationData> notificationData;
};

TEST_F(DailyTicketTest, CatchUpAfterASceneTransition) {
  struct Case {
    const char* name;
    int tickets;
    double dueFromNow;       // the true (UTC) due moment, seconds from now
    int savedOffsetHours;    // zone the due moment was saved in
    int deviceOffsetHours;   // zone of the device now
    bool credited;
    double nextDueFromNow;   // afterwards
    bool countdown;
  };
  // Lateness is taken off the 600 s interval: 100 s late leaves 500, 30 s late leaves 570. At the
  // maximum the check returns before it touches the due moment, so -100 stays. In the two 60 s
  // zone cases, ignoring the saved offset would put the +03:00 moment three hours too far ahead
  // and make the -05:00 one look long past.
  const Case cases[] = {
      {"due 100 s ago: one ticket, the cadence kept", 0, -100, 0, 0, true, 500, false},
      {"due two days ago: still one ticket", 0, -2 * 86400.0, 0, 0, true, 600, false},
      {"at the maximum nothing happens", 1, -100, 0, 0, false, -100, false},
      {"due later: only the countdown", 0, 300, 0, 0, false, 300, true},
      {"saved at +03:00, device now at UTC: no three-hour delay", 0, 60, 3, 0, false, 60, true},
      {"saved at -05:00, device now at UTC: not granted early", 0, 60, -5, 0, false, 60, true},
      {"saved at UTC, device moved to +10:00, due passed: granted", 0, -30, 0, 10, true, 570, false},
      {"clock set back five hours: due one interval from now", 0, 5 * 3600.0, 0, 0, false, 600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewAccount();
    screens.log.clear();
    analytics.lines.clear();
    clock->SetZoneOffset(TimeSpan(c.deviceOffsetHours, 0, 0));
    account->Data.Tickets = c.tickets;
    SetDue(c.dueFromNow, c.savedOffsetHours);
    auto& controller = MakeController();
    // The transition sets off the check; Start has only loaded the window handle and subscribed.
    sceneLoad.completed.OnNext(platform::reactive::Unit{});
    EXPECT_EQ(account->Tickets(), c.credited ? 1 : c.tickets);
    EXPECT_NEAR(DueFromNow(), c.nextDueFromNow, 0.01);
    // A credited case has no countdown, because its one ticket already fills the count.
    EXPECT_EQ(controller.TimerRunning(), c.countdown);
    // The wheel is not open here, so a credit opens the popup, and without a credit no screen is
    // touched.
    EXPECT_EQ(screens.log, c.credited ? std::vector<std::string>{"idle popup open"} : std::vector<std::string>{});
    EXPECT_EQ(analytics.lines,
              c.credited ? std::vector<std::string>{"add_ticket time 1"} : std::vector<std::string>{});
    if (c.countdown) {
      ASSERT_TRUE(notifications.GetNotification(kRefillId));
      // The notification must fire at the stored due moment, also when that moment has just been
      // moved to one interval ahead.
      EXPECT_EQ(notifications.pending[kRefillId].FireTime.ToUniversalTime(),
                account->TimeWhenTicketsShouldBeAdded().ToUniversalTime());
    }
    if (c.credited) {
      // The saved form stays local time with the device's zone offset.
      EXPECT_EQ(account->TimeWhenTicketsShouldBeAdded().ZoneOffset(), TimeSpan(c.deviceOffsetHours, 0, 0));
    }
    // A controller left alive would still be subscribed to the shared scene notifier and would
    // react to the next case's transition too.
    platform::GameObject::Destroy(&controller.GetGameObject());
    engine->Tick(0.02);
    // Destroying the controller cancels no notification, and a leftover one would let the next
    // case's check pass by mistake.
    notifications.pending.clear();
  }
}

TEST_F(DailyTicketTest, ASpentTicketComesBackWithoutASceneChange) {
  auto& controller = MakeController();
  // Planted under the refill id with other texts, so the title check below tells the new
  // notification from this one.
  notifications.CreateNotification(kRefillId, "old", "old", clock->LocalNow());
  wheel->isOpen = true;
  account->AddChallengeTickets(-1, "FortuneWheel");
  // The old notification went, the new one falls on the new due moment.
  EXPECT_EQ(notifications.removed, 1);
  ASSERT_TRUE(notifications.GetNotification(kRefillId));
  EXPECT_EQ(notifications.pending[kRefillId].Title, "Ticket");
  EXPECT_NEAR(DueFromNow(), 600, 0.01);
  EXPECT_TRUE(log.Contains("Remove notification: 2 - old - old"));
  EXPECT_TRUE(controller.TimerRunning());

  Frame(200);
  // Of 600 s, 200 have passed, which leaves 400 s, or 6 minutes 40 seconds.
  EXPECT_EQ(wheel->lastTimer, TimeSpan(0, 6, 40));
  Frame(399);
  // At 599 s the ticket is still out; the next 2 s pass the due moment, which the countdown needs
  // to be strictly behind it.
  EXPECT_EQ(account->Tickets(), 0);
  const int updates = wheel->timerUpdates;
  Frame(2);
  EXPECT_EQ(account->Tickets(), 1);
  // One last update, clamped to zero, and then no further countdown, since the count is full.
  EXPECT_EQ(wheel->timerUpdates, updates + 1);
  // The open wheel refreshes instead of the popup; the full count ends countdown and notification.
  EXPECT_EQ(screens.log, std::vector<std::string>{"wheel refresh"});
  EXPECT_FALSE(controller.TimerRunning());
  EXPECT_FALSE(notifications.GetNotification(kRefillId));
}

TEST_F(DailyTicketTest, ATicketRewardThatFillsTheCountCancelsTheRefill) {
  auto& controller = MakeController();
  account->AddChallengeTickets(-1, "FortuneWheel");
  ASSERT_TRUE(notifications.GetNotification(kRefillId));
  // The reward raises the ticket change event, and at the maximum that stops the countdown and
  // removes the notification.
  account->AddChallengeTickets(1, "Chest");
  EXPECT_FALSE(notifications.GetNotification(kRefillId));
  EXPECT_FALSE(controller.TimerRunning());
  // 700 s is beyond the 600 s interval, so a countdown still running would have ended by now.
  Frame(700);
  EXPECT_EQ(account->Tickets(), 1);
  EXPECT_TRUE(screens.log.empty());
}

TEST_F(DailyTicketTest, NothingPendingIsLoggedAndTheNotificationIsMadeAllTheSame) {
  account->Data.Tickets = 0;
  SetDue(120);
  MakeController();
  sceneLoad.completed.OnNext(platform::reactive::Unit{});
  // Finding no pending notification is only logged; creation follows on both branches.
  EXPECT_TRUE(log.Contains("notification 2 not found"));
  EXPECT_TRUE(notifications.GetNotification(kRefillId));
}

}  // namespace
}  // namespace Kordel::Script::Meta::Tickets
