#pragma once

#include "foundation/panels/panel_types.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace platform {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace platform

namespace Corvane::PanelManager {

// The view contract the manager and the dispatcher work with.
class IPanel : public platform::reactive::IDisposable {
 public:
  virtual PanelState State() const = 0;
  virtual const PanelAttribute& Meta() const = 0;
  virtual void SetMeta(const PanelAttribute& meta) = 0;
  // Null when the view's object has no rect transform.
  virtual platform::ui::RectTransform* LayoutRect() const = 0;
  virtual void SetActive(bool isActive) = 0;
  virtual void SetParent(platform::Transform* parent) = 0;
  virtual void SetStretch() = 0;
  virtual platform::GameObject& GetSceneObject() = 0;

  // Hooks the manager calls: once after creation, after every open, before every close.
  virtual void Constructor() {}
  virtual void OnOpen() {}
  virtual void OnClose() {}
};

// Base of every view: a component on the root of the view template.
class PanelBase : public platform::Behaviour, public IPanel {
 public:
  PanelState State() const override { return _state; }
  const PanelAttribute& Meta() const override { return _meta; }
  void SetMeta(const PanelAttribute& meta) override { _meta = meta; }
  platform::ui::RectTransform* LayoutRect() const override;
  void SetActive(bool isActive) override;
  void SetParent(platform::Transform* parent) override;
  // Fills the parent: anchors (0, 0)-(1, 1), offsets zero, scale one.
  void SetStretch() override;
  platform::GameObject& GetSceneObject() override;
  void Dispose() override {}

 private:
  PanelState _state = PanelState::CLOSED;
  PanelAttribute _meta{};
};

}  // namespace Corvane::PanelManager
