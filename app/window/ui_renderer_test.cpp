#include "app/window/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_effects.h"
#include "platform/ui/ui_system.h"

namespace ascendo::window {
namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  void Grow(ImVec2 p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
};

// The renderer writes into a plain ImGui context (no window, no GL); the test reads the
// vertices back. The screen is 1920 x 1080 pixels drawn at two pixels per point.
class UiRendererTest : public ::testing::Test {
 protected:
  UiRendererTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {960, 540};
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ui::Screen::SetSize(1920, 1080);
    auto& canvas = GameObject::CreateWith<ui::RectTransform>("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas_ = &canvas.GetTransform();
  }
  ~UiRendererTest() override { ImGui::DestroyContext(); }

  // A node of `size` px with its bottom-left corner at `at` px from the screen's bottom-left.
  GameObject& Node(const char* name, Vector2 at, Vector2 size, platform::Transform* parent = nullptr) {
    auto& go = GameObject::CreateWith<ui::RectTransform>(name, parent ? parent : canvas_);
    auto& rt = static_cast<ui::RectTransform&>(go.GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    if (parent) {
      auto* p = static_cast<ui::RectTransform*>(parent);
      Vector2 origin{p->WorldRect().x, p->WorldRect().y};
      at = at - origin;
    }
    rt.SetAnchoredPosition(at);
    return go;
  }

  ImDrawList& Draw() {
    ui::UISystem::Get().RebuildLayout();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    UiRenderer renderer({ImGui::GetIO().Fonts->Fonts[0], nullptr});
    renderer.Draw(engine, list, {1920, 1080}, 2, camera);
    return list;
  }
  static Box Extent(const ImDrawList& list, ImU32 colour) {
    Box box;
    for (const auto& v : list.VtxBuffer)
      if (v.col == colour) box.Grow(v.pos);
    return box;
  }
  // Anti-aliased fills keep their full colour half a point inside the edge.
  static void ExpectBox(Box b, Box expected, const char* what) {
    EXPECT_NEAR(b.left, expected.left, 0.6f) << what;
    EXPECT_NEAR(b.top, expected.top, 0.6f) << what;
    EXPECT_NEAR(b.right, expected.right, 0.6f) << what;
    EXPECT_NEAR(b.bottom, expected.bottom, 0.6f) << what;
  }

  platform::Engine engine;
  ViewCamera camera;
  platform::Transform* canvas_ = nullptr;
};

// Screen pixels from the bottom-left become window points from the top-left; a fill keeps
// the part its origin says.
TEST_F(UiRendererTest, ImagesLandOnTheirRectanglesAndFillFromTheirOrigin) {
  struct Case {
    const char* what;
    ui::ImageType type;
    ui::FillMethod method;
    int origin;
    float amount;
    Box expected;
  };
  // The image spans x 200..600 px and y 100..300 px: points x 100..300, y 390..490.
  const Case cases[] = {
      {"simple", ui::ImageType::Simple, ui::FillMethod::Horizontal, 0, 0.25f, {100, 390, 300, 490}},
      {"a quarter from the left", ui::ImageType::Filled, ui::FillMethod::Horizontal, 0, 0.25f, {100, 390, 150, 490}},
      {"a quarter from the right", ui::ImageType::Filled, ui::FillMethod::Horizontal, 1, 0.25f, {250, 390, 300, 490}},
      {"half from the bottom", ui::ImageType::Filled, ui::FillMethod::Vertical, 0, 0.5f, {100, 440, 300, 490}},
      {"half from the top", ui::ImageType::Filled, ui::FillMethod::Vertical, 1, 0.5f, {100, 390, 300, 440}},
      {"radial half from the bottom", ui::ImageType::Filled, ui::FillMethod::Radial360, 0, 0.5f, {100, 390, 200, 490}},
  };
  auto& image = Node("Image", {200, 100}, {400, 200}).AddComponent<ui::Image>();
  image.color = {1, 0, 0, 1};
  for (const auto& c : cases) {
    image.type = c.type;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(c.amount);
    ImDrawList& list = Draw();
    ExpectBox(Extent(list, IM_COL32(255, 0, 0, 255)), c.expected, c.what);
    ImGui::EndFrame();
  }
}

TEST_F(UiRendererTest, MasksClipHolesCutAndSwitchedOffControlsFade) {
  auto& view = Node("View", {0, 0}, {400, 400});
  view.AddComponent<ui::RectMask2D>();
  auto& row = Node("Row", {100, 300}, {600, 200}, &view.GetTransform()).AddComponent<ui::Image>();
  row.color = {0, 1, 0, 1};
  auto& dim = Node("Dim", {1000, 0}, {800, 800}).AddComponent<ui::HighlightHole>();
  dim.color = {0, 0, 0, 0.5f};
  dim.SetHole({1400, 400, 0}, {200, 200});
  auto& buttonImage = Node("Button", {1000, 900}, {200, 100}).AddComponent<ui::Image>();
  buttonImage.color = {0, 0, 1, 1};
  auto& button = buttonImage.GetGameObject().AddComponent<ui::Button>();
  button.targetGraphic = platform::Ref<ui::Graphic>(&buttonImage);
  button.interactable = false;

  ImDrawList& list = Draw();
  // The row is drawn whole but under the view's clip rectangle (0..200 x 340..540 points).
  auto clipped = std::find_if(list.CmdBuffer.begin(), list.CmdBuffer.end(), [](const ImDrawCmd& cmd) {
    return std::fabs(cmd.ClipRect.x - 0) < 0.01f && std::fabs(cmd.ClipRect.y - 340) < 0.01f &&
           std::fabs(cmd.ClipRect.z - 200) < 0.01f && std::fabs(cmd.ClipRect.w - 540) < 0.01f;
  });
  EXPECT_NE(clipped, list.CmdBuffer.end());
  ExpectBox(Extent(list, IM_COL32(0, 255, 0, 255)), {50, 290, 350, 390}, "row");
  // The dimming covers its rectangle around the hole but not the hole's centre.
  ImU32 shade = IM_COL32(0, 0, 0, 128);
  ExpectBox(Extent(list, shade), {500, 140, 900, 540}, "dim");
  const ImVec2 holeCentre{700, 340};
  for (int i = 0; i + 3 < list.VtxBuffer.Size; i += 4) {
    if (list.VtxBuffer[i].col != shade) continue;
    Box quad;
    for (int k = 0; k < 4; ++k) quad.Grow(list.VtxBuffer[i + k].pos);
    EXPECT_FALSE(holeCentre.x > quad.left + 0.5f && holeCentre.x < quad.right - 0.5f && holeCentre.y > quad.top + 0.5f &&
                 holeCentre.y < quad.bottom - 0.5f);
  }
  // A switched-off button reads darker and half transparent.
  EXPECT_EQ(Extent(list, IM_COL32(0, 0, 255, 255)).right, -1e9f);
  ExpectBox(Extent(list, IM_COL32(0, 0, 199, 128)), {500, 40, 600, 90}, "button");
  ImGui::EndFrame();
}

TEST_F(UiRendererTest, TextsAlignInsideTheirRectangles) {
  struct Case {
    ui::TextAnchor anchor;
    bool left, centred, right;
  };
  const Case cases[] = {
      {ui::TextAnchor::UpperLeft, true, false, false},
      {ui::TextAnchor::MiddleCenter, false, true, false},
      {ui::TextAnchor::LowerRight, false, false, true},
  };
  auto& text = Node("Text", {200, 200}, {800, 400}).AddComponent<ui::Text>();
  text.SetText("Go <b>up</b>");
  text.fontSize = 40;
  text.color = {1, 1, 0, 1};
  for (const auto& c : cases) {
    text.alignment = c.anchor;
    ImDrawList& list = Draw();
    Box box = Extent(list, IM_COL32(255, 255, 0, 255));
    // Rectangle in points: x 100..500, y 240..440; 40 canvas units = 20 points high.
    ASSERT_LT(box.left, box.right);
    EXPECT_GE(box.left, 100);
    EXPECT_LE(box.right, 500);
    EXPECT_GE(box.top, 240);
    EXPECT_LE(box.bottom, 440);
    EXPECT_LT(box.bottom - box.top, 24);  // markup stripped, one line of the scaled size
    if (c.left) {
      EXPECT_LT(box.left - 100, 4);
      EXPECT_LT(box.top - 240, 8);
    }
    if (c.right) {
      EXPECT_LT(500 - box.right, 4);
      EXPECT_LT(440 - box.bottom, 6);
    }
    if (c.centred) {
      EXPECT_NEAR((box.left + box.right) / 2, 300, 3);
      EXPECT_NEAR((box.top + box.bottom) / 2, 340, 4);
    }
    ImGui::EndFrame();
  }
}

}  // namespace
}  // namespace ascendo::window
