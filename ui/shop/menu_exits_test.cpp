/*
 * Drives the real menu through its buttons and checks the full trip for skins, emotions, league
 * and wheel: the menu closes, the right window opens, and its close button brings the menu back. A
 * table supplies each button, its opened check and its way back, and one loop runs them in turn on
 * the same menu.
 */
#include "ui/shop/menu_exits.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/league/league_reward_window.h"
#include "ui/main_menu/main_menu_window.h"
#include "ui/shop/skins_shop_window.h"
#include "ui/testing/screens_fixture.h"
#include "ui/wheel/wheel_of_fortune_window.h"

namespace Kordel::Script::UI::Controller {
namespace {

// The shipped menu and the windows its buttons lead to, each one coming back to the menu.
class MenuExitsTest : public UI::testing::ScreensTest {
 protected:
  // The shop contexts have to be bound before any shop opens, since the shop takes its title and
  // items from a context.
  MenuExitsTest() {
    auto& shopContexts = installers.AddComponent<Meta::Shop::ShopContextInstaller>();
    BuildScope([&](platform::di::ContainerBuilder& builder) { shopContexts.InstallBindings(builder); });
    menu = panels->LoadPanel<MainMenuWindowController>();
  }

  std::shared_ptr<MainMenuWindowController> menu;
};

TEST_F(MenuExitsTest, EachButtonClosesTheMenuOpensItsWindowAndTheWindowComesBack) {
  using ButtonOnFeel = View::Component::ButtonExtension::ButtonOnFeel;
  struct Case {
    const char* name;
    // A pointer to member, so the table can name a button without a view; it is applied to the
    // menu's panel at the click.
    platform::Ref<ButtonOnFeel> View::MainMenuWindow::*button;
    std::function<bool()> opened;
    std::function<void()> back;
  };
  // Looked up on each call instead of stored. The checks rely on LoadPanel giving the same
  // controller that the menu opened.
  auto shop = [this] { return panels->LoadPanel<SkinsShopWindowController>(); };
  auto league = [this] { return panels->LoadPanel<LeagueRewardWindowController>(); };
  auto wheel = [this] { return panels->LoadPanel<WheelOfFortuneWindowController>(); };
  // Skins and emotions use the same window, so being open proves little; the context title tells
  // which of the two was reached.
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
    // Stops the test here, because a click on a menu that is not open would make the later checks
    // meaningless.
    ASSERT_TRUE(menu->IsOpened()) << c.name;
    (menu->Panel().*c.button)->OnClick.Execute();
    EXPECT_FALSE(menu->IsOpened()) << c.name;
    EXPECT_TRUE(c.opened()) << c.name;
    c.back();
    // Catches a window that reopens the menu but stays open itself.
    EXPECT_FALSE(c.opened()) << c.name;
    EXPECT_TRUE(menu->IsOpened()) << c.name;
    // Leaves the menu closed so that the next case begins with a real opening.
    menu->Close();
  }
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
