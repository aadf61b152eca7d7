#pragma once

#include <string>

#include "meta/chest/chest_reward_data.h"
#include "platform/engine/component.h"
#include "platform/reactive/subject.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::Meta::Chest {

// The reward card of the chest window: caption and picture by reward type, the amount or name,
// and the optional "double" button.
class ChestRewardView final : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> skinAndDance;
  platform::Ref<platform::ui::Image> money;
  platform::Ref<platform::ui::Image> ticket;
  platform::Ref<platform::ui::Image> star;
  platform::Ref<platform::GameObject> moneyIcon;
  platform::Ref<platform::ui::Text> _text;
  platform::Ref<platform::ui::Text> _caption;
  platform::Ref<platform::ui::Text> _captionShadow;
  platform::Ref<platform::ui::Button> doubleRewardButton;

  void Awake() override;
  void OnDestroy() override;

  void SetData(const ChestRewardViewData& data);
  void SetText(const std::string& text);
  // Throws std::out_of_range naming "chestRewardType" for a type the card cannot show.
  void SetImage(ChestRewardType chestRewardType, const std::string& icon);
  platform::reactive::Observable<platform::reactive::Unit> DoubleRewardButtonClicked() const {
    return _doubleClicked.AsObservable();
  }
  void ShowDoubleRewardButton() { SetActiveDoubleRewardButton(true); }
  void HideDoubleRewardButton() { SetActiveDoubleRewardButton(false); }
  void SetActiveDoubleRewardButton(bool active);
  std::string Caption() const { return _caption ? _caption->GetText() : std::string(); }

 private:
  void SetCaption(const std::string& caption);
  platform::reactive::Subject<platform::reactive::Unit> _doubleClicked;
  platform::CallbackList<>::Token _clickToken;
};

}  // namespace Kordel::Script::Meta::Chest
