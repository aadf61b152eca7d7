/*
 * Drives the overlay through its real panel with a simulated clock and taps the cards through
 * their buttons. The fixture puts the Ninja on the account, builds the scope, loads the panel and
 * counts selections; each test then opens the panel and steps frames to the moment it checks. The
 * checks cover the timing, the worn skin, the analytics lines and a second showing.
 */
#include "ui/skin_choice/skin_choice_overlay.h"

#include <gtest/gtest.h>

#include "ui/testing/screens_fixture.h"

namespace Kordel::Script::UI::Controller {
namespace {

// The shipped overlay offering the test account's three skins (Ninja worn and owned).
class SkinChoiceTest : public UI::testing::ScreensTest {
 protected:
  // The scope comes before LoadPanel because the panels pointer is null until BuildScope sets it.
  // The list is cleared first so that exactly the test skins are offered.
  SkinChoiceTest() {
    account->SetCurrentCharacterSkinId(std::string(NinjaId));
    BuildScope();
    choice = panels->LoadPanel<SkinChoiceOverlayController>();
    auto& view = choice->Panel();
    view._characterSkins.clear();
    for (auto& skin : skinsConfig->_skins) view._characterSkins.push_back(skin);
    selected = choice->OnSkinSelected().Subscribe([this](auto) { ++selections; });
  }

  View::SkinChoiceOverlay& View() { return choice->Panel(); }
  // An empty list counts as false; otherwise the loop would pass with no cards at all.
  bool AllCardsActive() {
    for (const auto& card : choice->ViewItems())
      if (!card->GetGameObject().ActiveSelf()) return false;
    return !choice->ViewItems().empty();
  }
  void Tap(std::size_t card) { choice->ViewItems()[card]->_selectSkin->onClick.Invoke(); }
  bool Opened() { return choice->GetPanel().State() == Corvane::PanelManager::PanelState::OPENED; }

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
  // 0.4 s is after the cards appear and before the swing ends.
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

// Three cards, not six, must be there after reopening, in the controller's list and in the
// viewer's.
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
