/*
 * Fills a reward slot by copying the template whose data type equals the configuration's run-time
 * type, then passes state changes on to the copies. Collected, closed and collectable states reach
 * only the views that exist at the time of the call, so create the views first and set their state
 * afterwards.
 */
#include "ui/items/reward_item.h"

#include "platform/content/instantiate.h"
#include "platform/core/type_name.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Component::Item {

using Base::RewardConfig;
using Base::RewardViewBase;

namespace {
const std::string& ConfigName(const RewardConfig& config) { return platform::TypeNames::Of(typeid(config)).shortName; }
}  // namespace

// The match is exact: a configuration derived from a template's type does not find that template.
// With duplicates the first one wins.
RewardViewBase* RewardItem::GetItem(const RewardConfig& config) const {
  for (const auto& view : _rewardView)
    if (view && view->DataType() == std::type_index(typeid(config))) return view.Get();
  return nullptr;
}

RewardViewBase* RewardItem::CreateRewardItem(const RewardConfig& config) {
  RewardViewBase* source = GetItem(config);
  if (!source) {
    platform::Log::Warning(TypeName() + ": no reward view for " + ConfigName(config) + " in " + Name());
    return nullptr;
  }
  platform::InstantiateParams params;
  params.parent = _rectTransform ? static_cast<platform::Transform*>(_rectTransform.Get()) : &GetTransform();
  params.keepWorldPose = false;
  platform::Ref<RewardViewBase> view = platform::Instantiate(*source, params);
  if (!view) return nullptr;
  view->GetGameObject().SetActive(true);
  view->SetConfig(config);
  _rewardItemInst.push_back(view);
  return view.Get();
}

// Only the views go; the collected and collectable flags and the collect value keep their last
// settings.
void RewardItem::ClearItems() {
  for (auto& view : _rewardItemInst) {
    if (!view) continue;
    view->CollectedAnimationStop();
    platform::Object::Destroy(view->GetGameObject());
  }
  _rewardItemInst.clear();
}

RewardItem& RewardItem::SetValueForCollect(int value) {
  _valueForCollect = value;
  if (_valueTextForCollect) _valueTextForCollect->SetText(std::to_string(value));
  return *this;
}

RewardItem& RewardItem::SetCollected(bool isCollected, bool playAnimation) {
  _isCollected = isCollected;
  for (auto& view : _rewardItemInst) {
    if (!view) continue;
    // Must come before the animation starts, because the view's SetCollected stops any running pop
    // and resets the mark's scale.
    view->SetCollected(isCollected);
    if (isCollected && playAnimation) view->CollectedAnimationStart();
  }
  return *this;
}

// Unlike the other two states, this one is not remembered by the slot.
RewardItem& RewardItem::SetClosed(bool isClosed) {
  for (auto& view : _rewardItemInst)
    if (view) view->SetClosed(isClosed);
  return *this;
}

RewardItem& RewardItem::SetCanCollect(bool canCollect) {
  _canCollect = canCollect;
  for (auto& view : _rewardItemInst)
    if (view) view->SetCanCollect(canCollect);
  return *this;
}

// Subscribe before SetCollected starts the animation, since a view without a collected mark
// completes at once. Further views in the slot are not reported.
platform::reactive::Observable<platform::reactive::Unit> RewardItem::OnAnimationComplete() const {
  for (const auto& view : _rewardItemInst)
    if (view) return view->OnAnimationComplete.AsObservable();
  return platform::reactive::Empty<platform::reactive::Unit>();
}

platform::reactive::Observable<platform::reactive::Unit> RewardItem::OnCollectButtonClick() const {
  if (!_collectButton) return platform::reactive::Empty<platform::reactive::Unit>();
  return OnClickAsObservable(*_collectButton);
}

}  // namespace Kordel::Script::UI::View::Component::Item
