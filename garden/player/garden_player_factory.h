#pragma once

#include "characters/player/i_player_skin_source.h"
#include "foundation/account/account_data_controller.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::GameMember {
class PlayerGameMemberBase;
}

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// Makes the garden's player in the current skin with the garden's characteristics.
class GardenPlayerFactory {
 public:
  using PlayerGameMemberBase = Kordel::Script::Core::GameMember::PlayerGameMemberBase;

  using InjectConstructor = platform::di::Constructor<GardenConfig&, Kordel::Script::Meta::IPlayerSkinSource&,
                                                      Kordel::Script::Data::AccountDataController&,
                                                      platform::di::IObjectResolver&>;
  GardenPlayerFactory(GardenConfig& config, Kordel::Script::Meta::IPlayerSkinSource& skins,
                      Kordel::Script::Data::AccountDataController& account, platform::di::IObjectResolver& scope);

  // A child of the point; without one, of the first teleport point of the scene. Null (logged)
  // when there is no point, or the skin gives no player.
  PlayerGameMemberBase* Create(platform::Transform* point);

 private:
  GardenConfig* _config;
  Kordel::Script::Meta::IPlayerSkinSource* _skins;
  Kordel::Script::Data::AccountDataController* _account;
  platform::di::IObjectResolver* _scope;
};

}  // namespace Torvel::MiniGame::Garden
