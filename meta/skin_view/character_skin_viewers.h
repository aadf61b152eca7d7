/*
 * Declares the preview viewers that show a pooled skin model and the installer that binds them.
 * The container calls Construct to supply the pool, and for the menu also the skin manager; the
 * first ShowSkin then runs Initialize. From there the base class tracks which skin it has on loan,
 * so that it can return exactly that one.
 */
#pragma once

#include <string>

#include "characters/emotions/dance_animation.h"
#include "meta/emotions/emotion_data_config.h"
#include "meta/skin_view/character_skin_view_service.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Meta {

// A preview spot: a point in a hidden stage and the camera that renders it into the UI.
class CharacterSkinListViewerBase : public platform::Behaviour {
 public:
  // The borrowed model is parented here, so turning this point turns the model.
  platform::Ref<platform::Transform> _point;
  platform::Ref<platform::render::Camera> _viewerCamera;
  // Animation states of the emotions played by GUID.
  platform::AssetRef<Core::Emotions::DanceAnimationConfig> _danceAnimationConfig;

  // Only the pointer is kept, so the service has to outlive the viewer's use of it.
  void Construct(ICharacterSkinViewService& viewService) { _viewService = &viewService; }
  static inline const platform::di::Members<&CharacterSkinListViewerBase::Construct> InjectMembers{};

  void Awake() override;
  // An override must call the base version, which sets the flag that InitializeIfNeeded checks;
  // without it every ShowSkin would initialize again.
  virtual void Initialize();
  void InitializeIfNeeded() {
    if (!_isInitialized) Initialize();
  }
  void ShowSkin(const std::string& skinGuid);
  void HideSkin();
  void RotateView(platform::Vector3 eulerAngles);
  void PlayEmotion(const std::string& animationGuid, float delay, float duration);
  void PlayEmotionOnName(const std::string& emotionName, float delay, float duration);
  void StopEmotion();

  const Core::Emotions::DanceAnimationConfig* DanceAnimationConfig() const { return _danceAnimationConfig.Get(); }
  const std::string& CurrentGuid() const { return _currentGuid; }
  Core::Emotions::DanceAnimation* Dance() const { return _danceAnimation.Get(); }

 protected:
  ICharacterSkinViewService* _viewService = nullptr;

 private:
  void StartEmotion(std::string emotionName, float delay, float duration);
  platform::Ref<Core::Emotions::DanceAnimation> _danceAnimation;
  bool _isInitialized = false;
  // The skin now on loan from the pool, empty when there is none. Return is called with this id.
  std::string _currentGuid;
  platform::Quaternion _defaultRotation = platform::Quaternion::Identity();
  platform::RoutineHandle _playEmotionRoutine;
};

// The main menu's model: follows every worn or previewed skin.
class MenuCharacterSkinViewer final : public CharacterSkinListViewerBase {
 public:
  void Construct(CharacterSkinManager& skinManager) { _skinManager = &skinManager; }
  // This member hides the base's list, so the base is named in it; otherwise the pool would not be
  // injected.
  static inline const platform::di::Members<platform::di::base<CharacterSkinListViewerBase>,
                                            &MenuCharacterSkinViewer::Construct>
      InjectMembers{};
  void Initialize() override;
  // Ends the subscription, whose callback holds a pointer to this viewer and would call ShowSkin
  // on a destroyed one.
  void OnDestroy() override { _disposables.reset(); }

 private:
  CharacterSkinManager* _skinManager = nullptr;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

// The offer popups' model.
class OfferCharacterSkinViewer final : public CharacterSkinListViewerBase {};

// Binds the pool (made on first use) and the scene's two viewers.
class CharacterSkinViewerBaseInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<MenuCharacterSkinViewer> _characterSkinViewerBase;
  platform::Ref<OfferCharacterSkinViewer> _offerCharacterSkinViewer;
  platform::Ref<platform::Transform> _cacheRoot;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Meta
