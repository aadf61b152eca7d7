/*
 * Animates scene props and small test helpers: lights, siren, helicopter, tilting platform, blob
 * shadow, skin copying and hit effects. The components do not call one another; they share the
 * shader names and OwnMaterial, which gives null for a missing renderer or index so that callers
 * can skip the material. Some work per frame or physics step, others hand their motion to a tween
 * or routine started once. Most tolerate unset references by leaving out the step concerned.
 */
#include "climb/decoration/decoration.h"

#include <cmath>

#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/sdk/vibration.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/event_system.h"

namespace Kordel::Script::Core::Ascendo::Decoration {

using platform::render::Shader;
using platform::tween::LoopType;
using platform::tween::Tween;
namespace tw = platform::tween;

namespace {
constexpr const char* kStandard = "Standard";
constexpr const char* kUnlit = "Unlit/Color";

// The renderer's own copy of material `index`, or null.
platform::render::Material* OwnMaterial(platform::render::MeshRenderer* renderer, int index) {
  if (!renderer || index < 0 || index >= renderer->MaterialCount()) return nullptr;
  // GetMaterials yields this renderer's own copies, so changing colour or shader here leaves other
  // objects with the same material as they are.
  return renderer->GetMaterials()[static_cast<std::size_t>(index)].get();
}
}  // namespace

void BuildingLights::Start() {
  mr = platform::Ref<platform::render::MeshRenderer>(GetGameObject().GetComponent<platform::render::MeshRenderer>());
  // The default colour has to be read before SetLights paints over it, since switching off
  // restores it from here.
  if (auto* material = WindowMaterial()) defaultColor = material->color;
  SetLights(areLightsOn);
}

platform::render::Material* BuildingLights::WindowMaterial() { return OwnMaterial(mr.Get(), windowMaterialIndex); }

// A call before Start finds no renderer yet and just stores the flag; Start then applies it.
void BuildingLights::SetLights(bool on) {
  areLightsOn = on;
  auto* material = WindowMaterial();
  if (!material) return;
  material->SetShader(Shader::Find(on ? kUnlit : kStandard));
  material->color = on ? lightColor : defaultColor;
}

void StreetLight::SetLight(bool on) {
  isOn = on;
  auto* renderer = GetGameObject().GetComponent<platform::render::MeshRenderer>();
  // The lamp glass is expected at index 1, so a renderer with one material keeps its look while
  // the lights still switch. The colour is set in both directions; the shader makes the difference
  // between on and off.
  if (auto* material = OwnMaterial(renderer, 1)) {
    if (!lights.empty() && lights.front()) material->color = lights.front()->color;
    material->SetShader(Shader::Find(on ? kUnlit : kStandard));
  }
  for (const auto& light : lights)
    if (light) light->GetGameObject().SetActive(on);
}

void PoliceSiren::Start() {
  mr = platform::Ref<platform::render::MeshRenderer>(GetGameObject().GetComponent<platform::render::MeshRenderer>());
  defShader = Shader::Find(kStandard);
  unlitShader = Shader::Find(kUnlit);
  if (!mr || mr->MaterialCount() <= kLampB)
    platform::Log::Warning("PoliceSiren: " + GetGameObject().Name() + " needs at least 5 materials; the lamps stay as they are");
}

void PoliceSiren::Update() {
  if (!isSirenOn) return;
  if (timer > colorInterval) {
    auto* a = OwnMaterial(mr.Get(), kLampA);
    auto* b = OwnMaterial(mr.Get(), kLampB);
    if (a && b) {
      // Lamp A's shader is the state of the siren, no separate flag is kept. With both lamps still
      // standard, lit is false: A turns unlit with the blue light on, B stays standard and red
      // goes off. The next swap reverses this.
      const bool lit = a->GetShader() == unlitShader;
      if (blueLight) blueLight->SetActive(!lit);
      if (redLight) redLight->SetActive(lit);
      a->SetShader(lit ? defShader : unlitShader);
      b->SetShader(lit ? unlitShader : defShader);
    }
    // Reset even when the lamps are missing. The time beyond the interval is dropped, so with an
    // interval of 0.5 s swaps come slightly more than 0.5 s apart.
    timer = 0;
  }
  timer += platform::Time::DeltaTime();
}

void Helicopter::Update() {
  auto& t = GetTransform();
  platform::Vector3 position = t.Position();
  // One full swing takes 2 / hoverFrequency seconds: at frequency 1 the top is reached at 0.5 s
  // and the bottom at 1.5 s. Height is computed from startPos and not added up, so it cannot
  // drift, and x and z stay free for other movement.
  position.y = startPos.y + hoverAmplitude * std::sin(static_cast<float>(platform::Time::FixedTime()) *
                                                      platform::Mathf::PI * hoverFrequency);
  t.SetPosition(position);
  const float degrees = bladeRotateSpeed * platform::Time::DeltaTime();
  for (const auto& blade : blades)
    if (blade) blade->Rotate(platform::Vector3::Forward(), degrees);
  for (const auto& blade : tailBlades)
    if (blade) blade->Rotate(platform::Vector3::Right(), degrees);
}

Tween ProjectorRotation::MakeTween(platform::Transform& moving) {
  return tw::LocalRotate(moving, _rotationVector, _durationDuration);
}

void TiltingPlatformAnimation::Start() {
  auto& t = GetTransform();
  // A second Start would otherwise leave two sequences turning the same transform.
  _sequence.Kill();
  // Both turns are added to the current rotation, so they cancel out and the endless loop does not
  // creep: an angle of (0, 0, 15) is followed by (0, 0, -15). The link ends the loop together with
  // the object.
  _sequence = Tween::Sequence()
                  .Append(tw::LocalRotate(t, _angle, _duration, tw::RotateMode::LocalAxisAdd))
                  .AppendInterval(_timeOnRotationPosition)
                  .Append(tw::LocalRotate(t, _angle * -1.0f, _duration, tw::RotateMode::LocalAxisAdd))
                  .AppendInterval(_interval)
                  .SetDelay(_delay)
                  .SetLoops(-1, LoopType::Restart)
                  .SetLink(GetGameObject());
}

void CharacterShadowController::FixedUpdate() {
  auto* projector = _projector.Get();
  if (!projector) return;
  platform::physics::RaycastHit hit;
  if (!platform::physics::Physics::Raycast(GetTransform().Position(), platform::Vector3::Down(), hit,
                                           _linecastDistance, _layerMask)) {
    // Nothing below within reach: the shadow is hidden, not drawn at full range.
    projector->SetEnabled(false);
    projector->farClipPlane = _linecastDistance;
    return;
  }
  // The extra half unit lets the projection reach past the surface it has to fall on. The size
  // shrinks with height: for _shadowSize 2, a hit at 0.5 gives distance 1 and size 2, a hit at 3.5
  // gives distance 4 and size 0.5.
  const float distance = hit.distance + 0.5f;
  projector->farClipPlane = distance;
  projector->orthographicSize = distance == 0 ? 0 : _shadowSize / distance;
  projector->SetEnabled(true);
}

void CharacterSkinSwicther::CopySkin() {
  if (!targetSkinRoot) return;
  // Inactive parts are included, because a part hidden by the last skin may have to be shown by
  // this one.
  auto targets = targetSkinRoot->GetComponentsInChildren<platform::render::SkinnedMeshRenderer>(true);
  for (const auto& source : targetSkins) {
    if (!source) return;
    platform::render::SkinnedMeshRenderer* match = nullptr;
    // Parts are paired by object name, and the first of several equal names wins. Just the active
    // state and the mesh are taken over; materials stay as they are on the target.
    for (auto* target : targets)
      if (target->GetGameObject().Name() == source->GetGameObject().Name()) {
        match = target;
        break;
      }
    // A rig that lacks one part keeps only what came before it.
    if (!match) return;
    match->GetGameObject().SetActive(source->GetGameObject().ActiveSelf());
    match->SetSharedMesh(source->SharedMesh());
  }
}

float PlayerMovement::PlayerSpeed() const {
  return platform::input::Input::GetKey(platform::input::KeyCode::LeftShift) ? fastSpeed : playerSpeed;
}

void PlayerMovement::Update() {
  if (!characterController) return;
  const platform::Transform* camera = nullptr;
  if (auto* main = platform::render::Camera::Main()) camera = &main->GetTransform();
  // Without a main camera the world axes steer. The camera's forward keeps its vertical part, so
  // looking down while moving ahead also lowers the object.
  const platform::Vector3 forward = camera ? camera->Forward().Normalized() : platform::Vector3::Forward();
  const platform::Vector3 right = camera ? camera->Right() : platform::Vector3::Right();
  const platform::Vector3 move =
      (forward * platform::input::Input::GetAxis("Vertical") + right * platform::input::Input::GetAxis("Horizontal")) *
      (PlayerSpeed() * platform::Time::DeltaTime());
  characterController->SetPosition(characterController->Position() + move);
}

void TeleportTest::Start() {
  if (_dance) {
    // Initialization comes before StartDance, and the dance runs on until the routine stops it
    // about four seconds after the teleport.
    _dance->Initialization();
    _dance->StartDance(-1);
  }
  StartRoutine(Run());
}

platform::Routine TeleportTest::Run() {
  if (_ragdolObject) _ragdolObject->SetActive(true);
  co_await platform::WaitForSeconds{0.05f};
  if (_ragdolObject) _ragdolObject->SetActive(false);
  co_await platform::WaitForSeconds{2.0f};
  co_await platform::NextFrame{};  // after the end of that frame
  if (_player && _teleportPos) _player->Teleport(*_teleportPos, true);
  co_await platform::WaitForSeconds{4.0f};
  if (_dance) _dance->StopDance();
}

void EventSystemDebugger::Update() {
  auto* events = platform::ui::EventSystem::Current();
  // Current can be null when the scene has no event system; the text then keeps its last content.
  if (events && Text) Text->SetText(events->DebugText());
}

// ---- Hit particles of damaging objects ------------------------------------------------------

void EffectOnHitQDamageObject::Start() {
  if (auto* damage = _objectDamage.Get())
    _subscription = damage->onSendDamage.Add([this](const Pelorn::qCharacterController::qDamage& hit) { OnDamage(hit); });
}

void EffectOnHitQDamageObject::OnDestroy() {
  if (auto* damage = _objectDamage.Get()) damage->onSendDamage.Remove(_subscription);
  for (auto& record : _particles)
    if (record.ParticleSystem) platform::Object::Destroy(record.ParticleSystem.Get());
  _particles.clear();
}

void EffectOnHitQDamageObject::OnDamage(const Pelorn::qCharacterController::qDamage& damage) {
  using IGameMember = Core::GameMember::Interface::IGameMember;
  platform::Transform* receiver = damage.receiver.Get();
  // The receiver may be a part of the body, so the member is searched for up the hierarchy. Hits
  // on anything else end here.
  IGameMember* member = receiver ? receiver->GetComponentInParent<IGameMember>() : nullptr;
  if (!member) return;
  // One effect per member at a time: further hits on the same member give neither particles nor
  // vibration until Expire removes the record, while another member can get its own effect
  // meanwhile.
  for (const auto& record : _particles)
    if (record.Receiver == member) return;
  if (_useVibration && member->IsPlayer()) platform::sdk::Vibration().Pulse(kVibrationMilliseconds);
  if (!_particleSystem) return;
  _currentParticle = platform::Instantiate(*_particleSystem);
  if (!_currentParticle) return;
  _particles.push_back({_currentParticle, member});
  _currentParticle->GetTransform().SetPosition(damage.hitPosition + platform::Vector3{0, _offsetY, 0});
  for (auto* particles : _currentParticle->GetComponentsInChildren<platform::render::ParticleSystem>()) {
    // Stopping first makes systems that already began on creation start again at the position just
    // set.
    particles->Stop();
    particles->Play();
  }
  StartRoutine(Expire(_currentParticle));
}

// The reference is taken by value because the routine outlives the call, and a hit on another
// member overwrites _currentParticle during the wait.
platform::Routine EffectOnHitQDamageObject::Expire(platform::Ref<platform::GameObject> particle) {
  co_await platform::WaitForSeconds{_intervalParticle};
  if (particle) platform::Object::Destroy(particle.Get());
  // Runs even if the effect is already gone, since a record left behind would keep this member
  // from getting a new effect.
  std::erase_if(_particles, [&](const ParticleOnQDamage& record) { return record.ParticleSystem == particle; });
}

}  // namespace Kordel::Script::Core::Ascendo::Decoration
