#include "foundation/sound/media_player.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Kordel::Script::Core::Sounds::MediaPlayers {

namespace {

void ShuffleInPlace(std::vector<SoundType>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
    int j = platform::Random::Range(0, i + 1);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

SoundType RandomOf(const std::vector<SoundType>& list) {
  if (list.empty()) return SoundType::MainMenu;
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

MediaPlayer::MediaPlayer(ISoundManager& soundManager, std::shared_ptr<std::vector<SoundType>> gameSound)
    : _soundManager(&soundManager),
      _gameSound(gameSound ? std::move(gameSound) : std::make_shared<std::vector<SoundType>>()),
      _self(std::make_shared<MediaPlayer*>(this)) {}

MediaPlayer::~MediaPlayer() { *_self = nullptr; }

void MediaPlayer::Play() {
  _soundManager->SetLoopSound(false);
  if (!_subscription) {
    std::weak_ptr<MediaPlayer*> self = _self;
    _subscription = _soundManager->OnSoundComplete().Add([self](SoundType type) {
      if (auto player = self.lock(); player && *player) (*player)->OnSoundComplete(type);
    });
  }
  const SoundType first = RandomOf(*_gameSound);
  if (first == _soundManager->CurrentSoundType()) {
    // SetSound would leave it alone; a track that ended under an earlier playlist starts
    // again, one still playing plays on.
    _soundManager->PlaySound();
    return;
  }
  _soundManager->SetSound(first);
}

void MediaPlayer::Clear() {
  if (!_subscription) return;
  _soundManager->OnSoundComplete().Remove(_subscription);
  _subscription = {};
}

void MediaPlayer::OnSoundComplete(SoundType) {
  ShuffleInPlace(*_gameSound);
  std::vector<SoundType> candidates = *_gameSound;
  if (candidates.empty()) {
    platform::Log::Warning("No sound available to play.");
    return;
  }
  const SoundType current = _soundManager->CurrentSoundType();
  if (candidates.size() > 1) {
    auto it = std::find(candidates.begin(), candidates.end(), current);
    if (it != candidates.end()) candidates.erase(it);
  }
  const SoundType next = RandomOf(candidates);
  if (next == current) {
    // SetSound leaves the current type alone; a playlist of one track plays it again.
    _soundManager->StopSound();
    _soundManager->PlaySound();
    return;
  }
  _soundManager->SetSound(next);
}

}  // namespace Kordel::Script::Core::Sounds::MediaPlayers
