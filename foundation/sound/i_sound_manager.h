#pragma once

#include "foundation/sound/sound_type.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Sounds {

// The one music channel of the game.
class ISoundManager {
 public:
  virtual ~ISoundManager() = default;

  // Raised with the type of the watched track once it has finished.
  virtual platform::reactive::Event<SoundType>& OnSoundComplete() = 0;
  virtual SoundType CurrentSoundType() const = 0;
  virtual bool IsSoundEnabled() const = 0;
  virtual void EnableSound(bool enable) = 0;
  virtual void SetLoopSound(bool isLoop) = 0;
  // Starts the type's clip; the current type is left playing.
  virtual void SetSound(SoundType soundType) = 0;
  // Plays on a paused or stopped track; nothing while a track is being watched.
  virtual void PlaySound() = 0;
  virtual void PauseSound() = 0;
  // Also ends the watch, so that PlaySound can start the track again.
  virtual void StopSound() = 0;
};

}  // namespace Kordel::Script::Core::Sounds
