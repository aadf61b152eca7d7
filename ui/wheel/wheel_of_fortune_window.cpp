/*
 * Runs a prize wheel shown as a sliding strip of cells. The window builds the cells, animates the
 * strip and switches the buttons; the controller draws weighted rewards, takes the ticket or shows
 * the ad, and grants the prize. Both ways to spin end in GetReward, which grants or holds the
 * prize, puts it into cell 0 and starts the animation. When the spin ends, OnSpinComplete lets the
 * controller refresh the buttons and tickets. _isSpin blocks a second spin meanwhile, and a prize
 * that must wait is kept in _pendingReward until the strip settles, another prize comes or the
 * window closes.
 */
#include "ui/wheel/wheel_of_fortune_window.h"

#include "meta/rewards/reward_configs.h"
#include "platform/content/instantiate.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "foundation/runtime/runtime_constants.h"
#include "services/analytics/analytics_manager.h"
#include "ui/main_menu/main_menu_window.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View {

namespace tw = platform::tween;
using platform::reactive::Unit;

namespace {
void Show(const platform::Behaviour* widget, bool visible) {
  if (widget) widget->GetGameObject().SetActive(visible);
}
}  // namespace

void WheelOfFortuneWindow::ChangeButtonState(bool canSpinForTicket, bool canSpin) {
  // The buttons hidden by SpinAnimation stay hidden until EndSpin has cleared the flag.
  if (_isSpin) return;
  Show(_toMainMenuButton.Get(), true);
  // The two spin buttons exclude each other: with a ticket the roll button shows, without one the
  // ad button, and with no valid table neither does.
  Show(_rollTheWheelButton.Get(), canSpin && canSpinForTicket);
  Show(_spinOnAdsMenuButton.Get(), canSpin && !canSpinForTicket);
}

WheelOfFortuneWindow::RewardElement* WheelOfFortuneWindow::CreateRewardItem() {
  auto* slot = _slot.Get();
  if (!_rewardElementsTemplate || !slot) return nullptr;
  platform::InstantiateParams params;
  params.parent = &slot->GetTransform();
  params.keepWorldPose = false;
  platform::Ref<RewardElement> cell = platform::Instantiate(*_rewardElementsTemplate, params);
  if (!cell) return nullptr;
  cell->GetGameObject().SetActive(true);
  if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(&cell->GetTransform())) slot->AddPanel(*rect);
  // The order matters: index 0 is the cell that later carries the prize.
  _rewardElements.push_back(cell);
  return cell.Get();
}

void WheelOfFortuneWindow::SetFirstElement() {
  auto* slot = _slot.Get();
  if (!slot) return;
  // Integer division picks the middle: 9 panels give index 4, and 8 also give 4.
  slot->startingPanel = slot->PanelCount() / 2;
  slot->Setup();
}

void WheelOfFortuneWindow::ShowReward(const RewardConfig& reward) {
  // The prize goes into cell 0, the same cell whose collected animation SpinAnimation waits for,
  // so the two must agree on the index.
  if (_rewardElements.empty() || !_rewardElements[0]) return;
  _rewardElements[0]->ClearItems();
  _rewardElements[0]->SetReward(reward, 0);
}

platform::reactive::Observable<int> WheelOfFortuneWindow::OnPanelCentered() const {
  using namespace platform::reactive;
  // The subscription can outlive the strip, so it holds a Ref and checks it again before removing
  // the handler.
  platform::Ref<platform::ui::HorizontalSnapList> ref = _slot;
  return Create<int>([ref](ObserverPtr<int> observer) {
    if (!ref) return Disposable::Empty();
    auto token = ref->OnPanelCentered.Add([observer](int index) { observer->OnNext(index); });
    return Disposable::Create([ref, token] {
      if (ref) ref->OnPanelCentered.Remove(token);
    });
  });
}

void WheelOfFortuneWindow::SpinAnimation() {
  auto* slot = _slot.Get();
  // When a part is missing the spin does not start: _isSpin stays false and OnSpinComplete does
  // not fire.
  if (!slot || _rewardElements.empty() || !_rewardElements[0] || !slot->content) return;
  _isSpin = true;
  Show(_rollTheWheelButton.Get(), false);
  Show(_toMainMenuButton.Get(), false);
  Show(_spinOnAdsMenuButton.Get(), false);
  // Puts the strip into its dragging state while the tween moves the content; the tween's
  // completion ends it with EndDrag.
  slot->BeginDrag();
  platform::ui::RectTransform& content = *slot->content;
  const float x0 = content.AnchoredPosition().x;
  const float total = slot->TotalWidth();
  // Subscribed before the tween starts, so the end of the collected animation cannot be missed.
  _compositeDisposable.Add(_rewardElements[0]->OnAnimationComplete().Subscribe([this](Unit) { EndSpin(); }));
  const float target = SpinTarget(x0, total, _countSpin);
  // The tween checks a Ref at each step because the content may be destroyed while it runs.
  platform::Ref<platform::ui::RectTransform> contentRef(&content);
  _spinTween.Kill();
  _spinTween = tw::Tween::To(x0, target, _spinDuration,
                             [contentRef](float x) {
                               // Moves the content along x and keeps its current y.
                               if (contentRef)
                                 contentRef->SetAnchoredPosition({x, contentRef->AnchoredPosition().y});
                             })
                   .OnComplete([this] {
                     // The flappers stop first, then the prize cell plays its collected animation,
                     // and EndDrag lets the strip settle, which is what a held prize waits for.
                     StopRotate();
                     auto* cell = _rewardElements.empty() ? nullptr : _rewardElements[0].Get();
                     // Read before SetCollected, so the answer describes the cell as it was during
                     // the spin.
                     const bool showsReward = cell && cell->_rewardItem && !cell->_rewardItem->Items().empty();
                     if (cell) cell->SetCollected();
                     if (auto* strip = _slot.Get()) strip->EndDrag();
                     // A cell that shows nothing has no collected animation to wait for.
                     if (!showsReward) EndSpin();
                   });
  // Without a configured curve the strip starts fast and slows towards the target.
  if (_spinCurve.empty())
    _spinTween.SetEase(tw::Ease::OutCubic);
  else
    _spinTween.SetEase(tw::AnimationCurve(_spinCurve));
  _rotateTween.Kill();
  auto* first = _flapperTransform.Get();
  auto* second = _flapperTransform1.Get();
  if (first && second) {
    // The flappers swing in mirror image to 25 degrees and back, durationShake seconds each way,
    // until StopRotate kills the endless loop.
    _rotateTween = tw::Tween::Sequence()
                       .Append(tw::LocalRotate(*first, {0, 0, -25}, durationShake).SetEase(tw::Ease::Linear))
                       .Join(tw::LocalRotate(*second, {0, 0, 25}, durationShake).SetEase(tw::Ease::Linear))
                       .SetLoops(-1, tw::LoopType::Yoyo);
  }
}

void WheelOfFortuneWindow::EndSpin() {
  // Both the collected animation and the tween's completion can call this, and subscriptions of
  // earlier spins may too; the flag lets one call per spin through.
  if (!_isSpin) return;
  // Cleared before the command, because the controller answers it with ChangeButtonState, which
  // returns while the flag is set and would leave the buttons hidden.
  _isSpin = false;
  OnSpinComplete.Execute();
}

void WheelOfFortuneWindow::StopRotate() {
  _rotateTween.Kill();
  // Return tweens of an earlier stop must not turn the flappers along with the new ones.
  for (auto& tween : _flapperReturn) tween.Kill();
  _flapperReturn.clear();
  for (auto* flapper : {_flapperTransform.Get(), _flapperTransform1.Get()})
    if (flapper) _flapperReturn.push_back(tw::LocalRotate(*flapper, {0, 0, 0}, durationShake).SetEase(tw::Ease::Linear));
}

void WheelOfFortuneWindow::ClearView() {
  if (auto* slot = _slot.Get()) {
    // The handlers go before the panels, so emptying the strip cannot report a centred panel to
    // them. This also drops the controller's wait for a held prize, which OnClosePanel makes up
    // for.
    slot->OnPanelCentered.Clear();
    slot->RemoveAllPanels();
  }
  for (auto& cell : _rewardElements)
    if (cell) {
      cell->ClearItems();
      // Destroys the cell's whole object, as destroying the component alone would leave its
      // visuals on the strip.
      platform::Object::Destroy(cell->GetGameObject());
    }
  _rewardElements.clear();
  if (auto* slot = _slot.Get()) {
    slot->startingPanel = 0;
    slot->Setup();
  }
  _spinTween.Kill();
  _rotateTween.Kill();
  // Reset directly instead of through EndSpin, so clearing does not announce a finished spin.
  _isSpin = false;
}

void WheelOfFortuneWindow::OnOpen() {
  ReactivePanelBase::OnOpen();
  if (auto* slot = _slot.Get()) slot->Setup();
}

void WheelOfFortuneWindow::OnClose() {
  ReactivePanelBase::OnClose();
  ClearView();
  _compositeDisposable.Clear();
}

void WheelOfFortuneWindow::OnDestroy() {
  // The completion handler captures the window, so the tween must end with it.
  _spinTween.Kill();
  _rotateTween.Kill();
  for (auto& tween : _flapperReturn) tween.Kill();
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;
using Meta::League::Config::EmotionRewardConfig;

void WheelOfFortuneWindowController::Construct(platform::di::IObjectResolver& resolver) {
  // A service that cannot be resolved stays null, and the methods below test for that before
  // calling it.
  _account = resolver.TryResolve<Data::AccountDataController>();
  _characterSkinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
  _advertisementManager = resolver.TryResolve<Advertisement::IAdvertisementManager>();
  _currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
}

// These subscriptions capture the controller and must be gone before it is.
WheelOfFortuneWindowController::~WheelOfFortuneWindowController() {
  _rewardCompositeDisposable.Clear();
  _rewardAdsCompositeDisposable.Clear();
}

void WheelOfFortuneWindowController::OnOpenPanel() {
  _isOpen = true;
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  // Null without an advertisement manager; the ad paths then return early.
  _rewardAds = _advertisementManager ? _advertisementManager->GetPresenter(Advertisement::AdsEnum::Rewarded) : nullptr;
  if (auto* roll = view._rollTheWheelButton.Get())
    _compositeDisposable.Add(roll->OnClick.Subscribe([this](Unit) { SpinOnTicket(); }));
  _compositeDisposable.Add(view.OnSpinComplete.Subscribe([this](Unit) {
    Refresh();
    // For a prize applied at once the coin queue is sent now, when the spin has ended; after a
    // held prize it waits until OnClosePanel.
    if (!_isAwaitApply && _currencyProvider)
      _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin).SendQueueInvoke();
    if (_rewardAds)
      if (auto* ads = Panel()._spinOnAdsMenuButton.Get()) ads->SetEnable(_rewardAds->IsAdsReady());
  }));
  if (auto* back = view._toMainMenuButton.Get())
    _compositeDisposable.Add(back->OnClick.Subscribe([this](Unit) { ToMainMenu(); }));
  // Must come before GenerateRewardItem, whose draws use this total.
  _totalWeight = GetTotalWeight();
  if (!HasValidTable()) platform::Log::Error("WheelOfFortuneWindowController: no reward has a positive weight");
  GenerateRewardItem();
  view.ChangeButtonState(CanSpinForTicket(), HasValidTable());
  SetUpAds();
  if (_currencyProvider)
    if (auto* coins = view._currencyView.Get()) {
      coins->Init(_currencyProvider->GetCurrency(Currencies::CurrencyType::Coin), false);
      platform::Ref<View::Component::CurrencyView> ref(coins);
      // Ties the release of the currency view to the panel's other subscriptions; the Ref covers a
      // view destroyed earlier.
      _compositeDisposable.Add(platform::reactive::Disposable::Create([ref] {
        if (ref) ref->Dispose();
      }));
    }
  UpdateTicketsView();
  if (_account)
    _compositeDisposable.Add(_account->OnChallengeTicketsChanged.Subscribe([this](Unit) { UpdateTicketsView(); }));
}

void WheelOfFortuneWindowController::SetUpAds() {
  auto* button = Panel()._spinOnAdsMenuButton.Get();
  if (!_rewardAds || !button) return;
  platform::Ref<View::Component::Shop::AdsButton> ref(button);
  button->SetEnable(_rewardAds->IsAdsReady());
  _compositeDisposable.Add(button->OnClick().Subscribe([this](Unit) { HandleAdsSpin(); }));
  // An ad may finish loading while the window is open, so readiness is read again and not just
  // once at opening.
  _compositeDisposable.Add(_rewardAds->OnAdsLoad().Subscribe([this, ref](Unit) {
    if (ref && _rewardAds) ref->SetEnable(_rewardAds->IsAdsReady());
  }));
  // Cells are redrawn when the ad opens, before its reward event puts the prize into cell 0.
  _compositeDisposable.Add(_rewardAds->OnAdsOpen().Subscribe([this](const std::string&) { ResetReward(); }));
}

int WheelOfFortuneWindowController::GetTotalWeight() const {
  const auto* table = Panel().WheelOfFortuneRewards.Get();
  // A missing or empty table gives 0, which GetRewardItem treats as nothing to draw.
  int total = 0;
  if (table)
    for (const auto& entry : table->Rewards()) total += entry.Weight;
  return total;
}

// Walks the running sum until it reaches r, so an entry is hit in proportion to its weight. With
// weights 2, 0 and 3, r of 1 or 2 gives index 0 and r of 3 to 5 gives index 2; an entry of weight
// 0 adds nothing and is passed over. Returns no index when r exceeds the sum.
std::optional<std::size_t> WheelOfFortuneWindowController::PickReward(const std::vector<RewardData>& rewards, int r) {
  int sum = 0;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    sum += rewards[i].Weight;
    if (sum >= r) return i;
  }
  return std::nullopt;
}

const WheelOfFortuneWindowController::RewardConfig* WheelOfFortuneWindowController::GetRewardItem() {
  const auto* table = Panel().WheelOfFortuneRewards.Get();
  if (!table || _totalWeight <= 0) {
    platform::Log::Error("WheelOfFortuneWindowController: reward not found");
    return nullptr;
  }
  // Starts at 1, since 0 would select a first entry of weight 0; the + 1 lets r reach the total,
  // so the last unit of weight can be drawn.
  const int r = platform::Random::Range(1, _totalWeight + 1);
  const auto picked = PickReward(table->Rewards(), r);
  const RewardConfig* reward = picked ? table->Rewards()[*picked].Reward.Get() : nullptr;
  if (!reward) {
    platform::Log::Error("WheelOfFortuneWindowController: reward not found");
    return nullptr;
  }
  // The skin check may swap the reward, and the emotion check then looks at the result, so a
  // replacement that is an emotion is examined too.
  if (_characterSkinManager) reward = _characterSkinManager->CheckCollectedSkin(reward);
  return CheckEmotionCollected(reward);
}

const WheelOfFortuneWindowController::RewardConfig* WheelOfFortuneWindowController::CheckEmotionCollected(
    const RewardConfig* reward) const {
  const auto* emotion = dynamic_cast<const EmotionRewardConfig*>(reward);
  if (!emotion || !emotion->emotionConfig || !_account) return reward;
  // An emotion not yet collected is kept as drawn.
  if (!_account->CheckEmotionCollected(emotion->emotionConfig->Guid())) return reward;
  // The configured replacement is used as it is, without another check; without one the collected
  // emotion itself is returned.
  return emotion->onEmotionCollected ? emotion->onEmotionCollected.Get() : reward;
}

void WheelOfFortuneWindowController::GenerateRewardItem() {
  auto& view = Panel();
  if (!HasValidTable()) return;
  for (int i = 0; i < _rewardCount; ++i) {
    // The cell is created before the draw, so a draw that yields nothing leaves an empty cell and
    // the strip keeps its length.
    auto* cell = view.CreateRewardItem();
    const auto* reward = GetRewardItem();
    if (cell && reward) cell->SetReward(*reward, i);
  }
  view.SetFirstElement();
}

void WheelOfFortuneWindowController::ResetReward() {
  // Ends the wait for the strip to settle, but leaves _pendingReward in place for the next
  // ApplyReward or the closing of the window.
  _rewardCompositeDisposable.Clear();
  auto& view = Panel();
  const auto& cells = view.RewardElements();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    cells[i]->ClearItems();
    // These draws fill the strip for show; nothing is granted here, and ShowReward later
    // overwrites cell 0 with the prize.
    if (const auto* reward = GetRewardItem()) cells[i]->SetReward(*reward, static_cast<int>(i));
  }
  view.SetFirstElement();
}

bool WheelOfFortuneWindowController::CanSpinForTicket() const { return _account && _account->Tickets() >= 1; }

void WheelOfFortuneWindowController::SpinOnTicket() {
  // CanSpinForTicket also proves that _account is not null, which the ticket payment below relies
  // on.
  if (Panel().IsSpin() || !CanSpinForTicket()) return;
  // Drawn first, so that a table that yields nothing costs nothing.
  const RewardConfig* drawn = GetRewardItem();
  if (!drawn) return;
  _account->AddChallengeTickets(-1, "FortuneCircle");
  // Must run before GetReward: afterwards it would overwrite the prize in cell 0 and drop the
  // subscription a held prize waits on.
  ResetReward();
  // Hands over the reward drawn above, so the ticket is not followed by a second draw.
  GetReward("ForTicket", drawn);
}

void WheelOfFortuneWindowController::HandleAdsSpin() {
  if (!_rewardAds || !HasValidTable() || Panel().IsSpin()) return;
  // One pending reward at a time; an ad that fails or closes without a reward leaves none behind.
  _rewardAdsCompositeDisposable.Clear();
  // Subscribed before ShowAds, so an event raised during that call is not missed.
  _rewardAdsCompositeDisposable.Add(_rewardAds->OnRewardedAdReceivedRewardCommand().Subscribe([this](Unit) {
    // Cleared before the prize is given, so a repeated reward event cannot give a second one.
    _rewardAdsCompositeDisposable.Clear();
    GetReward("RewardAds");
  }));
  _rewardAdsCompositeDisposable.Add(
      _rewardAds->OnAdsClosed().Subscribe([this](const std::string&) { _rewardAdsCompositeDisposable.Clear(); }));
  _rewardAdsCompositeDisposable.Add(
      _rewardAds->OnAdsLoadFail().Subscribe([this](Unit) { _rewardAdsCompositeDisposable.Clear(); }));
  _rewardAds->ShowAds("WheelOfFortune", false);
}

void WheelOfFortuneWindowController::GetReward(const std::string& asReceived, const RewardConfig* drawn) {
  // The ad path passes no reward, so it is drawn here; the ticket path has drawn already.
  if (!drawn) drawn = GetRewardItem();
  if (!drawn) return;
  // Granting comes before the animation, so the outcome does not depend on the strip finishing its
  // run.
  GenerateReward(*drawn);
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendFortuneWheelSpinEvent(asReceived);
  Panel().SpinAnimation();
}

void WheelOfFortuneWindowController::GenerateReward(const RewardConfig& drawn) {
  ApplyReward(drawn);
  Panel().ShowReward(drawn);
}

void WheelOfFortuneWindowController::ApplyReward(const RewardConfig& reward) {
  // A prize still held from the previous spin is given now, before the new one could replace it.
  ApplyPendingReward();
  _rewardServicesProvider.SetPanelManager(GetPanelManager());
  _rewardServicesProvider.SetCurrencyProvider(_currencyProvider);
  _rewardServicesProvider.SetSkinManager(_characterSkinManager);
  _rewardServicesProvider.SetDataController(_account);
  _rewardServicesProvider.SetAutoBuy(true);
  auto made = reward.GetReward(Meta::RewardSystem::RewardSourceType::FortuneWheel, _rewardServicesProvider);
  if (!made) return;
  // Splits the two kinds of prize: one that need not wait is applied here, while the strip has yet
  // to move; the other is stored.
  _isAwaitApply = made->AwaitApply();
  if (!_isAwaitApply) {
    made->Apply("FortuneWheel");
    return;
  }
  // A chest opens its own window: only once the strip has come to rest on it.
  _pendingReward = std::move(made);
  _rewardCompositeDisposable.Clear();
  // The first centred panel applies the prize, and ApplyPendingReward ends the subscription.
  _rewardCompositeDisposable.Add(Panel().OnPanelCentered().Subscribe([this](int) { ApplyPendingReward(); }));
}

void WheelOfFortuneWindowController::ApplyPendingReward() {
  // Unsubscribes first, so another centring event during Apply does not come back here.
  _rewardCompositeDisposable.Clear();
  // Moving empties _pendingReward before Apply runs, so a second or nested call finds nothing and
  // the prize is given once.
  if (auto reward = std::move(_pendingReward)) reward->Apply("FortuneWheel");
}

void WheelOfFortuneWindowController::Refresh() {
  // Has an effect only after EndSpin has cleared the spin flag.
  Panel().ChangeButtonState(CanSpinForTicket(), HasValidTable());
  UpdateTicketsView();
}

void WheelOfFortuneWindowController::SetTicketTimer(platform::TimeSpan timeLeft) {
  if (auto* timer = Panel()._challengeTicketsTimerView.Get()) timer->SetTime(timeLeft);
}

void WheelOfFortuneWindowController::UpdateTicketsView() {
  if (!_account) return;
  auto& view = Panel();
  if (auto* tickets = view._challengeTicketsView.Get()) tickets->SetChallengeTickets(_account->Tickets());
  auto* timer = view._challengeTicketsTimerView.Get();
  if (!timer) return;
  // The time left is the due time minus the current UTC time.
  timer->SetTime(_account->TimeWhenTicketsShouldBeAdded() - platform::Clock::Current().UtcNow());
  // The countdown shows while the tickets are below the natural maximum and hides once they reach
  // it.
  if (_account->Tickets() < RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets)
    timer->Show();
  else
    timer->Hide();
}

void WheelOfFortuneWindowController::ToMainMenu() {
  Close();
  if (auto* manager = GetPanelManager()) manager->OpenPanels({typeid(MainMenuWindowController)});
}

void WheelOfFortuneWindowController::OnClosePanel() {
  // Goes first, so an ad reward arriving during the closing cannot start a spin.
  _rewardAdsCompositeDisposable.Clear();
  ReactivePanelControllerBase::OnClosePanel();
  // A chest already paid for is given even when the window closes before the strip settles.
  ApplyPendingReward();
  // Comes after the held prize is applied, so coins it may add are in the queue already.
  if (_currencyProvider) _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin).SendQueueInvoke();
  _isOpen = false;
}

}  // namespace Kordel::Script::UI::Controller
