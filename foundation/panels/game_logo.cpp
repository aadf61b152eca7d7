#include "foundation/panels/game_logo.h"

#include <stdexcept>

#include "platform/content/instantiate.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Kordel::Script::UI::View::Component::GameLogo {

void GameLogoController::SetIsShowGameLogo(bool show) {
  _isShowGameLogo = show;
  _onShowGameLogoChanged.Invoke(show);
}

void GameLogoController::ChangeState() { SetIsShowGameLogo(!_isShowGameLogo); }

void GameLogoView::Activate(IGameLogo& logo) {
  Deactivate();
  _gameLogoController = &logo;
  Apply(logo.IsShowGameLogo());
  _subscription = logo.AddShowGameLogoChanged([this](bool show) { Apply(show); });
}

void GameLogoView::Deactivate() {
  if (_gameLogoController) _gameLogoController->RemoveShowGameLogoChanged(_subscription);
  _gameLogoController = nullptr;
  _subscription = {};
}

void GameLogoView::Apply(bool show) {
  if (_gameLogo) _gameLogo->GetGameObject().SetActive(show);
  if (!_content) return;
  float strip = show && _gameLogo ? _gameLogo->Height() : 0.0f;
  _content->SetOffsetMax({_content->SizeDelta().x, -strip});
}

void GameLogoInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  if (!_gameLogoTemplate) throw std::runtime_error("GameLogoInstaller has no logo template");
  auto copy = platform::Instantiate(*_gameLogoTemplate);
  auto* logo = copy ? copy->GetComponent<GameLogoController>() : nullptr;
  if (!logo) throw std::runtime_error("Logo template has no GameLogoController");
  platform::Engine::Current().MakePersistent(*copy);
  builder.RegisterComponent(*logo).As<IGameLogo>();
}

}  // namespace Kordel::Script::UI::View::Component::GameLogo
