/*
 * Plays a jump of two levels on a LevelView wired by hand in a test canvas, while the test moves
 * the engine clock. It checks that the level holds during the delay, and that level, limit, bar
 * and counter end on the new values.
 */
#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/views/level_view.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;

class LevelViewTest : public ui::testing::UITest {
 protected:
  LevelViewTest() { RegisterUiTypes(); }
  ui::RectTransform& canvas = MakeCanvas("Canvas");
};

TEST_F(LevelViewTest, LevelUpsFillAndEmptyTheBarThenShowTheNewExperience) {
  auto& view = MakeNode("Level", canvas, {400, 80}).GetGameObject().AddComponent<LevelView>();
  auto text = [&](const std::string& name) -> GameObject& {
    auto& go = MakeNode(name, canvas, {100, 40}).GetGameObject();
    go.AddComponent<ui::Text>();
    return go;
  };
  view._accountLevelText = text("LevelText").AddComponent<Texts::ShadowedText>();
  view._expWrapperExpText = text("Exp").AddComponent<Texts::TextWrapper>();
  view._expWrapperForNextLevelText = text("Need").AddComponent<Texts::TextWrapper>();
  view._levelSlider = MakeImage("Slider", canvas, {400, 20}).GetGameObject().AddComponent<ui::Slider>();
  view.SetAccountLevel(1).SetExpForNextLevel(100).SetCurrentExp(50);

  // The two levels take 0.5 seconds each and the last fill 1 more, so with the delay of 0.5 the
  // sequence ends at 2.5 seconds.
  view.ChangeLevelAnimation(3, 20, 300, 0.5f);
  engine.AdvanceSeconds(0.4);
  EXPECT_EQ(view.CurrentLevel(), 1) << "waits its delay";
  // Brings the clock to 3.4 seconds, past the end of the sequence.
  engine.AdvanceSeconds(3);
  EXPECT_EQ(view.CurrentLevel(), 3);
  EXPECT_EQ(view._accountLevelText->GetText(), "3");
  EXPECT_EQ(view._expWrapperForNextLevelText->GetText(), "300");
  EXPECT_FLOAT_EQ(view._levelSlider->MaxValue(), 300);
  EXPECT_FLOAT_EQ(view._levelSlider->Value(), 20);
  // 20 and not 70: the 50 held before does not carry over a level-up.
  EXPECT_EQ(view._expWrapperExpText->GetText(), "20");
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
