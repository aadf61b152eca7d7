#pragma once

// The screens a climb session opens, as the climb sees them. The UI layer names its controller
// type for each screen in the screen's slot (ScreenSlot<Screen>); until it does, a headless
// stand-in of this file takes its place. Stand-ins record what they were asked, so a session runs
// without views, but what a screen does itself (the run timer, the result bonus, the way back to
// the menu) is only the UI layer's.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "climb/catalogue/map_stage.h"
#include "foundation/contracts/chest_window.h"
#include "foundation/contracts/map_catalogue.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "foundation/stand_ins/chest_window_stand_in.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Ascendo {
class AscendoLocation;
}

namespace Kordel::Script::Core::Ascendo::Screens {

// The developer teleport panel: a course hands itself over when it initialises, so the panel
// lists its challenges. Only the UI layer has one; without it nothing is handed over.
class ILevelCheatPanel {
 public:
  virtual ~ILevelCheatPanel() = default;
  virtual void SetAscendoLocation(AscendoLocation* location) = 0;
};

class IClimbScreen {
 public:
  virtual ~IClimbScreen() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

// The screens the player leaves the session from for the main menu.
class ISessionInterruptSource {
 public:
  virtual ~ISessionInterruptSource() = default;
  // Raised before the main menu is loaded.
  virtual platform::reactive::ReactiveCommand<>& OnSessionInterrupt() = 0;
};

class IPauseOverlay : public IClimbScreen, public ISessionInterruptSource {};

class ICompleteStageOverlay : public IClimbScreen, public ISessionInterruptSource {
 public:
  virtual void SetData(const MapStageData& data) = 0;
};

// The in-climb HUD.
class IGameWindowAscendo : public IClimbScreen {
 public:
  // Shown enabled only while a rewarded ad is ready.
  virtual void ShowSkipButton() = 0;
  virtual void HideSkipButton() = 0;
  virtual void SetSkipButtonEnable(bool enable) = 0;
  virtual platform::reactive::ReactiveCommand<>& OnSkipButtonClick() = 0;
  virtual platform::reactive::ReactiveCommand<>& OnTeleportOnBackButtonClick() = 0;
  virtual void SetPauseOverlayController(IPauseOverlay* pause) = 0;
  // Stores the map; the HUD's run timer writes the map record's current time.
  virtual void SetCurrentMap(const MapViewDataConfig* map) = 0;
  // The map scene's skin preview, shown with the shop the HUD's skin and emotion buttons open.
  // Named by its base: the preview's own type lives in a layer above the climb.
  virtual void SetCharacterSkinViewer(platform::Component* viewer) = 0;
};

// The map result window.
class ICompleteAscendoSessionRewardWindow : public IClimbScreen {
 public:
  virtual void SetCurrentMapConfig(const MapViewDataConfig* map) = 0;
  // Records the card values before the run.
  virtual void SetStartData() = 0;
  virtual void SetCurrentProgress() = 0;
  virtual void ClearView() = 0;
};

class ISkinChoiceOverlay : public IClimbScreen {
 public:
  virtual platform::reactive::ReactiveCommand<>& OnSkinSelected() = 0;
};

class ISkipLocationOverlay : public IClimbScreen {
 public:
  // Both buttons close the popup and raise it, true for the skip.
  virtual platform::reactive::ReactiveCommand<bool>& OnSkipClick() = 0;
};

class INoAdsOfferOverlay {
 public:
  virtual ~INoAdsOfferOverlay() = default;
  // Invoked when the popup closes, true when the offer was bought.
  virtual void SetCloseCallback(std::function<void(bool)> callback) = 0;
};

// The booster offer popup; either button closes it after raising its command.
class IAdvBoosterOverlay : public IClimbScreen {
 public:
  virtual void SetFreeAdsButton(bool isFree) = 0;
  virtual void SetIcon(const std::string& icon) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetDescription(const std::string& description) = 0;
  virtual void EnableAdsButton(bool enable) = 0;
  virtual void SetAnalyticsDescription(const std::string& description) = 0;
  virtual platform::reactive::ReactiveCommand<>& OnStartAds() = 0;
  virtual platform::reactive::ReactiveCommand<>& OnCancel() = 0;
};

// The active-booster widget with its countdown.
class IBoosterEffectWindow : public IClimbScreen {
 public:
  virtual void SetIcon(const std::string& icon) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetTimerDuration(float seconds) = 0;
  virtual void StartTimer() = 0;
  virtual void SetAdsButtonActive(bool active) = 0;
  virtual platform::reactive::Disposable BindAdsButtonClick(std::function<void()> action) = 0;
};

using IChestWindow = ::Kordel::Script::Meta::IChestWindowController;

// Closed by type only (the close-boss trigger); it has no stand-in.
class IBossHealthOverlay {
 public:
  virtual ~IBossHealthOverlay() = default;
};

// Headless stand-ins: they keep what they were told, and tests press their buttons.
template <class Screen>
class HeadlessScreen : public Screen {
 public:
  void Open() override { _isOpen = true; }
  void Close() override { _isOpen = false; }
  bool IsOpen() const { return _isOpen; }

 private:
  bool _isOpen = false;
};

class HeadlessPauseOverlay final : public HeadlessScreen<IPauseOverlay> {
 public:
  platform::reactive::ReactiveCommand<>& OnSessionInterrupt() override { return _onSessionInterrupt; }
  // The main-menu button.
  void PressMainMenu();

 private:
  platform::reactive::ReactiveCommand<> _onSessionInterrupt;
};

class HeadlessCompleteStageOverlay final : public HeadlessScreen<ICompleteStageOverlay> {
 public:
  platform::reactive::ReactiveCommand<>& OnSessionInterrupt() override { return _onSessionInterrupt; }
  void SetData(const MapStageData& data) override { _data = data; }
  const std::optional<MapStageData>& Data() const { return _data; }

 private:
  std::optional<MapStageData> _data;
  platform::reactive::ReactiveCommand<> _onSessionInterrupt;
};

// Watches the input while a headless screen is open: a tap, a click, Return or Space is a press
// of its one button, so a person or an input script can go on without views.
class StandInPress {
 public:
  StandInPress() = default;
  StandInPress(const StandInPress&) = delete;
  StandInPress& operator=(const StandInPress&) = delete;
  ~StandInPress() { Stop(); }
  void Start(std::function<void()> onPress);
  void Stop();

 private:
  std::uint64_t _handler = 0;
};

// Records what the session asked of the HUD; the run timer and the buttons' actions are the
// real HUD's (the UI layer's controller in this screen's slot).
class HeadlessGameWindowAscendo final : public HeadlessScreen<IGameWindowAscendo> {
 public:
  void ShowSkipButton() override { _skipShown = true; }
  void HideSkipButton() override { _skipShown = false; }
  void SetSkipButtonEnable(bool enable) override { _skipEnabled = enable; }
  platform::reactive::ReactiveCommand<>& OnSkipButtonClick() override { return _onSkipClick; }
  platform::reactive::ReactiveCommand<>& OnTeleportOnBackButtonClick() override { return _onBack; }
  void SetPauseOverlayController(IPauseOverlay* pause) override { _pause = pause; }
  void SetCurrentMap(const MapViewDataConfig* map) override { _map = map; }
  void SetCharacterSkinViewer(platform::Component* viewer) override { _skinViewer = viewer; }

  bool SkipShown() const { return _skipShown; }
  bool SkipEnabled() const { return _skipEnabled; }
  IPauseOverlay* PauseOverlay() const { return _pause; }
  const MapViewDataConfig* Map() const { return _map; }
  platform::Component* SkinViewer() const { return _skinViewer; }

 private:
  bool _skipShown = false;
  bool _skipEnabled = false;
  IPauseOverlay* _pause = nullptr;
  const MapViewDataConfig* _map = nullptr;
  platform::Component* _skinViewer = nullptr;
  platform::reactive::ReactiveCommand<> _onSkipClick;
  platform::reactive::ReactiveCommand<> _onBack;
};

// Records what the session asked of the result window; the bonus, the interstitial and the way
// back to the menu are the real window's.
class HeadlessCompleteAscendoSessionRewardWindow final : public HeadlessScreen<ICompleteAscendoSessionRewardWindow> {
 public:
  void SetCurrentMapConfig(const MapViewDataConfig* map) override { _map = map; }
  void SetStartData() override { ++_startDataCount; }
  void SetCurrentProgress() override { ++_progressCount; }
  void ClearView() override { ++_clearCount; }
  void Open() override {
    HeadlessScreen::Open();
    ++_openCount;
  }

  const MapViewDataConfig* Map() const { return _map; }
  int StartDataCount() const { return _startDataCount; }
  int ProgressCount() const { return _progressCount; }
  int ClearCount() const { return _clearCount; }
  int OpenCount() const { return _openCount; }

 private:
  const MapViewDataConfig* _map = nullptr;
  int _startDataCount = 0;
  int _progressCount = 0;
  int _clearCount = 0;
  int _openCount = 0;
};

// Opened, a press picks the current skin.
class HeadlessSkinChoiceOverlay final : public HeadlessScreen<ISkinChoiceOverlay> {
 public:
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return _onSkinSelected; }
  void Open() override;
  void Close() override;
  // Picking a starter skin: the event, then the overlay closes.
  void Pick();

 private:
  platform::reactive::ReactiveCommand<> _onSkinSelected;
  StandInPress _press;
};

class HeadlessSkipLocationOverlay final : public HeadlessScreen<ISkipLocationOverlay> {
 public:
  platform::reactive::ReactiveCommand<bool>& OnSkipClick() override { return _onSkipClick; }
  void Answer(bool skip);

 private:
  platform::reactive::ReactiveCommand<bool> _onSkipClick;
};

class HeadlessNoAdsOfferOverlay final : public INoAdsOfferOverlay {
 public:
  void SetCloseCallback(std::function<void(bool)> callback) override { _callback = std::move(callback); }
  // The popup closes, bought or not; the callback is taken, so it runs once.
  void CloseOffer(bool bought);
  bool HasCallback() const { return static_cast<bool>(_callback); }

 private:
  std::function<void(bool)> _callback;
};

class HeadlessAdvBoosterOverlay final : public HeadlessScreen<IAdvBoosterOverlay> {
 public:
  void SetFreeAdsButton(bool isFree) override { _isFree = isFree; }
  void SetIcon(const std::string& icon) override { _icon = icon; }
  void SetTitle(const std::string& title) override { _title = title; }
  void SetDescription(const std::string& description) override { _description = description; }
  void EnableAdsButton(bool enable) override { _adsEnabled = enable; }
  void SetAnalyticsDescription(const std::string& description) override { _analyticsDescription = description; }
  platform::reactive::ReactiveCommand<>& OnStartAds() override { return _onStartAds; }
  platform::reactive::ReactiveCommand<>& OnCancel() override { return _onCancel; }
  // A disabled ads button does nothing.
  void PressAds();
  void PressCancel();

  bool IsFree() const { return _isFree; }
  bool AdsEnabled() const { return _adsEnabled; }
  const std::string& Icon() const { return _icon; }
  const std::string& Title() const { return _title; }
  const std::string& Description() const { return _description; }
  const std::string& AnalyticsDescription() const { return _analyticsDescription; }

 private:
  bool _isFree = false;
  bool _adsEnabled = false;
  std::string _icon, _title, _description, _analyticsDescription;
  platform::reactive::ReactiveCommand<> _onStartAds;
  platform::reactive::ReactiveCommand<> _onCancel;
};

class HeadlessBoosterEffectWindow final : public HeadlessScreen<IBoosterEffectWindow> {
 public:
  void SetIcon(const std::string& icon) override { _icon = icon; }
  void SetTitle(const std::string& title) override { _title = title; }
  void SetTimerDuration(float seconds) override { _duration = seconds; }
  void StartTimer() override { ++_timerStarts; }
  void SetAdsButtonActive(bool active) override { _adsButtonActive = active; }
  platform::reactive::Disposable BindAdsButtonClick(std::function<void()> action) override;
  void PressAds() { _onAds.Execute(); }

  float Duration() const { return _duration; }
  int TimerStarts() const { return _timerStarts; }
  bool AdsButtonActive() const { return _adsButtonActive; }
  const std::string& Title() const { return _title; }

 private:
  std::string _icon, _title;
  float _duration = 0;
  int _timerStarts = 0;
  bool _adsButtonActive = false;
  platform::reactive::ReactiveCommand<> _onAds;
};

using HeadlessChestWindow = ::Kordel::Script::Meta::ChestWindowStandIn;

template <class Screen>
struct StandInOf;
template <> struct StandInOf<IPauseOverlay> { using type = HeadlessPauseOverlay; };
template <> struct StandInOf<ICompleteStageOverlay> { using type = HeadlessCompleteStageOverlay; };
template <> struct StandInOf<IGameWindowAscendo> { using type = HeadlessGameWindowAscendo; };
template <> struct StandInOf<ICompleteAscendoSessionRewardWindow> { using type = HeadlessCompleteAscendoSessionRewardWindow; };
template <> struct StandInOf<ISkinChoiceOverlay> { using type = HeadlessSkinChoiceOverlay; };
template <> struct StandInOf<ISkipLocationOverlay> { using type = HeadlessSkipLocationOverlay; };
template <> struct StandInOf<INoAdsOfferOverlay> { using type = HeadlessNoAdsOfferOverlay; };
template <> struct StandInOf<IAdvBoosterOverlay> { using type = HeadlessAdvBoosterOverlay; };
template <> struct StandInOf<IBoosterEffectWindow> { using type = HeadlessBoosterEffectWindow; };
template <> struct StandInOf<IChestWindow> { using type = HeadlessChestWindow; };

// The screens of one session (or one booster): each loaded once, through the panel manager when
// the UI layer named a controller for it, else a stand-in kept here.
class ClimbScreens {
 public:
  explicit ClimbScreens(Corvane::PanelManager::IPanelManager* panelManager = nullptr) : _panelManager(panelManager) {}
  ClimbScreens(const ClimbScreens&) = delete;
  ClimbScreens& operator=(const ClimbScreens&) = delete;

  template <class Screen>
  Screen* Get() {
    const std::type_index key(typeid(Screen));
    auto it = _screens.find(key);
    if (it != _screens.end()) return static_cast<Screen*>(it->second.get);
    Screen* screen = nullptr;
    std::shared_ptr<void> holder;
    if (auto type = Corvane::PanelManager::ScreenSlot<Screen>::PanelType(); type && _panelManager) {
      // The named controller holds the screen's logic; a stand-in only records.
      auto handle = Corvane::PanelManager::ScreenSlot<Screen>::Load(_panelManager, "[ClimbScreens]", type->name());
      screen = handle.screen;
      holder = handle.controller;
    }
    if (!screen) {
      auto standIn = std::make_shared<typename StandInOf<Screen>::type>();
      screen = standIn.get();
      holder = standIn;
    }
    _screens.emplace(key, Entry{holder, screen});
    return screen;
  }
  // The stand-in, or null when the UI layer's controller is used.
  template <class Screen>
  typename StandInOf<Screen>::type* StandIn() {
    return dynamic_cast<typename StandInOf<Screen>::type*>(Get<Screen>());
  }
  Corvane::PanelManager::IPanelManager* PanelManager() const { return _panelManager; }

 private:
  struct Entry {
    std::shared_ptr<void> holder;
    void* get;
  };
  Corvane::PanelManager::IPanelManager* _panelManager;
  std::unordered_map<std::type_index, Entry> _screens;
};

}  // namespace Kordel::Script::Core::Ascendo::Screens
