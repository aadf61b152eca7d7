#pragma once

#include <vector>

#include "climb/course/ascendo_location.h"
#include "climb/screens/climb_screens.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/main_menu/main_menu_window.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Toggles {
class Toggle;
}

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;
}

namespace Kordel::Script::UI::View::Overlay {

using Clicks = platform::reactive::Observable<platform::reactive::Unit>;

// One level of the teleport panel.
class CheatPanelLevelButtonItem : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> _selectButton;
  platform::Ref<platform::ui::Text> _index;
  platform::Ref<platform::ui::Image> _background;
  platform::Color _defaultColor{1, 1, 1, 1};
  platform::Color _selectedColor{0.2f, 0.8f, 0.3f, 1};

  Clicks OnClick() const;
  CheatPanelLevelButtonItem& SetIndex(int index);
  CheatPanelLevelButtonItem& SetSelected(bool selected);
  bool IsSelected() const { return _selected; }

 private:
  bool _selected = false;
};

class GameCheatPanelOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UIC::ButtonExtension::ButtonOnFeel> _closeButton;
  platform::Ref<CheatPanelLevelButtonItem> _levelButtonTemplate;
  platform::Ref<platform::Transform> _levelButtonParent;

  // Null without a template.
  CheatPanelLevelButtonItem* CreateLevelButtonItem();
};

class MetaCheatPanelOverlay : public Base::ReactivePanelBase {
 public:
  using Button = UIC::ButtonExtension::ButtonOnFeel;
  platform::Ref<Button> _OpenAdsDebuggerButton;
  platform::Ref<Button> _openAllCharacterSkinsButton;
  platform::Ref<Button> _getCoinButton;
  platform::Ref<Button> _getStartButton;
  platform::Ref<Button> _closeButton;
  platform::Ref<UIC::Toggles::Toggle> _noAdsToggle;

  Clicks OnCloseClick() const;
  Clicks OnOpenAdsDebuggerClick() const;
  Clicks OnOpenAllCharacterSkinsClick() const;
  Clicks OnGetCoinClick() const;
  Clicks OnGetStartClick() const;
  UIC::Toggles::Toggle* NoAdsToggle() const { return _noAdsToggle.Get(); }
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

// Teleports the player to a chosen level of the course; the camera stands still while it is open.
class GameCheatPanelOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::GameCheatPanelOverlay>,
      public IGameCheatPanel,
      public Core::Ascendo::Screens::ILevelCheatPanel {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/GameCheatPanel"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  using Item = View::Overlay::CheatPanelLevelButtonItem;

  void SetAscendoLocation(Core::Ascendo::AscendoLocation* location) override { _location = location; }
  const std::vector<platform::Ref<Item>>& LevelButtonItems() const { return _levelButtonItems; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void CreateLevelButtons();

  platform::Ref<Core::Ascendo::AscendoLocation> _location;
  std::vector<platform::Ref<Item>> _levelButtonItems;
  platform::Ref<Item> _selectedLevelButtonItem;
};

// Grants currency and skins and switches ads off, for developers.
class MetaCheatPanelOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::MetaCheatPanelOverlay>,
      public IMetaCheatPanel {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/MetaCheatPanel"};
  static constexpr int kCoins = 1'000'000;
  static constexpr int kStars = 1000;
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<ReactivePanelControllerBase<View::Overlay::MetaCheatPanelOverlay>>,
      &MetaCheatPanelOverlayController::Construct>
      InjectMembers{};

 protected:
  void OnOpenPanel() override;

 private:
  void ShowAdsStatus(Data::AdsStatus status);

  Data::AccountDataController* _account = nullptr;
  Meta::CharacterSkinManager* _skinManager = nullptr;
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  Currencies::ICurrencyProvider* _currencyProvider = nullptr;
  // Set while the toggle follows the account, so that following does not write back.
  bool _following = false;
};

}  // namespace Kordel::Script::UI::Controller
