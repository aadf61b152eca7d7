#pragma once

#include <string>

#include "foundation/runtime/runtime_constants.h"
#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/physics/collider.h"
#include "platform/reactive/subject.h"
#include "platform/render/renderer.h"

namespace Torvel::MiniGame::Garden {

// A zone of a box collider on the same object (made a trigger when the component wakes) that
// reports colliders of one tag. Enters closer together than the delay (local wall-clock time)
// are ignored; stays and exits are always reported.
class GardenTriggerBoxCollider : public platform::Behaviour {
 public:
  // Empty: any collider.
  std::string requiredTag = Kordel::Script::RuntimeConstants::Tags::PlayerTag;
  float delayToEnterSeconds = 0;
  // The player's fall trigger uses -1.
  int Id = 0;
  platform::Ref<platform::render::MeshRenderer> MeshRenderer;

  platform::reactive::Observable<platform::physics::Collider*> OnEnter() const { return _onEnter.AsObservable(); }
  platform::reactive::Observable<platform::physics::Collider*> OnExit() const { return _onExit.AsObservable(); }
  platform::reactive::Observable<platform::physics::Collider*> OnStay() const { return _onStay.AsObservable(); }
  // Looked up once.
  platform::physics::BoxCollider* Collider();
  platform::Transform& CachedTransform();

  void Awake() override;
  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerStay(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
  void OnDestroy() override;

 private:
  bool PassesTag(const platform::physics::Collider& other) const;

  platform::reactive::Subject<platform::physics::Collider*> _onEnter;
  platform::reactive::Subject<platform::physics::Collider*> _onExit;
  platform::reactive::Subject<platform::physics::Collider*> _onStay;
  platform::physics::BoxCollider* _collider = nullptr;
  platform::Transform* _transform = nullptr;
  platform::DateTime _lastEnter = platform::DateTime::MinValue();
};

}  // namespace Torvel::MiniGame::Garden
