#include "ui/skin_choice/skin_choice_overlay.h"

#include <gtest/gtest.h>

#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/runtime/input_blocker_service.h"
#include "meta/meta_types.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/di/lifetime_scope.h"
#include "ui/ui_types.h"

namespace Kordel::Script::UI::Controller {
namespace {

// The shipped overlay offering the test account's three skins (Ninja worn and owned).
class SkinChoiceTest : public Meta::testing::MetaTest {
 protected:
  SkinChoiceTest() {
    Corvane::PanelManager::RegisterPanelContentTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    MakeSkinManager();
    account->SetCurrentCharacterSkinId(std::string(NinjaId));
    auto& installers = platform::GameObject::Create("Installers");
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      builder.RegisterInstance(account).AsSelf();
      builder.RegisterComponent(*skins);
      panelsInstaller.InstallBindings(builder);
    });
    choice = scope->Resolve<Corvane::PanelManager::IPanelManager>().LoadPanel<SkinChoiceOverlayController>();
    auto& view = choice->Panel();
    view._characterSkins.clear();
    for (auto& skin : skinsConfig->_skins) view._characterSkins.push_back(skin);
    selected = choice->OnSkinSelected().Subscribe([this](auto) { ++selections; });
  }

  View::SkinChoiceOverlay& View() { return choice->Panel(); }
  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += 1.0 / 60) engine->Tick(1.0 / 60);
  }
  bool AllCardsActive() {
    for (const auto& card : choice->ViewItems())
      if (!card->GetGameObject().ActiveSelf()) return false;
    return !choice->ViewItems().empty();
  }
  void Tap(std::size_t card) { choice->ViewItems()[card]->_selectSkin->onClick.Invoke(); }
  bool Opened() { return choice->GetPanel().State() == Corvane::PanelManager::PanelState::OPENED; }

  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  std::shared_ptr<platform::di::LifetimeScope> scope;
  std::shared_ptr<SkinChoiceOverlayController> choice;
  platform::reactive::Disposable selected;
  int selections = 0;
};

TEST_F(SkinChoiceTest, CardsSwingInTogetherThenTheHandAndThePulseRun) {
  choice->Open();
  ASSERT_EQ(choice->ViewItems().size(), 3u);
  EXPECT_EQ(blocker->BlockCount(), 0);
  Frames(0.25);
  EXPECT_FALSE(AllCardsActive());
  Frames(0.1);
  EXPECT_TRUE(AllCardsActive());
  Frames(0.6);
  auto& first = choice->ViewItems()[0]->GetTransform();
  ASSERT_NE(choice->CurrentTutorial(), nullptr);
  EXPECT_NEAR(first.LocalEulerAngles().y, 0, 0.5);
  // The pulse starts at once; the hand only after its delay.
  Frames(0.25);
  EXPECT_GT(first.LocalScale().x, 1.01f);
  EXPECT_EQ(choice->CurrentTutorial()->HandAlpha(), 0);
  Frames(0.5);
  EXPECT_GT(choice->CurrentTutorial()->HandAlpha(), 0);
}

TEST_F(SkinChoiceTest, ATapDuringTheSwingInWearsTheSkinAndNoTutorialStartsAfterwards) {
  choice->Open();
  Frames(0.4);
  Tap(1);
  EXPECT_EQ(selections, 1);
  EXPECT_FALSE(Opened());
  EXPECT_EQ(skins->CurrentSkin()->Id(), PirateId);
  EXPECT_NE(account->GetSkin(PirateId), nullptr);
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"open_skin Pirate SkinChoiceOverlay", "set_skin Pirate Ninja"}));
  Frames(2);
  EXPECT_EQ(choice->CurrentTutorial(), nullptr);
}

TEST_F(SkinChoiceTest, TheWornSkinSendsNothingButTheClimbStillBegins) {
  choice->Open();
  Frames(1);
  Tap(0);
  EXPECT_EQ(selections, 1);
  EXPECT_TRUE(analytics.lines.empty());
  EXPECT_FALSE(Opened());
}

TEST_F(SkinChoiceTest, ASecondShowingHasThreeWorkingCards) {
  choice->Open();
  Frames(1);
  Tap(2);
  choice->Open();
  ASSERT_EQ(choice->ViewItems().size(), 3u);
  EXPECT_EQ(View()._viewer->GetViewItems().size(), 3u);
  Frames(1);
  Tap(1);
  EXPECT_EQ(selections, 2);
  EXPECT_EQ(skins->CurrentSkin()->Id(), PirateId);
  EXPECT_FALSE(Opened());
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
