#pragma once

// The small scene components of the buildings: the marked zone with its price, the progress
// bar, the display crate and three decorative animations.

#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "ui/widgets/texts.h"

namespace Torvel::MiniGame::Garden {

// The marked zone on the ground in front of a building, with its price.
class GardenInteractBoxView : public platform::Behaviour {
 public:
  platform::Ref<Kordel::Script::UI::View::Component::Texts::TextWrapper> _priceText;
  platform::Ref<platform::ui::Image> Outline;
  platform::Color ColorNormal{1, 1, 1, 1};
  platform::Color ColorInteract{0, 1, 0, 1};

  void SetInteract(bool interact);
  void SetVisibleOutline(bool visible);
  // The plate shows only above 0; the text is set either way.
  void SetPrice(int price);
};

// A fill image of current / total. Values out of range are refused with a warning.
class GardenProgressBar : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> FillImage;
  float _total = 100;
  float _current = 0;

  float Total() const { return _total; }
  float Current() const { return _current; }
  void SetTotal(float total);
  void SetCurrent(float current);
  // Also after the values are edited in place.
  void Redraw();
  void OnEnable() override { Redraw(); }
};

// The display crate in front of a seed shop.
class GardenSeedBox : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::ui::Image>> ItemIcons;
  platform::Ref<platform::Transform> PlantContainer;

  // The sprite into every icon.
  void SetupIcon(const std::string& sprite);
  // A copy of the model under the container, at local zero.
  void SetupPreview(const platform::AssetRef<platform::Template>& preview);
};

// Switches the sphere's material every 2 x _changeSpeed seconds.
class GardenBoardAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::render::Renderer> _sphereRenderer;
  float _changeSpeed = 0.5f;
  platform::AssetRef<platform::render::Material> _enableArrowMaterial;
  platform::AssetRef<platform::render::Material> _disableArrowMaterial;
  bool _isSphereEnabled = true;
  float _sphereTimer = 0;

  void Start() override;
  void Update() override;

 private:
  void ApplyMaterial();
};

// Bobs the target up and down about where it started.
class GardenLevitateAnimation : public platform::Behaviour {
 public:
  // Its own transform when not set.
  platform::Ref<platform::Transform> Target;
  float _levitateSpeed = 1;
  float _levitateAmplitude = 0.1f;

  void Start() override;
  void Update() override;

 private:
  platform::Vector3 _startLocalPosition{};
};

// Turns the object about its own axes.
class GardenRotationAnimation : public platform::Behaviour {
 public:
  // Degrees per second.
  platform::Vector3 _rotationSpeed{0, 100, 0};

  void Update() override;
};

}  // namespace Torvel::MiniGame::Garden
