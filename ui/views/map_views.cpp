/*
 * Drives two map cards, the difficulty stars and the HUD ability button. Numbers, flags, sprites
 * and times come in through setters and go to the widgets, while clicks go out as observables. The
 * menu card also subscribes to the lock service, whose pushes change its state and text until the
 * card is destroyed. Widget references are checked before use, and the cards keep hold of their
 * tweens so that they can stop them later.
 */
#include "ui/views/map_views.h"

#include <cstdio>

#include "foundation/utility/map_id_extensions.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/effects.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Component::Map {

namespace tw = platform::tween;
using platform::reactive::Observable;
using platform::reactive::Unit;

namespace {
// Cuts instead of rounding, so 0.999 gives "99%" and a nearly finished map does not read as done.
std::string Percent(float progress) { return std::to_string(static_cast<int>(progress * 100)) + "%"; }

// A missing button gives a stream that ends without a click, so callers can subscribe without a
// null check.
Observable<Unit> ClicksOf(const platform::Ref<platform::ui::Button>& button) {
  if (!button) return platform::reactive::Empty<Unit>();
  return OnClickAsObservable(*button);
}

void ShowAll(const std::vector<platform::Ref<platform::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}
}  // namespace

std::string BestTimeText(platform::TimeSpan time) {
  char text[16];
  // 3725 seconds give "01:02:05", 65 seconds give "01:05".
  if (time.Hours() > 0)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.Hours(), time.Minutes(), time.Seconds());
  else
    std::snprintf(text, sizeof text, "%02d:%02d", time.Minutes(), time.Seconds());
  return text;
}

void ComplexityMapView::SetComplexityIcon(bool isUnLock) {
  if (_mapComplexityIcon) _mapComplexityIcon->sprite = isUnLock ? _complexityIcon : _complexityIconLock;
}

Observable<Unit> MapView::OnClick() const {
  if (!_buttonOnFeel) return platform::reactive::Empty<Unit>();
  return _buttonOnFeel->OnClick.AsObservable();
}

MapView& MapView::SetMapIcon(const std::string& sprite) {
  if (_mapIcon) _mapIcon->sprite = sprite;
  // The cover uses the map's own sprite, so it hides the same shape as the icon beneath.
  if (_progressSliderImage) _progressSliderImage->sprite = sprite;
  return *this;
}

MapView& MapView::SetCurrentProgress(float progress) {
  if (_progressSliderImage) _progressSliderImage->SetFillAmount(1 - progress);
  if (_currentProgressText) _currentProgressText->SetText(Percent(progress));
  return *this;
}

MapView& MapView::AddProgress(float delta) {
  if (!_progressSliderImage) return *this;
  // The start is read back from the image, so the current progress must be set before. With a fill
  // of 0.75 and a delta of 0.25 the text counts from 25% to 50% while the fill goes to 0.5.
  float fill = _progressSliderImage->FillAmount();
  if (_currentProgressText)
    _tweens.push_back(_currentProgressText->DoCounter(static_cast<int>(100 - 100 * fill),
                                                      static_cast<int>(100 - 100 * (fill - delta)),
                                                      _fillAmountAnimationDuration, "", 0, "%"));
  _tweens.push_back(tw::FillTo(*_progressSliderImage, fill - delta, _fillAmountAnimationDuration));
  return *this;
}

MapView& MapView::SetStarQuantity(int quantity, int maxQuantity, bool useAnimation) {
  if (_starQuantityTextView) _starQuantityTextView->SetQuantity(quantity, useAnimation).SetMaxQuantity(maxQuantity);
  return *this;
}

MapView& MapView::SetCheckPointQuantity(int quantity, int maxQuantity, bool useAnimation) {
  if (_checkPointQuantityTextView)
    _checkPointQuantityTextView->SetQuantity(quantity, useAnimation).SetMaxQuantity(maxQuantity);
  return *this;
}

MapView& MapView::SetChestQuantity(int quantity, int maxQuantity, bool useAnimation) {
  if (_chestQuantityTextView) _chestQuantityTextView->SetQuantity(quantity, useAnimation).SetMaxQuantity(maxQuantity);
  return *this;
}

MapView& MapView::SetMapName(const std::string& name) {
  if (_mapNameText) _mapNameText->SetText(name);
  return *this;
}

MapView& MapView::SetLock(bool isLock) {
  _isLock = isLock;
  if (_lockObject) _lockObject->SetActive(isLock);
  // Only unlocking touches the progress text and these objects; locking leaves them as they are.
  if (!isLock) {
    if (_currentProgressText) _currentProgressText->SetActive(true);
    ShowAll(_unlockedObjects, true);
  }
  if (_buttonOnFeel) _buttonOnFeel->SetLock(isLock);
  return *this;
}

MapView& MapView::SetComplexity(int complexity) {
  if (!_complexityMapViewer) return *this;
  // The old stars go first, so repeated calls do not pile them up.
  _complexityMapViewer->ClearView();
  // The row has _maxComplexity places whatever the complexity: 2 out of 3 lights the first two
  // stars and shows the third as locked.
  for (int i = 0; i < _maxComplexity; ++i)
    if (auto* star = _complexityMapViewer->CreateView()) star->SetComplexityIcon(i < complexity);
  return *this;
}

void MapView::SetBestTime(platform::TimeSpan time) {
  if (_bestTimeText) _bestTimeText->SetText(BestTimeText(time));
}

void MapView::ClearView() {
  for (auto& tween : _tweens) tween.Kill();
  _tweens.clear();
  // The quantity views hold their own counter tweens, which are not in _tweens and have to be
  // killed separately.
  for (auto* view : {_starQuantityTextView.Get(), _chestQuantityTextView.Get(), _checkPointQuantityTextView.Get()})
    if (view) view->CounterTween.Kill();
}

Observable<Unit> MapViewItem::OnClick() const { return ClicksOf(_button); }

void MapViewItem::InitEffects() {
  // Takes the assigned effect, else one already on the object, else adds a new one. The result is
  // kept, so later calls and SetHighlight use the same effect.
  if (!_pumpEffect) {
    _pumpEffect = GetComponent<Effects::UIPumpEffect>();
    if (!_pumpEffect) _pumpEffect = GetGameObject().AddComponent<Effects::UIPumpEffect>();
  }
  _pumpEffect->Init();
}

void MapViewItem::BindLockDisplay(Meta::IMapLockService& service) {
  std::string id = _mapViewDataConfig ? Core::Extensions::MapIdExtensions::AsString(_mapViewDataConfig->_mapId)
                                     : std::string("0");
  // A map that is open at this moment gets no subscriptions from this call.
  if (!service.IsLocked(id)) return;
  // Emptied first, so a second binding replaces the first and one tap does not perform the action
  // twice.
  _lockDisposables.Clear();
  _lockDisposables.Add(service.ObserveDisplayInfo(id).Subscribe([this](const std::shared_ptr<const Meta::ILockDisplayInfo>& info) {
    if (!_lockText) return;
    std::string status = info ? info->StatusText() : std::string();
    // No info and an empty status are treated alike: the text is hidden instead of showing an old
    // value.
    if (status.empty()) {
      _lockText->SetActive(false);
      return;
    }
    _lockText->SetActive(true);
    _lockText->SetText(status);
  }));
  _lockDisposables.Add(service.ObserveLockState(id).Subscribe(
      [this](bool locked) { SetState(locked ? MapViewItemState::Locked : MapViewItemState::Unlocked); }));
  if (_lockButton) {
    // The click handler keeps a plain pointer to the service, which must therefore outlive these
    // subscriptions; the id is copied.
    Meta::IMapLockService* lockService = &service;
    _lockDisposables.Add(ClicksOf(_lockButton).Subscribe([lockService, id](Unit) { lockService->PerformAction(id); }));
  }
}

void MapViewItem::OnDestroy() {
  // The lock handlers hold a plain pointer to this card, so they have to end with it.
  _lockDisposables.Clear();
  _glowTween.Kill();
}

void MapViewItem::SetState(MapViewItemState state) {
  _state = state;
  bool locked = state == MapViewItemState::Locked;
  ShowAll(_blockedObjects, locked);
  ShowAll(_unlockedObjects, !locked);
}

void MapViewItem::SetVipBadge(bool shown) {
  if (_vipBadge) _vipBadge->SetActive(shown);
}

MapViewItem& MapViewItem::SetCurrentProgress(float progress) {
  if (_progress) _progress->SetText(Percent(progress));
  return *this;
}

MapViewItem& MapViewItem::SetCheckPointProgress(int current) {
  const auto* items = _mapViewDataConfig ? _mapViewDataConfig->ProgressCollectableItemConfig() : nullptr;
  // The count of the Coin entry serves as the number of checkpoints. A missing config is handled
  // like a missing entry.
  auto checkpoints = items ? items->GetByType(Data::ProgressCollectableItemType::Coin) : std::nullopt;
  if (!checkpoints) {
    // Authoring fault: the card cannot know the number of checkpoints, so it keeps its text.
    platform::Log::Warning(TypeName() + ": " + Name() + " shows checkpoint progress without a Coin entry");
    return *this;
  }
  if (_checkPointProgress) _checkPointProgress->SetText(std::to_string(current) + "/" + std::to_string(checkpoints->Count()));
  return *this;
}

MapViewItem& MapViewItem::SetBestTime(platform::TimeSpan time) {
  if (_time) _time->SetText(BestTimeText(time));
  return *this;
}

void MapViewItem::SetHighlight(bool on) {
  if (_glow) {
    // Ends the fade in progress, so that two of them do not pull at the same alpha.
    _glowTween.Kill();
    platform::ui::CanvasGroup& glow = *_glow;
    if (on) {
      // Switched on before fading in, or the fade would not be seen; fading out switches the
      // object off only at its end.
      glow.GetGameObject().SetActive(true);
      // Unscaled time lets the fade go on while game time is slowed or paused.
      _glowTween = tw::FadeTo(glow, 1, _glowFadeDuration).SetUpdate(tw::UpdateMode::Unscaled);
    } else {
      _glowTween = tw::FadeTo(glow, 0, _glowFadeDuration)
                       .SetUpdate(tw::UpdateMode::Unscaled)
                       .OnComplete([&glow] { glow.GetGameObject().SetActive(false); });
    }
  }
  if (_pumpEffect) _pumpEffect->SetIsPressed(!on);
}

}  // namespace Kordel::Script::UI::View::Component::Map

namespace Kordel::Script::UI::View::Component::CharacterSkills {

platform::reactive::Observable<platform::reactive::Unit> CharacterAbilityView::OnActivateClick() const {
  if (!_button) return platform::reactive::Empty<platform::reactive::Unit>();
  return OnClickAsObservable(*_button);
}

void CharacterAbilityView::SetSkillIcon(const std::string& sprite) {
  if (_icon) _icon->sprite = sprite;
}

void CharacterAbilityView::Show() {
  if (_root) _root->SetActive(true);
}

// Switches _root only; the icon and the click stream stay as they are for the next Show.
void CharacterAbilityView::Hide() {
  if (_root) _root->SetActive(false);
}

}  // namespace Kordel::Script::UI::View::Component::CharacterSkills
