#pragma once

#include <string>
#include <vector>

#include "foundation/utility/guid_asset.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Bot::View {

// One bot template (its root carries a game member).
struct BotGameMember {
  platform::AssetRef<platform::Template> ShooterController;
};

// The bot templates. The builders read only Bots; the other two are carried along.
class BotsConfig : public Utility::GuidAsset {
 public:
  BotGameMember _baseBot;
  std::vector<BotGameMember> _commonBots;
  std::vector<BotGameMember> _bots;

  const platform::AssetRef<platform::Template>& BaseBot() const { return _baseBot.ShooterController; }
  const std::vector<BotGameMember>& CommonBots() const { return _commonBots; }
  const std::vector<BotGameMember>& Bots() const { return _bots; }
  void Validate(std::vector<std::string>& errors) const override;
};

// The names and name colours a bot builder picks from.
class BotNameViewConfig : public Utility::GuidAsset {
 public:
  std::vector<std::string> _botNames;
  std::vector<platform::Color> _botNameColors;

  const std::vector<std::string>& BotNames() const { return _botNames; }
  const std::vector<platform::Color>& BotNameColors() const { return _botNameColors; }
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::Core::Bot::View
