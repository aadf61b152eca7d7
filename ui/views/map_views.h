/*
 * Declares the result window's map card with its difficulty stars, the main menu's map card and
 * the HUD ability button. The widget references are public and wired from outside, and the methods
 * work with whichever are assigned. Setters that return their own card can be chained. Both cards
 * keep their running tweens, and the menu card its lock subscriptions, so that OnDestroy can end
 * them.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/meta_services.h"
#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "ui/items/items_viewer.h"
#include "ui/views/i_character_ability_view.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Effects {
class UIPumpEffect;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts
namespace Kordel::Script::UI::View::Component {
class QuantityFromMaxTextView;
}

namespace Kordel::Script::UI::View::Component::Map {

// "mm:ss", or "hh:mm:ss" once there is an hour.
std::string BestTimeText(platform::TimeSpan time);

// One difficulty star.
class ComplexityMapView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _mapComplexityIcon;
  // Sprite of a star within the map's complexity; the stars beyond it get _complexityIconLock.
  std::string _complexityIcon;
  std::string _complexityIconLock;
  void SetComplexityIcon(bool isUnLock);
};

class ComplexityMapViewer : public Viewers::ItemsViewerUI<ComplexityMapView> {};

// The map card of the result window.
class MapView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _mapIcon;
  // Covers what is left of the map: filled by 1 - progress.
  platform::Ref<platform::ui::Image> _progressSliderImage;
  platform::Ref<QuantityFromMaxTextView> _starQuantityTextView;
  platform::Ref<QuantityFromMaxTextView> _chestQuantityTextView;
  platform::Ref<QuantityFromMaxTextView> _checkPointQuantityTextView;
  platform::Ref<Texts::ShadowedText> _mapNameText;
  platform::Ref<Texts::ShadowedText> _currentProgressText;
  platform::Ref<Texts::ShadowedText> _bestTimeText;
  platform::Ref<platform::GameObject> _lockObject;
  // Shown by SetLock(false), together with the progress text; SetLock(true) does not hide them.
  std::vector<platform::Ref<platform::GameObject>> _unlockedObjects;
  // Source of OnClick; SetLock passes the lock on to it.
  platform::Ref<ButtonExtension::ButtonOnFeel> _buttonOnFeel;
  // How many stars SetComplexity lays out, lit or not.
  int _maxComplexity = 3;
  // Seconds AddProgress takes for both the fill and the counted percentage, so the two end
  // together.
  float _fillAmountAnimationDuration = 0.2f;
  platform::Ref<ComplexityMapViewer> _complexityMapViewer;

  bool IsLock() const { return _isLock; }
  platform::reactive::Observable<platform::reactive::Unit> OnClick() const;

  MapView& SetMapIcon(const std::string& sprite);
  MapView& SetCurrentProgress(float progress);
  // delta is a share of the whole map: 0.25 adds 25 points to the fill shown now.
  MapView& AddProgress(float delta);
  MapView& SetStarQuantity(int quantity, int maxQuantity, bool useAnimation);
  MapView& SetCheckPointQuantity(int quantity, int maxQuantity, bool useAnimation);
  MapView& SetChestQuantity(int quantity, int maxQuantity, bool useAnimation);
  MapView& SetMapName(const std::string& name);
  MapView& SetLock(bool isLock);
  MapView& SetComplexity(int complexity);
  void SetBestTime(platform::TimeSpan time);
  // Stops the running animations without setting their end values.
  void ClearView();

  void OnDestroy() override { ClearView(); }

 private:
  bool _isLock = false;
  // Fill and percentage tweens started by AddProgress; ClearView kills and drops them.
  std::vector<platform::tween::Tween> _tweens;
};

enum class MapViewItemState { Unlocked = 0, Locked = 1 };

// The map card of the main menu; a locked map follows the lock service.
class MapViewItem : public platform::Behaviour {
 public:
  // Source of the map's id for the lock service and of the checkpoint count; both users handle an
  // empty reference.
  platform::AssetRef<Meta::MapViewDataConfig> _mapViewDataConfig;
  platform::Ref<platform::ui::Button> _button;
  // Active while the card is locked, with _unlockedObjects as the opposite. SetState switches this
  // list first, so an object in both would follow the other list.
  std::vector<platform::Ref<platform::GameObject>> _blockedObjects;
  std::vector<platform::Ref<platform::GameObject>> _unlockedObjects;
  platform::Ref<platform::GameObject> _vipBadge;
  platform::Ref<platform::ui::Image> _lockImage;
  // Faded by SetHighlight; its object is inactive once it has faded out.
  platform::Ref<platform::ui::CanvasGroup> _glow;
  platform::Ref<Texts::ShadowedText> _time;
  platform::Ref<Texts::ShadowedText> _progress;
  platform::Ref<Texts::ShadowedText> _checkPointProgress;
  // Shows the status the lock service pushes, and is hidden while there is none.
  platform::Ref<Texts::ShadowedText> _lockText;
  // Asks the lock service to perform its action for this map, once BindLockDisplay has bound it.
  platform::Ref<platform::ui::Button> _lockButton;
  bool _useCheckPointProgress = false;
  float _glowFadeDuration = 0.5f;
  // May be left unassigned: InitEffects finds or adds one. While it is unset, SetHighlight moves
  // only the glow.
  platform::Ref<Effects::UIPumpEffect> _pumpEffect;

  const Meta::MapViewDataConfig* MapViewDataConfig() const { return _mapViewDataConfig.Get(); }
  bool UseCheckPointProgress() const { return _useCheckPointProgress; }
  MapViewItemState State() const { return _state; }
  platform::reactive::Observable<platform::reactive::Unit> OnClick() const;

  void InitEffects();
  // Assign _mapViewDataConfig before this call, since the map's id is read once here and used for
  // all the subscriptions.
  void BindLockDisplay(Meta::IMapLockService& service);
  void SetState(MapViewItemState state);
  void SetVipBadge(bool shown);
  // "current/checkpoints", the checkpoints being the map's Coin entry.
  MapViewItem& SetCheckPointProgress(int current);
  MapViewItem& SetCurrentProgress(float progress);
  MapViewItem& SetBestTime(platform::TimeSpan time);
  void SetHighlight(bool on);

  void OnDestroy() override;

 private:
  // Handlers that point to this card; emptied on rebinding and on destruction.
  platform::reactive::CompositeDisposable _lockDisposables;
  // The one glow fade in progress; each SetHighlight with a glow replaces it.
  platform::tween::Tween _glowTween;
  // The last state set. The object lists are not touched until SetState is called, even for this
  // starting value.
  MapViewItemState _state = MapViewItemState::Unlocked;
};

}  // namespace Kordel::Script::UI::View::Component::Map

namespace Kordel::Script::UI::View::Component::CharacterSkills {

// The on-screen ability button of the player's HUD.
class CharacterAbilityView : public platform::Behaviour, public ICharacterAbilityView {
 public:
  // The object Show and Hide switch; without it both do nothing.
  platform::Ref<platform::GameObject> _root;
  platform::Ref<platform::ui::Button> _button;
  platform::Ref<platform::ui::Image> _icon;

  platform::reactive::Observable<platform::reactive::Unit> OnActivateClick() const override;
  void SetSkillIcon(const std::string& sprite) override;
  void Show() override;
  void Hide() override;
};

}  // namespace Kordel::Script::UI::View::Component::CharacterSkills
