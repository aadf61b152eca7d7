#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "meta/rewards/reward_configs.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/unit.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View::Component::Texts {
class TextWrapper;
}

namespace Kordel::Script::UI::View::Component::Item::Base {

// A view tells reward configurations apart by their exact run-time type.
using RewardConfig = Meta::League::Config::RewardConfigBase;

// Base of every typed reward view.
class RewardViewBase : public platform::Behaviour {
 public:
  platform::reactive::ReactiveCommand<> OnAnimationComplete;

  virtual std::type_index DataType() const = 0;
  // A configuration of another type is refused with a log line; nothing is shown for it.
  virtual void SetConfig(const RewardConfig& config) = 0;
  virtual void SetCollected(bool isCollected) = 0;
  virtual void SetClosed(bool isClosed) = 0;
  virtual void SetCanCollect(bool canCollect) = 0;
  virtual void CollectedAnimationStart() = 0;
  virtual void CollectedAnimationStop() = 0;
};

// A reward view for configurations of type T: a collected mark (with its pop) and the marks
// shown while the reward can be collected.
template <class T>
class RewardItemBase : public RewardViewBase {
 public:
  platform::Ref<platform::GameObject> _collectedMark;
  std::vector<platform::Ref<platform::GameObject>> _canCollectMarks;
  float _animationDuration = 0.25f;

  std::type_index DataType() const override { return typeid(T); }

  void SetConfig(const RewardConfig& config) final {
    if (typeid(config) != typeid(T)) {
      platform::Log::Error(TypeName() + ": refused a reward configuration of type " +
                           platform::TypeNames::Of(typeid(config)).shortName);
      return;
    }
    SetConfig(static_cast<const T&>(config));
  }

  void SetCollected(bool isCollected) override {
    if (_collectedMark) _collectedMark->SetActive(isCollected);
    CollectedAnimationStop();
  }
  void SetClosed(bool) override {}
  void SetCanCollect(bool canCollect) override {
    for (auto& mark : _canCollectMarks)
      if (mark) mark->SetActive(canCollect);
  }

  void CollectedAnimationStart() override;
  void CollectedAnimationStop() override {
    _animationSequence.Kill();
    if (_collectedMark) _collectedMark->GetTransform().SetLocalScale({1, 1, 1});
  }
  bool IsAnimating() const { return _animationSequence.IsActive(); }

  void OnDestroy() override { _animationSequence.Kill(); }

 protected:
  virtual void SetConfig(const T&) {}

 private:
  platform::tween::Tween _animationSequence;
};

}  // namespace Kordel::Script::UI::View::Component::Item::Base

namespace Kordel::Script::UI::View::Component::Item {

// A reward slot: it makes one view per configuration it is given, from the first template
// whose type is exactly the configuration's.
class RewardItem : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::RectTransform> _rectTransform;
  std::vector<platform::Ref<Base::RewardViewBase>> _rewardView;
  platform::Ref<Texts::TextWrapper> _valueTextForCollect;
  platform::Ref<platform::ui::Button> _collectButton;

  // The created view, or null when the slot has no template for the configuration.
  Base::RewardViewBase* CreateRewardItem(const Base::RewardConfig& config);
  void ClearItems();
  RewardItem& SetValueForCollect(int value);
  RewardItem& SetCollected(bool isCollected, bool playAnimation);
  RewardItem& SetClosed(bool isClosed);
  RewardItem& SetCanCollect(bool canCollect);
  // The template that would show the configuration, or null.
  Base::RewardViewBase* GetItem(const Base::RewardConfig& config) const;
  // The first created view's; empty while the slot shows nothing.
  platform::reactive::Observable<platform::reactive::Unit> OnAnimationComplete() const;
  platform::reactive::Observable<platform::reactive::Unit> OnCollectButtonClick() const;

  platform::ui::RectTransform* Rect() const { return _rectTransform.Get(); }
  const std::vector<platform::Ref<Base::RewardViewBase>>& Items() const { return _rewardItemInst; }
  bool IsCollected() const { return _isCollected; }
  bool CanCollect() const { return _canCollect; }
  int ValueForCollect() const { return _valueForCollect; }

 private:
  std::vector<platform::Ref<Base::RewardViewBase>> _rewardItemInst;
  bool _isCollected = false;
  bool _canCollect = false;
  int _valueForCollect = 0;
};

}  // namespace Kordel::Script::UI::View::Component::Item

namespace Kordel::Script::UI::View::Component::Item::Base {

template <class T>
void RewardItemBase<T>::CollectedAnimationStart() {
  _animationSequence.Kill();
  if (!_collectedMark) {
    OnAnimationComplete.Execute();
    return;
  }
  platform::Transform& mark = _collectedMark->GetTransform();
  _animationSequence = platform::tween::Tween::Sequence()
                           .Append(platform::tween::Scale(mark, 0.8f, _animationDuration))
                           .Append(platform::tween::Scale(mark, 1.5f, _animationDuration))
                           .Append(platform::tween::Scale(mark, 1.0f, _animationDuration))
                           .OnComplete([this] { OnAnimationComplete.Execute(); });
}

}  // namespace Kordel::Script::UI::View::Component::Item::Base
