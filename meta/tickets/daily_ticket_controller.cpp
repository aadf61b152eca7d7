/*
 * Refills challenge tickets over time up to a maximum, and keeps one countdown and one
 * notification in step with the next due moment. A finished scene transition, a changed ticket
 * count below the maximum or the end of the countdown leads to CheckCanAddTicket, which either
 * credits tickets through AddTicket or starts the countdown. The due moment lives in the account
 * data, so a new one must be stored before StartTimer, whose notification and routine both read it
 * back from there.
 */
#include "meta/tickets/daily_ticket_controller.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::Meta::Tickets {

using platform::DateTime;
using platform::TimeSpan;
using platform::reactive::Unit;

DateTime DailyTicketController::DueUtc() const {
  return _accountDataController->TimeWhenTicketsShouldBeAdded().ToUniversalTime();
}

DateTime DailyTicketController::ToStored(DateTime utc) {
  return utc.ToLocalTime(platform::Clock::Current().LocalNow().ZoneOffset());
}

void DailyTicketController::Awake() {
  if (_sceneLoadNotifier)
    _sceneLoadNotifier->TransitionCompleted().Subscribe([this](Unit) { CheckCanAddTicket(); }).AddTo(*this);
}

void DailyTicketController::Start() {
  // Loaded in Start, so a scene transition that completes between Awake and Start finds the handle
  // empty, and AddTicket then opens the popup.
  _wheelOfFortuneWindowController =
      Corvane::PanelManager::ScreenSlot<IWheelOfFortuneWindow>::Load(_panelManager, "[DailyTicketController]",
                                                                     "wheel of fortune window");
  if (_accountDataController)
    _accountDataController->OnChallengeTicketsChanged.Subscribe([this](Unit) { CheckMaxCountTicket(); }).AddTo(*this);
}

void DailyTicketController::CheckCanAddTicket() {
  if (!_accountDataController) return;
  const int tickets = _accountDataController->Tickets();
  if (tickets >= MaxTickets) return;
  const DateTime now = platform::Clock::Current().UtcNow();
  const DateTime latest = now.AddSeconds(RestoreTicketTime);
  // With a 600 s interval, a due moment found 5 hours ahead is rewritten to now plus 600 s.
  if (DueUtc() > latest) {
    platform::Log::Warning("[DailyTicketController] The next ticket was due after " + DueUtc().ToIsoString() +
                           "; the clock went back, so it is due in one interval");
    _accountDataController->SetTimeWhenTicketsShouldBeAdded(ToStored(latest));
  }
  const DateTime next = DueUtc();
  if (now > next) {
    const float elapsed = static_cast<float>((now - next).TotalSeconds());
    // With a 600 s interval and a maximum of 1, being 100 s late gives n = 0, raised to one
    // ticket, and rest = 100, so the next is due in 500 s. Two days late is capped to 600 s, which
    // gives n = 1, rest = 0 and a full 600 s until the next.
    const float capped = std::min(elapsed, RestoreTicketTime * MaxTickets);
    // Limited to the free slots; the early return above leaves at least one, so raising 0 to 1
    // still fits.
    const int n = std::min(static_cast<int>(capped / RestoreTicketTime), MaxTickets - tickets);
    const int count = n == 0 ? 1 : n;
    const float rest = std::max(capped - RestoreTicketTime * static_cast<float>(n), 0.0f);
    AddTicket(count, now.AddSeconds(RestoreTicketTime - rest));
    return;
  }
  StartTimer();
}

void DailyTicketController::CheckMaxCountTicket() {
  if (!_accountDataController) return;
  if (_accountDataController->Tickets() < MaxTickets) {
    CheckCanAddTicket();
    return;
  }
  // Full by any means (a reward as well as the refill): no ticket is coming back.
  StopTimer();
  RemoveRefillNotification();
}

void DailyTicketController::AddTicket(int count, DateTime updateTime) {
  // The next due moment is saved with the tickets, before StartTimer below reads it through
  // DueUtc.
  _accountDataController->AddChallengeTicketsByTime(count, ToStored(updateTime));
  if (_wheelOfFortuneWindowController && _wheelOfFortuneWindowController->IsOpen()) {
    _wheelOfFortuneWindowController->Refresh();
  } else {
    Corvane::PanelManager::ScreenSlot<ICollectIdleTicketsOverlay>::Load(_panelManager, "[DailyTicketController]",
                                                                        "idle tickets popup")
        .Open();
  }
  if (_accountDataController->Tickets() < MaxTickets) StartTimer();
}

void DailyTicketController::StartTimer() {
  // The old routine keeps the due moment it read at its start and would not follow a new one, so
  // it is stopped first.
  StopTimer();
  SendNotification();
  _timerRoutine = platform::StartRoutine(this, TimerRoutine());
}

void DailyTicketController::StopTimer() { _timerRoutine.Stop(); }

platform::Routine DailyTicketController::TimerRoutine() {
  const DateTime updateTime = DueUtc();
  // Strictly after: at the very moment, the check would find nothing due and start us again.
  while (platform::Clock::Current().UtcNow() <= updateTime) {
    co_await platform::NextFrame{};
    const DateTime now = platform::Clock::Current().UtcNow();
    // The last pass runs after the due moment, when the difference is negative, so the window is
    // given zero.
    if (_wheelOfFortuneWindowController)
      _wheelOfFortuneWindowController->SetTicketTimer(std::max(updateTime - now, TimeSpan::Zero()));
  }
  // The check may start the next countdown; this one must not be stopped by it while it ends.
  _timerRoutine = platform::RoutineHandle();
  CheckCanAddTicket();
}

void DailyTicketController::RemoveRefillNotification() {
  if (!_notificationComponent || !_notificationData) return;
  const int id = static_cast<int>(_notificationData->Id());
  if (_notificationComponent->GetNotification(id)) _notificationComponent->RemoveNotification(id);
}

void DailyTicketController::SendNotification() {
  // Without the component or its data just the notification is lost: StartTimer still goes on to
  // start the countdown.
  if (!_notificationComponent || !_notificationData) {
    platform::Log::Error("[DailyTicketController] No notification component or notification data");
    return;
  }
  const int id = static_cast<int>(_notificationData->Id());
  if (const auto pending = _notificationComponent->GetNotification(id)) {
    platform::Log::Info(platform::Format("Remove notification: {0}", pending->FireTime.ToInvariantString()));
    platform::Log::Info(
        platform::Format("Remove notification: {0} - {1} - {2}", pending->Id, pending->Title, pending->Body));
    _notificationComponent->RemoveNotification(id);
  } else {
    platform::Log::Info(platform::Format("notification {0} not found", id));
  }
  _notificationComponent->CreateNotification(id, _notificationData->GetTitle(), _notificationData->GetBody(),
                                             ToStored(DueUtc()));
}

}  // namespace Kordel::Script::Meta::Tickets
