/*
 * Declares the boosters a map offers for a rewarded ad and the countdown its speed-ups share. The
 * activator class carries an offer from popup to reward and leaves the kind, description,
 * condition and effect to virtual methods; the walk-in layer ties it to a trigger and a player,
 * and the concrete kinds fill in the effect. Managers arrive through the Construct methods or
 * setters and are kept as raw pointers, so they must outlive the boosters. References and settings
 * are plain public fields, to be filled before the object is enabled and started.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/player/player_manager.h"
#include "climb/screens/climb_screens.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/character_skins.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"

namespace Corvane::PanelManager {
// Declared without definitions, as the classes below hold these types by pointer, reference or
// platform::Ref; sources that call into them include the full headers.
class IPanelManager;
}
namespace Kordel::Script::Advertisement {
class IAdvertisementManager;
class RewardAdsPresenter;
}
namespace Kordel::Script::Meta {
class ICharacterSkinManager;
}
namespace Kordel::Script::Core::Player {
class PlayerManager;
}
namespace Kordel::Script::Core::GameMember {
class PlayerGameMemberBase;
}
namespace platform::physics {
class Collider;
}
namespace Kordel::Script::Core::Ascendo::Triggers {
class BoosterTrigger;
}

namespace Kordel::Script::Core::Boosters {

namespace Screens = Ascendo::Screens;

// Shared data: a booster and the speed-up manager can refer to the same asset, so the popup, the
// window and the countdown agree.
class BoosterEffectData : public platform::ConfigAsset {
 public:
  std::string _title;
  std::string _effectIcon;  // sprite name
  // In seconds. At 0 a self-timed speed-up schedules no end.
  float _duration = 0;
  float _mult = 0;

  const std::string& Title() const { return _title; }
  const std::string& EffectIcon() const { return _effectIcon; }
  float Duration() const { return _duration; }
  float Mult() const { return _mult; }
};

// An offer popup granting something after a rewarded ad (or, the very first speed-up, for free).
class AdvRewardOverlayActivator : public platform::Behaviour {
 public:
  // Does three jobs: it marks the kind that may be free the first time, names the ad placement and
  // goes out with the activation event. Changing the text changes all three.
  static constexpr const char* SPEED_UP = "Speed Up";

  std::string _icon;  // sprite name
  // Sent with the activation event beside the kind, which tells two spots of the same kind apart.
  std::string _boosterId;
  // May be empty: the popup then has an empty title and the duration counts as 0.
  platform::AssetRef<BoosterEffectData> _boosterEffectData;

  void Construct(Advertisement::IAdvertisementManager& advertisementManager,
                 Corvane::PanelManager::IPanelManager& panelManager);
  static inline const platform::di::Members<&AdvRewardOverlayActivator::Construct> InjectMembers{};

  virtual std::string BoosterType() const = 0;
  void Start() override;
  // An override must call the base version, which drops the offer's subscriptions.
  virtual void Dispose();
  // Called from ClearDisposable, so on a press, a cancel, a failed ad and a used reward alike, not
  // just when the popup closes.
  virtual void OnClose() {}
  // UseBooster calls this after CanApply has agreed and deactivates the object right after it
  // returns.
  virtual void ApplyReward() = 0;
  virtual void OnBoosterExpired() {}
  virtual std::string CombineDescription() const { return {}; }
  // Whether the reward has someone to act on; an offer that cannot apply is not used up.
  virtual bool CanApply() const { return true; }

  // Also the way to open an offer without a walk-in, as the effect window's ad button does.
  void ShowOverlay();
  void ShowReward();
  void UseBooster();
  void ClearDisposable();
  std::string CalcBoosterDuration() const;
  Screens::IAdvBoosterOverlay* Overlay() const { return _overlay; }
  // Set by each ShowOverlay and false again once the gift is taken; before the first opening it
  // says nothing about the player.
  bool IsFirstSpeedUpBooster() const { return _isFirstSpeedUpBooster; }
  // The offer waits for its rewarded ad.
  bool IsAdPending() const { return _adPending; }

 protected:
  virtual void StartHook() {}
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  // Null until Start has run.
  Screens::IAdvBoosterOverlay* _overlay = nullptr;
  // Holds the handlers of one stage at a time: first the popup's two buttons, then the ad's
  // reward, failure and close.
  platform::reactive::CompositeDisposable _disposable;
  bool _isFirstSpeedUpBooster = false;

 private:
  Advertisement::RewardAdsPresenter* RewardPresenter() const;
  platform::Routine EndOfferAfterGrace(int request);
  std::unique_ptr<Screens::ClimbScreens> _screens;
  bool _adPending = false;
  // Counts ad requests and is not reset between offers, so a late close cannot match a newer
  // request.
  int _requests = 0;
};

// A walk-in booster: its trigger opens the offer for the member that walked in.
class AdvBoosterBase : public AdvRewardOverlayActivator {
 public:
  using PlayerGameMemberBase = Core::GameMember::PlayerGameMemberBase;

  // Must be set before the object is enabled, since OnEnable subscribes to it. Without a trigger
  // the offer opens just through direct calls.
  platform::Ref<Ascendo::Triggers::BoosterTrigger> _trigger;

  void ConstructBooster(Core::Player::PlayerManager& playerManager) { _playerManager = &playerManager; }
  // This member hides the one in the base class, so the base is named in the list to keep its
  // Construct part of the injection.
  static inline const platform::di::Members<platform::di::base<AdvRewardOverlayActivator>,
                                            &AdvBoosterBase::ConstructBooster>
      InjectMembers{};

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Dispose() override;
  // An override has to call the base version, which records the member and opens the popup.
  virtual void OnBoosterTriggered(PlayerGameMemberBase* gameMember);
  bool CanApply() const override;

  Core::Player::PlayerManager* PlayerManager() const { return _playerManager; }
  // The walked-in member alone, null if there is none; TargetPlayer adds the fallback.
  PlayerGameMemberBase* Player() const { return _player.Get(); }
  void SetPlayerManager(Core::Player::PlayerManager* playerManager) { _playerManager = playerManager; }
  // Take the reference afresh for each use: the next OnEnable destroys the command behind it.
  platform::reactive::ReactiveCommand<AdvBoosterBase*>& OnBoosterActivated() { return *_onBoosterActivated; }

 protected:
  // The member that took the booster, or else the player manager's player member.
  PlayerGameMemberBase* TargetPlayer() const;
  Core::Player::PlayerManager* _playerManager = nullptr;
  platform::Ref<PlayerGameMemberBase> _player;

 private:
  // Lives from enabling to disabling, unlike the respawn subscription below, which lives from a
  // walk-in to the next one or to destruction.
  platform::reactive::Disposable _triggerSubscription;
  platform::reactive::Disposable _respawnSubscription;
  // Created here as well as in OnEnable, so that OnBoosterActivated has something to dereference
  // before the first enable.
  std::unique_ptr<platform::reactive::ReactiveCommand<AdvBoosterBase*>> _onBoosterActivated =
      std::make_unique<platform::reactive::ReactiveCommand<AdvBoosterBase*>>();
};

class SpeedUpAdsBooster : public AdvBoosterBase {
 public:
  // Factor for both running and jumping speed; it is also the number shown in the description.
  float _mult = 2;

  std::string BoosterType() const override { return SPEED_UP; }
  void ApplyReward() override;
  void OnBoosterExpired() override;
  std::string CombineDescription() const override;
  // A map without a speed-up manager: the booster times its own effect.
  void SetSelfTimed(bool selfTimed) { _selfTimed = selfTimed; }

 private:
  platform::Ref<PlayerGameMemberBase> _boosted;
  // On by default, so the effect ends by itself unless SpeedUpBoosterManager::Init takes over the
  // timing.
  bool _selfTimed = true;
  platform::tween::Tween _expiry;
};

// Gives the effect no end: it starts no timer and leaves OnBoosterExpired empty.
class DoubleJumpAdvBooster : public AdvBoosterBase {
 public:
  std::string BoosterType() const override { return "Double Jump"; }
  void ApplyReward() override;
};

class ZiplineAdvBooster : public AdvBoosterBase {
 public:
  // The reward enables this collider and nothing here disables it, so a zipline that should be
  // locked at first must start disabled.
  platform::Ref<platform::physics::Collider> _zipline;
  platform::Ref<platform::Transform> _teleportPoint;

  std::string BoosterType() const override { return "Zipline"; }
  void ApplyReward() override;
};

class UnlockSkinAdvBooster : public AdvBoosterBase {
 public:
  static constexpr const char* AnalyticsDescription = "AdvBooster: Unlock Skin Permanent";

  std::string _skin;  // the skin's GUID
  // Goes to the popup for analytics; the skin itself is looked up by _skin.
  std::string _skinName;
  // False lends the skin for a while; true opens it for good and puts it on at once.
  bool _isPermanent = false;

  void ConstructSkin(Meta::ICharacterSkinManager& skinManager) { _skinManager = &skinManager; }
  static inline const platform::di::Members<platform::di::base<AdvBoosterBase>, &UnlockSkinAdvBooster::ConstructSkin>
      InjectMembers{};
  void SetSkinManager(Meta::ICharacterSkinManager* skinManager) { _skinManager = skinManager; }

  std::string BoosterType() const override { return "OpenSkin"; }
  void ApplyReward() override;
  void OnBoosterTriggered(PlayerGameMemberBase* gameMember) override;
  void ActivateBooster();
  // Replaces the player check of AdvBoosterBase: a skin goes through the skin manager and needs no
  // member in the scene.
  bool CanApply() const override { return _skinManager != nullptr; }

 protected:
  void StartHook() override { ActivateBooster(); }

 private:
  Meta::ICharacterSkinManager* _skinManager = nullptr;
};

// The speed-up countdown widget of a map, with an ad to extend the effect.
class SpeedUpBoosterManager : public platform::Behaviour {
 public:
  // Stands for no spot on the map: the window's ad button opens its offer, and its reward restarts
  // the countdown like any other. May be empty.
  platform::Ref<SpeedUpAdsBooster> _fakeBooster;
  // Read once, in Init; later changes to the list have no effect on the subscriptions.
  std::vector<platform::Ref<SpeedUpAdsBooster>> _boosters;
  platform::AssetRef<BoosterEffectData> _boosterEffectData;

  void Init(Corvane::PanelManager::IPanelManager* panelManager, Core::GameMember::PlayerGameMemberBase* player);
  void HandleBooster(SpeedUpAdsBooster* booster);
  void Dispose();
  // Null until Init.
  Screens::IBoosterEffectWindow* EffectWindow() const { return _effectWindow; }

 private:
  std::unique_ptr<Screens::ClimbScreens> _screens;
  Screens::IBoosterEffectWindow* _effectWindow = nullptr;
  std::unique_ptr<Services::Timer::TweenTimer> _timer;
  // Outside the timer's own group: an earlier booster's expiry survives the restart.
  std::vector<platform::Ref<SpeedUpAdsBooster>> _expiring;
  platform::reactive::CompositeDisposable _subscriptions;
};

}  // namespace Kordel::Script::Core::Boosters
