#pragma once

#include <functional>
#include <optional>
#include <typeindex>

#include "foundation/account/rate_us_prompt.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/persistent_event.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/sdk/store_review.h"

namespace Kordel::Script::RateUs {

// The store-review prompt: once per run, some time into the first climb, the "rate us" overlay
// may open; when the player agrees, the store's review flow is launched. The store is asked for
// the review information once at start-up.
class RateUsController final : public platform::Behaviour, public IRateUsPrompt {
 public:
  enum class RateUsState { None = 0, Requested = 1, Completed = 2, Failed = 3 };
  using LaunchCallback = std::function<void(RateUsState)>;

  platform::PersistentEvent<> OnReviewFlowRequested;
  platform::PersistentEvent<> OnReviewFlowCompleted;
  platform::PersistentEvent<> OnReviewFlowFailed;
  // Declared for scene wiring; nothing raises it.
  platform::PersistentEvent<> OnRateUsDelayCompleted;

  int _rateUsDelayTime = 250;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  bool _needShowRateUs = false;
  bool _isAutoShowRateUs = false;

  // The overlay this controller opens. The overlay is a screen of the UI layer, which names its
  // controller type here when it registers its types.
  static void SetOverlayControllerType(std::optional<std::type_index> type);
  static std::optional<std::type_index> OverlayControllerType();

  void Init();
  void StartDelay();
  bool CanStartDelay() const;
  bool NeedShowRateUs() const;
  void ShowRateUsWindow();
  // The callback hears Requested when the flow starts, then Completed or Failed. When the store
  // never gave the review information in this run it hears Failed at once; when the information
  // was already used by an earlier launch it hears nothing.
  void LaunchReviewFlow(LaunchCallback callback);
  void RequestReviewFlow();
  void SetNeedRateUs(bool needShowRateUs) override { _needShowRateUs = needShowRateUs; }
  void SetAutoShowRateUs(bool isAutoShowRateUs) { _isAutoShowRateUs = isAutoShowRateUs; }
  void SetPanelManager(Corvane::PanelManager::IPanelManager* panelManager) { _panelManager = panelManager; }

  bool IsRateUsDelayStarted() const { return _isRateUsDelayStarted; }
  bool IsRateUsDelayCompleted() const { return _isRateUsDelayCompleted; }
  bool RateUsShowCompleted() const { return _rateUsShowCompleted; }
  bool HasReviewInfo() const { return _playReviewInfo.has_value(); }

 private:
  platform::Routine RequestReview();
  platform::Routine LaunchReview(platform::sdk::ReviewInfo info, LaunchCallback callback);
  platform::Routine Delay();

  bool _isRateUsDelayCompleted = false;
  bool _isRateUsDelayStarted = false;
  bool _rateUsShowCompleted = false;
  bool _reviewInfoUsed = false;
  platform::sdk::IReviewManager* _reviewManager = nullptr;
  std::optional<platform::sdk::ReviewInfo> _playReviewInfo;
  platform::RoutineHandle _requestRoutine;
  platform::RoutineHandle _delayRoutine;
};

// Starts the scene's prompt and binds it under its own type.
class RateUsInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<RateUsController> _rateUsController;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::RateUs
