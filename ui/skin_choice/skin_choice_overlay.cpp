/*
 * Offers the player a set of skin cards and, once they have swung in, a hint made of a sweeping
 * hand and pulsing cards. Opening builds the cards and one tween sequence, whose completion
 * creates the Tutorial; that runs two endless routines on the view. A tap on a card stops the
 * hint, unlocks and equips the skin, tells the listeners and closes the panel. Closing undoes what
 * opening built, so the panel can be shown again.
 */
#include "ui/skin_choice/skin_choice_overlay.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::UI::View {

namespace tw = platform::tween;
using platform::Vector3;

SkinChoiceOverlay::Tutorial::Tutorial(platform::Behaviour& host, platform::ui::RectTransform* hand,
                                      std::vector<platform::Ref<platform::ui::RectTransform>> cards, Settings settings)
    : _host(host), _hand(hand), _cards(std::move(cards)), _settings(settings) {
  if (hand) {
    auto* group = hand->GetGameObject().GetComponent<platform::ui::CanvasGroup>();
    // The fades work on the group's alpha, so a hand without a group is given one.
    _handGroup = group ? group : &hand->GetGameObject().AddComponent<platform::ui::CanvasGroup>();
  }
  // Taken once, as the size to which each pulse returns. A null card still gets an entry, so that
  // the indexes match those of _cards.
  for (const auto& card : _cards) _startScales.push_back(card ? card->LocalScale() : Vector3{1, 1, 1});
}

void SkinChoiceOverlay::Tutorial::Start() {
  // HandLoop reads the front and back card unchecked, so it must not start on an empty list.
  // Without a hand the cards still pulse.
  if (_hand && !_cards.empty()) _handRoutine = _host.StartRoutine(HandLoop());
  if (!_cards.empty()) _pulseRoutine = _host.StartRoutine(CardPulseLoop());
}

void SkinChoiceOverlay::Tutorial::Stop() {
  // The routines stop first, so that no later fade step can overwrite the alpha of 0.
  _handRoutine.Stop();
  _pulseRoutine.Stop();
  if (_handGroup) _handGroup->alpha = 0;
}

platform::Routine SkinChoiceOverlay::Tutorial::Lerp(float duration, std::function<void(float)> apply) {
  float elapsed = 0;
  while (true) {
    elapsed += platform::Time::DeltaTime();
    // A duration of 0 gives 1 at once instead of a division by zero. Time is added before the
    // first call, so apply does not see 0 but does end on exactly 1: with 0.5 s and frames of 0.2
    // s it gets 0.4, 0.8 and 1.
    const float k = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    apply(k);
    if (k >= 1) co_return;
    co_await platform::NextFrame{};
  }
}

platform::Routine SkinChoiceOverlay::Tutorial::HandLoop() {
  if (_handGroup) _handGroup->alpha = 0;
  co_await platform::WaitForSeconds{_settings.HandShowDelay};
  while (true) {
    auto* first = _cards.front().Get();
    auto* last = _cards.back().Get();
    auto* hand = _hand.Get();
    if (!first || !last || !hand) co_return;
    // Read anew in each round, so the hand follows cards that have moved. With a single card both
    // ends are the same and the hand stays in place.
    const Vector3 from = first->Position();
    const Vector3 to = last->Position();
    hand->SetPosition(from);
    std::function<void(float)> fadeIn = [this](float k) {
      if (_handGroup) _handGroup->alpha = k;
    };
    platform::Routine fadingIn = Lerp(_settings.HandFadeDurationIn, fadeIn);
    co_await fadingIn;
    std::function<void(float)> move = [this, from, to](float k) {
      if (_hand) _hand->SetPosition(from + (to - from) * k);
    };
    platform::Routine moving = Lerp(_settings.HandMoveDuration, move);
    co_await moving;
    std::function<void(float)> fadeOut = [this](float k) {
      if (_handGroup) _handGroup->alpha = 1 - k;
    };
    platform::Routine fadingOut = Lerp(_settings.HandFadeDurationOut, fadeOut);
    co_await fadingOut;
    co_await platform::WaitForSeconds{_settings.HandShowDelay};
  }
}

platform::Routine SkinChoiceOverlay::Tutorial::CardPulseLoop() {
  while (true) {
    for (std::size_t i = 0; i < _cards.size(); ++i) {
      const Vector3 base = _startScales[i];
      // A factor despite its name: 1.2 makes a card a fifth larger, and 1 leaves it as it is.
      const Vector3 big = base * _settings.CardPumpPercent;
      platform::Ref<platform::ui::RectTransform> card = _cards[i];
      std::function<void(float)> up = [card, base, big](float k) {
        if (card) card->SetLocalScale(base + (big - base) * k);
      };
      platform::Routine growing = Lerp(_settings.CardPumpScaleUpDuration, up);
      // Waiting here and after the shrinking makes the cards pulse one after another.
      co_await growing;
      std::function<void(float)> down = [card, base, big](float k) {
        if (card) card->SetLocalScale(big + (base - big) * k);
      };
      platform::Routine shrinking = Lerp(_settings.CardPumpScaleDownDuration, down);
      co_await shrinking;
    }
    co_await platform::WaitForSeconds{_settings.CardPumpDelayStart};
  }
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

namespace tw = platform::tween;
using platform::reactive::Unit;

SkinChoiceOverlayController::~SkinChoiceOverlayController() {
  // The completion callback captures this, so the sequence must not outlive the controller.
  _appearSequence.Kill();
  _tutorial.reset();
}

void SkinChoiceOverlayController::OnOpenPanel() {
  // Neither the current analytics screen nor an input block of its own: the climb holds one.
  auto& view = Panel();
  auto* list = view._viewer.Get();
  _appearSequence.Kill();
  _appearSequence = tw::Tween::Sequence();
  for (const auto& asset : view._characterSkins) {
    auto* card = list && asset ? list->CreateView() : nullptr;
    if (!card) continue;
    card->SetId(asset->Guid());
    card->SetIcon(asset->_skinIcon)
        .SetRarity(asset->_skinType)
        .SetSourceType(asset->_skinSource)
        .SetCurrencyType(asset->_currencyType);
    // Hidden until its own callback below, or it would show in the start pose during the delay.
    card->GetGameObject().SetActive(false);
    // The click handler keeps this bare pointer, so the asset has to stay loaded while the
    // subscription lives.
    const Meta::CharacterSkinAssetData* skin = asset.Get();
    _compositeDisposable.Add(card->SelectButtonClicked().Subscribe([this, skin](Unit) { Choose(*skin); }));
    _viewItems.emplace_back(card);

    platform::Transform& transform = card->GetTransform();
    transform.SetLocalEulerAngles(view._rotation);
    transform.SetLocalScale(view._initScale);
    platform::Ref<platform::GameObject> object(&card->GetGameObject());
    // Joined, not appended, so the cards' sequences run side by side.
    _appearSequence.Join(tw::Tween::Sequence()
                             .AppendInterval(view._delayBetweenCardsAppearance)
                             .AppendCallback([object] {
                               if (object) object->SetActive(true);
                             })
                             .Append(tw::LocalRotate(transform, {0, 0, 0}, view._animationDuration).SetEase(view._easeType))
                             .Join(tw::Scale(transform, 1.0f, view._animationDuration).SetEase(view._easeType)));
  }
  // The tutorial takes the current scales as resting size, so it has to wait until the cards have
  // grown from _initScale to 1.
  _appearSequence.OnComplete([this] { StartTutorial(); });
}

void SkinChoiceOverlayController::StartTutorial() {
  auto& view = Panel();
  std::vector<platform::Ref<platform::ui::RectTransform>> cards;
  for (const auto& card : _viewItems)
    if (card)
      if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(&card->GetTransform())) cards.emplace_back(rect);
  _tutorial = std::make_unique<Tutorial>(view, view.TutorialHandRectTransform.Get(), std::move(cards),
                                         view.TutorialSettings);
  _tutorial->Start();
}

void SkinChoiceOverlayController::Choose(const Meta::CharacterSkinAssetData& skin) {
  // Null if the tap came before the swing-in ended.
  if (_tutorial) _tutorial->Stop();
  const std::string guid = skin.Guid();
  if (_characterSkinManager) {
    _characterSkinManager->OpenSkin("SkinChoiceOverlay", guid);
    _characterSkinManager->SetCurrentSkin(guid, true);
  }
  if (auto* analytics = Analytics::AnalyticsManager::Instance(); analytics && _characterSkinManager)
    analytics->SendFTUESkinEvent(_characterSkinManager->CurrentSkinName());
  _onSkinSelected.Execute();
  // Comes last, since closing clears the click subscription through which this call arrived.
  Close();
}

void SkinChoiceOverlayController::OnClosePanel() {
  // The swing-in may still run (a tap before it ended): no tutorial may start on a closed view.
  _appearSequence.Kill();
  _tutorial.reset();
  // Cleared, not disposed, so that a second showing gets working cards; and the cards go, so
  // that it does not show them twice.
  _compositeDisposable.Clear();
  if (auto* list = Panel()._viewer.Get()) list->ClearView();
  _viewItems.clear();
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
