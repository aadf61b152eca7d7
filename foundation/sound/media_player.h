#pragma once

#include <memory>
#include <vector>

#include "foundation/sound/i_sound_manager.h"
#include "foundation/sound/sound_type.h"

namespace Kordel::Script::Core::Sounds::MediaPlayers {

// A shuffled playlist over the sound manager: when a track ends it starts another one.
// The manager must outlive the player (it lives for the whole run).
class MediaPlayer {
 public:
  // The list is shared with the caller, who may change it between tracks.
  MediaPlayer(ISoundManager& soundManager, std::shared_ptr<std::vector<SoundType>> gameSound);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  // Looping off, then a random track of the list (MainMenu for an empty list).
  void Play();
  // Stops following track ends; the music playing goes on.
  void Clear();
  void OnSoundComplete(SoundType soundType);

  const std::shared_ptr<std::vector<SoundType>>& GameSound() const { return _gameSound; }

 private:
  ISoundManager* _soundManager;
  std::shared_ptr<std::vector<SoundType>> _gameSound;
  platform::reactive::EventToken _subscription;
  // Cleared on destruction so that a handler left in a longer-lived manager does nothing.
  std::shared_ptr<MediaPlayer*> _self;
};

}  // namespace Kordel::Script::Core::Sounds::MediaPlayers
