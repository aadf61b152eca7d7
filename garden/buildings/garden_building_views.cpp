/*
 * Shows building state in the scene: setters push values into graphics when called, while the
 * animations advance in Update each frame. Scene references such as the outline, price text and
 * fill image may be unset, and the setters then skip that part.
 */
#include "garden/buildings/garden_building_views.h"

#include <cmath>
#include <string>

#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "ui/widgets/texts.h"

namespace Torvel::MiniGame::Garden {

void GardenInteractBoxView::SetInteract(bool interact) {
  if (Outline) Outline->SetColor(interact ? ColorInteract : ColorNormal);
}

void GardenInteractBoxView::SetVisibleOutline(bool visible) {
  if (Outline) Outline->GetGameObject().SetActive(visible);
}

void GardenInteractBoxView::SetPrice(int price) {
  if (!_priceText) return;
  // The plate is the text's parent.
  if (platform::Transform* plate = _priceText->GetTransform().Parent()) plate->GetGameObject().SetActive(price > 0);
  // Written even when the plate is hidden: a price of 0 hides the plate and leaves "0" in the
  // text.
  _priceText->SetText(std::to_string(price));
}

// Call this before SetCurrent, which refuses values above the total. With total 4 and current 3
// the bar fills to 0.75.
void GardenProgressBar::SetTotal(float total) {
  if (total <= 0) {
    platform::Log::Warning("Total must be greater than zero.");
    return;
  }
  _total = total;
  Redraw();
}

void GardenProgressBar::SetCurrent(float current) {
  if (current < 0) {
    platform::Log::Warning("Current value cannot be negative.");
    return;
  }
  // A value equal to the total is accepted and fills the bar; a refused one leaves the last
  // drawing in place.
  if (current > _total) {
    platform::Log::Warning("Current value cannot exceed total value.");
    return;
  }
  _current = current;
  Redraw();
}

void GardenProgressBar::Redraw() {
  if (!FillImage || _total <= 0) return;
  FillImage->SetFillAmount(_current / _total);
}

void GardenSeedBox::SetupIcon(const std::string& sprite) {
  for (const auto& icon : ItemIcons)
    if (icon) icon->sprite = sprite;
}

void GardenSeedBox::SetupPreview(const platform::AssetRef<platform::Template>& preview) {
  if (!preview || !PlantContainer) return;
  platform::Ref<platform::GameObject> copy = platform::Instantiate(*preview, PlantContainer.Get(), false);
  // Drops any offset stored in the template, so the plant sits at the container's origin.
  if (copy) copy->GetTransform().SetLocalPosition(platform::Vector3{0, 0, 0});
}

void GardenBoardAnimation::Start() { ApplyMaterial(); }

void GardenBoardAnimation::Update() {
  _sphereTimer += platform::Time::DeltaTime();
  // The material flips every two _changeSpeed seconds, so a larger value is slower: 0.5 flips once
  // a second.
  if (_sphereTimer < 2 * _changeSpeed) return;
  _isSphereEnabled = !_isSphereEnabled;
  ApplyMaterial();
  _sphereTimer = 0;
}

void GardenBoardAnimation::ApplyMaterial() {
  if (!_sphereRenderer) return;
  _sphereRenderer->SetSharedMaterial(_isSphereEnabled ? _enableArrowMaterial.Shared() : _disableArrowMaterial.Shared());
}

void GardenLevitateAnimation::Start() {
  if (!Target) Target = &GetTransform();
  // The resting place is taken once; Update adds the lift to it and not to the current position,
  // so the object cannot drift.
  _startLocalPosition = Target->LocalPosition();
}

void GardenLevitateAnimation::Update() {
  if (!Target) return;
  // The sine keeps the lift between minus and plus the amplitude.
  const float lift = _levitateAmplitude * std::sin(static_cast<float>(platform::Time::GameTime()) * _levitateSpeed);
  Target->SetLocalPosition(_startLocalPosition + platform::Vector3{0, lift, 0});
}

// Scaling by the frame time keeps the turn per second independent of the frame rate.
void GardenRotationAnimation::Update() { GetTransform().Rotate(_rotationSpeed * platform::Time::DeltaTime()); }

}  // namespace Torvel::MiniGame::Garden
