/*
 * Runs a boss encounter that starts with a passive pile of trash. The player's entry shows the bar
 * and the throw spots; accepted hits raise a count, and when it reaches the required number the
 * pile plays its transition and is swapped for the active monster. The encounter trigger follows
 * this through the transition controller's events and the boss's death event, which ends the
 * encounter. Both listeners subscribe when enabled and unsubscribe when disabled, remembering the
 * object they subscribed to. Friendly characters, run by their coordinator, point the way to the
 * bin, take fright or dance.
 */
#include "minigames/trash/trash_encounter.h"

#include <cmath>

#include "minigames/escape/escape_trigger.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/tween/shake.h"
#include "platform/tween/transform_tweens.h"
#include "ui/overlays/gameplay_overlays.h"

namespace Pelorn::qCharacterController::AI {

// The agent moves the object's position but leaves its rotation alone. The flags are set after the
// base Start so that they override anything it chose.
void qSimpleMeleeAI_AcceleratedController::Start() {
  qSimpleMeleeAI_Controller::Start();
  if (auto* agent = _navMeshAgent.Get()) {
    agent->updatePosition = true;
    agent->updateRotation = false;
  }
}

void qSimpleMeleeAI_AcceleratedController::OnRootMotion(platform::Vector3 deltaPosition,
                                                         platform::Quaternion deltaRotation) {
  auto finite = [](platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // The kit's own step would hand a broken motion to the agent as it is.
  if (!finite(deltaPosition)) return;
  // The base step runs even when the checks below leave the agent's velocity untouched.
  qSimpleMeleeAI_Controller::OnRootMotion(deltaPosition, deltaRotation);
  auto* agent = _navMeshAgent.Get();
  const float dt = platform::Time::DeltaTime();
  // Skips agents that are off, crossing an off-mesh link or not moving the object. The time check
  // avoids dividing by a zero frame time, as when the game is paused.
  if (!agent || !agent->Enabled() || agent->IsOnOffMeshLink() || !agent->updatePosition ||
      dt <= std::numeric_limits<float>::epsilon())
    return;
  // Turns one frame's movement into a speed: 0.1 units in 0.02 s is 5 units per second, and a
  // multiplier of 1.5 makes it 7.5.
  const platform::Vector3 velocity = deltaPosition / dt * _speedMultiplier;
  // Finite input can still overflow in the division or the multiplication, so the result is
  // checked again.
  if (!finite(velocity)) return;
  agent->SetVelocity(velocity);
}

}  // namespace Pelorn::qCharacterController::AI

namespace Kordel::Script::Core::MiniGames::Trash {

using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;

namespace {
// Wraps an angle into one positive turn: 450 gives 90. fmod keeps the sign, so -90 stays -90 and
// needs the added 360 to become 270.
float Positive(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}
}  // namespace

// ---- The pile's motion -------------------------------------------------------------------------

void StageTransitionEffect::Awake() {
  // Taken once at wake-up. Later motion is measured from this pose and not from wherever a bob has
  // left the pile, so the heights don't drift.
  _restPosition = GetTransform().Position();
  _restEuler = GetTransform().EulerAngles();
  // With a rest height of 2, a raise of 3 and a fraction of 0.2, the idle bob peaks at 2.6.
  _idleTargetY = _restPosition.y + _raiseHeight * _idleHeightFraction;
}

void StageTransitionEffect::StartIdleAnimation() {
  auto& t = GetTransform();
  // Killing the old pair first means a repeated call doesn't leave two sets of tweens pulling at
  // the same transform.
  _idleBob.Kill();
  _idleShake.Kill();
  // Half the duration, because a yoyo needs two loops to go up and come back: a 1 s bounce rises
  // for 0.5 s and falls for 0.5 s.
  _idleBob = platform::tween::MoveY(t, _idleTargetY, _idleBounceDuration * 0.5f)
                 .SetEase(_idleEase)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetLink(GetGameObject());
  platform::tween::ShakeSettings shake;
  shake.vibrato = _idleShakeVibrato;
  shake.randomness = 90;
  _idleShake = platform::tween::ShakeScale(t, _idleBounceDuration, _idleShakeMagnitude, shake)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Restart)
                   .SetLink(GetGameObject());
}

void StageTransitionEffect::StopIdleAnimation() {
  _idleBob.Kill(true);
  _idleShake.Kill(true);
  _idleBob = {};
  _idleShake = {};
}

// The transition's spin and shake loop forever and aren't linked to the object, so they have to be
// stopped here if it is destroyed midway.
void StageTransitionEffect::OnDestroy() {
  for (auto* tween : {&_sequence, &_rotation, &_shake, &_idleBob, &_idleShake}) tween->Kill();
}

platform::Routine StageTransitionEffect::PlayTransition() {
  auto& t = GetTransform();
  // The idle bob also drives the height, and would fight the raise and descent below.
  StopIdleAnimation();
  _sequence.Kill();
  _rotation.Kill();
  _shake.Kill();
  // Adds the turn to the normalised rest angles: a rest of 350 plus 360 gives 710. FastBeyond360
  // lets the tween travel past a full turn instead of taking the short way round.
  const platform::Vector3 spinTo{Positive(_restEuler.x) + _rotationAngles.x, Positive(_restEuler.y) + _rotationAngles.y,
                                 Positive(_restEuler.z) + _rotationAngles.z};
  // Seconds for one loop: 180 degrees per second gives 2. A speed of zero or less gives 0 instead
  // of a division by zero or a negative time.
  const float spinTime = _rotationSpeed > 0 ? 360.0f / _rotationSpeed : 0.0f;
  _rotation = platform::tween::Rotate(t, spinTo, spinTime, platform::tween::RotateMode::FastBeyond360)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Incremental);
  platform::tween::ShakeSettings shake;
  shake.vibrato = _shakeVibrato;
  shake.randomness = 90;
  _shake = platform::tween::ShakeScale(t, 1, _shakeMagnitude, shake).SetEase(Ease::Linear).SetLoops(-1);
  // Both legs aim at absolute heights based on the rest position, so the pile ends at its rest
  // height whatever height it started from.
  _sequence = Tween::Sequence()
                  .Append(platform::tween::MoveY(t, _restPosition.y + _raiseHeight, _raiseDuration).SetEase(_raiseCurve))
                  .Append(platform::tween::MoveY(t, _restPosition.y, _descentDuration).SetEase(_descentCurve))
                  .SetLink(GetGameObject());
  // Waits on the sequence because it has an end; the spin and shake are endless and must be killed
  // once it finishes.
  co_await _sequence.AwaitCompletion();
  _rotation.Kill();
  _shake.Kill();
  StartIdleAnimation();
}

// ---- Hits and the change of phase --------------------------------------------------------------

void TrashTransitionController::Awake() {
  // Missing references are logged but don't disable the component; later steps check each one and
  // skip it.
  if (!BossAI) platform::Log::Error("BossAI is not assigned in TrashTransitionController");
  if (!_passiveTrash || !_activeTrashMonster)
    platform::Log::Error("Passive or active trash is not assigned in TrashTransitionController");
}

void TrashTransitionController::OnEnable() {
  // Once the transition is done, hits have no more meaning here, so enabling the component again
  // doesn't subscribe again.
  if (!_transitionDone) Listen();
}
void TrashTransitionController::OnDisable() { StopListening(); }

void TrashTransitionController::OnDestroy() {
  StopListening();
  _shakeTween.Kill();
}

void TrashTransitionController::Listen() {
  // Drops any earlier subscription, so one blow can't be counted twice.
  StopListening();
  auto* boss = BossAI.Get();
  if (!boss) return;
  // Remembers which boss holds the token. If BossAI is later reassigned, the removal still goes to
  // the right one.
  _listened = BossAI;
  _damageToken = boss->onReceiveDamage.Add([this](const Pelorn::qCharacterController::qDamage&) { OnHit(); });
}

void TrashTransitionController::StopListening() {
  if (auto* boss = _listened.Get()) boss->onReceiveDamage.Remove(_damageToken);
  _listened = {};
  _damageToken = {};
}

void TrashTransitionController::OnHit() {
  const double now = platform::Time::GameTime();
  // The interval runs from the last hit that passed this check, not from ignored ones. With 0.2 s
  // and hits at 1.0, 1.1 and 1.25, the second is dropped and the third counts.
  if (now - _lastHitTime < _hitDebounceInterval) return;
  _lastHitTime = now;
  // Further hits while the transition plays stop here, so it isn't started twice.
  if (CurrentHits >= HitsRequired) return;
  ++CurrentHits;
  HitsChanged.Invoke(CurrentHits);
  _shakeTween.Kill();
  if (auto* pile = _passiveTrash.Get()) {
    platform::tween::ShakeSettings shake;
    shake.vibrato = _shakeVibrato;
    shake.randomness = _shakeRandomness;
    _shakeTween = platform::tween::ShakeScale(pile->GetTransform(), _shakeDuration, _shakeStrength, shake)
                      .SetLink(GetGameObject());
  }
  // With HitsRequired at 3 the third hit gets here, after HitsChanged has already reported the 3
  // to its listeners.
  if (CurrentHits >= HitsRequired) _transition = StartRoutine(Transition());
}

// Carries the pile over to the monster. The order matters: the effect plays to its end while the
// pile is still visible, and the swap follows after a further delay. Without an effect it goes
// straight to AnimationCompleted.
platform::Routine TrashTransitionController::Transition() {
  TransitionStarted.Invoke();
  _shakeTween.Kill();
  if (auto* effect = _transitionEffect.Get()) co_await effect->PlayTransition();
  AnimationCompleted.Invoke();
  co_await platform::WaitForSeconds{_postTransitionDelay};
  if (auto* pile = _passiveTrash.Get()) pile->SetActive(false);
  if (auto* monster = _activeTrashMonster.Get()) monster->SetActive(true);
  // The boss becomes vulnerable and aggressive after its monster has been activated, not at the
  // last counted hit.
  if (auto* boss = BossAI.Get()) {
    boss->isImmortal = false;
    boss->passiveToDamage = false;
    boss->agressiveAtFirstSight = true;
  }
  // Set before ThresholdReached, so a listener that switches this component off and on doesn't
  // make it listen again.
  _transitionDone = true;
  StopListening();
  // Despite its name this fires when the whole transition is over, not when the count is reached.
  // The encounter then switches the bar to the boss's real health.
  ThresholdReached.Invoke();
}

// ---- Spots and animation lists -----------------------------------------------------------------

void ThrowTriggerSequence::StartSequence() {
  // Clears spots left over from an earlier run before picking new ones. A required count of zero
  // or less activates none.
  ResetAllTriggers();
  for (int i = 0; i < _requiredCount; ++i) _spots.ActivateRandom();
}

void AnimationSequence::PlayEnterAnimations() {
  // Starts every assigned entry in the same call, without waiting for one to end before the next.
  // Empty slots are skipped.
  for (const auto& animation : _enterAnimations)
    if (animation) animation->Activate(nullptr);
}
void AnimationSequence::PlayExitAnimations() {
  for (const auto& animation : _exitAnimations)
    if (animation) animation->Activate(nullptr);
}

// ---- The encounter -----------------------------------------------------------------------------

BossController* TrashBossEncounterTrigger::BossAI() const {
  // The transition controller is the one source for the boss. Null means that either the
  // controller or its boss is missing, and callers check for it.
  auto* controller = _trashTransitionController.Get();
  return controller ? controller->BossAI.Get() : nullptr;
}

UI::Controller::BossHealthOverlayController* TrashBossEncounterTrigger::Bar() {
  // Loads the panel on first use and keeps it. Without a panel manager the result is null, which
  // callers must allow for.
  if (!_bossHealthOverlay && _panelManager)
    _bossHealthOverlay = _panelManager->LoadPanel<UI::Controller::BossHealthOverlayController>();
  return _bossHealthOverlay.get();
}

void TrashBossEncounterTrigger::OnEnable() {
  StopListening();
  if (auto* controller = _trashTransitionController.Get()) {
    _listenedController = _trashTransitionController;
    _hitsToken = controller->HitsChanged.AddListener([this](int hits) {
      // Before the threshold the bar is fed the number of hits, not the boss's health.
      if (auto* bar = Bar()) bar->UpdateHealth(static_cast<float>(hits));
    });
    _thresholdToken = controller->ThresholdReached.AddListener([this] { OnThreshold(); });
  }
  if (auto* boss = BossAI()) {
    // Stored separately from the controller, so the death listener is removed from the same boss
    // even if the controller's reference changes.
    _listenedBoss = platform::Ref<BossController>(boss);
    _deadToken = boss->onDead.AddListener([this](platform::GameObject*) { OnMonsterDead(); });
  }
}

void TrashBossEncounterTrigger::OnDisable() {
  StopListening();
  if (auto* spots = _throwTriggerSequence.Get()) spots->ResetAllTriggers();
  // Reads the field instead of calling Bar(), which would load the panel just to close it.
  if (_bossHealthOverlay) _bossHealthOverlay->Close();
}

void TrashBossEncounterTrigger::StopListening() {
  if (auto* controller = _listenedController.Get()) {
    controller->HitsChanged.RemoveListener(_hitsToken);
    controller->ThresholdReached.RemoveListener(_thresholdToken);
  }
  if (auto* boss = _listenedBoss.Get()) boss->onDead.RemoveListener(_deadToken);
  // Clearing the references makes a second call do nothing, although the old tokens remain.
  _listenedController = {};
  _listenedBoss = {};
}

void TrashBossEncounterTrigger::OnPlayerEnter(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  // The volume is switched off at the first entry, so walking out and back in doesn't restart the
  // encounter.
  if (auto* volume = _triggerCollider.Get()) volume->SetEnabled(false);
  if (auto* boss = BossAI()) boss->SetEnabled(true);
  if (auto* bar = Bar()) {
    const auto* controller = _trashTransitionController.Get();
    // Gives the bar the number of hits needed, to go with the counts sent by HitsChanged; 0 if
    // there is no controller.
    bar->SetHealth(static_cast<float>(controller ? controller->HitsRequired : 0), false);
    bar->SetHealthBarColor(_preTransitionColor);
    bar->Open();
  }
  if (auto* animations = _animationSequence.Get()) animations->PlayEnterAnimations();
  if (auto* spots = _throwTriggerSequence.Get()) spots->StartSequence();
}

void TrashBossEncounterTrigger::OnThreshold() {
  auto* bar = Bar();
  if (!bar) return;
  // From here the bar takes its values from the boss itself, and the colour change marks the
  // second phase.
  if (auto* boss = BossAI()) bar->SetHealth(*boss, true);
  bar->SetHealthBarColor(_postTransitionColor);
}

void TrashBossEncounterTrigger::OnMonsterDead() {
  if (auto* animations = _animationSequence.Get()) animations->PlayExitAnimations();
  if (auto* spots = _throwTriggerSequence.Get()) spots->ResetAllTriggers();
  // Listeners run after the spots are cleared but before the bar closes.
  _encounterCompleted.Invoke();
  if (auto* bar = Bar()) bar->Close();
}

// ---- Friendly characters -----------------------------------------------------------------------

void FriendlyTrashNpc::Start() {
  if (auto* character = _interactionCharacter.Get()) {
    // Init comes before the first change of state.
    character->Init();
    character->ChangeState<Npc::TerrifiedState>(std::make_shared<Npc::TerrifiedStateSettings>());
  }
  // The facing to return to after pointing.
  _initialRotation = GetTransform().Rotation();
}

void FriendlyTrashNpc::Initialization(platform::Transform* trashBinTransform) {
  _trashBinTransform = platform::Ref<platform::Transform>(trashBinTransform);
}

void FriendlyTrashNpc::ShowFoodInstruction() {
  // _isPointed acts as a busy flag: it refuses a new request while a sequence runs, and for good
  // after PlayTerrified.
  if (!_trashBinTransform || _isPointed) return;
  platform::Vector3 direction = _trashBinTransform->Position() - GetTransform().Position();
  // Drops the height difference, so the character turns on the spot without tilting towards the
  // bin.
  direction.y = 0;
  // The limit is on the squared distance, so 1e-4 means 0.01 units. Closer than that there is no
  // usable direction for LookRotation. Returning before the flag is set leaves the character free
  // to be asked again.
  if (direction.x * direction.x + direction.z * direction.z < 1e-4f) return;
  _isPointed = true;
  _sequence.Kill(true);
  auto& t = GetTransform();
  auto pointing = std::make_shared<Npc::InteractionStateSettings>();
  pointing->AnimationName = "Pointing";
  pointing->NeedShowDialogueCloud = true;
  pointing->DialogueIcon = _foodIcon;
  // Turns to the bin, points for _pointingDuration, turns back and goes back to being terrified.
  // Clearing the flag in the last callback is what allows the next request.
  _sequence = Tween::Sequence()
                  .Append(platform::tween::RotateTo(t, platform::Quaternion::LookRotation(direction), _rotationDuration)
                              .SetEase(_rotationEase))
                  .AppendCallback([this, pointing] {
                    if (auto* character = _interactionCharacter.Get())
                      character->ChangeState<Npc::InteractionState>(pointing);
                  })
                  .AppendInterval(_pointingDuration)
                  .Append(platform::tween::RotateTo(t, _initialRotation, _rotationDuration).SetEase(_rotationEase))
                  .AppendCallback([this] {
                    if (auto* character = _interactionCharacter.Get())
                      character->ChangeState<Npc::TerrifiedState>(std::make_shared<Npc::TerrifiedStateSettings>());
                    _isPointed = false;
                  })
                  .SetLink(GetGameObject());
}

void FriendlyTrashNpc::PlayTerrified() {
  _sequence.Kill(true);
  _sequence = {};
  if (auto* trigger = _interactionTrigger.Get()) trigger->GetGameObject().SetActive(false);
  if (auto* character = _interactionCharacter.Get())
    character->ChangeState<Npc::TerrifiedState>(std::make_shared<Npc::TerrifiedStateSettings>());
  // For good: the character cannot be asked again.
  _isPointed = true;
}

void FriendlyTrashNpc::PlayDance(std::string danceName) {
  auto settings = std::make_shared<Npc::LoopStateSettings>();
  settings->AnimationName = std::move(danceName);
  if (auto* character = _interactionCharacter.Get()) character->ChangeState<Npc::LoopState>(settings);
}

void FriendlyTrashNpc::DebugForSandbox() { platform::Log::Info("Interaction with NPC"); }

void NpcStateCoordinator::Awake() {
  // Hands the bin to each character. If none is assigned they get null, and ShowFoodInstruction
  // does nothing.
  for (const auto& npc : _friendlyNpcs)
    if (npc) npc->Initialization(_trashBinTransform.Get());
}

void NpcStateCoordinator::TerrifyAll() {
  for (const auto& npc : _friendlyNpcs)
    if (npc) npc->PlayTerrified();
}

void NpcStateCoordinator::DanceAll() {
  // An empty list has no valid index to draw, so it must be ruled out first.
  if (_danceAnimations.empty()) return;
  for (const auto& npc : _friendlyNpcs) {
    if (!npc) continue;
    // Drawn anew for each character, so two may get the same dance. The index is used directly,
    // which relies on the upper bound being exclusive: three dances give 0 to 2.
    const int index = platform::Random::Service().Range(0, static_cast<int>(_danceAnimations.size()));
    npc->PlayDance(_danceAnimations[static_cast<std::size_t>(index)]);
  }
}

}  // namespace Kordel::Script::Core::MiniGames::Trash
