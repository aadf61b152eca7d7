/*
 * Splits a fight's pickup spots into live and hidden ones and moves them between the two lists.
 * Reset fills the hidden list, ActivateRandom brings spots up, and a live spot's OnCollected event
 * leads to Collected, which swaps in another. Each activation stores a token so that its listener
 * can be removed later.
 */
#include "minigames/escape/throw_spots.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Escape {

void ThrowSpots::Reset(const std::vector<platform::Ref<Spot>>& spots) {
  DeactivateAll();
  // Cleared after DeactivateAll, which has just pushed the live spots in here; the other order
  // would list them twice.
  _inactive.clear();
  for (const auto& spot : spots) {
    if (!spot) continue;
    spot->GetGameObject().SetActive(false);
    _inactive.push_back(spot);
  }
}

ThrowSpots::Spot* ThrowSpots::TakeRandomInactive() {
  // Destroyed spots drop out before the draw, so the range covers usable ones only.
  std::erase_if(_inactive, [](const auto& spot) { return !spot; });
  if (_inactive.empty()) return nullptr;
  const int index = platform::Random::Service().Range(0, static_cast<int>(_inactive.size()));
  Spot* spot = _inactive[static_cast<std::size_t>(index)].Get();
  _inactive.erase(_inactive.begin() + index);
  return spot;
}

bool ThrowSpots::ActivateRandom() {
  Spot* spot = TakeRandomInactive();
  if (!spot) return false;
  Activate(*spot);
  return true;
}

void ThrowSpots::Activate(Spot& spot) {
  _active.emplace_back(&spot);
  _tokens.emplace_back(platform::Ref<Spot>(&spot), spot.OnCollected.Add([this](Spot* collected) { Collected(collected); }));
  spot.GetGameObject().SetActive(true);
}

void ThrowSpots::Deactivate(Spot& spot) {
  for (auto it = _tokens.begin(); it != _tokens.end();) {
    if (it->first.Get() == &spot) {
      spot.OnCollected.Remove(it->second);
      it = _tokens.erase(it);
    } else {
      ++it;
    }
  }
  spot.GetGameObject().SetActive(false);
  _inactive.emplace_back(&spot);
}

void ThrowSpots::Collected(Spot* spot) {
  auto it = std::find_if(_active.begin(), _active.end(), [spot](const auto& live) { return live.Get() == spot; });
  if (!spot || it == _active.end()) return;
  _active.erase(it);
  Spot* replacement = TakeRandomInactive();
  Deactivate(*spot);
  if (replacement) Activate(*replacement);
}

void ThrowSpots::DeactivateAll() {
  // Emptied before the spots are switched off, so a Collected call arriving meanwhile finds
  // nothing live and raises no replacement.
  auto live = std::move(_active);
  _active.clear();
  for (const auto& spot : live)
    if (spot) Deactivate(*spot.Get());
  Unsubscribe();
}

void ThrowSpots::Unsubscribe() {
  for (auto& [spot, token] : _tokens)
    if (spot) spot->OnCollected.Remove(token);
  _tokens.clear();
}

}  // namespace Kordel::Script::Core::Escape
