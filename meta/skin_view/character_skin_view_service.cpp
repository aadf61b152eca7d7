/*
 * Keeps one instantiated model per skin and shares it among several preview cameras. Initialize
 * fills the pool with hidden models; Borrow makes the first camera the owner, which gets the model
 * itself, and gives later cameras a command buffer that blits the owner's texture. Return hands
 * ownership on or puts the model back under the cache root, and Dispose ends all of it. The viewer
 * list, OwnerCam and MasterRT of an entry must change together, because the copies are recorded
 * from MasterRT.
 */
#include "meta/skin_view/character_skin_view_service.h"

#include <algorithm>

#include "meta/skins/character_skin_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/texture.h"

namespace Kordel::Script::Meta {

using platform::render::CameraEvent;

CharacterSkinViewService::CharacterSkinViewService(CharacterSkinManager& skinManager, platform::Transform* cacheRoot)
    : _skinManager(skinManager), _cacheRoot(cacheRoot) {}

CharacterSkinViewService::~CharacterSkinViewService() { Dispose(); }

// Runs once, so viewers sharing the pool may all call it. A skin without a template or instance
// gets no entry, and Borrow then answers null for it.
void CharacterSkinViewService::Initialize() {
  if (_initialized) return;
  _initialized = true;
  for (CharacterSkin* skin : _skinManager.Skins()) {
    const auto& view = skin->ViewTemplate();
    if (!view) {
      platform::Log::Error("[CharacterSkinViewService] Skin " + skin->Name() + " has no view template");
      continue;
    }
    platform::InstantiateParams params;
    params.parent = _cacheRoot.Get();
    params.keepWorldPose = false;
    auto model = platform::InstantiateTemplate(*view, params);
    if (!model) continue;
    model->SetActive(false);
    SkinEntry entry;
    entry.Model = model;
    entry.Animator = model->GetComponentInChildren<platform::animation::Animator>(true);
    // With two skins of the same id the later one wins, and the earlier model is destroyed so it
    // does not stay orphaned under the cache root.
    if (auto old = _skins.find(skin->Id()); old != _skins.end() && old->second.Model)
      platform::Object::Destroy(old->second.Model.Get());
    _skins[skin->Id()] = std::move(entry);
  }
}

// Sets MasterRT from the camera's current target, so it has to run before AttachCopy is called for
// other viewers. Without a point the model stands at the camera's own transform.
void CharacterSkinViewService::TakeOwnership(SkinEntry& entry, Viewer& viewer) {
  auto* cam = viewer.camera.Get();
  entry.OwnerCam = viewer.camera;
  entry.MasterRT = cam ? cam->TargetTexture() : nullptr;
  if (auto* model = entry.Model.Get()) {
    platform::Transform* point = viewer.point.Get();
    if (!point && cam) point = &cam->GetGameObject().GetTransform();
    model->GetTransform().SetParentAndReset(point);
    model->SetActive(true);
  }
  if (auto* animator = entry.Animator.Get()) animator->SetEnabled(true);
}

void CharacterSkinViewService::AttachCopy(const std::string& skinGuid, SkinEntry& entry, Viewer& viewer) {
  auto* cam = viewer.camera.Get();
  if (!cam) return;
  viewer.copy = std::make_shared<platform::render::CommandBuffer>();
  viewer.copy->name = "Blit " + skinGuid + " to " + cam->GetGameObject().Name();
  // The source texture is fixed when the command is recorded. A change of owner therefore needs a
  // new buffer, not just a new MasterRT.
  viewer.copy->Blit(entry.MasterRT, cam->TargetTexture());
  cam->AddCommandBuffer(CameraEvent::AfterEverything, viewer.copy);
}

// Takes the buffer off the camera before releasing it. A viewer without a copy, such as the owner,
// is left alone, so callers need not check.
void CharacterSkinViewService::DetachCopy(Viewer& viewer) {
  if (!viewer.copy) return;
  if (auto* cam = viewer.camera.Get()) cam->RemoveCommandBuffer(CameraEvent::AfterEverything, viewer.copy);
  viewer.copy->Release();
  viewer.copy.reset();
}

platform::animation::Animator* CharacterSkinViewService::Borrow(const std::string& skinId, platform::Transform* parent,
                                                                platform::render::Camera* cam) {
  auto it = _skins.find(skinId);
  if (it == _skins.end() || !cam) return nullptr;
  SkinEntry& entry = it->second;
  // A camera counts once per skin: borrowing again returns the same animator, and the parent
  // passed the second time is ignored.
  auto present = std::find_if(entry.Viewers.begin(), entry.Viewers.end(),
                              [cam](const Viewer& v) { return v.camera.Get() == cam; });
  if (present == entry.Viewers.end()) {
    entry.Viewers.push_back({platform::Ref<platform::render::Camera>(cam), platform::Ref<platform::Transform>(parent), {}});
    Viewer& viewer = entry.Viewers.back();
    if (!entry.OwnerCam) TakeOwnership(entry, viewer);
    else AttachCopy(skinId, entry, viewer);
  }
  return entry.Animator.Get();
}

void CharacterSkinViewService::Return(const std::string& skinId, platform::render::Camera* cam) {
  auto it = _skins.find(skinId);
  if (it == _skins.end()) return;
  SkinEntry& entry = it->second;
  auto leaving = std::find_if(entry.Viewers.begin(), entry.Viewers.end(),
                              [cam](const Viewer& v) { return v.camera.Get() == cam; });
  if (leaving == entry.Viewers.end()) return;
  DetachCopy(*leaving);
  entry.Viewers.erase(leaving);
  // A camera that only copied leaves no trace on the others, so the model stays where it is.
  if (entry.OwnerCam.Get() != cam) return;
  if (!entry.Viewers.empty()) {
    // The next viewer renders the model at its own point; it no longer copies, and every other
    // viewer copies from its picture instead of the one that left.
    Viewer& next = entry.Viewers.front();
    // With viewers A, B and C, when owner A leaves, B drops its copy and takes the model, then C
    // is recorded again from B's texture. Viewers are kept in order of borrowing, so the
    // longest-waiting one inherits.
    DetachCopy(next);
    TakeOwnership(entry, next);
    for (std::size_t i = 1; i < entry.Viewers.size(); ++i) {
      DetachCopy(entry.Viewers[i]);
      AttachCopy(skinId, entry, entry.Viewers[i]);
    }
    return;
  }
  entry.OwnerCam = {};
  entry.MasterRT.reset();
  if (auto* animator = entry.Animator.Get()) animator->SetEnabled(false);
  if (auto* model = entry.Model.Get()) {
    model->SetActive(false);
    model->GetTransform().SetParentAndReset(_cacheRoot.Get());
  }
}

void CharacterSkinViewService::Dispose() {
  if (_disposed) return;
  _disposed = true;
  for (auto& [guid, entry] : _skins) {
    // Off the live cameras first, so none runs a released list.
    for (Viewer& viewer : entry.Viewers) DetachCopy(viewer);
    entry.Viewers.clear();
    // A lent model hangs under a viewer's point, not under the cache root, so destroying the root
    // alone would miss it.
    if (auto* model = entry.Model.Get()) platform::Object::Destroy(model);
  }
  _skins.clear();
  if (auto* root = _cacheRoot.Get()) platform::Object::Destroy(&root->GetGameObject());
}

platform::render::Camera* CharacterSkinViewService::OwnerOf(const std::string& skinGuid) const {
  auto it = _skins.find(skinGuid);
  return it == _skins.end() ? nullptr : it->second.OwnerCam.Get();
}

std::shared_ptr<platform::render::CommandBuffer> CharacterSkinViewService::CopyCommandOf(const std::string& skinGuid,
                                                                                        platform::render::Camera* cam) const {
  auto it = _skins.find(skinGuid);
  if (it == _skins.end()) return nullptr;
  for (const Viewer& viewer : it->second.Viewers)
    if (viewer.camera.Get() == cam) return viewer.copy;
  return nullptr;
}

platform::GameObject* CharacterSkinViewService::ModelOf(const std::string& skinGuid) const {
  auto it = _skins.find(skinGuid);
  return it == _skins.end() ? nullptr : it->second.Model.Get();
}

}  // namespace Kordel::Script::Meta
