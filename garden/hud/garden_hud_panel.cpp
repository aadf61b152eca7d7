/*
 * Drives the garden's HUD window: it mirrors the user's coin count into a text, turns button
 * clicks into teleport events and opens the pause popup or a shop. Construct supplies the user,
 * the bus and the optional skin viewer, and OnLoad fetches the two windows that the click handlers
 * open later. What OnOpen subscribes to goes into one composite, which ends when the HUD closes.
 * Opening a shop closes the HUD first, then hands over the skin viewer.
 */
#include "garden/hud/garden_hud_panel.h"

#include <string>

#include "garden/events/garden_events.h"
#include "garden/user/garden_user_controller.h"
#include "meta/shop/shop_contexts.h"
#include "platform/core/log.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/ui_streams.h"

namespace Torvel::MiniGame::Garden {

using platform::reactive::Unit;

GardenHUDPanelController::GardenHUDPanelController(GardenHUDPanel& panel) : PanelControllerBase(panel) {}

GardenHUDPanelController::~GardenHUDPanelController() {
  _backSubscription.Dispose();
  if (_disposables) _disposables->Dispose();
}

void GardenHUDPanelController::Construct(GardenUserController& user, GardenEventBus& bus,
                                         platform::di::IObjectResolver& scope) {
  _user = &user;
  _bus = &bus;
  _skinViewer = scope.TryResolve<MenuCharacterSkinViewer>();
}

void GardenHUDPanelController::SetEnableJoystickMovement(bool isEnable) {
  if (auto* joystick = Panel().JoystickMovement.Get()) joystick->SetActive(isEnable);
}

void GardenHUDPanelController::OnLoad() {
  auto* panels = GetPanelManager();
  if (!panels) return;
  _skinsShop = panels->LoadPanel<SkinsShopWindowController>();
  _pausePopup = panels->LoadPanel<PauseOverlayController>();
}

void GardenHUDPanelController::OnOpen() {
  // A fresh composite for this opening: OnClose disposes the last one but leaves the pointer set.
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  if (_skinViewer) {
    _skinViewer->InitializeIfNeeded();
    // The viewer's object stays hidden while the HUD is up; PrepareShop shows it again for the
    // shop.
    _skinViewer->GetGameObject().SetActive(false);
  }
  GardenHUDPanel& view = Panel();
  if (_user) {
    // The callback holds its own copy of the reference and looks the text up on every change, so a
    // missing text is skipped.
    platform::Ref<platform::ui::Text> coins = view.CoinsText;
    _disposables->Add(_user->Coins().Subscribe([coins](int count) {
      if (auto* text = coins.Get()) text->SetText(std::to_string(count));
    }));
  }
  // The button is needed just during this call, while the click handler keeps its own copy of the
  // type. A view without one of the buttons gets no subscription for it.
  auto teleport = [this](const platform::Ref<platform::ui::Button>& button, GardenTeleportPointType type) {
    if (auto* target = button.Get())
      _disposables->Add(Kordel::Script::UI::View::Component::OnClickAsObservable(*target).Subscribe(
          [this, type](Unit) { _onTeleport.OnNext(type); }));
  };
  teleport(view.GardenCommonTeleportButton, GardenTeleportPointType::GardenCommon);
  teleport(view.GardenRareTeleportButton, GardenTeleportPointType::GardenRare);
  teleport(view.GardenEpicTeleportButton, GardenTeleportPointType::GardenEpic);
  if (auto* pause = view.PauseButton.Get())
    _disposables->Add(pause->OnClick.Subscribe([this](Unit) {
      if (_pausePopup) _pausePopup->Open();
    }));
  if (auto* skins = view.SkinButton.Get())
    _disposables->Add(skins->OnClick.Subscribe([this](Unit) {
      OpenShop<Kordel::Script::Meta::Shop::SkinShopContext>(GardenHUDSkinsEvent(true), GardenHUDSkinsEvent(false));
    }));
  if (auto* emotions = view.EmotionButton.Get())
    _disposables->Add(emotions->OnClick.Subscribe([this](Unit) {
      OpenShop<Kordel::Script::Meta::Shop::EmotionShopContext>(GardenHUDEmoteEvent(true), GardenHUDEmoteEvent(false));
    }));
}

void GardenHUDPanelController::OnClose() {
  // The back subscription is left alone here, because it must outlive the HUD to publish the exit
  // event when the player leaves the shop.
  if (_disposables) _disposables->Dispose();
}

void GardenHUDPanelController::OnUnload() {
  _backSubscription.Dispose();
  if (_disposables) _disposables->Dispose();
}

GardenHUDPanelController::SkinsShopWindowController* GardenHUDPanelController::PrepareShop() {
  // Null if OnLoad found no panel manager. Checking before Close keeps the HUD on screen when
  // there is no shop to replace it.
  if (!_skinsShop) {
    platform::Log::Error("[GardenHUDPanelController] No skins shop to open");
    return nullptr;
  }
  Close();
  _skinsShop->SetMenuCharacterSkinViewer(_skinViewer);
  _skinsShop->SetBackWindowType(typeid(GardenHUDPanelController));
  if (_skinViewer) _skinViewer->GetGameObject().SetActive(true);
  return _skinsShop.get();
}

}  // namespace Torvel::MiniGame::Garden
