#pragma once

#include "foundation/account/account_data_controller.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/runtime/runtime_constants.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/panels/screen_slot.h"
#include "meta/tickets/ticket_screens.h"
#include "platform/content/asset.h"
#include "platform/core/date_time.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "services/notification/notification_component.h"
#include "services/notification/notification_data.h"

namespace Kordel::Script::Meta::Tickets {

// Gives back spent challenge tickets over wall-clock time, also for the time the game was
// closed, and schedules the "ticket is back" notification. Due moments are compared in UTC, so
// a zone or daylight-saving change moves nothing; a due moment more than one interval ahead
// (the device clock was set back) is brought back to one interval from now.
class DailyTicketController final : public platform::Behaviour {
 public:
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Data::AccountDataController* _accountDataController = nullptr;
  Notification::Interface::INotificationComponent* _notificationComponent = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  static inline const platform::di::Members<&DailyTicketController::_panelManager,
                                            &DailyTicketController::_accountDataController,
                                            &DailyTicketController::_notificationComponent,
                                            &DailyTicketController::_sceneLoadNotifier>
      InjectMembers{};

  platform::AssetRef<Notification::Config::NotificationData> _notificationData;

  static constexpr int MaxTickets = RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets;
  static constexpr float RestoreTicketTime = RuntimeConstants::TicketChallenges::TicketRestorationTimeInSeconds;

  void Awake() override;
  void Start() override;

  void CheckCanAddTicket();
  void CheckMaxCountTicket();
  void AddTicket(int count, platform::DateTime updateTime);
  void StartTimer();
  void StopTimer();
  void SendNotification();
  bool TimerRunning() const { return _timerRoutine.IsRunning(); }

 private:
  platform::Routine TimerRoutine();
  void RemoveRefillNotification();
  // The saved due moment as UTC; an old value with its zone offset converts exactly.
  platform::DateTime DueUtc() const;
  // A UTC moment in the saved form: local time with the zone offset of now.
  static platform::DateTime ToStored(platform::DateTime utc);

  Corvane::PanelManager::ScreenHandle<IWheelOfFortuneWindow> _wheelOfFortuneWindowController;
  platform::RoutineHandle _timerRoutine;
};

}  // namespace Kordel::Script::Meta::Tickets
