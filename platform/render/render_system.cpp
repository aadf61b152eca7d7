#include "platform/render/render_system.h"

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"

namespace platform::render {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  handlers_.push_back(engine_.AddPhaseHandler(Phase::LateTick, [this] { AdvanceEffects(); }));
  handlers_.push_back(engine_.AddPhaseHandler(Phase::Render, [this] { RenderCameras(); }));
}

RenderSystem::~RenderSystem() {
  for (auto id : handlers_) engine_.RemovePhaseHandler(id);
}

RenderSystem& RenderSystem::Current() { return Engine::Current().Subsystem<RenderSystem>(); }

RenderSystem* RenderSystem::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSubsystem<RenderSystem>() : nullptr;
}

void RenderSystem::AdvanceEffects() {
  const TimeState& time = engine_.GetTime();
  particles_.ForEach([&](ParticleSystem& p) { p.Advance(time.deltaTime, time.unscaledDeltaTime); });
  trails_.ForEach([&](TrailRenderer& t) { t.Sample(time.time); });
}

void RenderSystem::RenderCameras() {
  for (Camera* camera : Camera::AllCameras())
    if (camera->TargetTexture() || camera->CommandBufferCount() > 0) RenderCamera(*camera);
}

void RenderSystem::RenderCamera(Camera& camera) {
  if (const auto& target = camera.TargetTexture(); target && target->Create()) {
    if (backend_) {
      backend_->DrawCamera(camera, *target);
    } else if (camera.clearFlags == CameraClearFlags::SolidColor) {
      target->Fill(camera.backgroundColor);
    } else if (camera.clearFlags == CameraClearFlags::Skybox) {
      Scene* scene = camera.GetGameObject().GetScene();
      const auto& sky = scene ? RenderSettings::Of(*scene).skybox : nullptr;
      target->Fill(sky ? sky->color : camera.backgroundColor);
    }
  }
  for (const auto& buffer : camera.GetCommandBuffers(CameraEvent::AfterEverything)) buffer->Execute();
}

}  // namespace platform::render
