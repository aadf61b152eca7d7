/*
 * Declares a prize wheel in two halves: a view that runs a strip of reward cells past a pointer,
 * and a controller that draws rewards by weight and handles tickets, ads and the handing over. The
 * strip's landing place is fixed at cell 0, so a reward has to be drawn before the run starts and
 * placed in that cell. The view reports the end of a run through OnSpinComplete. A reward that
 * must wait for that moment is held by the controller as pending.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "meta/league/league_rewards_config.h"
#include "meta/rewards/reward_services_provider.h"
#include "meta/skins/character_skin_manager.h"
#include "meta/tickets/ticket_screens.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/snap_list.h"
#include "ui/items/reward_views.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

// A strip of reward cells that runs past a pointer and stops on the drawn reward (cell 0).
class WheelOfFortuneWindow : public Base::ReactivePanelBase {
 public:
  using RewardElement = UIC::Item::WheelOfFortuneRewardElement;
  using RewardConfig = Meta::League::Config::RewardConfigBase;

  platform::Ref<platform::Transform> _flapperTransform;
  platform::Ref<platform::Transform> _flapperTransform1;
  platform::Ref<UIC::ButtonExtension::ButtonOnFeel> _rollTheWheelButton;
  platform::Ref<UIC::ButtonExtension::ButtonOnFeel> _toMainMenuButton;
  platform::Ref<UIC::Shop::AdsButton> _spinOnAdsMenuButton;
  platform::Ref<RewardElement> _rewardElementsTemplate;
  platform::Ref<platform::ui::HorizontalSnapList> _slot;
  platform::Ref<UIC::CurrencyView> _currencyView;
  platform::Ref<UIC::ChallengeTicketsView> _challengeTicketsView;
  platform::Ref<UIC::ChallengeTicketsTimerView> _challengeTicketsTimerView;
  float _spinDuration = 5.0f;
  // SpinTarget adds one and a half strip lengths to this count, so 3 makes the strip travel 4.5
  // lengths.
  int _countSpin = 3;
  // Keys of the run's ease over time 0..1; none: a run that slows to a stop.
  std::vector<platform::tween::AnimationCurve::Key> _spinCurve;
  float durationShake = 0.1f;
  platform::AssetRef<Meta::League::Config::WheelOfFortuneRewards> WheelOfFortuneRewards;

  // Carries no value: a listener learns only that the run is over and must know the drawn reward
  // from elsewhere.
  platform::reactive::ReactiveCommand<> OnSpinComplete;

  // Ignored while spinning; the spin buttons stay hidden while `canSpin` is false (no valid table).
  void ChangeButtonState(bool canSpinForTicket, bool canSpin = true);
  RewardElement* CreateRewardItem();
  void SetFirstElement();
  void ShowReward(const RewardConfig& reward);
  void SpinAnimation();
  void StopRotate();
  void ClearView();
  platform::reactive::Observable<int> OnPanelCentered() const;

  // Refers to the live list, which is emptied when the window closes, so callers must not keep
  // cells from it past that point.
  const std::vector<platform::Ref<RewardElement>>& RewardElements() const { return _rewardElements; }
  bool IsSpin() const { return _isSpin; }
  // Where the run ends: `countSpin` strip lengths past the start, on cell 0.
  static float SpinTarget(float x0, float totalWidth, int countSpin) {
    // This equals x0 - (countSpin + 1.5) * totalWidth. The extra half strip is what leads from the
    // middle cell to cell 0, so x0 must be the position with the middle cell centred. For 20 cells
    // of 260, x0 = -2730 and 3 spins the result is -26130.
    return -(totalWidth - x0) - totalWidth * static_cast<float>(countSpin) - 0.5f * totalWidth;
  }

  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  void EndSpin();
  std::vector<platform::Ref<RewardElement>> _rewardElements;
  platform::tween::Tween _spinTween;
  platform::tween::Tween _rotateTween;
  std::vector<platform::tween::Tween> _flapperReturn;
  platform::reactive::CompositeDisposable _compositeDisposable;
  bool _isSpin = false;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

// Implements the ticket module's interface, so ticket code can query, refresh and feed the timer
// without depending on this class or its view.
class WheelOfFortuneWindowController final : public Base::ReactivePanelControllerBase<View::WheelOfFortuneWindow>,
                                             public Meta::Tickets::IWheelOfFortuneWindow {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/WheelOfFortuneWindow"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  using RewardConfig = Meta::League::Config::RewardConfigBase;
  using RewardData = Meta::League::Config::WheelOfFortuneRewardData;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::WheelOfFortuneWindow>>,
      &WheelOfFortuneWindowController::Construct>
      InjectMembers{};
  ~WheelOfFortuneWindowController() override;

  bool IsOpen() const override { return _isOpen; }
  void Refresh() override;
  void SetTicketTimer(platform::TimeSpan timeLeft) override;

  bool CanSpinForTicket() const;
  // Spends a ticket only once a reward was drawn.
  void SpinOnTicket();
  void HandleAdsSpin();
  void GetReward(const std::string& asReceived, const RewardConfig* drawn = nullptr);
  void ResetReward();
  int GetTotalWeight() const;
  // The entry whose running weight first reaches r (1 <= r <= total); none past the end.
  static std::optional<std::size_t> PickReward(const std::vector<RewardData>& rewards, int r);
  // A freshly drawn reward after the owned-skin and owned-emotion substitution; null when none.
  const RewardConfig* GetRewardItem();
  // An emotion the account already owns becomes its onEmotionCollected replacement; one it does
  // not own passes through unchanged.
  const RewardConfig* CheckEmotionCollected(const RewardConfig* reward) const;
  void UpdateTicketsView();
  void ToMainMenu();

  // True while a drawn reward, such as a chest, waits for the strip to stop.
  bool IsAwaitApply() const { return _isAwaitApply; }
  int RewardCount() const { return _rewardCount; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void GenerateRewardItem();
  void GenerateReward(const RewardConfig& drawn);
  void ApplyReward(const RewardConfig& reward);
  void ApplyPendingReward();
  void SetUpAds();
  // A total of 0 leaves no valid draw, since PickReward takes 1 up to the total. In that state no
  // ticket may be spent.
  bool HasValidTable() const { return _totalWeight > 0; }

  // These four start out null, so nothing that reads them may run before injection.
  Data::AccountDataController* _account = nullptr;
  Meta::CharacterSkinManager* _characterSkinManager = nullptr;
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;

  // Keep this even. The strip opens on cell 10 of 20 and travels 4.5 lengths, or 90 cells; 10 + 90
  // = 100 is five whole strips, hence cell 0. An odd count would put half a strip between two
  // cells.
  int _rewardCount = 20;
  int _totalWeight = 0;
  bool _isOpen = false;
  bool _isAwaitApply = false;
  Advertisement::IAdsPresenter* _rewardAds = nullptr;
  // The rewards hold the services by reference: one provider for the window's life.
  Meta::RewardServicesProvider _rewardServicesProvider;
  // Declared after the provider because members are destroyed in reverse order: the reward goes
  // before the services it refers to. It may already be paid for, so closing in mid-spin has to
  // hand it over, not drop it.
  std::unique_ptr<Meta::RewardSystem::IReward> _pendingReward;
  // Kept apart from the ad subscriptions below, so either set can be cleared without ending the
  // other.
  platform::reactive::CompositeDisposable _rewardCompositeDisposable;
  platform::reactive::CompositeDisposable _rewardAdsCompositeDisposable;
};

}  // namespace Kordel::Script::UI::Controller
