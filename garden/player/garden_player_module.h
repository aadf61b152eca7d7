#pragma once

#include "characters/characteristics/character_game_characteristics.h"
#include "garden/framework/garden_module.h"
#include "platform/content/asset.h"

namespace Torvel::MiniGame::Garden {

class GardenPlayerController;

// Starts and releases the player controller; the factory lives in the module's own scope.
class GardenPlayerModule final : public IGardenModule {
 public:
  struct Settings {
    platform::AssetRef<Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig> Characteristic;
    // A GardenPlayerInteractionUI on its root.
    platform::AssetRef<platform::Template> InteractionUITemplate;
  };

  using InjectConstructor = platform::di::Constructor<GardenPlayerController&>;
  explicit GardenPlayerModule(GardenPlayerController& controller) : _controller(&controller) {}

  void OnBinding(platform::di::ContainerBuilder& builder) override;
  platform::Routine InitializeAsync() override;
  platform::Routine ReleaseAsync() override;

 private:
  GardenPlayerController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
