#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/type_name.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::Npc {

// Base of every state's settings record.
class StateSettingsBase {
 public:
  virtual ~StateSettingsBase() = default;
};
using StateSettingsPtr = std::shared_ptr<const StateSettingsBase>;

class IdleStateSettings : public StateSettingsBase {};
class LoopStateSettings : public StateSettingsBase {
 public:
  std::string AnimationName;
};
class InteractionStateSettings : public StateSettingsBase {
 public:
  std::string AnimationName;
  bool NeedShowDialogueCloud = false;
  std::string DialogueText;
  std::string DialogueIcon;
};
class TerrifiedStateSettings : public StateSettingsBase {};

// Settings of another record type than the state reads: a programming fault.
class InvalidCastError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class StateBase;

class IInteractionCharacterStateMachine {
 public:
  virtual ~IInteractionCharacterStateMachine() = default;
  // Asking for the current state's type drops the settings.
  virtual void ChangeState(std::type_index state, StateSettingsPtr settings) = 0;
  template <typename T>
  void ChangeState(StateSettingsPtr settings = nullptr) {
    ChangeState(typeid(T), std::move(settings));
  }
};

class StateBase {
 public:
  explicit StateBase(IInteractionCharacterStateMachine& stateMachine) : StateMachine(stateMachine) {}
  virtual ~StateBase() = default;
  virtual void Enter() {}
  virtual void Exit() {}
  virtual void ManualUpdate() {}
  virtual void ApplySettings(StateSettingsPtr settings) = 0;

 protected:
  IInteractionCharacterStateMachine& StateMachine;
};

template <typename TSettings>
class InteractionCharacterStateBase : public StateBase {
 public:
  using StateBase::StateBase;
  void ApplySettings(StateSettingsPtr settings) override {
    if (!settings) {
      Settings.reset();
      return;
    }
    auto typed = std::dynamic_pointer_cast<const TSettings>(settings);
    if (!typed) {
      const StateSettingsBase& given = *settings;  // typeid of a named object: no call inside it
      throw InvalidCastError("Cannot cast " + platform::TypeNames::Of(typeid(given)).full + " to " +
                             platform::TypeNames::Of<TSettings>().full);
    }
    Settings = std::move(typed);
  }

 protected:
  std::shared_ptr<const TSettings> Settings;
};

// The speech bubble over an NPC.
class DialogueCloud : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> _parent;
  platform::Ref<platform::ui::Text> _text;
  platform::Ref<platform::ui::Image> _icon;

  // The text shows only when given; the icon, when the bubble has one, only when given.
  void Initialize(const std::string& text, const std::string& icon);
  void SetText(const std::string& text);
  void Show();
  void Hide();
};

class IdleState : public InteractionCharacterStateBase<IdleStateSettings> {
 public:
  using InteractionCharacterStateBase::InteractionCharacterStateBase;
};

class LoopState : public InteractionCharacterStateBase<LoopStateSettings> {
 public:
  LoopState(IInteractionCharacterStateMachine& machine, platform::animation::Animator* animator)
      : InteractionCharacterStateBase(machine), _animator(animator) {}
  void Enter() override;
  void Exit() override;

 private:
  platform::Ref<platform::animation::Animator> _animator;
  std::string _loopAction = "LoopAction";
};

// Plays one clip, with the bubble when asked, and goes back to idle after the clip on game time.
class InteractionState : public InteractionCharacterStateBase<InteractionStateSettings> {
 public:
  InteractionState(IInteractionCharacterStateMachine& machine, platform::animation::Animator* animator,
                   DialogueCloud* cloud)
      : InteractionCharacterStateBase(machine), _animator(animator), _cloud(cloud) {}
  void Enter() override;
  void Exit() override;
  void ManualUpdate() override;

 private:
  platform::Ref<platform::animation::Animator> _animator;
  platform::Ref<DialogueCloud> _cloud;
  float _animationTime = 0;
};

class TerrifiedState : public InteractionCharacterStateBase<TerrifiedStateSettings> {
 public:
  TerrifiedState(IInteractionCharacterStateMachine& machine, platform::animation::Animator* animator)
      : InteractionCharacterStateBase(machine), _animator(animator) {}
  void Enter() override;
  void Exit() override;

 private:
  platform::Ref<platform::animation::Animator> _animator;
  std::string _loopAction = "LoopAction";
};

// A decorative character playing idle, a loop, a one-shot interaction or a terrified loop.
class InteractionCharacter : public platform::Behaviour, public IInteractionCharacterStateMachine {
 public:
  platform::Ref<platform::animation::Animator> _animator;
  platform::Ref<DialogueCloud> _dialogueCloud;

  // Builds the states and enters idle; the owning script calls it once when it starts.
  void Init();
  using IInteractionCharacterStateMachine::ChangeState;
  void ChangeState(std::type_index state, StateSettingsPtr settings) override;
  void SetAnimationSpeed(float speed);
  template <typename T>
  bool IsIn() const {
    auto found = _states.find(typeid(T));
    return found != _states.end() && found->second.get() == _currentState;
  }

  void Update() override;
  // A re-enabled character restarts its state's animation.
  void OnEnable() override;

 private:
  std::map<std::type_index, std::unique_ptr<StateBase>> _states;
  StateBase* _currentState = nullptr;
  std::type_index _currentType = typeid(void);
};

// Dances one of its animations, picked at random, a little slowed.
class DancingNPC : public platform::Behaviour {
 public:
  platform::Ref<InteractionCharacter> _interactionCharacter;
  float _animationSpeed = 0.75f;
  std::vector<std::string> _danceAnimations;

  void Start() override;

 private:
  void PlayDance(const std::string& name);
};

}  // namespace Kordel::Script::Core::Npc
