/*
 * Chooses the place and the inputs for the player builder, then narrows the result to the on-foot
 * player class. A given point wins over one found in the scene, and the configured characteristics
 * are passed only when they are set. Each failure ends in null, so the caller has to test the
 * result.
 */
#include "garden/player/garden_player_factory.h"

#include "characters/player/mini_game_player_builder.h"
#include "characters/player/player_game_member_base.h"
#include "garden/framework/garden_config.h"
#include "garden/player/garden_teleport_point.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace Torvel::MiniGame::Garden {

using Kordel::Script::Core::MiniGames::MiniGamePlayerBuilder;

GardenPlayerFactory::GardenPlayerFactory(GardenConfig& config, Kordel::Script::Meta::IPlayerSkinSource& skins,
                                         Kordel::Script::Data::AccountDataController& account,
                                         platform::di::IObjectResolver& scope)
    : _config(&config), _skins(&skins), _account(&account), _scope(&scope) {}

GardenPlayerFactory::PlayerGameMemberBase* GardenPlayerFactory::Create(platform::Transform* point) {
  if (!point) {
    // The fallback takes whichever point the engine lists first, without looking at its type, so
    // it need not be StartSpawn.
    auto points = platform::Engine::Current().FindObjectsOfType<GardenTeleportPoint>();
    if (!points.empty()) point = &points.front()->GetTransform();
  }
  if (!point) {
    platform::Log::Error("[GardenPlayerFactory] No point to make the player at");
    return nullptr;
  }
  auto* data = _scope->TryResolve<Kordel::Script::Core::Ascendo::AscendoDataProvider>();
  MiniGamePlayerBuilder builder(*_skins, *_account, data);
  const auto* characteristic = _config->PlayerModuleSettings.Characteristic.Get();
  auto* member = characteristic ? builder.CreatePlayer(*point, *characteristic) : builder.CreatePlayer(*point);
  if (!member) return nullptr;
  // The builder returns a more general member; one that is not an on-foot player is destroyed, so
  // that no unused character stays in the scene.
  auto* player = dynamic_cast<PlayerGameMemberBase*>(member);
  if (!player) {
    platform::Log::Error("[GardenPlayerFactory] The skin's character is not a player on foot");
    platform::Object::Destroy(member->SceneObject());
  }
  return player;
}

}  // namespace Torvel::MiniGame::Garden
