#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace platform::render {

class Camera;
class Renderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class RenderTexture;

// Enabled components of one kind in creation order; safe to change while walked.
template <typename T>
class ComponentList {
 public:
  void Add(T* item) {
    // Holes are only there during a walk, and adds wait for its end.
    auto at = std::lower_bound(items_.begin(), items_.end(), item,
                               [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
    if (at != items_.end() && *at == item) return;
    if (walking_ > 0) pending_.push_back(item);
    else items_.insert(at, item);
  }
  void Remove(T* item) {
    std::erase(pending_, item);
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    if (walking_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  // Calls visit for each item; items added meanwhile are seen next time.
  template <typename F>
  void ForEach(F&& visit) {
    ++walking_;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) visit(*item);
    if (--walking_ > 0) return;
    if (holes_) std::erase(items_, nullptr);
    holes_ = false;
    for (T* item : std::exchange(pending_, {})) Add(item);
  }
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (T* item : items_)
      if (item) out.push_back(item);
    return out;
  }
  std::size_t Size() const { return items_.size() - static_cast<std::size_t>(std::count(items_.begin(), items_.end(), nullptr)); }

 private:
  std::vector<T*> items_;
  std::vector<T*> pending_;
  int walking_ = 0;
  bool holes_ = false;
};

// Draws a camera's view into its target texture. The desktop window binds one; headless the
// null renderer only clears the texture to the camera's background.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual void DrawCamera(Camera& camera, RenderTexture& target) = 0;
};

// The engine's renderers, cameras, lights and effects. Effects (particles, trails) advance
// after LateUpdate; cameras with a target texture draw into it in the render phase, and every
// camera then runs its command lists.
class RenderSystem final : public EngineSubsystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  static RenderSystem& Current();
  static RenderSystem* Find();

  // Not owned; null restores the null renderer.
  void SetBackend(IRenderBackend* backend) { backend_ = backend; }

  ComponentList<Renderer>& Renderers() { return renderers_; }
  ComponentList<Camera>& Cameras() { return cameras_; }
  ComponentList<Light>& Lights() { return lights_; }
  ComponentList<ParticleSystem>& ParticleSystems() { return particles_; }
  ComponentList<TrailRenderer>& Trails() { return trails_; }

  // Draws the camera into its target (when it has one), then runs its command lists.
  void RenderCamera(Camera& camera);

 private:
  void AdvanceEffects();
  void RenderCameras();

  Engine& engine_;
  std::vector<Engine::HandlerId> handlers_;
  IRenderBackend* backend_ = nullptr;
  ComponentList<Renderer> renderers_;
  ComponentList<Camera> cameras_;
  ComponentList<Light> lights_;
  ComponentList<ParticleSystem> particles_;
  ComponentList<TrailRenderer> trails_;
};

}  // namespace platform::render
