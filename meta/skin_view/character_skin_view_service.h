#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/disposable.h"
#include "platform/render/camera.h"
#include "platform/render/command_buffer.h"

namespace Kordel::Script::Meta {

class CharacterSkinManager;

// One 3D model per skin, lent to the preview cameras: the first camera renders it, any other
// camera showing the same skin copies the owner's picture at the end of its frame.
class ICharacterSkinViewService {
 public:
  virtual ~ICharacterSkinViewService() = default;
  virtual void Initialize() = 0;
  // The model's animator, or null for a skin the pool does not know.
  virtual platform::animation::Animator* Borrow(const std::string& skinGuid, platform::Transform* parent,
                                                platform::render::Camera* cam) = 0;
  virtual void Return(const std::string& skinGuid, platform::render::Camera* cam) = 0;
};

class CharacterSkinViewService final : public ICharacterSkinViewService, public platform::reactive::IDisposable {
 public:
  CharacterSkinViewService(CharacterSkinManager& skinManager, platform::Transform* cacheRoot);
  ~CharacterSkinViewService() override;

  void Initialize() override;
  platform::animation::Animator* Borrow(const std::string& skinGuid, platform::Transform* parent,
                                        platform::render::Camera* cam) override;
  void Return(const std::string& skinGuid, platform::render::Camera* cam) override;
  void Dispose() override;

  // For tests and tools: who renders a skin now, and the copy command a camera holds for it.
  platform::render::Camera* OwnerOf(const std::string& skinGuid) const;
  std::shared_ptr<platform::render::CommandBuffer> CopyCommandOf(const std::string& skinGuid,
                                                                 platform::render::Camera* cam) const;
  platform::GameObject* ModelOf(const std::string& skinGuid) const;

 private:
  struct Viewer {
    platform::Ref<platform::render::Camera> camera;
    // Where the model stands for this viewer.
    platform::Ref<platform::Transform> point;
    std::shared_ptr<platform::render::CommandBuffer> copy;
  };
  struct SkinEntry {
    std::vector<Viewer> Viewers;
    platform::Ref<platform::GameObject> Model;
    platform::Ref<platform::animation::Animator> Animator;
    std::shared_ptr<platform::render::RenderTexture> MasterRT;
    platform::Ref<platform::render::Camera> OwnerCam;
  };

  void TakeOwnership(SkinEntry& entry, Viewer& viewer);
  void AttachCopy(const std::string& skinGuid, SkinEntry& entry, Viewer& viewer);
  static void DetachCopy(Viewer& viewer);

  CharacterSkinManager& _skinManager;
  platform::Ref<platform::Transform> _cacheRoot;
  std::map<std::string, SkinEntry> _skins;
  bool _initialized = false;
  bool _disposed = false;
};

}  // namespace Kordel::Script::Meta
