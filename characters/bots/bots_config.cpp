/*
 * Checks the bot configs by appending messages to the caller's list, so one pass can report
 * several problems.
 */
#include "characters/bots/bots_config.h"

namespace Kordel::Script::Core::Bot::View {

void BotsConfig::Validate(std::vector<std::string>& errors) const {
  if (_bots.empty()) errors.push_back("_bots is empty: a bot builder has nothing to pick");
  // The index in the message counts from zero: an unset second entry is reported as _bots[1].
  for (std::size_t i = 0; i < _bots.size(); ++i)
    if (!_bots[i].ShooterController) errors.push_back("_bots[" + std::to_string(i) + "] names no template");
}

void BotNameViewConfig::Validate(std::vector<std::string>& errors) const {
  if (_botNames.empty()) errors.push_back("_botNames is empty");
  if (_botNameColors.empty()) errors.push_back("_botNameColors is empty");
}

}  // namespace Kordel::Script::Core::Bot::View
