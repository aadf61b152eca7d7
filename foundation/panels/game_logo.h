#pragma once

#include <functional>

#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform::ui {
class RectTransform;
}

namespace Kordel::Script::UI::View::Component::GameLogo {

// A switch that shows or hides the logo strip on the screens that have a logo area.
class IGameLogo {
 public:
  using Handler = platform::CallbackList<bool>::Token;
  virtual ~IGameLogo() = default;
  virtual Handler AddShowGameLogoChanged(std::function<void(bool)> handler) = 0;
  virtual void RemoveShowGameLogoChanged(Handler handler) = 0;
  virtual bool IsShowGameLogo() const = 0;
  virtual void SetIsShowGameLogo(bool show) = 0;
};

class GameLogoController : public platform::Behaviour, public IGameLogo {
 public:
  bool _isShowGameLogo = false;

  Handler AddShowGameLogoChanged(std::function<void(bool)> handler) override {
    return _onShowGameLogoChanged.Add(std::move(handler));
  }
  void RemoveShowGameLogoChanged(Handler handler) override { _onShowGameLogoChanged.Remove(handler); }
  bool IsShowGameLogo() const override { return _isShowGameLogo; }
  void SetIsShowGameLogo(bool show) override;
  void ChangeState();

 private:
  platform::CallbackList<bool> _onShowGameLogoChanged;
};

// The logo area of a screen: the strip and the content that moves below it while it shows.
class GameLogoView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::RectTransform> _gameLogo;
  platform::Ref<platform::ui::RectTransform> _content;

  void Activate(IGameLogo& logo);
  void Deactivate();
  void OnDestroy() override { Deactivate(); }

 private:
  void Apply(bool show);
  IGameLogo* _gameLogoController = nullptr;
  IGameLogo::Handler _subscription{};
};

// Makes a copy of the logo template under the persistent scene and binds it as IGameLogo.
class GameLogoInstaller : public platform::Behaviour, public platform::di::IInstaller {
 public:
  platform::AssetRef<platform::Template> _gameLogoTemplate;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::UI::View::Component::GameLogo
