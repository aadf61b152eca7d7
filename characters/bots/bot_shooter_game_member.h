#pragma once

#include "characters/bots/bot_game_member_base.h"

namespace Kordel::Script::Core::GameMember::Bots {

// The bot the templates carry: its AI is set on the template.
class BotShooterGameMember : public BotGameMemberBase {
 public:
  platform::Ref<qControlAI> _aiShooter;
  qControlAI* AIController() const override { return _aiShooter.Get(); }
};

}  // namespace Kordel::Script::Core::GameMember::Bots
