/*
 * Implements how the skin and emotion shops list, equip and buy their items. Both Buy methods take
 * the same path: Fetch first routes the item to its scene, offer or store purchase, and only if it
 * declines does Spend take the price, after which the item is unlocked. The services are optional
 * pointers, so each use checks for null. Ownership changes come back through the account's unlock
 * events, not through a return value.
 */
#include "meta/shop/shop_contexts.h"

#include "meta/offers/offer_controller.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Meta::Shop {

using Currencies::CurrencyType;

// The values fill the struct by position, so their order must follow its fields: Account,
// Currencies, Scenes, Offers.
ShopServices ShopServices::From(platform::di::IObjectResolver& resolver) {
  return {resolver.TryResolve<Data::AccountDataController>(), resolver.TryResolve<Currencies::ICurrencyProvider>(),
          resolver.TryResolve<KV::SomeProject::Infrastructure::SceneManager::ISceneManager>(),
          resolver.TryResolve<::Offers::OfferController>()};
}

namespace {
// A Cash item with a negative SKU is no offer item and is treated like one priced in currency.
bool IsOfferItem(const IShopItem& item) { return item.Currency() == CurrencyType::Cash && item.SKU() >= 0; }
}  // namespace

// Offer items pass without a balance check, since the store takes the payment. For others the
// balance must cover the cost, and without a currency provider the answer is no.
bool ShopContextBase::CanBuy(const IShopItem& item) const {
  if (item.IsUnlocked()) return false;
  if (IsOfferItem(item)) return true;
  return _services.Currencies && _services.Currencies->GetCurrency(item.Currency()).HasCurrency(item.Cost());
}

bool ShopContextBase::CanFetchFrom(RewardSourceType source) const { return source != RewardSourceType::Offer; }

// The order decides: a scene wins over everything, then an offer window if the caller opens them,
// then a direct store purchase. A Cash item from an offer thus opens the window in the skin shop
// but goes straight to the store in the emotion shop. True is returned even when the needed
// service is absent, so that the caller never goes on to charge currency.
bool ShopContextBase::Fetch(const IShopItem& item, bool opensOffers) {
  if (item.Source() == RewardSourceType::Scene) {
    if (_services.Scenes) _services.Scenes->LoadScene(item.SceneName(), true);
    return true;
  }
  if (opensOffers && item.Source() == RewardSourceType::Offer) {
    if (_services.Offers)
      _services.Offers->InvokeOpenOffer(static_cast<::Offers::SKU>(item.SKU()), "Buy skin " + item.Name());
    return true;
  }
  if (IsOfferItem(item)) {
    // Real money: the store is asked, and the offer's rewards come only once it reports the purchase.
    if (_services.Offers)
      _services.Offers->PurchaseProvider().BuyOffer(static_cast<::Offers::SKU>(item.SKU()));
    else
      platform::Log::Warning("[Shop] No offers to buy " + item.Name() + " from");
    return true;
  }
  // Only an item with no source is left for the caller to sell; one that comes from elsewhere
  // counts as handled.
  return item.Source() != RewardSourceType::None;
}

// A missing currency provider takes the same path as a balance that is too low: the event is sent
// and the result is false.
bool ShopContextBase::Spend(const IShopItem& item, const std::string& description) {
  auto* analytics = Analytics::AnalyticsManager::Instance();
  if (_services.Currencies &&
      _services.Currencies->GetCurrency(item.Currency()).TryRemoveCurrency(item.Cost(), description, "Meta",
                                                                            item.Name(), true))
    return true;
  if (analytics) analytics->SendClickBuyItemNoCurrencyEvent(item.Name());
  return false;
}

// ---- skins ----

std::vector<IShopItem*> SkinShopContext::Items() {
  std::vector<IShopItem*> items;
  for (auto* skin : _skins.Skins()) items.push_back(skin);
  return items;
}

std::string SkinShopContext::CurrentItemId() const {
  const auto* worn = _skins.CurrentSkin();
  return worn ? worn->Id() : std::string();
}

bool SkinShopContext::CanEquip(const IShopItem& item) const {
  return item.IsUnlocked() && item.Id() != CurrentItemId();
}

bool SkinShopContext::CanFetchFrom(RewardSourceType) const { return true; }

void SkinShopContext::Buy(const IShopItem& item) {
  if (Fetch(item, true)) return;
  if (!Spend(item, "Buy skin")) return;
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendBuySkinEvent(item.Name());
  // The item is const, so the skin is looked up again by id to get one that can be unlocked. This
  // comes after Spend, so a failed payment unlocks nothing.
  if (auto* skin = _skins.FindSkin(item.Id())) skin->Unlock(WhereGetting, true);
  if (_viewer) _viewer->PlayEmotionOnName(AnimationForUpgrade, 0, UpgradeAnimationSeconds);
}

platform::reactive::Observable<std::string> SkinShopContext::ItemUnlockedChanged() const {
  if (!_services.Account) return {};
  return _services.Account->OnCharacterSkinUnlocked.AsObservable();
}

// ---- emotions ----

EmotionShopContext::EmotionShopContext(ShopServices services) : ShopContextBase(services) {
  if (!_services.Account) return;
  // Updates the flag of the listed item for any unlock, bought here or granted elsewhere. The
  // handler captures this, so the subscription must end before the object does; the destructor
  // calls Dispose for that.
  _compositeDisposable.Add(_services.Account->OnEmotionUnlocked.Subscribe([this](const std::string& guid) {
    for (auto& item : _items)
      if (item->Id() == guid) item->SetIsUnlocked(true);
  }));
}

std::vector<IShopItem*> EmotionShopContext::Items() {
  std::vector<IShopItem*> items;
  for (auto& item : _items) items.push_back(item.get());
  return items;
}

std::string EmotionShopContext::CurrentItemId() const {
  return _services.Account ? _services.Account->CurrentEmotion() : std::string();
}

// Rebuilds the list, which destroys the old items: pointers taken from Items() earlier are no
// longer valid and must be fetched again.
void EmotionShopContext::SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) {
  _viewer = viewer;
  _items.clear();
  // The fallback serves both a null viewer and a viewer without a configuration. If it is null
  // too, the list stays empty.
  const auto* dances = viewer && viewer->DanceAnimationConfig() ? viewer->DanceAnimationConfig() : _fallbackDances;
  if (!dances) return;
  for (const auto& emotion : dances->EmotionsData) {
    if (!emotion) continue;
    const bool owned = _services.Account && _services.Account->CheckEmotionCollected(emotion->Guid());
    _items.push_back(std::make_unique<Meta::EmotionShopItem>(*emotion, owned));
  }
}

bool EmotionShopContext::CanEquip(const IShopItem& item) const {
  return item.IsUnlocked() && item.Id() != CurrentItemId();
}

void EmotionShopContext::Preview(const IShopItem& item) {
  if (_viewer) _viewer->PlayEmotion(item.Id(), 0, -1);
}

void EmotionShopContext::Equip(const IShopItem& item) {
  if (_services.Account) _services.Account->SetCurrentEmotion(item.Id(), item.Name());
}

void EmotionShopContext::Buy(const IShopItem& item) {
  if (Fetch(item, false)) return;
  if (!Spend(item, "Buy emotion")) return;
  // Leaves the item's own flag alone; the subscription made in the constructor sets it.
  if (_services.Account) _services.Account->OpenEmotion(item.Id(), WhereGetting, item.Name());
}

platform::reactive::Observable<std::string> EmotionShopContext::ItemUnlockedChanged() const {
  if (!_services.Account) return {};
  return _services.Account->OnEmotionUnlocked.AsObservable();
}

void ShopContextInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.Register<SkinShopContext>(platform::di::Lifetime::Singleton).As<IShopContext>().AsSelf();
  // Copied so that the factory holds its own reference and does not need this component when it
  // runs later.
  const auto dances = _danceAnimationConfig;
  builder.RegisterFactory([dances](platform::di::IObjectResolver& resolver) {
    auto context = std::make_shared<EmotionShopContext>(resolver);
    context->SetFallbackDances(dances.Get());
    return context;
  }).As<IShopContext>().AsSelf();
}

}  // namespace Kordel::Script::Meta::Shop
