/*
 * Declares two overlays, each a view with widget references and a controller that fills it, plus a
 * shared base for windows with a fixed set of reward slots. Data is handed to a controller first
 * and read when its panel opens, so SetData or SetQuestData has to come before opening. The stage
 * controller keeps a copy of its data, whereas the quest controller keeps only an address. Leaving
 * a stage for the menu is announced through a command that outside code can subscribe to.
 */
#pragma once

#include <optional>
#include <vector>

#include "climb/screens/climb_screens.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/scenes/scene_manager.h"
#include "meta/quests/quest_screens.h"
#include "platform/engine/object.h"

namespace Kordel::Script::UI::View::Component {
// Only named here, as the Refs below need no full definition; the source file includes the real
// headers.
class CurrencyView;
}
namespace Kordel::Script::UI::View::Component::Item {
class RewardItem;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Base {

// A window with reward slots placed in its template, handed out one by one.
class RewardWindowBase : public ReactivePanelBase {
 public:
  // Filled from the template and never grown by this class, so its size is the limit on how many
  // rewards can be shown.
  std::vector<platform::Ref<UI::View::Component::Item::RewardItem>> _rewardItems;

  // The next slot that shows nothing yet (activated), or null when all are taken.
  UI::View::Component::Item::RewardItem* GetFreeRewardItem();
  // Every slot emptied and hidden.
  void DiscardRewards();

 private:
  // Index of the next slot to look at. Slots before it were handed out or found empty; it never
  // exceeds the slot count and returns to 0 in DiscardRewards.
  std::size_t _taken = 0;
};

}  // namespace Kordel::Script::UI::View::Base

namespace Kordel::Script::UI::View::Overlay {

// Shown when a save point that ends a stage is reached.
class CompleteStageOverlay : public Base::ReactivePanelBase {
 public:
  // Needs an explicit Dispose after Init; the controller registers that when it opens the panel.
  platform::Ref<UI::View::Component::CurrencyView> currencyView;
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> continueButton;
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> mainMenuButton;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _stageTitle;
  platform::Ref<UI::View::Component::Texts::TextWrapper> _rewardsCount;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _stageCompleteText;
};

// Passive view: it has no knowledge of quests, and the controller decides which values and which
// button state to show.
class QuestOverlay : public Base::RewardWindowBase {
 public:
  using Button = UI::View::Component::ButtonExtension::ButtonOnFeel;
  platform::Ref<UI::View::Component::Texts::TextWrapper> description;
  platform::Ref<UI::View::Component::Texts::TextWrapper> currentValue;
  platform::Ref<UI::View::Component::Texts::TextWrapper> targetValue;
  platform::Ref<Button> closeButton;
  // A second way to close. The two state methods leave it alone, so it stays available even while
  // the claim button replaces closeButton.
  platform::Ref<Button> closeBackgroundButton;
  platform::Ref<Button> claimButton;

  // Each setter does nothing if its text widget is absent from the template.
  void SetDescription(const std::string& text);
  void SetCurrentValue(int value);
  void SetTargetValue(int value);
  // Claim shown, close hidden.
  void SetCompleteState();
  // Claim hidden, close shown.
  void SetInProgressState();
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

// Serves the climb code through ICompleteStageOverlay and the panel framework through the
// controller base.
class CompleteStageOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::CompleteStageOverlay>,
                                             public Core::Ascendo::Screens::ICompleteStageOverlay {
 public:
  using View = View::Overlay::CompleteStageOverlay;
  using SceneManager = KV::SomeProject::Infrastructure::SceneManager::ISceneManager;
  using SceneLoadNotifier = KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Overlay/CompleteStageOverlay"};
  // Only the front part of the ad placement name; ShowInterstitial adds an ending for the exit
  // that was chosen.
  static constexpr const char* AdsPlacementName = "CompleteStage";
  // Must name an existing scene. The end-of-map window has a constant with the same value.
  static constexpr const char* kMenuScene = "1.MetaScene";

  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  // Takes references because injection needs all four services, then passes them on as pointers.
  // SetServices can also be called directly with nulls for services that are absent.
  void Construct(Advertisement::IAdvertisementManager& ads, SceneManager& scenes, SceneLoadNotifier& notifier,
                 Currencies::ICurrencyProvider& currencies) {
    SetServices(&ads, &scenes, &notifier, &currencies);
  }
  // Includes the base class's injected members along with Construct.
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &CompleteStageOverlayController::Construct>
      InjectMembers{};
  void SetServices(Advertisement::IAdvertisementManager* ads, SceneManager* scenes, SceneLoadNotifier* notifier,
                   Currencies::ICurrencyProvider* currencies);

  // Settles the Open and Close found in both bases. The base name in the call is needed to avoid
  // endless recursion.
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  // Copies the data, so the caller's object may go away afterwards. Calling it while the overlay
  // is open does not change the texts, which are written on opening.
  void SetData(const Core::Ascendo::MapStageData& data) override { mapStageData = data; }
  // Returned by reference so that listeners subscribe to this very command. It fires on the menu
  // exit only, never on continue.
  platform::reactive::ReactiveCommand<>& OnSessionInterrupt() override { return _onSessionInterrupt; }
  bool UseParticleOnClick() const override { return false; }

 protected:
  void OnOpenPanel() override;

 private:
  // The argument picks the exit taken after the ad: true for the menu, false for continuing.
  void ShowInterstitial(bool exitMainMenu);
  void AfterAd();

  // Borrowed pointers that must outlive the controller; null means the related feature is skipped.
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  SceneManager* _sceneManager = nullptr;
  SceneLoadNotifier* _sceneLoadNotifier = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  platform::reactive::ReactiveCommand<> _onSessionInterrupt;
  // Carries the button choice across the wait for the ad.
  bool onExitMainMenu = false;
  // Empty until the first SetData, which OnOpenPanel takes to mean that there is nothing to write.
  std::optional<Core::Ascendo::MapStageData> mapStageData;
};

// Shows one quest at a time, with its values read once on opening; later progress is not followed
// while the overlay is open.
class QuestOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::QuestOverlay>,
                                     public QuestSystem::IQuestOverlay {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/QuestOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // Stores the address, so the quest must stay alive until the overlay is closed or given another
  // one.
  void SetQuestData(QuestSystem::Quest& quest) override { _quest = &quest; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  // Null until SetQuestData; the overlay then opens in its in-progress state with no rewards.
  QuestSystem::Quest* _quest = nullptr;
};

}  // namespace Kordel::Script::UI::Controller
