/*
 * Checks the result rows and their viewer on a simulated clock: sprite lookup, the order of the
 * reveal, the wait for the emitters and a stop halfway. The fixture builds a viewer with row and
 * bonus templates, and the tests advance the engine by chosen times and compare which rows are
 * active and how often the commands fired. The expected times follow from the default step of 0.25
 * s, which makes 0.75 s a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/views/result_views.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;
using Data::ProgressCollectableItemType;

class ResultViewsTest : public ui::testing::UITest {
 protected:
  ResultViewsTest() {
    RegisterUiTypes();
    auto& content = MakeNode("Rows", canvas, {800, 200});
    viewer = &MakeNode("Result", canvas, {800, 200}).GetGameObject().AddComponent<ResultOnCompleteSessionViewer>();
    viewer->_content = content;
    viewer->_itemTemplate = MakeRow("RowTemplate");
    viewer->_bonusTemplate = MakeRow("BonusTemplate");
  }

  // Builds a hidden template with an image, a label and an emitter, so that the code paths guarded
  // by null checks are really taken.
  ResultOnCompleteSessionView& MakeRow(const std::string& name) {
    ui::RectTransform& node = MakeNode(name, canvas, {100, 100});
    node.GetGameObject().SetActive(false);
    auto& row = node.GetGameObject().AddComponent<ResultOnCompleteSessionView>();
    row._resultImage = node.GetGameObject().AddComponent<ui::Image>();
    auto& label = MakeNode(name + "Text", node, {100, 40}).GetGameObject();
    label.AddComponent<ui::Text>();
    row._resultText = label.AddComponent<Texts::ShadowedText>();
    auto& emitter = MakeNode(name + "FlyIn", node, {10, 10}).GetGameObject().AddComponent<ui::UIParticleEffect>();
    // A count above 0 is needed for the viewer to wait for this emitter.
    emitter.count = 3;
    row._particle = emitter;
    // Star occurs twice to show that the first pair wins, and Coin is left out to test a type
    // without a pair.
    row._progressCollectableItemTypeOnSpriteProvider = {{ProgressCollectableItemType::Star, "icon_star"},
                                                        {ProgressCollectableItemType::Chest, "icon_chest"},
                                                        {ProgressCollectableItemType::Star, "late_star"}};
    return row;
  }

  // Member initialisers run before the constructor body, so the canvas exists when the body builds
  // nodes on it.
  ui::RectTransform& canvas = MakeCanvas("Canvas");
  ResultOnCompleteSessionViewer* viewer = nullptr;
};

TEST_F(ResultViewsTest, RowsTakeTheSpriteOfTheirTypeAndTheirValue) {
  ResultOnCompleteSessionView& row = *viewer->CreateView();
  row.SetType(ProgressCollectableItemType::Star).SetValue(4);
  EXPECT_EQ(row._resultImage->sprite, "icon_star") << "the first pair of the type";
  EXPECT_EQ(row.ParticleEffect()->sprite, "icon_star");
  EXPECT_EQ(row._resultText->GetText(), "4");
  row.SetType(ProgressCollectableItemType::Coin);
  EXPECT_EQ(row._resultImage->sprite, "icon_star") << "a type without a pair changes nothing";
  row.ActivateObject(false);
  EXPECT_FALSE(row.GetGameObject().ActiveSelf());
}

TEST_F(ResultViewsTest, RowsAreRevealedOneAfterAnotherThenTheirCoinsFly) {
  // Rows are hidden by hand, so that an active row later proves it was revealed.
  for (int i = 0; i < 3; ++i) viewer->CreateView()->ActivateObject(false);
  viewer->CreateBonus()->ActivateObject(false);
  const auto& rows = viewer->GetViewItems();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3]->GetTransform().Parent(), viewer->_content.Get()) << "the bonus row joins the others";
  int revealed = 0;
  viewer->ActivateAnimationCompleteCommand.Subscribe([&](auto) { ++revealed; });
  auto shown = [&] {
    std::vector<bool> active;
    for (const auto& row : rows) active.push_back(row->GetGameObject().ActiveSelf());
    return active;
  };

  viewer->ActiveObjectAnimation();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  // At 0.1 s the first row is still inside its first step, on the way from 1.0 to 1.2.
  engine.AdvanceSeconds(0.1);
  EXPECT_GT(rows[0]->GetTransform().LocalScale().x, 1.0f) << "the row pops up to 1.2 first";
  // The clock stands at 0.8 s: the first row ended at 0.75 s and the second has begun.
  engine.AdvanceSeconds(0.7);  // each row takes three steps of 0.25 s
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  // Now 2.35 s: three rows ended by 2.25 s, and the fourth is visible but runs until 3.0 s, so the
  // command has not fired.
  engine.AdvanceSeconds(1.55);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(revealed, 0);
  // At 3.15 s the fourth row is done as well.
  engine.AdvanceSeconds(0.8);
  EXPECT_EQ(revealed, 1);
  EXPECT_EQ(rows[3]->GetTransform().LocalScale(), Vector3(1, 1, 1));
  engine.AdvanceSeconds(2);
  EXPECT_EQ(revealed, 1) << "once";

  int landed = 0;
  viewer->ParticleAnimationCompleteCommand.Subscribe([&](auto) { ++landed; });
  rows[2]->ParticleEffect()->count = 0;  // cannot play: nothing to wait for
  viewer->PlayParticleAnimation();
  EXPECT_TRUE(rows[0]->ParticleEffect()->IsPlaying());
  // Three emitters are waited for; two arrivals leave the count at 1, and the one of the bonus row
  // brings it to 0.
  rows[0]->ParticleEffect()->ForceArrivals();
  rows[1]->ParticleEffect()->ForceArrivals();
  EXPECT_EQ(landed, 0);
  rows[3]->ParticleEffect()->ForceArrivals();
  EXPECT_EQ(landed, 1);
}

TEST_F(ResultViewsTest, StoppingCutsTheRevealWhereItStands) {
  for (int i = 0; i < 2; ++i) viewer->CreateView()->ActivateObject(false);
  int revealed = 0;
  viewer->ActivateAnimationCompleteCommand.Subscribe([&](auto) { ++revealed; });
  viewer->ActiveObjectAnimation();
  // This is inside the second step of the first row, before the second row is opened.
  engine.AdvanceSeconds(0.3);
  viewer->StopAnimation();
  engine.AdvanceSeconds(3);
  EXPECT_FALSE(viewer->GetViewItems()[1]->GetGameObject().ActiveSelf());
  EXPECT_EQ(revealed, 0);
  viewer->ActiveObjectAnimation();  // a new run starts from the first row
  // Two rows need 1.5 s, so 1.6 s is enough for the whole second run.
  engine.AdvanceSeconds(1.6);
  EXPECT_EQ(revealed, 1);
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
