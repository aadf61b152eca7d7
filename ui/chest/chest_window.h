#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/chest_window.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/chest/chest_reward_data.h"
#include "meta/chest/chest_reward_view.h"
#include "meta/chest/chest_scene.h"
#include "meta/emotions/emotion_data_config.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/render/texture.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View {

// The chest being opened and its reward cards, one after another, each waiting for a tap.
class ChestWindow : public Base::ReactivePanelBase {
 public:
  platform::AssetRef<platform::Template> _chestTemplate;
  // Shows what the chest's camera sees (its target texture), behind the card.
  platform::Ref<platform::ui::RawImage> _chestView;
  platform::AssetRef<platform::Template> _rewardViewTemplate;
  platform::Ref<platform::Transform> container;
  platform::Ref<platform::ui::Text> tapToContinueText;
  platform::Ref<platform::ui::Text> tapToContinueShadow;
  platform::Ref<platform::ui::Button> continueButton;
  platform::AssetRef<Meta::Chest::ChestRewardsConfig> chestRewardsConfig;
  platform::AssetRef<Core::Emotions::DanceAnimationConfig> danceAnimationConfig;
  float rewardViewShowDuration = 1;
  float hideRewardViewDuration = 0.3f;
  float tapToContinueFadeDuration = 0.3f;
  float tapToContinueShowDuration = 0.2f;
  float tapToContinueHideDuration = 0.3f;
  float tapToContinueScaleLoopDuration = 0.5f;

  const Meta::Chest::ChestRewardsConfig* DefaultChestConfig() const { return chestRewardsConfig.Get(); }
  const Core::Emotions::DanceAnimationConfig* Emotions() const { return danceAnimationConfig.Get(); }
  // The one card, made on first use; null without a card template.
  Meta::Chest::ChestRewardView* CurrentRewardView() const { return currentRewardView.Get(); }

  // The 3D chest at (30, 30, 30), its camera's picture on `_chestView`; null without a chest
  // template.
  Script::Chest::ChestAnimationsManager* CreateChest();
  platform::tween::Tween ShowRewardView(const Meta::Chest::ChestRewardViewData& data);
  platform::tween::Tween HideRewardView();
  void ShowTapToContinue();
  void HideTapToContinue();
  // Counts continue taps; the opening sequence waits for the next one.
  int ContinueClicks() const { return _continueClicks; }

  void Awake() override;
  void OnOpen() override;
  void OnDestroy() override;

 private:
  void KillTapTweens();
  platform::Ref<Meta::Chest::ChestRewardView> currentRewardView;
  std::shared_ptr<platform::render::Sprite> _chestViewSprite;
  std::vector<platform::tween::Tween> _tapTweens;
  platform::tween::Tween _cardTween;
  platform::CallbackList<>::Token _continueToken{};
  int _continueClicks = 0;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

// Rolls the chest's packs (or takes a quest step's fixed rewards), grants each reward when it is
// rolled and shows the cards; coins and stars are queued and published when the window closes.
class ChestWindowController final : public Base::ReactivePanelControllerBase<View::ChestWindow>,
                                    public Meta::IChestWindowController {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/ChestWindow"};
  static constexpr const char* RewardSource = "Chest";

  Data::AccountDataController* dataController = nullptr;
  Meta::CharacterSkinManager* skinManager = nullptr;
  View::Component::GameLogo::IGameLogo* gameLogo = nullptr;
  Advertisement::IAdvertisementManager* advertisementManager = nullptr;
  Currencies::ICurrencyProvider* currencyProvider = nullptr;
  // The scene switch closes the window, when the scope has a scene manager.
  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::ChestWindow>>, &ChestWindowController::dataController,
      &ChestWindowController::skinManager, &ChestWindowController::gameLogo,
      &ChestWindowController::advertisementManager, &ChestWindowController::currencyProvider,
      &ChestWindowController::Construct>
      InjectMembers{};

  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  ~ChestWindowController() override;

  IChestWindowController& SetRewardSourceType(Meta::RewardSystem::RewardSourceType source) override;
  IChestWindowController& SetIsActiveBanner(bool isActive) override;
  IChestWindowController& SetNeedInterstitial(bool needInterstitial) override;
  IChestWindowController& SetChestConfig(const platform::ConfigAsset* config) override;
  IChestWindowController& SetFixedRewards(std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> rewards,
                                          const std::string& whereGetting) override;
  platform::reactive::Observable<platform::reactive::Unit> OnOpenChest() override {
    return _onOpenChest.AsObservable();
  }
  platform::reactive::Observable<platform::reactive::Unit> OnCloseChest() override {
    return _onCloseChest.AsObservable();
  }
  bool IsAdsReady() const override;
  // A second open while the window is open rolls another chest whose cards join the ones shown.
  void Open() override;

  // The first pack whose running weight reaches `draw`; the first pack when none does (rounding);
  // none for an empty list.
  static std::optional<std::size_t> PickPack(const std::vector<Meta::Chest::ChestRewardPackData>& packs, float draw);
  // The cards of one chest reward, granting it when `applyReward`; false (no card) for a type the
  // window cannot show.
  bool TryConvertChestRewardDataToViewData(const Meta::Chest::ChestRewardData& data,
                                           std::vector<Meta::Chest::ChestRewardViewData>& cards, bool applyReward);

  const std::string& WhereGetting() const { return whereGetting; }
  const std::vector<Meta::Chest::ChestRewardViewData>& RewardViewData() const { return rewardViewData; }
  int CountChest() const { return countChest; }
  Script::Chest::ChestAnimationsManager* ChestModel() const { return chestAnimationsManager.Get(); }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void AddChest();
  void RollChest(const Meta::Chest::ChestRewardsConfig& config);
  void ConvertFixedRewards();
  bool TryConvertRewardToViewData(Meta::RewardSystem::IReward& reward,
                                  std::vector<Meta::Chest::ChestRewardViewData>& cards);
  void ConvertSkin(Meta::Chest::ChestRewardRarity rarity, std::vector<Meta::Chest::ChestRewardViewData>& cards);
  void ConvertEmotion(std::vector<Meta::Chest::ChestRewardViewData>& cards);
  void QueueCurrency(Currencies::CurrencyType type, int amount);
  Meta::Chest::ChestRewardViewData SimpleCard(Meta::Chest::ChestRewardType type, int amount, bool canBeDoubled) const;
  void SetChestRarity(Script::Chest::ChestViewRarity rarity);
  platform::Routine OpeningSequence();
  void OfferDouble(std::size_t cardIndex);
  void FinishDouble(std::size_t cardIndex);
  Advertisement::IAdsPresenter* Presenter(Advertisement::AdsEnum format) const;

  platform::reactive::Subject<platform::reactive::Unit> _onOpenChest;
  platform::reactive::Subject<platform::reactive::Unit> _onCloseChest;
  std::string whereGetting = "Unknown";
  std::string sourceType = "Meta";
  const Meta::Chest::ChestRewardsConfig* currentChestConfig = nullptr;
  std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> fixedRewards;
  bool isFixedRewardsMode = false;
  bool isActiveBanner = false;
  bool needInterstitial = false;
  int countChest = 0;
  std::vector<Meta::Chest::ChestRewardViewData> rewardViewData;
  std::vector<Currencies::CurrencyType> currencyTypesToHandle;
  platform::Ref<Script::Chest::ChestAnimationsManager> chestAnimationsManager;
  platform::RoutineHandle _openingSequence;
  platform::reactive::CompositeDisposable rewardAdsDisposable;
  platform::reactive::CompositeDisposable advertisementDisposable;
  KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier* _sceneLoadNotifier = nullptr;
};

}  // namespace Kordel::Script::UI::Controller
