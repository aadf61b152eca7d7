/*
 * Opens chests in a panel: the view builds the chest and animates cards and hints, the controller
 * picks rewards, grants them and leads through the cards. Setters choose a config or fixed rewards
 * before Open. AddChest grants first and appends cards to rewardViewData; OpeningSequence then
 * walks that list and waits for a click after each card. Coins and stars go through QueueCurrency,
 * which notes their types, and OnClosePanel sends those queues. A chest opened while the panel is
 * open adds its cards to the same list, and closing resets config, fixed rewards and cards for the
 * next opening.
 */
#include "ui/chest/chest_window.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "meta/rewards/reward_source_type.h"
#include "platform/render/camera.h"
#include "meta/rewards/rewards.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::UI::View {

using platform::tween::Ease;
using platform::tween::Tween;

void ChestWindow::Awake() {
  // Clicks are only counted here; OpeningSequence compares the count with an earlier one. The
  // token lets OnDestroy take the callback, which captures this, off the button.
  if (continueButton) _continueToken = continueButton->onClick.Add([this] { ++_continueClicks; });
}

void ChestWindow::OnOpen() {
  ReactivePanelBase::OnOpen();
  KillTapTweens();
  for (auto* text : {tapToContinueText.Get(), tapToContinueShadow.Get()})
    if (text) text->GetGameObject().SetActive(false);
  if (auto* card = currentRewardView.Get()) card->GetTransform().SetLocalScale({0, 0, 0});
}

void ChestWindow::OnDestroy() {
  KillTapTweens();
  _cardTween.Kill();
  if (continueButton && _continueToken) continueButton->onClick.Remove(_continueToken);
}

Script::Chest::ChestAnimationsManager* ChestWindow::CreateChest() {
  if (!_chestTemplate) return nullptr;
  // The chest stands in the world, and _chestView shows it through its camera's target texture.
  // Without a camera or texture the chest is still made, and the image stays as it was.
  auto chest = platform::Instantiate(*_chestTemplate, platform::Vector3{30, 30, 30}, platform::Quaternion::Identity());
  if (!chest) return nullptr;
  auto* camera = chest->GetComponentInChildren<platform::render::Camera>();
  if (auto* image = _chestView.Get(); image && camera && camera->TargetTexture()) {
    const auto& texture = camera->TargetTexture();
    // The image names a sprite; one over the camera's texture, made once.
    if (!_chestViewSprite || _chestViewSprite->GetTexture() != texture) {
      texture->Create();
      _chestViewSprite = platform::render::Sprite::Create(
          texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f});
    }
    image->texture = _chestViewSprite->Name();
    // Hidden until then: without a picture a raw image is a plain white quad.
    image->GetGameObject().SetActive(true);
  }
  return chest->GetComponentInChildren<Script::Chest::ChestAnimationsManager>();
}

Tween ChestWindow::ShowRewardView(const Meta::Chest::ChestRewardViewData& data) {
  // The card is made on first use and shared by the rewards that follow: SetData changes its
  // content. It starts at scale 0 so that the tween to 1 has a distance to grow.
  if (!currentRewardView && _rewardViewTemplate && container) {
    auto card = platform::Instantiate(*_rewardViewTemplate, container.Get(), false);
    if (card) {
      card->GetTransform().SetLocalScale({0, 0, 0});
      currentRewardView = card->GetComponent<Meta::Chest::ChestRewardView>();
    }
  }
  auto* card = currentRewardView.Get();
  if (!card) return {};
  card->SetData(data);
  // Showing and hiding write the same scale, so the earlier tween has to end before a new one
  // starts.
  _cardTween.Kill();
  _cardTween = platform::tween::Scale(card->GetTransform(), 1.0f, rewardViewShowDuration).SetEase(Ease::OutBack);
  return _cardTween;
}

Tween ChestWindow::HideRewardView() {
  auto* card = currentRewardView.Get();
  if (!card) return {};
  _cardTween.Kill();
  _cardTween = platform::tween::Scale(card->GetTransform(), 0.0f, hideRewardViewDuration).SetEase(Ease::InOutQuad);
  return _cardTween;
}

void ChestWindow::ShowTapToContinue() {
  KillTapTweens();
  for (auto* text : {tapToContinueText.Get(), tapToContinueShadow.Get()}) {
    if (!text) continue;
    text->GetGameObject().SetActive(true);
    text->GetTransform().SetLocalScale({0, 0, 0});
    _tapTweens.push_back(platform::tween::FadeTo(*text, 1.0f, tapToContinueFadeDuration).SetEase(Ease::InOutQuad));
    // The text grows from 0 to 1.2 and then swings between 1.2 and 1.0 until KillTapTweens stops
    // it. The loop has no end, so it has to be the last part of the sequence.
    auto pulse = Tween::Sequence();
    pulse.Append(platform::tween::Scale(text->GetTransform(), 1.2f, tapToContinueShowDuration).SetEase(Ease::InOutQuad));
    auto loop = platform::tween::Scale(text->GetTransform(), 1.0f, tapToContinueScaleLoopDuration)
                    .SetEase(Ease::InOutQuad)
                    .SetLoops(-1, platform::tween::LoopType::Yoyo);
    pulse.Append(std::move(loop));
    _tapTweens.push_back(std::move(pulse));
  }
}

void ChestWindow::HideTapToContinue() {
  KillTapTweens();
  for (auto* text : {tapToContinueText.Get(), tapToContinueShadow.Get()}) {
    if (!text) continue;
    // The callback holds a Ref and tests it, as the text's object may be gone when the fade ends.
    platform::Ref<platform::GameObject> object(&text->GetGameObject());
    _tapTweens.push_back(platform::tween::FadeTo(*text, 0.0f, tapToContinueFadeDuration)
                             .SetEase(Ease::InOutQuad)
                             .OnComplete([object] {
                               if (object) object->SetActive(false);
                             }));
    _tapTweens.push_back(
        platform::tween::Scale(text->GetTransform(), 0.0f, tapToContinueHideDuration).SetEase(Ease::InOutQuad));
  }
}

void ChestWindow::KillTapTweens() {
  for (auto& tween : _tapTweens) tween.Kill();
  _tapTweens.clear();
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using Currencies::CurrencyType;
using Meta::Chest::ChestRewardData;
using Meta::Chest::ChestRewardRarity;
using Meta::Chest::ChestRewardType;
using Meta::Chest::ChestRewardViewData;
using platform::reactive::Unit;

namespace {

std::string Upper(std::string text) {
  // A negative char passed to toupper would be undefined behaviour, hence unsigned char. In the
  // default C locale only a to z change; the bytes of other UTF-8 letters stay.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Null for an empty list, which callers read as nothing to pick. The index relies on the integer
// Range leaving out its upper bound: a list of 3 gives 0, 1 or 2.
template <typename T>
T* PickUniform(const std::vector<T*>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// The routine and the subscriptions work on this controller, so they end before its members are
// destroyed.
ChestWindowController::~ChestWindowController() {
  _openingSequence.Stop();
  rewardAdsDisposable.Clear();
  advertisementDisposable.Clear();
}

// The source, the banner flag and the interstitial flag stay set after a close; a config and fixed
// rewards are cleared there and must be given again.
Meta::IChestWindowController& ChestWindowController::SetRewardSourceType(Meta::RewardSystem::RewardSourceType source) {
  whereGetting = Meta::RewardSystem::ToString(source);
  return *this;
}

Meta::IChestWindowController& ChestWindowController::SetIsActiveBanner(bool isActive) {
  isActiveBanner = isActive;
  return *this;
}

Meta::IChestWindowController& ChestWindowController::SetNeedInterstitial(bool need) {
  needInterstitial = need;
  return *this;
}

Meta::IChestWindowController& ChestWindowController::SetChestConfig(const platform::ConfigAsset* config) {
  // A config of another type becomes null with a warning, a null config becomes null silently; in
  // both cases AddChest takes the panel's default.
  currentChestConfig = dynamic_cast<const Meta::Chest::ChestRewardsConfig*>(config);
  if (config && !currentChestConfig) platform::Log::Warning("[CHEST] " + config->AssetPath() + " is no chest rewards config");
  return *this;
}

Meta::IChestWindowController& ChestWindowController::SetFixedRewards(
    std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> rewards, const std::string& where) {
  // Takes over the rewards. The mode holds even for an empty list: AddChest then rolls nothing and
  // ConvertFixedRewards logs an error.
  fixedRewards = std::move(rewards);
  isFixedRewardsMode = true;
  whereGetting = where;
  return *this;
}

Advertisement::IAdsPresenter* ChestWindowController::Presenter(AdsEnum format) const {
  return advertisementManager ? advertisementManager->GetPresenter(format) : nullptr;
}

bool ChestWindowController::IsAdsReady() const {
  auto* rewarded = Presenter(AdsEnum::Rewarded);
  return rewarded && rewarded->IsAdsReady();
}

void ChestWindowController::Open() {
  // The panel manager ignores an open of an open pair; another chest still joins the cards shown.
  if (IsOpened()) {
    AddChest();
    return;
  }
  ReactivePanelControllerBase::Open();
}

void ChestWindowController::Construct(platform::di::IObjectResolver& resolver) {
  _sceneLoadNotifier = resolver.TryResolve<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
}

void ChestWindowController::OnOpenPanel() {
  currencyTypesToHandle.clear();
  SetGameLogo(gameLogo);
  ReactivePanelControllerBase::OnOpenPanel();
  // The chest belongs to the scene it was opened in; what was rolled is granted already.
  if (_sceneLoadNotifier)
    _compositeDisposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
  AddChest();
}

void ChestWindowController::AddChest() {
  _onOpenChest.OnNext(Unit{});
  if (!currentChestConfig) currentChestConfig = Panel().DefaultChestConfig();
  // Only the first chest of an opening makes a model and starts the routine. A later one just adds
  // cards, which the running loop reaches because it reads the list's size again each round.
  if (countChest == 0) {
    chestAnimationsManager = platform::Ref<Script::Chest::ChestAnimationsManager>(Panel().CreateChest());
    _openingSequence = platform::StartRoutine(&Panel(), OpeningSequence());
  }
  ++countChest;
  // Fixed rewards win over a config. With neither there are no cards, and the sequence closes the
  // panel once the chest has opened.
  if (isFixedRewardsMode) ConvertFixedRewards();
  else if (currentChestConfig) RollChest(*currentChestConfig);
  if (isActiveBanner)
    if (auto* banner = Presenter(AdsEnum::Banner)) banner->HideAds();
}

// Adds up the weights until the sum reaches the draw. Weights 50, 30 and 20 with a draw of 65 give
// sums 50 and 80, so index 1. No pack gives nullopt, and a draw above the total, such as 101,
// falls back to index 0.
std::optional<std::size_t> ChestWindowController::PickPack(const std::vector<Meta::Chest::ChestRewardPackData>& packs,
                                                           float draw) {
  if (packs.empty()) return std::nullopt;
  float sum = 0;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    sum += packs[i].Probability;
    if (sum >= draw) return i;
  }
  return 0;
}

void ChestWindowController::RollChest(const Meta::Chest::ChestRewardsConfig& config) {
  const auto& packs = config.chestRewardPackData;
  float total = 0;
  for (const auto& pack : packs) total += pack.Probability;
  // The draw spans the summed total, so the weights need not add up to 1 or 100.
  const auto picked = PickPack(packs, platform::Random::Range(0.0f, total));
  if (!picked) return;
  const auto& pack = packs[*picked];
  if (auto* analytics = Analytics::AnalyticsManager::Instance())
    analytics->SendOpenChestEvent(Meta::Chest::ToString(pack.Rarity), whereGetting);
  SetChestRarity(Script::Chest::ChestRewardPackDataExtensions::ToChestViewRarity(pack.Rarity));
  // Weights choose only the pack; the rewards in it are equally likely. An empty pack leaves the
  // default ChestRewardData.
  ChestRewardData data;
  if (!pack.Rewards.empty())
    data = pack.Rewards[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(pack.Rewards.size())))];
  // The pack's rarity replaces the reward's own, because a Skin reward is picked among skins of
  // this rarity.
  data.Rarity = pack.Rarity;
  TryConvertChestRewardDataToViewData(data, rewardViewData, true);
}

void ChestWindowController::SetChestRarity(Script::Chest::ChestViewRarity rarity) {
  if (auto* chest = chestAnimationsManager.Get()) chest->SetRarity(rarity);
}

void ChestWindowController::QueueCurrency(CurrencyType type, int amount) {
  if (!currencyProvider) return;
  // A type is noted once, however often it is paid: Coin 100, Coin 50 and Star 2 leave two
  // entries, and OnClosePanel sends each queue once.
  if (std::find(currencyTypesToHandle.begin(), currencyTypesToHandle.end(), type) == currencyTypesToHandle.end())
    currencyTypesToHandle.push_back(type);
  currencyProvider->GetCurrency(type).ChangeCurrencyQueue(amount, RewardSource, sourceType, "", true);
}

// An amount of 250 gives the label x250; the number is kept beside it because FinishDouble
// computes from it.
ChestRewardViewData ChestWindowController::SimpleCard(ChestRewardType type, int amount, bool canBeDoubled) const {
  return ChestRewardViewData(platform::Format("x{0}", amount), type, "", canBeDoubled, amount);
}

// Adds cards for one reward and reports whether its type could be handled. With applyReward false,
// Money, Ticket and Star give a card without a grant; the skin and emote types grant either way,
// so a preview must use one of those three.
bool ChestWindowController::TryConvertChestRewardDataToViewData(const ChestRewardData& data,
                                                               std::vector<ChestRewardViewData>& cards,
                                                               bool applyReward) {
  const int amount = data.RewardAmount;
  switch (data.RewardType) {
    case ChestRewardType::Money:
      if (applyReward) QueueCurrency(CurrencyType::Coin, amount);
      cards.push_back(SimpleCard(ChestRewardType::Money, amount, applyReward));
      return true;
    case ChestRewardType::Ticket:
      if (applyReward && dataController) dataController->AddChallengeTickets(amount, RewardSource);
      cards.push_back(SimpleCard(ChestRewardType::Ticket, amount, false));
      return true;
    case ChestRewardType::Star:
      if (applyReward) QueueCurrency(CurrencyType::Star, amount);
      cards.push_back(SimpleCard(ChestRewardType::Star, amount, false));
      return true;
    case ChestRewardType::Skin:
      if (data.Rarity < ChestRewardRarity::Common || data.Rarity > ChestRewardRarity::Legendary) {
        // Logged and skipped: a throw here would leave the window half open with input blocked.
        platform::Log::Error("[CHEST] A skin pack needs a rarity from Common to Legendary, not " +
                             Meta::Chest::ToString(data.Rarity));
        return false;
      }
      ConvertSkin(data.Rarity, cards);
      return true;
    case ChestRewardType::Emote:
      // The amount counts emotes: 3 makes three picks, each on freshly built lists. An amount of 0
      // adds no card.
      for (int i = 0; i < amount; ++i) ConvertEmotion(cards);
      return true;
    case ChestRewardType::ConcreteSkin: {
      // RewardAmount is the substitute for a skin that is missing or owned: 500 then queues 500
      // coins and adds an x500 card that can be doubled.
      auto* skin = skinManager ? skinManager->GetSkin(data.RewardName) : nullptr;
      if (skin && !skin->IsUnlocked()) {
        skin->Unlock(whereGetting, true);
        cards.emplace_back(Upper(skin->Name()), ChestRewardType::Skin, skin->Icon(), false, 0);
      } else {
        QueueCurrency(CurrencyType::Coin, amount);
        cards.push_back(SimpleCard(ChestRewardType::Money, amount, true));
      }
      return true;
    }
    case ChestRewardType::ConcreteEmote: {
      const Core::Emotions::EmotionDataConfig* emotion = nullptr;
      // The first emote with this AnimationName is used. If there is none, or it is collected, or
      // dataController is null, the amount is paid in coins as for a skin.
      if (const auto* list = Panel().Emotions())
        for (const auto& entry : list->EmotionsData)
          if (entry && entry->AnimationName == data.RewardName) {
            emotion = entry.Get();
            break;
          }
      if (emotion && dataController && !dataController->CheckEmotionCollected(emotion->Guid())) {
        dataController->OpenEmotion(emotion->Guid(), RewardSource, emotion->ViewName);
        cards.emplace_back(Upper(emotion->ViewName), ChestRewardType::Emote, emotion->IconEmotion, false, 0);
      } else {
        QueueCurrency(CurrencyType::Coin, amount);
        cards.push_back(SimpleCard(ChestRewardType::Money, amount, true));
      }
      return true;
    }
    default:
      platform::Log::Warning(platform::Format("Unsupported ChestRewardType: {0}", std::string(platform::codec::EnumName(data.RewardType).value_or("None"))));
      return false;
  }
}

void ChestWindowController::ConvertSkin(ChestRewardRarity rarity, std::vector<ChestRewardViewData>& cards) {
  std::vector<Meta::CharacterSkin*> locked, owned;
  if (skinManager)
    for (auto* skin : skinManager->Skins()) {
      // Only skins priced in coins take part. The two rarity enums are compared by number, so
      // their values have to stay in step.
      if (!skin || skin->Currency() != CurrencyType::Coin || static_cast<int>(skin->Rarity()) != static_cast<int>(rarity))
        continue;
      (skin->IsUnlocked() ? owned : locked).push_back(skin);
    }
  if (auto* skin = PickUniform(locked)) {
    skin->Unlock(whereGetting, true);
    cards.emplace_back(Upper(skin->Name()), ChestRewardType::Skin, skin->Icon(), false, 0);
    return;
  }
  int coins = 0;
  // No locked skin is left, so a random owned one sets the value. Integer halving turns a cost of
  // 1999 into 999, and a cost of 1 into 0, which leads to the 1000 below.
  if (auto* skin = PickUniform(owned)) coins = skin->Cost() / 2;
  if (coins <= 0) {
    platform::Log::Error("[CHEST] No open skins or their value is zero, charge 1000 coins to the player");
    coins = 1000;
  }
  QueueCurrency(CurrencyType::Coin, coins);
  cards.emplace_back("x" + std::to_string(coins), ChestRewardType::Money, "", false, 0);
}

void ChestWindowController::ConvertEmotion(std::vector<ChestRewardViewData>& cards) {
  std::vector<const Core::Emotions::EmotionDataConfig*> all, notOwned;
  if (const auto* list = Panel().Emotions())
    for (const auto& entry : list->EmotionsData) {
      if (!entry) continue;
      all.push_back(entry.Get());
      // Without dataController nothing is listed as not owned, which is why OpenEmotion below
      // needs no null test.
      if (dataController && !dataController->CheckEmotionCollected(entry->Guid())) notOwned.push_back(entry.Get());
    }
  if (const auto* emotion = PickUniform(notOwned)) {
    dataController->OpenEmotion(emotion->Guid(), RewardSource, emotion->ViewName);
    cards.emplace_back(Upper(emotion->ViewName), ChestRewardType::Emote, emotion->IconEmotion, false, 0);
    return;
  }
  // With nothing left to open, half the cost of a random emote is paid: 900 gives 450 coins.
  const auto* emotion = PickUniform(all);
  int coins = emotion ? emotion->Cost / 2 : 0;
  if (!emotion || emotion->Cost == 0) {
    platform::Log::Error("[CHEST] Skin price is 0, charge 1000 coins to the player");
    coins = 1000;
  }
  QueueCurrency(CurrencyType::Coin, coins);
  cards.emplace_back("x" + std::to_string(coins), ChestRewardType::Money, "", false, 0);
}

void ChestWindowController::ConvertFixedRewards() {
  if (fixedRewards.empty()) {
    platform::Log::Error("No fixed rewards provided");
    return;
  }
  SetChestRarity(Script::Chest::ChestViewRarity::Common);
  for (auto& reward : fixedRewards) {
    if (!reward) {
      platform::Log::Warning("TryConvertRewardToViewData: reward is null.");
      continue;
    }
    // What cannot be shown as a card is still granted, through the reward itself.
    if (!TryConvertRewardToViewData(*reward, rewardViewData)) reward->Apply(whereGetting);
  }
  // Cleared at once so that another chest in the same opening cannot grant them twice; fixed mode
  // stays on, so that chest needs a new SetFixedRewards.
  fixedRewards.clear();
}

// True means the reward was handled here and has a card; false means neither was done. The caller
// applies the reward itself on false, so a branch that grants and then returns false would pay
// twice.
bool ChestWindowController::TryConvertRewardToViewData(Meta::RewardSystem::IReward& reward,
                                                       std::vector<ChestRewardViewData>& cards) {
  using namespace Meta::RewardSystem;
  if (auto* skinReward = dynamic_cast<SkinReward*>(&reward)) {
    const auto* asset = skinReward->RewardConfig().characterSkin.Get();
    auto* skin = asset && skinManager ? skinManager->GetSkin(asset->NameSkin()) : nullptr;
    if (skin && !skin->IsUnlocked()) {
      skin->Unlock(whereGetting, true);
      cards.emplace_back(Upper(skin->Name()), ChestRewardType::Skin, skin->Icon(), false, 0);
      return true;
    }
    // An owned skin gives the consolation its reward names.
    const auto* config = dynamic_cast<const Meta::League::Config::SkinRewardConfig*>(&skinReward->RewardConfig());
    // No consolation: nothing has been granted yet, so false hands the reward to the caller's
    // Apply.
    if (!config || !config->onSkinCollected) return false;
    QueueCurrency(CurrencyType::Coin, config->onSkinCollected->currencyAmount);
    cards.push_back(SimpleCard(ChestRewardType::Money, config->onSkinCollected->currencyAmount, true));
    return true;
  }
  if (auto* emotionReward = dynamic_cast<EmotionReward*>(&reward)) {
    const auto* emotion = emotionReward->RewardConfig().emotionConfig.Get();
    if (emotion && dataController && !dataController->CheckEmotionCollected(emotion->Guid())) {
      dataController->OpenEmotion(emotion->Guid(), RewardSource, emotion->ViewName);
      cards.emplace_back(Upper(emotion->ViewName), ChestRewardType::Emote, emotion->IconEmotion, false, 0);
      return true;
    }
    const auto* config = dynamic_cast<const Meta::League::Config::EmotionRewardConfig*>(&emotionReward->RewardConfig());
    if (!config || !config->onEmotionCollected) return false;
    QueueCurrency(CurrencyType::Coin, config->onEmotionCollected->currencyAmount);
    cards.push_back(SimpleCard(ChestRewardType::Money, config->onEmotionCollected->currencyAmount, true));
    return true;
  }
  if (auto* currency = dynamic_cast<CurrencyReward*>(&reward)) {
    QueueCurrency(CurrencyType::Coin, currency->RewardConfig().currencyAmount);
    cards.push_back(SimpleCard(ChestRewardType::Money, currency->RewardConfig().currencyAmount, true));
    return true;
  }
  if (auto* star = dynamic_cast<StarReward*>(&reward)) {
    QueueCurrency(CurrencyType::Star, star->RewardConfig().starAmount);
    cards.push_back(SimpleCard(ChestRewardType::Star, star->RewardConfig().starAmount, false));
    return true;
  }
  platform::Log::Warning(platform::Format("TryConvertRewardToViewData: unsupported reward type {0}",
                                          platform::TypeNames::Of(typeid(reward)).shortName));
  return false;
}

platform::Routine ChestWindowController::OpeningSequence() {
  View::ChestWindow& view = Panel();
  // Always suspends, so the chest rolled by this open is in the list before the cards start.
  auto* dropping = chestAnimationsManager.Get();
  // DropChest and OpenChest return the seconds to wait; with no chest the wait is 0.
  const float drop = dropping ? dropping->DropChest() : 0.0f;
  co_await platform::WaitForSeconds{drop};
  // Looked up again after the wait, as the chest may be destroyed in the meantime.
  auto* opening = chestAnimationsManager.Get();
  const float open = opening ? opening->OpenChest() : 0.0f;
  co_await platform::WaitForSeconds{open};
  for (std::size_t i = 0; i < rewardViewData.size(); ++i) {
    platform::tween::Tween show = view.ShowRewardView(rewardViewData[i]);
    platform::WaitUntil shown = show.AwaitCompletion();
    co_await shown;
    if (auto* card = view.CurrentRewardView()) {
      // The card is reused, so a button left from the reward before is hidden first.
      card->HideDoubleRewardButton();
      if (IsAdsReady() && rewardViewData[i].CanBeDoubled()) {
        card->ShowDoubleRewardButton();
        advertisementDisposable.Add(card->DoubleRewardButtonClicked().First().Subscribe([this, i](Unit) { OfferDouble(i); }));
      }
    }
    view.ShowTapToContinue();
    // Counted after the card is shown, so clicks during the animation do not skip it: at a count
    // of 3 the routine waits for 4.
    const int clicks = view.ContinueClicks();
    std::function<bool()> tapped = [&view, clicks] { return view.ContinueClicks() > clicks; };
    platform::WaitUntil untilTapped{tapped};
    co_await untilTapped;
    view.HideTapToContinue();
    platform::tween::Tween hide = view.HideRewardView();
    platform::WaitUntil hidden = hide.AwaitCompletion();
    co_await hidden;
  }
  // The sequence ends here: the close must not stop the routine that runs it.
  _openingSequence = {};
  if (auto* manager = GetPanelManager()) manager->ClosePanels({typeid(ChestWindowController)});
  else Close();
}

void ChestWindowController::OfferDouble(std::size_t cardIndex) {
  auto* rewarded = Presenter(AdsEnum::Rewarded);
  if (!rewarded) return;
  // An offer still waiting is dropped, so one ad reward finishes one offer at most.
  rewardAdsDisposable.Clear();
  rewardAdsDisposable.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([this, cardIndex](Unit) {
    rewardAdsDisposable.Clear();
    FinishDouble(cardIndex);
  }));
  auto hideButton = [this] {
    if (auto* card = Panel().CurrentRewardView()) card->HideDoubleRewardButton();
  };
  advertisementDisposable.Add(rewarded->OnAdsClosed().Subscribe([hideButton](const std::string&) { hideButton(); }));
  advertisementDisposable.Add(rewarded->OnAdsLoadFail().Subscribe([hideButton](Unit) { hideButton(); }));
  // Shown last, so that the subscriptions above also catch events raised during the call.
  rewarded->ShowAds("DoubleChestReward", false);
}

void ChestWindowController::FinishDouble(std::size_t cardIndex) {
  if (cardIndex >= rewardViewData.size()) return;
  const auto shown = rewardViewData[cardIndex];
  // An x250 card was granted when it was added. The first conversion grants another 250 and its
  // card is dropped; the second builds the x500 card with no grant, so the total paid matches the
  // label. Type and amount are enough, as only Money cards can be doubled.
  ChestRewardData again;
  again.RewardType = shown.GetChestRewardType();
  again.RewardAmount = shown.Amount();
  std::vector<ChestRewardViewData> granted;
  TryConvertChestRewardDataToViewData(again, granted, true);
  if (advertisementManager) advertisementManager->RestartInterstitialInterval();
  ChestRewardData doubled = again;
  doubled.RewardAmount = 2 * shown.Amount();
  std::vector<ChestRewardViewData> cards;
  if (!TryConvertChestRewardDataToViewData(doubled, cards, false) || cards.empty()) return;
  rewardViewData[cardIndex] = cards.front();
  if (auto* card = Panel().CurrentRewardView()) {
    card->SetData(cards.front());
    card->HideDoubleRewardButton();
  }
}

void ChestWindowController::OnClosePanel() {
  _onCloseChest.OnNext(Unit{});
  rewardAdsDisposable.Clear();
  ReactivePanelControllerBase::OnClosePanel();
  if (auto* chest = chestAnimationsManager.Get()) platform::Object::Destroy(chest->GetGameObject());
  chestAnimationsManager = {};
  _openingSequence.Stop();
  _openingSequence = {};
  // Cards not yet shown are dropped; their rewards were granted when they were added.
  rewardViewData.clear();
  advertisementDisposable.Clear();
  currentChestConfig = nullptr;
  fixedRewards.clear();
  isFixedRewardsMode = false;
  countChest = 0;
  if (isActiveBanner)
    if (auto* banner = Presenter(AdsEnum::Banner)) banner->ShowAds("ClosedChest", false);
  // Through the presenter's own rules (no-ads, first session, interval), never as a manual show.
  if (needInterstitial)
    if (auto* interstitial = Presenter(AdsEnum::Interstitial); interstitial && interstitial->IsAdsReady())
      interstitial->ShowAds("ClosedChest", false);
  // The amounts were queued during the opening; the queues are sent last, once for each type noted
  // by QueueCurrency.
  if (currencyProvider)
    for (auto type : currencyTypesToHandle) currencyProvider->GetCurrency(type).SendQueueInvoke();
  currencyTypesToHandle.clear();
}

}  // namespace Kordel::Script::UI::Controller
