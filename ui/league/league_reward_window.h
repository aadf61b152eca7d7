/*
 * Declares the league window's view and the controller that drives it. The controller takes a
 * borrowed rewards config, builds the ladder once, and on opening fills in the view's three size
 * fields before it asks for the animation. The view owns the timers, subscriptions and lock of
 * that animation and undoes them on closing.
 */
#pragma once

#include <string>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "meta/league/league_rewards_config.h"
#include "meta/main_menu/menu_screens.h"
#include "meta/rewards/reward_services_provider.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_particle_effect.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/items/item_views.h"
#include "ui/shop/multi_exit_window_controller.h"
#include "ui/views/league_views.h"
#include "ui/widgets/buttons.h"

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

// The league ladder as one strip: a row per league, a slot per milestone, and a fill up to the
// player's points.
class LeagueRewardWindow : public Base::ReactivePanelBase {
 public:
  // Where a width of 0 puts the strip; PlaceStrip subtracts from it.
  static constexpr float SCROLL_OFFSET = 200;

  platform::Ref<UIC::Viewers::LeagueViewer> leagueViewer;
  platform::Ref<UIC::Item::LeagueDataView> leagueDataView;
  platform::Ref<UIC::ButtonExtension::ButtonOnFeel> closeButton;
  platform::Ref<platform::ui::ScrollRect> scrollRect;
  platform::Ref<UIC::ButtonExtension::ScrollButton> scrollButton;
  platform::Ref<platform::ui::RectTransform> fillImage;
  platform::Ref<platform::ui::UIParticleEffect> particle;
  platform::Ref<platform::ui::RectTransform> sliderRectTransform;

  // Width up to the centre of the first slot collected in this opening, without the first row's
  // icon. The animation starts here.
  float sizeForFirstCanCollect = 0;
  // Width up to the centre of the last reached slot, icons included.
  float sizeForLastCollect = 0;
  // A width despite its name: the stretch past the last reached slot, added to sizeForLastCollect
  // for the full fill.
  float percentToNextReward = 0;

  float EmitterDuration() const;
  void SetFillWidth(float width);
  void AddFillWidth(float width);
  float FillWidth() const;
  // The content placed at SCROLL_OFFSET minus `width`; the scroll button keeps that place.
  void PlaceStrip(float width);
  // Needs the three sizes above to be set for the current points.
  void PlayAnimation();
  void SetLock(bool isLock);
  bool IsLocked() const { return _isLocked; }

  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  // Runs on the first particle's arrival, or straight from PlayAnimation when there is no emitter.
  void GrowFill();
  platform::tween::Tween _fillTween;
  platform::tween::Tween _unlockTimeout;
  // Last size given to the fill image; its x is where GrowFill starts.
  platform::Vector2 sizeDelta{};
  platform::reactive::CompositeDisposable _compositeDisposable;
  // Holds the particle subscriptions, apart from the scrolling ones in _compositeDisposable.
  platform::reactive::CompositeDisposable _animationCompositeDisposable;
  bool _isLocked = false;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

// Grants rewards while opening, so opening this window changes the account as well as the screen.
class LeagueRewardWindowController final : public MultiExitWindowController<View::LeagueRewardWindow>,
                                           public Meta::ILeagueRewardWindow,
                                           public ILeagueWindowFromGame {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/LeagueRewardWindow"};
  using MultiExitWindowController::MultiExitWindowController;
  using Milestone = Meta::League::Config::RewardOnPointProvider;
  using SlotList = View::Component::Viewers::RewardItemsViewerUIItemViewer;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::LeagueRewardWindow>>,
      &LeagueRewardWindowController::Construct>
      InjectMembers{};

  // The pointer is borrowed, so the config must outlive its use here. Set it before
  // GenerateRewardItems, which does nothing without it.
  void SetLeagueRewardsConfig(const Meta::League::Config::LeagueRewardsConfig* config) override {
    leagueRewardsConfig = config;
  }
  void GenerateRewardItems() override;
  void SetBackWindowType(std::type_index type) override { MultiExitWindowController::SetBackWindowType(type); }
  void Open() override { MultiExitWindowController::Open(); }
  bool CheckCanCollectReward() const;
  // True from the first grant of an opening until OnClosePanel, so read it while the window is
  // open.
  bool NeedCollectRewardAnimation() const { return needCollectRewardAnimation; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;
  void OnReleasePanel() override;

 private:
  void CheckItemsState();
  // Grants the milestone even if the window closes during the animation; slots is the row the
  // milestone belongs to.
  void CollectReward(const Milestone& milestone, SlotList& slots);
  // Returns the reward to grant in place of the given one, or the same one when nothing replaces
  // it.
  const Meta::League::Config::RewardConfigBase* Substitute(const Meta::League::Config::RewardConfigBase* reward) const;

  Data::AccountDataController* accountDataController = nullptr;
  Meta::CharacterSkinManager* characterSkinManager = nullptr;
  Currencies::ICurrencyProvider* currencyProvider = nullptr;
  const Meta::League::Config::LeagueRewardsConfig* leagueRewardsConfig = nullptr;
  // Keeps repeated calls from adding a second set of rows; cleared when the panel is released.
  bool isRewardGenerated = false;
  bool needCollectRewardAnimation = false;
  // The rewards hold the services by reference.
  Meta::RewardServicesProvider _rewardServicesProvider;
};

}  // namespace Kordel::Script::UI::Controller
