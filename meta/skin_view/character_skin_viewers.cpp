/*
 * Connects preview spots in the scene to the shared model pool. ShowSkin gives back the current
 * model, borrows the new one for the spot's camera and hands its animator to the dance component,
 * through which emotions are then played at once or after a delay. The menu viewer also subscribes
 * to skin changes and feeds them to ShowSkin, while the installer registers the pool and the
 * viewers that are set.
 */
#include "meta/skin_view/character_skin_viewers.h"

#include "meta/skins/character_skin_manager.h"
#include "platform/di/container_builder.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta {

void CharacterSkinListViewerBase::Awake() {
  _danceAnimation = GetComponent<Core::Emotions::DanceAnimation>();
  // Taken before any RotateView call, since ShowSkin restores this rotation for each new model.
  if (auto* point = _point.Get()) _defaultRotation = point->LocalRotation();
  HideSkin();
}

void CharacterSkinListViewerBase::Initialize() {
  _isInitialized = true;
  if (_viewService) _viewService->Initialize();
}

void CharacterSkinListViewerBase::ShowSkin(const std::string& skinGuid) {
  InitializeIfNeeded();
  if (!_viewService) return;
  auto* camera = _viewerCamera.Get();
  // The old skin goes back first, because one camera must not hold two models in its picture. The
  // id is cleared before borrowing, so an unknown skin leaves it empty and a later call returns
  // nothing twice.
  if (!_currentGuid.empty()) _viewService->Return(_currentGuid, camera);
  _currentGuid.clear();
  auto* animator = _viewService->Borrow(skinGuid, _point.Get(), camera);
  if (!animator) return;
  if (auto* dance = _danceAnimation.Get()) dance->SetAnimator(animator);
  _currentGuid = skinGuid;
  if (auto* point = _point.Get()) point->SetLocalRotation(_defaultRotation);
  GetGameObject().SetActive(true);
}

void CharacterSkinListViewerBase::HideSkin() {
  if (_viewService && !_currentGuid.empty()) _viewService->Return(_currentGuid, _viewerCamera.Get());
  GetGameObject().SetActive(false);
  _currentGuid.clear();
  StopEmotion();
}

void CharacterSkinListViewerBase::RotateView(platform::Vector3 eulerAngles) {
  if (auto* point = _point.Get()) point->SetEulerAngles(eulerAngles);
}

void CharacterSkinListViewerBase::PlayEmotion(const std::string& animationGuid, float delay, float duration) {
  std::string state;
  if (const auto* config = _danceAnimationConfig.Get()) state = config->GetAnimationName(animationGuid);
  if (auto* dance = _danceAnimation.Get()) {
    dance->SetDanceAnimation(animationGuid);
    // Without a configured state the dance component's own name is used, read only after
    // SetDanceAnimation has run.
    if (state.empty()) state = dance->_danceAnimationName;
  }
  StartEmotion(std::move(state), delay, duration);
}

void CharacterSkinListViewerBase::PlayEmotionOnName(const std::string& emotionName, float delay, float duration) {
  if (auto* dance = _danceAnimation.Get()) dance->SetDanceAnimation(emotionName);
  StartEmotion(emotionName, delay, duration);
}

void CharacterSkinListViewerBase::StartEmotion(std::string emotionName, float delay, float duration) {
  // A delayed start still waiting would otherwise break into the new emotion. The name is captured
  // by value because the call may run long after this method ends; a delay of zero or less plays
  // immediately.
  _playEmotionRoutine.Stop();
  StopEmotion();
  auto play = [this, emotionName, duration] {
    if (auto* dance = _danceAnimation.Get()) dance->PlayAnimation(emotionName, duration);
  };
  if (delay > 0) _playEmotionRoutine = CallLater(play, delay);
  else play();
}

void CharacterSkinListViewerBase::StopEmotion() {
  if (auto* dance = _danceAnimation.Get()) dance->StopAnimation();
}

void MenuCharacterSkinViewer::Initialize() {
  CharacterSkinListViewerBase::Initialize();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  if (!_skinManager) return;
  _disposables->Add(_skinManager->OnSkinChanged().Subscribe([this](const CharacterSkin* skin) {
    if (skin) ShowSkin(skin->Id());
  }));
}

void CharacterSkinViewerBaseInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  // The factory may run later, so it keeps its own copy of the reference instead of reaching back
  // into the installer.
  platform::Ref<platform::Transform> cacheRoot = _cacheRoot;
  builder.RegisterFactory<ICharacterSkinViewService>([cacheRoot](platform::di::IObjectResolver& resolver) {
    return std::make_shared<CharacterSkinViewService>(resolver.Resolve<CharacterSkinManager>(), cacheRoot.Get());
  });
  if (auto* menu = _characterSkinViewerBase.Get()) builder.RegisterComponent(*menu).AsSelf();
  if (auto* offer = _offerCharacterSkinViewer.Get()) builder.RegisterComponent(*offer).AsSelf();
}

}  // namespace Kordel::Script::Meta
