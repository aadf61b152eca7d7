#include "ui/shop/menu_exits.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/contracts/testing/recording_ads_manager.h"
#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/runtime/input_blocker_service.h"
#include "meta/meta_types.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/di/lifetime_scope.h"
#include "ui/league/league_reward_window.h"
#include "ui/main_menu/main_menu_window.h"
#include "ui/shop/skins_shop_window.h"
#include "ui/ui_types.h"
#include "ui/wheel/wheel_of_fortune_window.h"

namespace Kordel::Script::UI::Controller {
namespace {

// The shipped menu and the windows its buttons lead to, each one coming back to the menu.
class MenuExitsTest : public Meta::testing::MetaTest {
 protected:
  MenuExitsTest() {
    Corvane::PanelManager::RegisterPanelContentTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    MakeSkinManager();
    auto& installers = platform::GameObject::Create("Installers");
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    auto& shopContexts = installers.AddComponent<Meta::Shop::ShopContextInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      builder.RegisterInstance(account).AsSelf();
      builder.RegisterInstance(*currencies).As<Currencies::ICurrencyProvider>();
      builder.RegisterComponent(*skins);
      builder.RegisterInstance(ads).As<Advertisement::IAdvertisementManager>();
      builder.RegisterComponent(installers.AddComponent<View::Component::GameLogo::GameLogoController>())
          .As<View::Component::GameLogo::IGameLogo>();
      shopContexts.InstallBindings(builder);
      panelsInstaller.InstallBindings(builder);
    });
    panels = &scope->Resolve<Corvane::PanelManager::IPanelManager>();
    menu = panels->LoadPanel<MainMenuWindowController>();
  }

  Advertisement::testing::RecordingAdsManager ads;
  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  std::shared_ptr<platform::di::LifetimeScope> scope;
  Corvane::PanelManager::IPanelManager* panels = nullptr;
  std::shared_ptr<MainMenuWindowController> menu;
};

TEST_F(MenuExitsTest, EachButtonClosesTheMenuOpensItsWindowAndTheWindowComesBack) {
  using ButtonOnFeel = View::Component::ButtonExtension::ButtonOnFeel;
  struct Case {
    const char* name;
    platform::Ref<ButtonOnFeel> View::MainMenuWindow::*button;
    std::function<bool()> opened;
    std::function<void()> back;
  };
  auto shop = [this] { return panels->LoadPanel<SkinsShopWindowController>(); };
  auto league = [this] { return panels->LoadPanel<LeagueRewardWindowController>(); };
  auto wheel = [this] { return panels->LoadPanel<WheelOfFortuneWindowController>(); };
  const std::vector<Case> cases = {
      {"skins", &View::MainMenuWindow::_skinButton,
       [&] { return shop()->IsOpened() && shop()->Context() && shop()->Context()->Title() == "Skins"; },
       [&] { shop()->Panel()._closeButton->OnClick.Execute(); }},
      {"emotions", &View::MainMenuWindow::_emotionButton,
       [&] { return shop()->IsOpened() && shop()->Context() && shop()->Context()->Title() == "Emotions"; },
       [&] { shop()->Panel()._closeButton->OnClick.Execute(); }},
      {"league", &View::MainMenuWindow::_leagueButton, [&] { return league()->IsOpened(); },
       [&] { league()->Panel().closeButton->OnClick.Execute(); }},
      {"wheel", &View::MainMenuWindow::_fortuneWheel, [&] { return wheel()->IsOpened(); },
       [&] { wheel()->Panel()._toMainMenuButton->OnClick.Execute(); }},
  };
  for (const auto& c : cases) {
    menu->Open();
    ASSERT_TRUE(menu->IsOpened()) << c.name;
    (menu->Panel().*c.button)->OnClick.Execute();
    EXPECT_FALSE(menu->IsOpened()) << c.name;
    EXPECT_TRUE(c.opened()) << c.name;
    c.back();
    EXPECT_FALSE(c.opened()) << c.name;
    EXPECT_TRUE(menu->IsOpened()) << c.name;
    menu->Close();
  }
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
