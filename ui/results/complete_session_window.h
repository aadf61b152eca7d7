/*
 * Declares the end-of-map panel in two halves: a view that holds widget references and animations,
 * and a controller that holds services, the chosen map and the progress figures from the start of
 * the run. Climb code reaches the controller through the screens interface, while the panel
 * framework reaches it through the panel base class. The figures in the start map are what the
 * later totals are measured against, so they have to be taken before the run changes the record.
 * Services, map config and record are held as plain pointers, and this code owns none of them.
 */
#pragma once

#include <map>

#include "climb/screens/climb_screens.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Meta {
// Forward declarations are enough here because the header only stores pointers and Refs to these
// types. A source file that calls into them has to include the full headers.
class MenuCharacterSkinViewer;
class CharacterSkinManager;
}  // namespace Kordel::Script::Meta
namespace Kordel::Script::UI::View::Component {
class ResultOnCompleteSessionViewer;
}
namespace Kordel::Script::UI::View::Component::Map {
class MapView;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Window {

// The end-of-map window: the map card with what the run added, and the coin bonus.
class CompleteAscendoSessionRewardWindow : public Base::ReactivePanelBase {
 public:
  static constexpr float kBlinkDelay = 0.5f;
  static constexpr int kBlinkDuration = 2;

  // These refer to objects placed in the window's template. A Ref can come back empty, so test it
  // before use.
  platform::Ref<UI::View::Component::Map::MapView> mapView;
  platform::Ref<UI::View::Component::ResultOnCompleteSessionViewer> resultOnCompleteSessionViewer;
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> mainMenuButton;
  platform::Ref<platform::Transform> coinIconTransform;
  platform::Ref<UI::View::Component::Texts::TextWrapper> _coinText;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _continueText;

  void SetCoins(int coins);
  // Counts the coin text up over the duration.
  void CountCoins(int from, int to, float duration);

  void OnOpen() override;
  void OnClose() override;

 private:
  // Runs as a routine spread over time; its handle goes with _blinkRoutine.
  platform::Routine StartBlink();
  // The animations outlive the call that starts them, so they are members and not locals; OnClose
  // can then still reach one that is running.
  platform::tween::Tween _sequence;
  platform::tween::Tween _blinkTween;
  platform::RoutineHandle _blinkRoutine;
};

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

// Joins two bases so that climb code can drive the window without knowing about panels or the view
// class.
class CompleteAscendoSessionRewardWindowController final
    : public Base::ReactivePanelControllerBase<View::Window::CompleteAscendoSessionRewardWindow>,
      public Core::Ascendo::Screens::ICompleteAscendoSessionRewardWindow {
 public:
  using View = View::Window::CompleteAscendoSessionRewardWindow;
  using SceneManager = KV::SomeProject::Infrastructure::SceneManager::ISceneManager;
  using SceneLoadNotifier = KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;
  // AssetId is plain text, so the compiler will not notice if the asset is moved or renamed.
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window,
      .Order = 0,
      .AssetId = "Window/CompleteAscendoSessionRewardWindow"};
  static constexpr int COIN_QUANTITY = 500;
  static constexpr int DELAY_BEFORE_CLOSE = 2;
  static constexpr float kCoinCountSeconds = 0.5f;
  static constexpr const char* kPlacement = "CompleteMap";
  // CompleteStageOverlayController holds the same scene name in its own constant; change both
  // together.
  static constexpr const char* kMenuScene = "1.MetaScene";

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // The skin viewer and the skin manager are not bound on every map scene.
  void Construct(SceneManager& scenes, SceneLoadNotifier& notifier, Advertisement::IAdvertisementManager& ads,
                 Data::AccountDataController& account, Currencies::ICurrencyProvider& currencies,
                 platform::di::IObjectResolver& resolver);
  // Lists the base class beside Construct, so the base's own injected members are filled as well.
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &CompleteAscendoSessionRewardWindowController::Construct>
      InjectMembers{};
  // Every pointer starts as null, so a caller may fill in only what its scene has. The services
  // must outlive the controller.
  struct Bindings {
    SceneManager* Scenes = nullptr;
    SceneLoadNotifier* Notifier = nullptr;
    Advertisement::IAdvertisementManager* Ads = nullptr;
    Data::AccountDataController* Account = nullptr;
    Currencies::ICurrencyProvider* Currencies = nullptr;
    // These two have no parameter of their own in Construct, which takes the resolver instead,
    // because a required parameter would fail on scenes that do not bind them.
    Meta::MenuCharacterSkinViewer* SkinViewer = nullptr;
    Meta::CharacterSkinManager* Skins = nullptr;
  };
  // Replaces the whole set: a field left out of a second call becomes null and does not keep its
  // earlier value.
  void SetServices(const Bindings& services) { _services = services; }

  // Open and Close exist in both bases, and one override answers for both. The qualified call
  // matters, since a plain Open() here would call itself for ever.
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  // Keeps the address and not a copy, so the config must stay alive while the window uses it.
  void SetCurrentMapConfig(const Core::Ascendo::MapViewDataConfig* map) override { currentMap = map; }
  void SetStartData() override;
  void SetCurrentProgress() override;
  void ClearView() override;

  // What the map's record held when the map started, by collectable kind (Coin: the best
  // challenge id, so the checkpoint row counts checkpoints this run added).
  const std::map<Data::ProgressCollectableItemType, int>& StartProgress() const { return startProgressForItem; }
  bool IsDelayOver() const { return isDelayOver; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void ShowInterstitial();
  void ToMainMenu();
  // Being const, this cannot use the map's operator[], which would insert a missing kind.
  int StartOf(Data::ProgressCollectableItemType type) const;

  Bindings _services;
  Kordel::Script::Services::Timer::TweenTimer _timer;
  // Both flags are members and keep their values between openings until code sets them back.
  bool isDelayOver = false;
  bool isAdsShowed = false;
  const Core::Ascendo::MapViewDataConfig* currentMap = nullptr;
  std::map<Data::ProgressCollectableItemType, int> startProgressForItem;
  // Kept apart from the map above because that one holds whole numbers and this value has a
  // fraction.
  float startProgressLocation = 0;
  Data::AscendoMapData* record = nullptr;
  // Two separate groups of subscriptions, so that either can be cleared without dropping the
  // other.
  platform::reactive::CompositeDisposable _rowDisposable;
  platform::reactive::CompositeDisposable _adsDisposable;
};

}  // namespace Kordel::Script::UI::Controller
