/*
 * A component that takes the sound and ads managers by injection and, once the ads SDK is ready,
 * lets the ad presenters' commands drive the sound.
 */
#pragma once

#include "foundation/contracts/advertisement.h"
#include "foundation/sound/i_sound_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Advertisement {

// Pauses the game's sound while a full-screen ad (interstitial or rewarded) is open.
class AdsSoundController final : public platform::Behaviour {
 public:
  void Construct(Core::Sounds::ISoundManager& soundManager, IAdvertisementManager& advertisementManager);
  static inline const platform::di::Members<&AdsSoundController::Construct> InjectMembers{};

  void Start() override;
  void OnDestroy() override;

 private:
  void SubscribePresenters();

  Core::Sounds::ISoundManager* _soundManager = nullptr;
  IAdvertisementManager* _advertisementManager = nullptr;
  // The callback empties it when the SDK answers, which leaves OnDestroy nothing to remove.
  platform::reactive::EventToken _sdkToken;
};

}  // namespace Kordel::Script::Advertisement
