#pragma once

#include <string>

#include "characters/emotions/i_emotion_catalogue.h"

namespace Kordel::Script::Core::Player {

// The saved emotion when the catalogue still holds it; otherwise the default one, with a log
// (an emotion can leave the catalogue while accounts still name it). Without a catalogue the
// saved id is used as it is.
std::string ResolveSavedEmotion(const std::string& savedGuid, const Emotions::IEmotionCatalogue* catalogue);

}  // namespace Kordel::Script::Core::Player
