/*
 * Turns the emotion id saved in an account into one for a new character; an empty id passes
 * through unchanged and without a warning, even with a catalogue.
 */
#include "characters/player/player_setup.h"

#include "foundation/account/account_data_controller.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::Player {

std::string ResolveSavedEmotion(const std::string& savedGuid, const Emotions::IEmotionCatalogue* catalogue) {
  if (!catalogue || savedGuid.empty() || catalogue->HasEmotion(savedGuid)) return savedGuid;
  platform::Log::Warning("Emotion " + savedGuid + " is not in the emotions list; the default emotion is used");
  return Data::kDefaultEmotionGuid;
}

}  // namespace Kordel::Script::Core::Player
