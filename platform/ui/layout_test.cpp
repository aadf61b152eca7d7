#include "platform/ui/layout.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class LayoutTest : public testing::UITest {
 protected:
  // Left edges and widths of the children in the parent's rect, in sibling order.
  static std::vector<Vector2> Spans(RectTransform& parent) {
    std::vector<Vector2> out;
    float parentLeft = parent.GetRect().x;
    for (Transform* t : parent.Children()) {
      auto& rt = static_cast<RectTransform&>(*t);
      float left = rt.LocalPosition().x + rt.GetRect().x - parentLeft;
      out.push_back({left, rt.GetRect().width});
    }
    return out;
  }
  RectTransform& Child(RectTransform& parent, std::string name, Vector2 size) {
    return MakeNode(std::move(name), parent, size);
  }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndReverseOrder) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& row = MakeNode("Row", canvas, {600, 100});
  auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group.padding.left = 5;
  group.spacing = 10;
  group.childControlWidth = group.childControlHeight = false;
  group.childForceExpandWidth = group.childForceExpandHeight = false;
  Child(row, "a", {100, 40});
  Child(row, "b", {50, 40});
  Child(row, "c", {80, 40});

  struct Case {
    bool reverse;
    TextAnchor alignment;
    std::vector<Vector2> spans;  // a, b, c
  };
  const Case cases[] = {
      {false, TextAnchor::UpperLeft, {{5, 100}, {115, 50}, {175, 80}}},
      {true, TextAnchor::UpperLeft, {{155, 100}, {95, 50}, {5, 80}}},
      // 600 - 5 - 250 = 345 spare: the block moves right by all of it.
      {false, TextAnchor::MiddleRight, {{350, 100}, {460, 50}, {520, 80}}},
  };
  for (const Case& c : cases) {
    group.reverseArrangement = c.reverse;
    group.childAlignment = c.alignment;
    Frame();
    auto spans = Spans(row);
    ASSERT_EQ(spans.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(spans[i].x, c.spans[i].x, 0.01f) << "reverse " << c.reverse << " child " << i;
      EXPECT_NEAR(spans[i].y, c.spans[i].y, 0.01f) << "reverse " << c.reverse << " child " << i;
    }
  }
}

TEST_F(LayoutTest, ControlledSizesShareSpareRoomByFlexibleWeights) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& row = MakeNode("Row", canvas, {500, 100});
  auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childForceExpandWidth = false;
  auto& fixed = Child(row, "fixed", {1, 1}).GetGameObject().AddComponent<LayoutElement>();
  fixed.preferredWidth = 100;
  auto& stretchy = Child(row, "stretchy", {1, 1}).GetGameObject().AddComponent<LayoutElement>();
  stretchy.preferredWidth = 100;
  stretchy.flexibleWidth = 1;
  Child(row, "ignored", {30, 30}).GetGameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  Frame();
  auto spans = Spans(row);
  EXPECT_NEAR(spans[0].y, 100, 0.01f);
  EXPECT_NEAR(spans[1].x, 110, 0.01f);
  EXPECT_NEAR(spans[1].y, 390, 0.01f);  // 100 + the 290 left over
  EXPECT_NEAR(spans[2].y, 30, 0.01f);   // untouched
  // Heights are controlled and forced to fill: the whole row.
  EXPECT_NEAR(static_cast<RectTransform&>(row.GetChild(0)).Height(), 100, 0.01f);
}

TEST_F(LayoutTest, GridWithFitterSizesItselfToItsRows) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& grid = MakeNode("Grid", canvas, {300, 10});
  grid.SetPivot({0.5f, 1});
  auto& g = grid.GetGameObject().AddComponent<GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.spacing = {10, 10};
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  auto& fitter = grid.GetGameObject().AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (const char* name : {"0", "1", "2"}) Child(grid, name, {1, 1});
  Frame();
  EXPECT_NEAR(grid.Height(), 110, 0.01f);
  auto topLeft = [&](int i) {
    auto& rt = static_cast<RectTransform&>(grid.GetChild(i));
    Rect r = grid.GetRect();
    return Vector2{rt.LocalPosition().x + rt.GetRect().x - r.x, r.YMax() - (rt.LocalPosition().y + rt.GetRect().YMax())};
  };
  EXPECT_EQ(topLeft(0), (Vector2{0, 0}));
  EXPECT_EQ(topLeft(1), (Vector2{110, 0}));
  EXPECT_EQ(topLeft(2), (Vector2{0, 60}));
}

TEST_F(LayoutTest, DrivenSizesWaitForThePassOrAForcedRebuild) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& column = MakeNode("Column", canvas, {200, 10});
  auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
  group.spacing = 5;
  group.childForceExpandHeight = false;
  auto& fitter = column.GetGameObject().AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto addRow = [&](const char* name) {
    Child(column, name, {1, 1}).GetGameObject().AddComponent<LayoutElement>().preferredHeight = 40;
  };
  addRow("r0");
  Frame();
  EXPECT_NEAR(column.Height(), 40, 0.01f);
  addRow("r1");
  EXPECT_NEAR(column.Height(), 40, 0.01f);  // last pass's value
  ForceRebuildLayout(column);
  EXPECT_NEAR(column.Height(), 85, 0.01f);
  // Rows run down from the top edge: r1's top is 45 below the column's.
  auto topOf = [&](int i) {
    auto& rt = static_cast<RectTransform&>(column.GetChild(i));
    return column.GetRect().YMax() - (rt.LocalPosition().y + rt.GetRect().YMax());
  };
  EXPECT_NEAR(topOf(0), 0, 0.01f);
  EXPECT_NEAR(topOf(1), 45, 0.01f);
  column.GetChild(0).GetGameObject().SetActive(false);
  Frame();
  EXPECT_NEAR(column.Height(), 40, 0.01f);  // inactive children take no room
}

TEST_F(LayoutTest, TextPreferredSizeUsesFixedAdvanceWithoutMarkup) {
  RectTransform& canvas = MakeCanvas("Canvas");
  auto& text = MakeNode("Label", canvas, {10, 10}).GetGameObject().AddComponent<Text>();
  text.fontSize = 20;
  text.SetText("<b>Stage</b> 1\n<color=#ff0000>Привет</color> <unknown>");
  EXPECT_EQ(text.GetText(), "<b>Stage</b> 1\n<color=#ff0000>Привет</color> <unknown>");
  // Widest line: "Привет <unknown>" is 16 code points.
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 16 * Text::kAdvance * 20);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 2 * Text::kLineHeight * 20);
  text.richText = false;
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 39 * Text::kAdvance * 20);
}

}  // namespace
}  // namespace platform::ui
