#pragma once

// Self-contained scene decorations and developer helpers: each runs from its own hooks and the
// values set on it in the scene.

#include <memory>
#include <vector>

#include "characters/game_member/base_game_member.h"
#include "characters/kit/q_object_damage.h"
#include "climb/props/prop_animations.h"
#include "platform/core/layer_mask.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::Core::Ascendo::Decoration {

// Window lights of a building: the window material glows unlit in a light colour, or goes back
// to the colour it had at start.
class BuildingLights : public platform::Behaviour {
 public:
  int windowMaterialIndex = 0;
  platform::Color lightColor = platform::Color::White();
  bool areLightsOn = false;

  void Start() override;
  void SetLights(bool on);
  platform::Color DefaultColor() const { return defaultColor; }

 private:
  platform::render::Material* WindowMaterial();
  platform::Color defaultColor;
  platform::Ref<platform::render::MeshRenderer> mr;
};

class StreetLight : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::render::Light>> lights;
  bool isOn = false;

  void Start() override { SetLight(isOn); }
  void SetLight(bool on);
};

// Blue and red swap every colorInterval while the siren is on (materials 3 and 4 of the body).
class PoliceSiren : public platform::Behaviour {
 public:
  static constexpr int kLampA = 3, kLampB = 4;
  platform::Ref<platform::GameObject> blueLight;
  platform::Ref<platform::GameObject> redLight;
  bool isSirenOn = false;
  float colorInterval = 0.5f;

  void Start() override;
  void Update() override;

 private:
  float timer = 0;
  platform::Ref<platform::render::MeshRenderer> mr;
  const platform::render::Shader* defShader = nullptr;
  const platform::render::Shader* unlitShader = nullptr;
};

class Helicopter : public platform::Behaviour {
 public:
  float bladeRotateSpeed = 720;  // degrees per second
  std::vector<platform::Ref<platform::Transform>> blades;
  std::vector<platform::Ref<platform::Transform>> tailBlades;
  float hoverFrequency = 1;
  float hoverAmplitude = 0.05f;

  void Start() override { startPos = GetTransform().Position(); }
  void Update() override;

 private:
  platform::Vector3 startPos{};
};

// A searchlight that sweeps back and forth.
class ProjectorRotation : public Project::DemoObject::Animation::YoyoTweenAnimation {
 public:
  platform::Vector3 _rotationVector{0, 0.1f, 0};

 protected:
  platform::tween::Tween MakeTween(platform::Transform& moving) override;
};

// Tilts by an angle, holds, tilts back, rests; endlessly after one initial delay.
class TiltingPlatformAnimation : public platform::Behaviour {
 public:
  float _delay = 0;
  float _timeOnRotationPosition = 1;
  float _interval = 1;
  float _duration = 0.5f;
  platform::Vector3 _angle{90, 0, 0};

  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }

 private:
  platform::tween::Tween _sequence;
};

// The blob shadow's projector: what the window draws under a character.
class ShadowProjector : public platform::Behaviour {
 public:
  float farClipPlane = 5;
  float orthographicSize = 1;
};

// Keeps a blob shadow under the character that shrinks as it rises.
class CharacterShadowController : public platform::Behaviour {
 public:
  platform::Ref<ShadowProjector> _projector;
  float _linecastDistance = 5;
  platform::LayerMask _layerMask = platform::kDefaultRaycastLayers;
  float _shadowSize = 1;

  void FixedUpdate() override;
};

// Copies meshes onto the same-named renderers of another rig.
class CharacterSkinSwicther : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::render::SkinnedMeshRenderer>> targetSkins;
  platform::Ref<platform::GameObject> targetSkinRoot;

  void CopySkin();
};

// A live hit particle and the member it plays on.
struct ParticleOnQDamage {
  platform::Ref<platform::GameObject> ParticleSystem;
  Core::GameMember::Interface::IGameMember* Receiver = nullptr;
};

// A hit particle where a damaging object of the kit hits a member, at most one a member at a
// time, gone after _intervalParticle; the player's device gives a short pulse.
class EffectOnHitQDamageObject : public platform::Behaviour {
 public:
  static constexpr int kVibrationMilliseconds = 40;
  platform::Ref<Pelorn::qCharacterController::qObjectDamage> _objectDamage;
  platform::AssetRef<platform::Template> _particleSystem;
  float _intervalParticle = 0.4f;
  float _offsetY = 1;
  bool _useVibration = true;

  void Start() override;
  void OnDestroy() override;
  void OnDamage(const Pelorn::qCharacterController::qDamage& damage);
  const std::vector<ParticleOnQDamage>& Particles() const { return _particles; }

 private:
  platform::Routine Expire(platform::Ref<platform::GameObject> particle);

  platform::Ref<platform::GameObject> _currentParticle;
  std::vector<ParticleOnQDamage> _particles;
  platform::reactive::EventToken _subscription;
};

// Developer: free movement with the keyboard axes (Left Shift for the fast speed).
class PlayerMovement : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> characterController;
  float playerSpeed = 2;
  float fastSpeed = 2;

  float PlayerSpeed() const;
  void Update() override;
};

// Developer: a scene with one enemy member.
class EnemyTestScene : public platform::Behaviour {
 public:
  platform::Ref<Core::GameMember::Base::BaseGameMember> GameMember;
  void Start() override {
    if (GameMember) GameMember->Initialization();
  }
};

// Developer: a dancer, a ragdoll flash and a teleport of the player.
class TeleportTest : public platform::Behaviour {
 public:
  platform::Ref<Core::GameMember::Base::BaseGameMember> _player;
  platform::Ref<Core::GameMember::Base::BaseGameMember> _dance;
  platform::Ref<platform::GameObject> _ragdolObject;
  platform::Ref<platform::Transform> _teleportPos;

  void Start() override;

 private:
  platform::Routine Run();
};

// Developer: the UI event state on screen.
class EventSystemDebugger : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> Text;
  void Update() override;
};

}  // namespace Kordel::Script::Core::Ascendo::Decoration
