#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/offers/offer_asset_data.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Offers {

class OfferReactiveImpl;
class IOfferPanelShower;
using OfferList = std::vector<std::unique_ptr<OfferReactiveImpl>>;

enum class InfoIndicatorType { Count = 0, Icon = 1, Foreground = 2 };
enum class InfoIndicatorScale { Small35px = 0, Medium50px = 1, Large70px = 2 };

// A badge: a count, an icon or a plain foreground dot.
class InfoIndicator final : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::RectTransform> _rectTransform;
  platform::Ref<platform::GameObject> _foreground;
  platform::Ref<platform::GameObject> _background;
  platform::Ref<platform::GameObject> _container;
  platform::Ref<platform::GameObject> _iconObject;
  platform::Ref<platform::ui::Text> _countText;
  platform::Vector2 _scaleSmall{35, 35};
  platform::Vector2 _scaleMedium{50, 50};
  platform::Vector2 _scaleLarge{70, 70};

  // Throws std::out_of_range for a scale outside the enumeration.
  void Show(InfoIndicatorType type, InfoIndicatorScale scale);
  void SetCount(int count);
};

// A countdown to an offer's end, re-read from the clock every frame so that it neither stands
// still while the game is paused nor drifts while the application is in the background.
class OfferTimer final : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> _timerText;
  std::string _description;
  // Where the text goes; by default `_timerText`. A screen with a shadowed text sets its own.
  std::function<void(const std::string&)> UpdateText;

  // Nothing while the timer's object is off; a running countdown is stopped first.
  void StartTimer(platform::DateTime endTime);
  void StopTimer();
  void OnDisable() override { StopTimer(); }

  // "{description} {total hours:D2}:{minutes:D2}:{seconds:D2}".
  static std::string Format(const std::string& description, double secondsLeft);

 private:
  platform::Routine Countdown(platform::DateTime endTime);
  platform::RoutineHandle _routine;
};

class DiscountLabelView final : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> _discountLabel;
  void SetDiscount(const OfferDiscount& discount);
};

// One icon at run time.
struct OfferIconData {
  const OfferIconDataBaseSO* IconData = nullptr;
  SKU Sku = SKU::None;
  bool IsVisible = false;
  bool SuspendByComposite = false;
  platform::DateTime EndTime;
  bool IsComposite() const { return dynamic_cast<const OfferIconDataCompositeSO*>(IconData) != nullptr; }
};

using IndicatorStatus = std::map<SKU, bool>;

class OfferIconView final : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Button> _showPanelButton;
  platform::Ref<platform::ui::Image> _icon;
  platform::Ref<InfoIndicator> _indicator;
  platform::Ref<OfferTimer> _timer;

  void Init(std::shared_ptr<OfferIconData> data, IndicatorStatus* indicatorStatus, std::function<void(SKU)> showPanel);
  void UpdateVisibility();
  void Show();
  void Hide();
  void SetVisibleState(bool visible) { visible ? Show() : Hide(); }
  void Click();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<OfferIconData> _data;
  IndicatorStatus* _indicatorStatus = nullptr;
  std::function<void(SKU)> OnIconClicked;
  platform::reactive::EventToken _clickToken{};
  bool _clickWired = false;
};

class OfferIconShower final : public platform::Behaviour {
 public:
  void ShowIcons(std::vector<std::shared_ptr<OfferIconData>> data, platform::ui::RectTransform* holder,
                 std::function<void(SKU)> showPanel);
  void UpdateViews();
  void RemoveIcons();
  const std::vector<platform::Ref<OfferIconView>>& Views() const { return _offerIconViews; }
  IndicatorStatus& IndicatorStatusMap() { return _offerIconIndicatorStatus; }
  platform::ui::RectTransform* IconHolder() const { return _iconHolder.Get(); }

 private:
  platform::Ref<platform::ui::RectTransform> _iconHolder;
  std::vector<std::shared_ptr<OfferIconData>> _offerIconData;
  std::vector<platform::Ref<OfferIconView>> _offerIconViews;
  IndicatorStatus _offerIconIndicatorStatus;
  std::function<void(SKU)> _showPanelEvent;
};

class OfferIconController final : public platform::Behaviour {
 public:
  platform::Ref<OfferIconShower> _offerIconShower;

  // Throws std::invalid_argument naming "eventBus", "offers" or "panelShower" when one is missing.
  void Init(EventBus* eventBus, const OfferList* offers, IOfferPanelShower* panelShower);
  void CreateIcons(const std::vector<SKU>& skus, platform::ui::RectTransform* holder);
  void RemoveIcons();
  void UpdateIconsVisibility();
  void Dispose();
  void OnDestroy() override { Dispose(); }

  const std::vector<std::shared_ptr<OfferIconData>>& IconData() const { return _offerIconData; }

 private:
  void OnUpdateIcons(const OfferSignals::UpdateIconsSignal&) { UpdateIconsVisibility(); }
  OfferReactiveImpl* Find(SKU sku) const;
  void ShowPanel(SKU sku);

  platform::Ref<EventBus> _eventBus;
  const OfferList* _offers = nullptr;
  std::vector<std::shared_ptr<OfferIconData>> _offerIconData;
  IOfferPanelShower* _panelShower = nullptr;
};

}  // namespace Offers
