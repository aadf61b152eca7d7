#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/remote_config.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/league/league_rewards_config.h"
#include "meta/offers/offer_types.h"
#include "meta/main_menu/menu_screens.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "services/rate_us/rate_us_controller.h"
#include "ui/cheats/game_cheat_settings.h"
#include "ui/views/currency_view.h"
#include "ui/views/map_views.h"
#include "ui/views/tutorial_pointer.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Offers {
class OfferActivationController;
class OfferController;
}

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

// The first screen of the meta scene: the player, the currencies, one card per map and the
// buttons around them.
class MainMenuWindow : public Base::ReactivePanelBase {
 public:
  using ButtonOnFeel = UIC::ButtonExtension::ButtonOnFeel;
  using MapViewItem = UIC::Map::MapViewItem;

  platform::Ref<platform::ui::Text> _accountNameText;
  platform::Ref<UIC::Texts::ShadowedText> _leagueNumber;
  platform::Ref<UIC::Texts::ShadowedText> _placeOnLeague;
  platform::Ref<platform::ui::Image> _leagueIcon;
  platform::Ref<platform::ui::Slider> _leagueSlider;
  std::vector<platform::Ref<UIC::CurrencyView>> _currencyViews;
  platform::Ref<ButtonOnFeel> _fortuneWheel;
  platform::Ref<ButtonOnFeel> _leagueButton;
  platform::Ref<ButtonOnFeel> _skinButton;
  platform::Ref<ButtonOnFeel> _emotionButton;
  platform::Ref<ButtonOnFeel> _settingsButton;
  platform::Ref<platform::ui::Button> _comingSoonButton;
  platform::Ref<UIC::Shop::AdsButton> _chestForAdsButton;
  std::vector<platform::Ref<MapViewItem>> _mapViewItems;
  // Cards made at load, one per entry of this list that no authored card holds, under the holder.
  platform::AssetRef<Meta::MapViewList> _mapViewList;
  platform::AssetRef<platform::Template> _mapViewItemTemplate;
  platform::Ref<platform::Transform> _mapViewItemHolder;
  // Made cards stand in a row, centred in the holder, this far apart.
  float _mapViewItemSpacing = 460;
  platform::Ref<UIC::TutorialPointer> _tutorialPointer;
  std::vector<platform::Ref<platform::GameObject>> _uiComponentsToHide;
  float _delayBeforePumpEffect = 1.0f;
  // Where and for which offers the window shows offer icons.
  platform::Ref<platform::ui::RectTransform> _offerIconHolder;
  std::vector<::Offers::SKU> _offerIconSkus;

  MainMenuWindow& SetPlayerName(const std::string& name);
  MainMenuWindow& SetLeagueNumber(int number);
  MainMenuWindow& SetPlaceOnLeague(int place);
  MainMenuWindow& SetLeagueIcon(const std::string& sprite);
  MainMenuWindow& SetLeaguePintOnNextReward(int points);
  MainMenuWindow& SetLeaguePoint(int points);
  MainMenuWindow& ActiveAdsRewardChestButton(bool active);

  void Awake() override;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

class BuyMapOverlayController;

class MainMenuWindowController final : public Base::ReactivePanelControllerBase<View::MainMenuWindow>,
                                       public Meta::IMainMenuWindow {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/MainMenuWindow"};
  using MapViewItem = View::Component::Map::MapViewItem;
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // Services the scene may lack are taken when bound and skipped otherwise.
  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::MainMenuWindow>>, &MainMenuWindowController::Construct>
      InjectMembers{};

  void SetMenuCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) override { _menuCharacterSkinViewer = viewer; }
  void SetLeagueRewardConfig(const Meta::League::Config::LeagueRewardsConfig* config) override {
    _leagueRewardsConfig = config;
  }

  // Starts a climb; a second start in one opening of the menu is refused.
  void StartSession(const std::string& sceneName, const std::string& mapName);
  void MapClickedCallback();
  void OpenChestWidow(Meta::RewardSystem::RewardSourceType source);
  void ShowRewardVideoOnChest();
  void OpenSettingsOverlay();
  // The developer panel, when the developer tools name one in its slot and cheats are on.
  void OpenDebug();
  bool CheatsEnabled() const { return _cheatSettings && _cheatSettings->Enabled(); }
  void OpenComingSoon();
  // The test shop is reached from nowhere in the menu.
  void OpenShopWindow() {}
  void CreateOfferIcons();
  void RemoveOfferIcons();
  // Buttons whose windows are not in the game: they only say so.
  void OpenMissingWindow(const char* window);
  static float GetLocationProgress(const Data::AscendoMapData& record, const Meta::MapViewDataConfig& entry);
  void OpenBuyMapPopup(MapViewItem& card);
  void BuyMap(BuyMapOverlayController& popup);
  void CloseBuyMapPopup(BuyMapOverlayController& popup);

  MapViewItem* SelectedMapItem() const { return _selectedMapItem.Get(); }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void SetUpPlayerPanel();
  void SetUpCurrencies();
  void SubscribeButtons();
  void SetUpCards();
  void SetUpPlayableCard(MapViewItem& card, const Data::AscendoMapData& record);
  // A locked map opens its unlock action, a priced map not bought its buy popup; others start.
  void OnCardTap(MapViewItem& card);
  void SelectCard();
  void RunTutorial();
  void SetUpChestButton();
  std::string MapIdOf(const MapViewItem& card) const;

  Data::AccountDataController* _account = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  View::Component::GameLogo::IGameLogo* _logo = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneManager* _sceneManager = nullptr;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
  RateUs::RateUsController* _rateUsController = nullptr;
  ::Offers::OfferActivationController* _offerActivationController = nullptr;
  ::Offers::OfferController* _offerController = nullptr;
  RemoteConfig::Interfaces::IRemoteConfig* _remoteConfig = nullptr;
  Meta::IMapLockService* _mapLockService = nullptr;
  Core::Ascendo::AscendoDataProvider* _dataProvider = nullptr;
  IGameCheatSettings* _cheatSettings = nullptr;

  Meta::MenuCharacterSkinViewer* _menuCharacterSkinViewer = nullptr;
  const Meta::League::Config::LeagueRewardsConfig* _leagueRewardsConfig = nullptr;
  platform::Ref<MapViewItem> _selectedMapItem;
  bool _selectionMade = false;
  bool _sessionStarted = false;
  Advertisement::IAdsPresenter* _rewardAdsPresenter = nullptr;
  platform::reactive::CompositeDisposable _adsDisposable;
  std::map<MapViewItem*, platform::reactive::CompositeDisposable> _cardTaps;
  platform::reactive::EventToken _buyToken, _cancelToken;
};

// The developer panel of the menu (the settings button's long press); the developer tools name
// their controller in this interface's slot.
class IMetaCheatPanel {
 public:
  virtual ~IMetaCheatPanel() = default;
};

}  // namespace Kordel::Script::UI::Controller
