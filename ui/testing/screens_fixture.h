#pragma once

#include <functional>
#include <memory>

#include "foundation/contracts/testing/recording_ads_manager.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/runtime/input_blocker_service.h"
#include "meta/meta_types.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/di/lifetime_scope.h"
#include "ui/ui_types.h"

namespace Kordel::Script::UI::testing {

// The shipped screens over the meta test account, in a project scope with the input blocker, the
// account, its currencies, the skin manager, the ads stand-in, the game logo and the panel manager.
class ScreensTest : public Meta::testing::MetaTest {
 protected:
  // A test that changes the skin list first makes the skin manager later: BuildScope makes it
  // when the test has not.
  struct LaterSkinManager {};

  ScreensTest() : ScreensTest(LaterSkinManager{}) { MakeSkinManager(); }
  explicit ScreensTest(LaterSkinManager) {
    Corvane::PanelManager::RegisterPanelContentTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
  }

  // `more` binds what the test adds.
  void BuildScope(const std::function<void(platform::di::ContainerBuilder&)>& more = {}) {
    if (!skins) MakeSkinManager();
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      builder.RegisterInstance(account).AsSelf();
      builder.RegisterInstance(*currencies).As<Currencies::ICurrencyProvider>();
      builder.RegisterComponent(*skins);
      builder.RegisterInstance(ads).As<Advertisement::IAdvertisementManager>();
      builder.RegisterComponent(installers.AddComponent<View::Component::GameLogo::GameLogoController>())
          .As<View::Component::GameLogo::IGameLogo>();
      if (more) more(builder);
      panelsInstaller.InstallBindings(builder);
    });
    panels = &scope->Resolve<Corvane::PanelManager::IPanelManager>();
  }

  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60) engine->Tick(1.0 / 60);
  }

  platform::GameObject& installers = platform::GameObject::Create("Installers");
  Advertisement::testing::RecordingAdsManager ads;
  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  std::shared_ptr<platform::di::LifetimeScope> scope;
  Corvane::PanelManager::IPanelManager* panels = nullptr;
};

}  // namespace Kordel::Script::UI::testing
