#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/ui_system.h"

namespace platform::ui::testing {

// An engine with an event system and helpers to build UI nodes.
class UITest : public ::testing::Test {
 protected:
  UITest() {
    GameObject::CreateWith<RectTransform>("[EventSystem]").AddComponent<EventSystem>();
  }

  static RectTransform& RectOf(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }

  // A root overlay canvas scaled to the 1920 x 1080 reference.
  RectTransform& MakeCanvas(std::string name, int sortingOrder = 0) {
    auto& go = GameObject::CreateWith<RectTransform>(std::move(name));
    auto& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    go.AddComponent<CanvasScaler>();
    return RectOf(go);
  }

  // A node anchored at its parent's centre: size and offset of its centre.
  RectTransform& MakeNode(std::string name, Transform& parent, Vector2 size, Vector2 position = {}) {
    auto& go = GameObject::CreateWith<RectTransform>(std::move(name), &parent);
    auto& rt = RectOf(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  Image& MakeImage(std::string name, Transform& parent, Vector2 size, Vector2 position = {}) {
    return MakeNode(std::move(name), parent, size, position).GetGameObject().AddComponent<Image>();
  }

  input::QueuedInputDevice& Device() { return engine.Subsystem<input::InputSystem>().Device(); }
  void Frame() { engine.Tick(1.0 / 60.0); }

  std::vector<std::string> journal;  // outlives the engine
  Engine engine;
  UIDriver driver{engine};
};

}  // namespace platform::ui::testing
