#include "platform/content/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace platform::physics {

// Scene data names colliders and bodies; shapes and bodies are built from these fields when
// the component enters the world.
void RegisterPhysicsContentTypes() {
  static const bool once = [] {
    TypeRegistry::Component<Collider>("Platform.Physics.Collider")
        .Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_);
    TypeRegistry::Component<BoxCollider>("Platform.Physics.BoxCollider").Base<Collider>().Field("size", &BoxCollider::size_);
    TypeRegistry::Component<SphereCollider>("Platform.Physics.SphereCollider")
        .Base<Collider>()
        .Field("radius", &SphereCollider::radius_);
    TypeRegistry::Component<CapsuleCollider>("Platform.Physics.CapsuleCollider")
        .Base<Collider>()
        .Field("height", &CapsuleCollider::height_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("direction", &CapsuleCollider::direction_);
    TypeRegistry::Component<Rigidbody>("Platform.Physics.Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_);
    TypeRegistry::Record<WheelFrictionCurve>("Platform.Physics.WheelFrictionCurve")
        .Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
    TypeRegistry::Component<WheelCollider>("Platform.Physics.WheelCollider")
        .Base<Behaviour>()
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    return true;
  }();
  (void)once;
}

}  // namespace platform::physics
