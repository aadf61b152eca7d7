/*
 * Builds the league ladder, grants the milestones the player has reached and grows a fill bar up
 * to the current points. The controller creates rows and slots from the config, then
 * CheckItemsState walks them to set slot states, collect new milestones and add up widths. Those
 * widths land in the view's public size fields, which PlayAnimation and GrowFill read, so the walk
 * has to come before the animation. The view hides its close button during the run and shows it
 * again on the last particle, on a timeout or on closing.
 */
#include "ui/league/league_reward_window.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View {

namespace tw = platform::tween;
using platform::reactive::Unit;

// Without an emitter this is 0, so the delays and tween lengths derived from it collapse to 0 as
// well.
float LeagueRewardWindow::EmitterDuration() const { return particle ? particle->Duration() : 0.0f; }

// Changes the width and keeps the image's current height. The size written is also kept in
// sizeDelta, which GrowFill takes as its starting point, so width changes should go through here.
void LeagueRewardWindow::SetFillWidth(float width) {
  if (!fillImage) return;
  sizeDelta = {width, fillImage->SizeDelta().y};
  fillImage->SetSizeDelta(sizeDelta);
}

// Adds to the live width of the image, so a series of calls needs SetFillWidth(0) before it.
void LeagueRewardWindow::AddFillWidth(float width) { SetFillWidth(FillWidth() + width); }

float LeagueRewardWindow::FillWidth() const { return fillImage ? fillImage->SizeDelta().x : 0.0f; }

// A larger width moves the content further left: 90 gives x = 110, 470 gives x = -270. The scroll
// button is given the normalized position after the move, so that a click on it can bring the
// strip back here.
void LeagueRewardWindow::PlaceStrip(float width) {
  auto* scroll = scrollRect.Get();
  if (!scroll || !scroll->content) return;
  auto position = scroll->content->AnchoredPosition();
  scroll->content->SetAnchoredPosition({SCROLL_OFFSET - width, position.y});
  if (auto* button = scrollButton.Get()) button->SetStartNormalizedPosition(scroll->HorizontalNormalizedPosition());
}

// Locking hides the close button; the flag is set even when there is no button.
void LeagueRewardWindow::SetLock(bool isLock) {
  _isLocked = isLock;
  if (auto* close = closeButton.Get()) close->GetGameObject().SetActive(!isLock);
}

// Puts the fill back to the first newly collected slot, then lets GrowFill take it the rest of the
// way. With an emitter the growth waits for the first particle to arrive; without one it starts
// here. An older timeout is killed first, as it would unlock this run too early.
void LeagueRewardWindow::PlayAnimation() {
  SetFillWidth(0);
  AddFillWidth(sizeForFirstCanCollect);
  if (auto* slider = sliderRectTransform.Get())
    slider->SetSizeDelta({percentToNextReward + sizeForLastCollect, slider->SizeDelta().y});
  SetLock(true);
  // The close button comes back after the emitter's run even when no particle ever arrives.
  _unlockTimeout.Kill();
  _unlockTimeout = tw::Tween::DelayedCall(EmitterDuration(), [this] { SetLock(false); });
  if (auto* emitter = particle.Get())
    emitter->Play();
  else
    GrowFill();
}

// Grows the fill to sizeForLastCollect plus percentToNextReward. With first = 90 and last = 470
// the bar starts at 90 and gains 380 plus the part towards the next milestone. This holds when
// PlayAnimation has just set the width to the first size.
void LeagueRewardWindow::GrowFill() {
  _fillTween.Kill();
  if (!fillImage) return;
  const float from = sizeDelta.x;
  const float to = from + (sizeForLastCollect - sizeForFirstCanCollect + percentToNextReward);
  platform::Ref<platform::ui::RectTransform> fill = fillImage;
  // Linear growth over half of the emitter's run, the same span CollectReward passes to the slots.
  // The callback uses this, which is why OnClose and OnDestroy kill the tween.
  _fillTween = tw::Tween::To(from, to, EmitterDuration() * 0.5f, [this, fill](float width) {
                 if (fill) SetFillWidth(width);
               }).SetEase(tw::Ease::Linear);
}

// Wires the scroll button to the strip and the particle events to the fill and the lock. OnClose
// clears both disposables, so a new opening wires them once more without doubling the handlers.
void LeagueRewardWindow::OnOpen() {
  ReactivePanelBase::OnOpen();
  auto* scroll = scrollRect.Get();
  auto* button = scrollButton.Get();
  if (button) button->SetScrollSprite(0);
  if (scroll && button) {
    platform::Ref<platform::ui::ScrollRect> scrollRef(scroll);
    platform::Ref<UIC::ButtonExtension::ScrollButton> buttonRef(button);
    // The handlers hold Refs and test them, because the strip or the button may be gone by the
    // time an event comes.
    auto token = scroll->onValueChanged.Add([buttonRef, scrollRef](platform::Vector2) {
      if (buttonRef && scrollRef) buttonRef->SetScrollSprite(scrollRef->HorizontalNormalizedPosition());
    });
    // The scroll event hands out a token instead of a disposable, so the removal is wrapped to be
    // undone together with the other subscriptions.
    _compositeDisposable.Add(platform::reactive::Disposable::Create([scrollRef, token] {
      if (scrollRef) scrollRef->onValueChanged.Remove(token);
    }));
    _compositeDisposable.Add(button->OnClick.Subscribe([scrollRef, buttonRef](Unit) {
      if (scrollRef && buttonRef) scrollRef->SetHorizontalNormalizedPosition(buttonRef->StartNormalizedPosition());
    }));
  }
  if (auto* emitter = particle.Get()) {
    _animationCompositeDisposable.Add(
        UIC::EventAsObservable(*emitter, &platform::ui::UIParticleEffect::onFirstParticleArrived).Subscribe([this](Unit) {
          GrowFill();
        }));
    _animationCompositeDisposable.Add(
        UIC::EventAsObservable(*emitter, &platform::ui::UIParticleEffect::onLastParticleArrived).Subscribe([this](Unit) {
          SetLock(false);
        }));
  }
}

// Stops both timers before unlocking, so that no late callback touches the closed window, and
// leaves the close button shown for the next opening.
void LeagueRewardWindow::OnClose() {
  ReactivePanelBase::OnClose();
  _compositeDisposable.Clear();
  _animationCompositeDisposable.Clear();
  _fillTween.Kill();
  _unlockTimeout.Kill();
  SetLock(false);
}

// Both callbacks capture this, so they must not outlive the window even if it is destroyed without
// being closed.
void LeagueRewardWindow::OnDestroy() {
  _fillTween.Kill();
  _unlockTimeout.Kill();
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;
namespace cfg = Meta::League::Config;

namespace {
float WidthOf(const platform::ui::RectTransform* rect) { return rect ? rect->Width() : 0.0f; }
// A widget whose transform is not a RectTransform counts as 0 wide, as does a null one.
float WidthOf(const platform::Behaviour* widget) {
  return widget ? WidthOf(dynamic_cast<const platform::ui::RectTransform*>(&widget->GetTransform())) : 0.0f;
}
}  // namespace

// Later methods test accountDataController before using it. When it is null the window still
// opens, but no slot state is set and nothing is collected.
void LeagueRewardWindowController::Construct(platform::di::IObjectResolver& resolver) {
  accountDataController = resolver.TryResolve<Data::AccountDataController>();
  characterSkinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
  currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
}

// Creates the views in config order, which CheckItemsState relies on when it pairs them with the
// config by index.
void LeagueRewardWindowController::GenerateRewardItems() {
  if (isRewardGenerated) return;
  auto* rows = Panel().leagueViewer.Get();
  if (!rows || !leagueRewardsConfig) return;
  // Set after the checks above, so a call made before the config is known does not block a later
  // one.
  isRewardGenerated = true;
  bool first = true;
  for (const auto& league : leagueRewardsConfig->RewardsOnLeague()) {
    auto* row = rows->CreateView();
    if (!row) continue;
    // The line is switched off on the first row created and on for the rows after it.
    row->SetLeagueLineActive(!first);
    first = false;
    if (const auto* data = league.LeagueData.Get()) {
      if (auto* view = row->GetLeagueDataView())
        view->SetLeagueIcon(data->LeagueIcon)
            .SetLeagueName(data->LeagueName)
            .SetLeagueDescription(data->LeagueDescription)
            .SetPlayerProgress(data->PlayerProgress);
      row->SetLeagueIcon(data->LeagueIcon).SetOpenLeagueText(std::to_string(data->LeaguePoint));
      if (auto* background = row->Background()) {
        background->SetPattern(data->PatternLeague);
        background->SetBackground(data->GradientLeague);
      }
    }
    auto* slots = row->RewardItemsViewer();
    if (!slots) continue;
    for (const auto& milestone : league.RewardsOnPoint) {
      auto* slot = slots->CreateView();
      if (!slot) continue;
      for (const auto& reward : milestone.Rewards)
        if (reward) slot->CreateRewardItem(*reward);
    }
  }
}

// Looks without granting: true as soon as one milestone at or below the player's points is not yet
// recorded. With 10 points and only 5 recorded, a milestone at 10 gives true.
bool LeagueRewardWindowController::CheckCanCollectReward() const {
  if (!leagueRewardsConfig || !accountDataController) return false;
  const int points = accountDataController->LeaguePoint();
  for (const auto& league : leagueRewardsConfig->RewardsOnLeague())
    for (const auto& milestone : league.RewardsOnPoint)
      if (milestone.Value <= points && !accountDataController->CheckCollectedRewardCollected(milestone.Value))
        return true;
  return false;
}

// The order matters: rows must exist before they are measured, the fill must be 0 before
// CheckItemsState adds to it, and that walk decides whether there is an animation to play.
void LeagueRewardWindowController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  GenerateRewardItems();
  view.SetFillWidth(0);
  CheckItemsState();
  if (leagueRewardsConfig && accountDataController)
    if (const auto* league = leagueRewardsConfig->GetCurrentRewardsOnLeagueType(accountDataController->LeaguePoint()))
      if (auto* header = view.leagueDataView.Get())
        header->SetLeagueIcon(league->LeagueIcon).SetLeagueName(league->LeagueName).SetPlayerProgress(league->PlayerProgress);
  if (auto* close = view.closeButton.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) { CloseAndBack(); }));
  if (needCollectRewardAnimation) view.PlayAnimation();
}

// Walks the ladder from left to right and sums the way to two places: first, the centre of the
// first newly collected slot, and last, the centre of the last reached one. At 10 points, with an
// icon of 200, slots of 180 and milestones at 5 and 10 both new, last is 200 + 90 + 90 + 90 = 470
// and first is 90.
void LeagueRewardWindowController::CheckItemsState() {
  auto& view = Panel();
  auto* rows = view.leagueViewer.Get();
  if (!rows || !leagueRewardsConfig || !accountDataController) return;
  const int points = accountDataController->LeaguePoint();
  const int leagueNumber = leagueRewardsConfig->GetNumberLeague(points);
  // The widths read below come from the layout, so it is rebuilt before the first measurement.
  if (rows->_content) platform::ui::ForceRebuildLayout(static_cast<platform::ui::RectTransform&>(*rows->_content));
  float first = 0, last = 0, c = 0;
  bool collected = false;
  const auto& leagues = leagueRewardsConfig->RewardsOnLeague();
  const auto& rowViews = rows->GetViewItems();
  for (std::size_t k = 0; k < leagues.size() && k < rowViews.size(); ++k) {
    auto* row = rowViews[k].Get();
    if (!row) continue;
    // Icons count for the leagues up to the player's own; GetNumberLeague is used as a number that
    // starts at 1, while k starts at 0.
    if (static_cast<int>(k) <= leagueNumber - 1) {
      const float icon = WidthOf(row->_leagueIcon.Get());
      view.AddFillWidth(icon);
      last += icon;
      // The first row's icon is left out of first, and icons after the first new slot no longer
      // belong to the way there.
      if (k > 0 && !collected) first += icon;
    }
    auto* slots = row->RewardItemsViewer();
    if (!slots) continue;
    const auto& slotViews = slots->GetViewItems();
    const auto& milestones = leagues[k].RewardsOnPoint;
    for (std::size_t m = 0; m < milestones.size() && m < slotViews.size(); ++m) {
      auto* slot = slotViews[m].Get();
      if (!slot) continue;
      const auto& milestone = milestones[m];
      const bool wasCollected = accountDataController->CheckCollectedRewardCollected(milestone.Value);
      const bool reached = points >= milestone.Value;
      slot->SetValueForCollect(milestone.Value);
      slot->SetClosed(!reached);
      slot->SetCanCollect(reached && !wasCollected);
      // Remembered before the grant below, so that the first new slot itself still counts towards
      // first.
      const bool collectedBefore = collected;
      if (wasCollected) {
        slot->SetCollected(true, false);
      } else if (reached) {
        CollectReward(milestone, *slots);
        collected = true;
        needCollectRewardAnimation = true;
      }
      if (!wasCollected && !reached) continue;
      const float half = WidthOf(slot->Rect()) * 0.5f;
      // Steps from the centre of the previous slot to the centre of this one: c is the half left
      // over from the previous slot and is 0 at the start.
      view.AddFillWidth(c + half);
      last += c + half;
      if (!collectedBefore) first += c + half;
      c = half;
    }
  }
  // The part beyond the last centre is a share of that slot's half width, and 0 when no slot has
  // been reached.
  view.percentToNextReward = c * leagueRewardsConfig->GetPercentForNextReward(points);
  view.AddFillWidth(view.percentToNextReward);
  view.sizeForFirstCanCollect = first;
  view.sizeForLastCollect = last;
  // After a grant the strip starts at the first new slot; otherwise it starts at the last one
  // reached.
  view.PlaceStrip(collected ? first : last);
}

// Swaps a reward the player already owns for its replacement. The skin manager goes first, and its
// result is then tested as an emotion; an emotion without a configured replacement stays as it is.
const cfg::RewardConfigBase* LeagueRewardWindowController::Substitute(const cfg::RewardConfigBase* reward) const {
  if (characterSkinManager) reward = characterSkinManager->CheckCollectedSkin(reward);
  const auto* emotion = dynamic_cast<const cfg::EmotionRewardConfig*>(reward);
  if (emotion && emotion->emotionConfig && emotion->onEmotionCollected && accountDataController &&
      accountDataController->CheckEmotionCollected(emotion->emotionConfig->Guid()))
    return emotion->onEmotionCollected.Get();
  return reward;
}

// Records the milestone, then grants its rewards. A milestone already recorded returns at once, so
// a second call pays nothing.
void LeagueRewardWindowController::CollectReward(const Milestone& milestone, SlotList& slots) {
  if (!accountDataController || accountDataController->CheckCollectedRewardCollected(milestone.Value)) return;
  // Written first, so that an interrupted grant is never repeated.
  accountDataController->AddCollectedReward(milestone.Value);
  // The services are filled in before GetReward, which receives this provider.
  _rewardServicesProvider.SetPanelManager(GetPanelManager());
  _rewardServicesProvider.SetCurrencyProvider(currencyProvider);
  _rewardServicesProvider.SetSkinManager(characterSkinManager);
  _rewardServicesProvider.SetDataController(accountDataController);
  const float halfRun = Panel().EmitterDuration() * 0.5f;
  for (const auto& config : milestone.Rewards) {
    const auto* reward = Substitute(config.Get());
    if (!reward) continue;
    auto made = reward->GetReward(Meta::RewardSystem::RewardSourceType::League, _rewardServicesProvider);
    slots.SetCollected(milestone.Value, halfRun);
    // Granted now, chests too: only the look waits for the particles, so closing early or
    // quitting loses nothing.
    if (made) made->Apply("leagueReward");
  }
}

// Cleared here so that the next opening animates only if it collects something itself.
void LeagueRewardWindowController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  needCollectRewardAnimation = false;
}

void LeagueRewardWindowController::OnReleasePanel() {
  ReactivePanelControllerBase::OnReleasePanel();
  if (auto* rows = Panel().leagueViewer.Get()) {
    // The slots are reached through their rows, so they are cleared while the rows are still
    // listed.
    for (const auto& row : rows->GetViewItems())
      if (row && row->RewardItemsViewer()) row->RewardItemsViewer()->ClearView();
    rows->ClearView();
  }
  // Lets GenerateRewardItems build the ladder again after a release.
  isRewardGenerated = false;
}

}  // namespace Kordel::Script::UI::Controller
