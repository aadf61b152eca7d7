#pragma once

#include <memory>

#include "foundation/panels/panel_base.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "foundation/panels/panel_controller_base.h"
#include "garden/framework/garden_module.h"
#include "garden/player/garden_teleport_point.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/user/garden_user_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "ui/hud/pause_overlay.h"
#include "ui/shop/skins_shop_window.h"

namespace Torvel::MiniGame::Garden {

// The garden's screen: coins, the three teleports, the shops, pause and the stick.
class GardenHUDPanel : public Corvane::PanelManager::PanelBase {
 public:
  using ButtonOnFeel = Kordel::Script::UI::View::Component::ButtonExtension::ButtonOnFeel;

  platform::Ref<platform::ui::Text> CoinsText;
  // Where coins fly in and out.
  platform::Ref<platform::ui::Image> CoinsIcon;
  platform::Ref<platform::ui::Button> GardenCommonTeleportButton;
  platform::Ref<platform::ui::Button> GardenRareTeleportButton;
  platform::Ref<platform::ui::Button> GardenEpicTeleportButton;
  platform::Ref<ButtonOnFeel> SkinButton;
  platform::Ref<ButtonOnFeel> EmotionButton;
  platform::Ref<ButtonOnFeel> PauseButton;
  platform::Ref<platform::GameObject> JoystickMovement;
};

class GardenHUDPanelController final : public Corvane::PanelManager::PanelControllerBase<GardenHUDPanel> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Overlays/GardenHUDPanel"};

  using SkinsShopWindowController = Kordel::Script::UI::Controller::SkinsShopWindowController;
  using PauseOverlayController = Kordel::Script::UI::Controller::PauseOverlayController;
  using MenuCharacterSkinViewer = Kordel::Script::Meta::MenuCharacterSkinViewer;

  explicit GardenHUDPanelController(GardenHUDPanel& panel);
  ~GardenHUDPanelController() override;

  // From the garden scope; the skin viewer only when the scope has one.
  void Construct(GardenUserController& user, GardenEventBus& bus, platform::di::IObjectResolver& scope);
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenHUDPanelController::Construct>
      MarkedMembers{};

  platform::reactive::Observable<GardenTeleportPointType> OnTeleport() const { return _onTeleport.AsObservable(); }
  void SetEnableJoystickMovement(bool isEnable);

  // Closes the HUD for the shop of the context; the enter event goes out once the shop is open,
  // the exit event once when the player comes back.
  template <typename TContext, typename TEnter, typename TExit>
  void OpenShop(const TEnter& enter, const TExit& exit) {
    SkinsShopWindowController* shop = PrepareShop();
    if (!shop) return;
    shop->template OpenFor<TContext>();
    GardenEventBus* bus = _bus;
    _backSubscription.Dispose();
    _backSubscription = shop->OnBack().Take(1).Subscribe([bus, exit](std::type_index) {
      if (bus) bus->Publish(exit);
    });
    if (bus) bus->Publish(enter);
  }

  const std::shared_ptr<SkinsShopWindowController>& SkinsShop() const { return _skinsShop; }
  const std::shared_ptr<PauseOverlayController>& PausePopup() const { return _pausePopup; }
  MenuCharacterSkinViewer* SkinViewer() const { return _skinViewer; }

 protected:
  void OnLoad() override;
  void OnOpen() override;
  void OnClose() override;
  void OnUnload() override;

 private:
  // Closes the HUD and hands the skin viewer over; null (logged) without a shop.
  SkinsShopWindowController* PrepareShop();

  GardenUserController* _user = nullptr;
  GardenEventBus* _bus = nullptr;
  MenuCharacterSkinViewer* _skinViewer = nullptr;
  std::shared_ptr<SkinsShopWindowController> _skinsShop;
  std::shared_ptr<PauseOverlayController> _pausePopup;
  platform::reactive::Subject<GardenTeleportPointType> _onTeleport;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  platform::reactive::Disposable _backSubscription;
};

}  // namespace Torvel::MiniGame::Garden
