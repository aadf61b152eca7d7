#pragma once

namespace Kordel::Script::Core::GameMember::Interface {

class IGameMember;

// The scene's source of the current player member (the player manager); null while there is
// no player.
class IPlayerMemberProvider {
 public:
  virtual ~IPlayerMemberProvider() = default;
  virtual IGameMember* PlayerMember() const = 0;
};

}  // namespace Kordel::Script::Core::GameMember::Interface
