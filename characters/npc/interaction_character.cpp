/*
 * A small state machine drives an NPC's animator. Init builds one object per state and enters
 * idle; ChangeState then exits the old state, gives the new one its settings and enters it, while
 * Update ticks whichever is current. LoopState and TerrifiedState hold an animator bool for as
 * long as they are current, and InteractionState counts down its clip and asks the machine for
 * idle by itself. DancingNPC is a client that calls Init and then starts a loop.
 */
#include "characters/npc/interaction_character.h"

#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Core::Npc {

void DialogueCloud::Initialize(const std::string& text, const std::string& icon) {
  if (auto* label = _text.Get()) {
    label->GetGameObject().SetActive(!text.empty());
    label->SetText(text);
  }
  if (auto* image = _icon.Get()) {
    image->GetGameObject().SetActive(!icon.empty());
    image->sprite = icon;
  }
}

void DialogueCloud::SetText(const std::string& text) {
  if (auto* label = _text.Get()) label->SetText(text);
}

void DialogueCloud::Show() {
  if (auto* parent = _parent.Get()) parent->SetActive(true);
}

void DialogueCloud::Hide() {
  if (auto* parent = _parent.Get()) parent->SetActive(false);
}

void LoopState::Enter() {
  auto* animator = _animator.Get();
  if (!animator) return;
  animator->SetBool(_loopAction, true);
  animator->CrossFadeNormalised(Settings ? Settings->AnimationName : std::string(), 0.2f);
}

void LoopState::Exit() {
  if (auto* animator = _animator.Get()) animator->SetBool(_loopAction, false);
}

void TerrifiedState::Enter() {
  auto* animator = _animator.Get();
  if (!animator) return;
  animator->SetBool(_loopAction, true);
  animator->CrossFadeNormalised("Terrified", 0.2f);
}

void TerrifiedState::Exit() {
  if (auto* animator = _animator.Get()) animator->SetBool(_loopAction, false);
}

void InteractionState::Enter() {
  // Nothing played (no settings, no clip): back to idle on the next frame.
  _animationTime = 0;
  auto* animator = _animator.Get();
  if (!Settings || !animator) return;
  const auto* controller = animator->RuntimeAnimatorController();
  const auto* clip = controller ? controller->FindClip(Settings->AnimationName) : nullptr;
  if (!clip) {
    platform::Log::Error("Animation clip " + Settings->AnimationName + " not found in animator controller.");
    return;
  }
  // A 1.0 s clip keeps the state for 1.1 s.
  _animationTime = clip->length + 0.1f;
  animator->CrossFadeNormalised(Settings->AnimationName, 0.1f);
  if (Settings->NeedShowDialogueCloud) {
    if (auto* cloud = _cloud.Get()) {
      cloud->Initialize(Settings->DialogueText, Settings->DialogueIcon);
      cloud->Show();
    }
  }
}

void InteractionState::ManualUpdate() {
  _animationTime -= platform::Time::DeltaTime();
  // A countdown left at 0 by Enter passes this test even when delta time is 0. The switch runs
  // this state's own Exit before it returns; the object lives on because the map owns it.
  if (_animationTime <= 0) StateMachine.ChangeState<IdleState>();
}

void InteractionState::Exit() {
  if (auto* cloud = _cloud.Get()) cloud->Hide();
}

void InteractionCharacter::Init() {
  _states.clear();
  // The pointer aims into the map just cleared, so it must go too, or the ChangeState below would
  // call Exit on a destroyed state.
  _currentState = nullptr;
  _currentType = typeid(void);
  auto* animator = _animator.Get();
  _states.emplace(typeid(IdleState), std::make_unique<IdleState>(*this));
  _states.emplace(typeid(LoopState), std::make_unique<LoopState>(*this, animator));
  _states.emplace(typeid(InteractionState), std::make_unique<InteractionState>(*this, animator, _dialogueCloud.Get()));
  _states.emplace(typeid(TerrifiedState), std::make_unique<TerrifiedState>(*this, animator));
  ChangeState<IdleState>();
}

void InteractionCharacter::ChangeState(std::type_index state, StateSettingsPtr settings) {
  // Enter is not run again either, so changing a loop's clip means passing through another state
  // first.
  if (_currentState && _currentType == state) return;
  if (_currentState) _currentState->Exit();
  auto found = _states.find(state);
  if (found == _states.end()) return;
  // Enter reads the settings, so they go in first. A null pointer clears those kept from an
  // earlier visit.
  found->second->ApplySettings(std::move(settings));
  _currentState = found->second.get();
  _currentType = state;
  _currentState->Enter();
}

void InteractionCharacter::SetAnimationSpeed(float speed) {
  if (auto* animator = _animator.Get()) animator->speed = speed;
}

void InteractionCharacter::Update() {
  if (_currentState) _currentState->ManualUpdate();
}

void InteractionCharacter::OnEnable() {
  // Enter runs here without an Exit before it, so an interaction also starts its full countdown
  // again.
  if (_currentState) _currentState->Enter();
}

void DancingNPC::Start() {
  auto* character = _interactionCharacter.Get();
  if (!character) return;
  // PlayDance needs the states that Init puts in the map.
  character->Init();
  if (_danceAnimations.empty()) {
    platform::Log::Warning("DancingNPC: no dance animations on " + GetGameObject().Name());
    return;
  }
  const int index = platform::Random::Range(0, static_cast<int>(_danceAnimations.size()));
  PlayDance(_danceAnimations[static_cast<std::size_t>(index)]);
}

void DancingNPC::PlayDance(const std::string& name) {
  // Start has already returned if this reference is empty.
  auto* character = _interactionCharacter.Get();
  character->SetAnimationSpeed(_animationSpeed);
  auto settings = std::make_shared<LoopStateSettings>();
  settings->AnimationName = name;
  character->ChangeState<LoopState>(settings);
}

}  // namespace Kordel::Script::Core::Npc
