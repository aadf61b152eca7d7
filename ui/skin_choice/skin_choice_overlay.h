/*
 * Offers starter skins as cards and ends the showing when one is tapped. The view holds the
 * references and timings; the controller makes the cards on opening, swings them in and creates a
 * Tutorial once that is over. The Tutorial then runs two separate loops on a host behaviour, one
 * for the hand and one for the card pulse, until it is stopped or destroyed. The choice is
 * announced through the OnSkinSelected command.
 */
#pragma once

#include <memory>
#include <vector>

#include "climb/screens/climb_screens.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "meta/skins/character_skin_asset_data.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/items/item_views.h"

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;

// The starter skins of the first climb: cards that swing in, then a hand that glides over them
// while they pulse, until one is tapped.
class SkinChoiceOverlay : public Base::ReactivePanelBase {
 public:
  // The tutorial's hand and card pulse, one per showing.
  class Tutorial {
   public:
    // With these defaults the hand stays at alpha 0 for 0.5 s and then fades in over 0.5 s, while
    // the pulse already runs. The test reads 0 about 0.3 s into the tutorial and more than 0 at
    // about 0.8 s.
    struct Settings {
      float HandShowDelay = 0.5f;
      float HandFadeDurationIn = 0.5f;
      float HandFadeDurationOut = 0.5f;
      float HandMoveDuration = 1.0f;
      float CardPumpPercent = 1.15f;
      float CardPumpScaleUpDuration = 0.5f;
      float CardPumpScaleDownDuration = 0.5f;
      float CardPumpDelayStart = 2.0f;
    };

    // The host is kept by reference, so it must outlive the tutorial. The settings are copied: a
    // later change to the view's TutorialSettings does not reach a tutorial that already exists.
    Tutorial(platform::Behaviour& host, platform::ui::RectTransform* hand,
             std::vector<platform::Ref<platform::ui::RectTransform>> cards, Settings settings);
    // The loops are members that run across frames, so they have to end before the fields they
    // read are gone.
    ~Tutorial() { Stop(); }
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void Start();
    // Both loops stop; the hand hides, the cards keep the scale they have.
    void Stop();
    // A missing canvas group also gives 0, so 0 alone does not tell a hidden hand from one without
    // a group.
    float HandAlpha() const { return _handGroup ? _handGroup->alpha : 0.0f; }

   private:
    platform::Routine HandLoop();
    platform::Routine CardPulseLoop();
    // Steps `apply(k)` with k from 0 to 1 over `duration` of game time, one step a frame.
    platform::Routine Lerp(float duration, std::function<void(float)> apply);

    platform::Behaviour& _host;
    platform::Ref<platform::ui::RectTransform> _hand;
    std::vector<platform::Ref<platform::ui::RectTransform>> _cards;
    Settings _settings;
    platform::Ref<platform::ui::CanvasGroup> _handGroup;
    std::vector<platform::Vector3> _startScales;
    platform::RoutineHandle _handRoutine;
    platform::RoutineHandle _pulseRoutine;
  };

  platform::Ref<platform::ui::RectTransform> TutorialHandRectTransform;
  Tutorial::Settings TutorialSettings;
  platform::Ref<UIC::Viewers::ShopViewer> _viewer;
  // The cards are made from this list on opening, so a change has to come before Open.
  std::vector<platform::AssetRef<Meta::CharacterSkinAssetData>> _characterSkins;
  float _animationDuration = 0.6f;
  float _delayBetweenCardsAppearance = 0.3f;
  platform::tween::Ease _easeType = platform::tween::Ease::OutBack;
  platform::Vector3 _rotation{0, 145, 0};
  platform::Vector3 _initScale{0.75f, 0.75f, 0.75f};
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

class SkinChoiceOverlayController final : public Base::ReactivePanelControllerBase<View::SkinChoiceOverlay>,
                                          public Core::Ascendo::Screens::ISkinChoiceOverlay {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Overlay/SkinChoiceOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  using Tutorial = View::SkinChoiceOverlay::Tutorial;

  void Construct(platform::di::IObjectResolver& resolver) {
    _characterSkinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
  }
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::SkinChoiceOverlay>>, &SkinChoiceOverlayController::Construct>
      InjectMembers{};
  ~SkinChoiceOverlayController() override;

  // The base is named because a plain Open() here would call this override again without end.
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return _onSkinSelected; }

  const std::vector<platform::Ref<View::Component::Item::ShopItemView>>& ViewItems() const { return _viewItems; }
  // Null until the swing-in is over, and still null when a tap ends the showing before that.
  Tutorial* CurrentTutorial() const { return _tutorial.get(); }
  void Choose(const Meta::CharacterSkinAssetData& skin);

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void StartTutorial();

  Meta::CharacterSkinManager* _characterSkinManager = nullptr;
  std::vector<platform::Ref<View::Component::Item::ShopItemView>> _viewItems;
  std::unique_ptr<Tutorial> _tutorial;
  platform::tween::Tween _appearSequence;
  platform::reactive::ReactiveCommand<> _onSkinSelected;
};

}  // namespace Kordel::Script::UI::Controller
