/*
 * Checks the snap list through real engine frames, with twenty cells of 100 units in a strip 1000
 * wide. The fixture sets up the list centred on cell 10 and records each centring event in a
 * vector. Tests move the content directly, by pointer or by index, then compare the events and the
 * cells' screen offsets.
 */
#include "platform/ui/snap_list.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class SnapListTest : public testing::UITest {
 protected:
  SnapListTest() {
    RectTransform& canvas = MakeCanvas("Canvas");
    Image& strip = MakeImage("Strip", canvas, {1000, 200});
    list = &strip.GetGameObject().AddComponent<HorizontalSnapList>();
    // The cells start under the strip itself; AddPanel moves them under the content.
    for (int i = 0; i < 20; ++i) list->AddPanel(MakeNode("Cell" + std::to_string(i), strip.Rect(), {kCell, 150}));
    list->OnPanelCentered.Add([this](int index) { centred.push_back(index); });
    list->startingPanel = 10;
    list->Setup();
  }
  // Screen x of a cell's centre minus the strip's centre.
  float OffsetOf(int index) {
    // World rectangles are read after a rebuild; 960 is half the 1920 reference width.
    UISystem::Get().RebuildLayout();
    return list->Panel(index)->WorldRect().Center().x - 960;
  }
  void RunUntilCentred() {
    // The cap of 600 frames, ten seconds, lets a snap that never rests fail the test and not hang
    // it.
    for (int i = 0; i < 600 && centred.empty(); ++i) Frame();
  }

  static constexpr float kCell = 100;
  HorizontalSnapList* list = nullptr;
  std::vector<int> centred;
};

TEST_F(SnapListTest, SetupCentresTheStartingPanelWithoutAnEvent) {
  EXPECT_EQ(list->CurrentPanel(), 10);
  EXPECT_NEAR(OffsetOf(10), 0, 0.01f);
  EXPECT_NEAR(OffsetOf(11), kCell, 0.01f);
  EXPECT_FLOAT_EQ(list->TotalWidth(), 20 * kCell);
  Frame();
  EXPECT_TRUE(centred.empty());
}

TEST_F(SnapListTest, LongRunInDragModeLandsOnCellZeroAndWrapsTheStrip) {
  float length = list->TotalWidth();
  list->BeginDrag();
  RectTransform& content = *list->content;
  // x0 is -1050, so the content goes to -10050. Cell 0's centre at 50 then lies exactly five
  // strips of 2000 away and wraps to 0.
  float x0 = content.AnchoredPosition().x;
  // Three whole strips and a half past the start, as a spin does.
  content.SetAnchoredPosition({-(length - x0) - length * 3 - 0.5f * length, 0});
  Frame();
  EXPECT_TRUE(centred.empty());  // no snapping while dragging
  list->EndDrag();
  RunUntilCentred();
  EXPECT_EQ(centred, (std::vector<int>{0}));
  EXPECT_NEAR(OffsetOf(0), 0, 0.01f);
  // Wrap-around: the last cells sit to the left of cell 0.
  EXPECT_NEAR(OffsetOf(19), -kCell, 0.01f);
  EXPECT_NEAR(OffsetOf(18), -2 * kCell, 0.01f);
}

TEST_F(SnapListTest, PointerDragSnapsToTheNearestPanel) {
  struct Case {
    float dragPixels;
    int expected;
  };
  // From cell 10, a full move of -130 leaves cell 11 at -30 and cell 12 at 70, so 11 wins.
  for (Case c : {Case{-130, 11}, Case{-40, 10}, Case{260, 7}}) {
    list->Setup();
    centred.clear();
    driver.DragAt({960, 540}, {960 + c.dragPixels, 540}, 5);
    RunUntilCentred();
    EXPECT_EQ(centred, (std::vector<int>{c.expected})) << c.dragPixels;
    EXPECT_NEAR(OffsetOf(c.expected), 0, 0.01f) << c.dragPixels;
  }
}

TEST_F(SnapListTest, RemovedPanelsLeaveTheStripAndListenersCanBeCleared) {
  // Removing from the end keeps the lower indices valid.
  for (int i = 19; i >= 2; --i) Object::DestroyNow(list->RemovePanel(i)->GetGameObject());
  EXPECT_EQ(list->PanelCount(), 2);
  list->startingPanel = 1;
  list->Setup();
  EXPECT_NEAR(OffsetOf(1), 0, 0.01f);
  list->OnPanelCentered.Clear();
  list->GoToPanel(0);
  // A fixed count is used because the cleared listener can no longer report the rest.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(centred.empty());
  EXPECT_EQ(list->CurrentPanel(), 0);
}

}  // namespace
}  // namespace platform::ui
