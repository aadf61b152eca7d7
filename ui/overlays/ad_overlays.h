/*
 * Three ad-related panels and the controllers that drive them: a countdown, a booster offer and
 * the window of a running booster. Each view holds references to its widgets and offers setters,
 * and its controller reaches it through Panel(). The two booster controllers also implement screen
 * interfaces, so game code can work with the interface and know nothing of the view. Values flow
 * from the controller into the view, while the user's choices come back through observables,
 * commands or a bound callback.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "climb/screens/climb_screens.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/core/date_time.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/reactive_property.h"
#include "platform/tween/tween.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui
namespace Kordel::Script::UI::View::Component::Shop {
class AdsButton;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::View::Overlay {

// The short countdown before an interstitial.
class AdsOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::Texts::ShadowedText> _timer;
  // Two-digit minutes and seconds.
  void SetTimer(platform::TimeSpan time);
};

// The offer of a booster for a rewarded ad.
class AdvBoosterOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::Texts::ShadowedText> _title;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _description;
  platform::Ref<platform::ui::Image> _icon;
  platform::Ref<UI::View::Component::Shop::AdsButton> _adsButton;
  platform::Ref<platform::ui::Button> _closeButton;

  platform::reactive::Observable<platform::reactive::Unit> OnCloseClick() const;
  platform::reactive::Observable<platform::reactive::Unit> OnAdsClick() const;
  // Inside this class the plain name AdsButton means this method, so the widget type has to be
  // written with its namespace.
  UI::View::Component::Shop::AdsButton* AdsButton() const { return _adsButton.Get(); }
  void SetTitle(const std::string& title);
  void SetDescription(const std::string& description);
  void SetIcon(const std::string& icon);
  // "panel_show" names the booster by its last title.
  std::string AnalyticsPanelNameDescription() const override { return _currentPanelDescription; }

 private:
  // Empty until a title has been set, and the analytics name is empty until then as well.
  std::string _currentPanelDescription;
};

// The running booster's countdown.
class BoosterEffectWindow : public Base::ReactivePanelBase {
 public:
  platform::Ref<platform::ui::Image> _icon;
  platform::Ref<UI::View::Component::Shop::AdsButton> _adsButton;
  // Filled by the elapsed share of the booster's time.
  platform::Ref<platform::ui::Image> _timerBackground;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _title;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _timer;
  platform::Ref<platform::GameObject> _boosterEffect;

  void SetIcon(const std::string& icon);
  // Takes finished text. Turning seconds into text is the job of TimerText in the controller.
  void SetTimer(const std::string& text);
  void SetTitle(const std::string& title);
  void SetBoosterEffectActive(bool active);
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

class AdsOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::AdsOverlay> {
 public:
  using View = View::Overlay::AdsOverlay;
  // A static constant, so the layer, order and asset can be read from the class without creating a
  // controller.
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/AdsOverlay"};
  static constexpr int ADS_WAIT = 3;
  static constexpr const char* kPlacement = "CoffeeBreak";

  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  // Stores only the address, so the manager has to outlive this controller. Until this has run,
  // _advertisementManager is null.
  void Construct(Advertisement::IAdvertisementManager& ads) { _advertisementManager = &ads; }
  // Names the base class beside this class's own Construct, so that the base's injected members
  // stay part of the list. Being inline, it can be defined in a header that several sources
  // include.
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &AdsOverlayController::Construct>
      InjectMembers{};

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  Advertisement::IAdsPresenter* _interstitialAdsPresenter = nullptr;
  Services::Timer::TweenTimer _timer;
};

// Joins the panel base and the screen interface in one object. Icon, title and description go
// straight to the view and no copy is kept here.
class AdvBoosterOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::AdvBoosterOverlay>,
                                          public Core::Ascendo::Screens::IAdvBoosterOverlay {
 public:
  using View = View::Overlay::AdvBoosterOverlay;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/AdvBoosterOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // The call has to name the base class: a plain Open() would find this override again and recurse
  // without end. The same holds for Close().
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  void SetFreeAdsButton(bool isFree) override;
  void SetIcon(const std::string& icon) override { Panel().SetIcon(icon); }
  void SetTitle(const std::string& title) override { Panel().SetTitle(title); }
  void SetDescription(const std::string& description) override { Panel().SetDescription(description); }
  void EnableAdsButton(bool enable) override;
  // Stores it and arms the close report.
  void SetAnalyticsDescription(const std::string& description) override;
  // Hands out a reference to the member, so all subscribers share one command and the reference is
  // good only while the controller lives.
  platform::reactive::ReactiveCommand<>& OnStartAds() override { return _onStartAds; }
  platform::reactive::ReactiveCommand<>& OnCancel() override { return _onCancel; }

 protected:
  // Subscribes before the view opens.
  void OnOpen() override;

 private:
  void OnCloseClick();
  std::string _analyticsDescription;
  // Starts false, so there is no close report to send before SetAnalyticsDescription arms it.
  bool _sendCloseEvent = false;
  platform::reactive::ReactiveCommand<> _onStartAds;
  platform::reactive::ReactiveCommand<> _onCancel;
};

class BoosterEffectWindowController final
    : public Base::ReactivePanelControllerBase<View::Overlay::BoosterEffectWindow>,
      public Core::Ascendo::Screens::IBoosterEffectWindow {
 public:
  using View = View::Overlay::BoosterEffectWindow;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Overlay/BoosterEffectWindow"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  ~BoosterEffectWindowController() override;

  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  void SetIcon(const std::string& icon) override { Panel().SetIcon(icon); }
  void SetTitle(const std::string& title) override { Panel().SetTitle(title); }
  // A new countdown value starting at `seconds`, shown rounded up ("" at exactly 0). The climb
  // does not keep the text's subscription, so the controller holds it until the next call.
  void SetTimerDuration(float seconds) override;
  void StartTimer() override;
  void SetAdsButtonActive(bool active) override;
  // The caller receives the handle of the binding and decides how long the action stays attached.
  platform::reactive::Disposable BindAdsButtonClick(std::function<void()> action) override;

  // "3" for 2.1, "" for exactly 0.
  static std::string TimerText(float seconds);

 protected:
  void OnOpen() override;

 private:
  float _timerDuration = 0;
  // Null until a duration is set. Ownership is shared, so replacing the value for a new countdown
  // does not destroy one that another holder still uses.
  std::shared_ptr<platform::reactive::ReactiveProperty<float>> _currentTime;
  // The handles are members so that animations can still be reached after the call that started
  // them has returned.
  platform::tween::Tween _timerTweener;
  platform::tween::Tween _fillTween;
  // Members are destroyed in reverse order of declaration, so this subscription goes before the
  // value in _currentTime. Keep it declared below that field.
  platform::reactive::Disposable _timerText;
};

}  // namespace Kordel::Script::UI::Controller
