#include "platform/engine/object.h"

#include "platform/engine/engine.h"

namespace platform {

Object::Object() : instanceId_(Engine::Current().NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {
  lifeline_->target = this;
}

Object::~Object() { lifeline_->target = nullptr; }

std::string Object::ToString() const { return TypeName(); }

void Object::Destroy(Object* target, float delaySeconds) {
  if (!target || target->IsDestroyed()) return;
  Engine::Current().DestroyDeferred(*target, delaySeconds);
}

void Object::DestroyNow(Object* target) {
  if (!target || target->IsDestroyed()) return;
  Engine::Current().DestroyNow(*target);
}

}  // namespace platform
