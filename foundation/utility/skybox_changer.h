#pragma once

#include <memory>
#include <string_view>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/render/render_settings.h"

namespace Kordel::Script::Utility {

// Swaps the scene's sky when the player walks into its trigger volume.
class SkyboxChanger final : public platform::Component {
 public:
  static constexpr const char* PlayerTag = "Player";

  // Scene data: the sky material it puts on.
  platform::AssetRef<platform::render::Material> newSkybox;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  // The tag of the collider's object that entered the volume.
  void OnTriggerEnterTagged(std::string_view otherTag);
};

}  // namespace Kordel::Script::Utility
