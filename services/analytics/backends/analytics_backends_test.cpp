#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json.h"
#include "platform/sdk/app_analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/json_events_analytics.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/store_purchases.h"
#include "services/analytics/backends/ad_type_maps.h"
#include "services/analytics/backends/app_events_services_item.h"
#include "services/analytics/backends/attribution_services_items.h"
#include "services/analytics/backends/debug_analytics_service_item.h"
#include "services/analytics/backends/game_events_services_item.h"
#include "services/analytics/backends/json_events_services_item.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Kordel::Script::Analytics {
namespace {

using namespace Project::Scripts::Analytics;
using Advertisement::AdsEnum;
using platform::codec::Json;

// Every call of the SDKs, as their stand-ins recorded it in the data folder.
std::vector<Json> Record(const std::string& folder, const char* file) {
  std::vector<Json> out;
  std::ifstream in(std::filesystem::path(folder) / file);
  for (std::string line; std::getline(in, line);) out.push_back(platform::codec::ParseJson(line));
  return out;
}

// The three kinds of event a backend is handed: a typed one (flat texts and numbers), a hard one
// (numbers, an enum, a key without a value) and a custom one (with a nested dictionary).
struct Events {
  AnalyticsDictionary typed, hard, custom, nested;
  Events() {
    typed.SetInt("days_since_reg", 0);
    typed.SetText("a_b_test_variant", "B");
    typed.SetText("map_name", "Forest");
    hard.SetText("AdPlacement", std::optional<std::string_view>());
    hard.SetEnum("AdType", {1, "Interstitial", "AdsEnum"});
    hard.SetDouble("Revenue", 0.5);
    hard.SetBool("IsFirst", true);
    nested.SetInt("Forest", 3);
    custom.SetText("bed", "tomato");
    custom.SetDictionary("map", nested);
  }
};

AdImpressionData Interstitial() {
  AdImpressionData impression;
  impression.Revenue = 0.0012;
  impression.Network = "X";
  impression.AdType = AdsEnum::Interstitial;
  impression.Placement = "CoffeeBreak";
  impression.AdUnitIdentifier = "unit-7";
  return impression;
}

StoreProduct Pack() {
  StoreProduct product;
  product.Id = "starter_pack";
  product.StoreSpecificId = "store.starter_pack";
  product.LocalizedTitle = "Starter pack";
  product.LocalizedPrice = platform::Decimal::FromScaled(499, 2);
  product.IsoCurrencyCode = "EUR";
  product.TransactionId = "T-1";
  return product;
}

class BackendTest : public ::testing::Test {
 protected:
  BackendTest() {
    previous_ = platform::Application::PersistentDataPath();
    platform::Application::SetPersistentDataPath(folder.Path());
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    platform::sdk::SdkSettings::Reload();
  }
  ~BackendTest() override {
    platform::Application::SetPersistentDataPath(previous_);
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    platform::sdk::SdkSettings::Reload();
  }
  std::vector<Json> Calls(const char* file) const { return Record(folder.Path(), file); }

  platform::testing::TempFolder folder;
  platform::LogCapture log{true};
  Events events;
  platform::sdk::AppAnalyticsStandIn app;
  platform::sdk::GameAnalyticsStandIn game;
  platform::sdk::JsonEventsAnalyticsStandIn json;
  platform::sdk::AdRevenueAttributionStandIn adRevenue;
  AppEventsServicesItem appEvents{&app};
  GameEventsServicesItem gameEvents{&game};
  JsonEventsServicesItem jsonEvents{&json};
  AdAttributionServicesItem adAttribution{&adRevenue};
  DebugAnalyticsServiceItem debug;

 private:
  std::string previous_;
};

TEST_F(BackendTest, EachBackendPassesATypedAHardAndACustomEventInItsForm) {
  AttributionServicesItem attribution(nullptr);
  GameMetricsServicesItem metrics;

  struct Case {
    const char* name;
    const AnalyticsDictionary& parameters;
    const char* appParams;   // texts; a key without a value is left out
    const char* gameFields;  // texts
    const char* jsonText;    // the dictionary as JSON
  };
  const std::vector<Case> cases = {
      {"typed", events.typed, R"({"days_since_reg":"0","a_b_test_variant":"B","map_name":"Forest"})",
       R"({"days_since_reg":"0","a_b_test_variant":"B","map_name":"Forest"})",
       R"({"days_since_reg":0,"a_b_test_variant":"B","map_name":"Forest"})"},
      {"hard", events.hard, R"({"AdType":"Interstitial","Revenue":"0.5","IsFirst":"True"})",
       R"({"AdType":"Interstitial","Revenue":"0.5","IsFirst":"True"})",
       R"({"AdPlacement":null,"AdType":1,"Revenue":0.5,"IsFirst":true})"},
      {"custom", events.custom, R"({"bed":"tomato","map":"{\"Forest\":3}"})", R"({"bed":"tomato","map":"{\"Forest\":3}"})",
       R"({"bed":"tomato","map":{"Forest":3}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (IAnalyticsServicesItem* backend : std::initializer_list<IAnalyticsServicesItem*>{
             &appEvents, &gameEvents, &jsonEvents, &debug, &attribution, &metrics, &adAttribution})
      backend->SendEvent(c.name, c.parameters);
    const Json appCall = Calls(platform::sdk::AppAnalyticsStandIn::RecordFile).back();
    EXPECT_EQ(appCall["name"], c.name);
    EXPECT_EQ(platform::codec::DumpCompact(appCall["params"]), c.appParams);
    const Json gameCall = Calls(platform::sdk::GameAnalyticsStandIn::RecordFile).back();
    EXPECT_EQ(gameCall["call"], "CustomEvent");
    EXPECT_EQ(platform::codec::DumpCompact(gameCall["fields"]), c.gameFields);
    const Json jsonCall = Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile).back();
    EXPECT_EQ(jsonCall["json"], c.jsonText);
    EXPECT_TRUE(log.Contains(std::string("<color=yellow>eventName:</color> ") + c.name +
                             ", <color=cyan>parameters:</color> " + c.jsonText));
  }
  // The key without a value is named once, as the app platform leaves it out.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SendEvent: parameter AdPlacement has no value"));
  // Attribution, metrics and ad attribution take no events.
  EXPECT_TRUE(Calls(platform::sdk::AdRevenueAttributionStandIn::RecordFile).empty());
  EXPECT_EQ(Calls(platform::sdk::AppAnalyticsStandIn::RecordFile).size(), 3u);
}

TEST_F(BackendTest, WithoutTheAppPlatformEventsAreDroppedButAdRevenueStillGoes) {
  platform::sdk::AppAnalyticsStandIn uninitialised;
  uninitialised.Scripted().HasDefaultInstance = false;
  AppEventsServicesItem disabled(&uninitialised);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "must be initialised before this backend is used"));
  disabled.SendEvent("session_start", events.typed);
  disabled.SendAdRevenue(Interstitial());
  const auto calls = Calls(platform::sdk::AppAnalyticsStandIn::RecordFile);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["name"], "ad_impression");
}

TEST_F(BackendTest, RevenueReportsCarryEachSdksFieldsAndAdTypes) {
  const AdImpressionData impression = Interstitial();
  for (IAnalyticsServicesItem* backend :
       std::initializer_list<IAnalyticsServicesItem*>{&appEvents, &gameEvents, &jsonEvents, &adAttribution, &debug})
    backend->SendAdRevenue(impression);
  EXPECT_EQ(platform::codec::DumpCompact(Calls(platform::sdk::AppAnalyticsStandIn::RecordFile).back()["params"]),
            R"({"ad_platform":"Mediation","ad_source":"X","ad_unit_name":"unit-7","ad_format":"Interstitial",)"
            R"("currency":"USD","value":0.0012})");
  const Json gameCall = Calls(platform::sdk::GameAnalyticsStandIn::RecordFile).back();
  EXPECT_EQ(gameCall["type"], 0);
  EXPECT_EQ(gameCall["provider"], "X");
  EXPECT_EQ(gameCall["placement"], "CoffeeBreak");
  EXPECT_EQ(gameCall["revenue"], 0.0012);
  const Json jsonCall = Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile).back();
  EXPECT_EQ(jsonCall["ad_type"], 1);
  EXPECT_EQ(jsonCall["currency"], "USD");
  EXPECT_EQ(jsonCall["ad_unit_name"], "unit-7");
  const Json attributionCall = Calls(platform::sdk::AdRevenueAttributionStandIn::RecordFile).back();
  EXPECT_EQ(attributionCall["placement"], "interstitial");
  EXPECT_EQ(attributionCall["source_id"], "mediation");
  EXPECT_TRUE(attributionCall["impressions"].is_null());
  EXPECT_TRUE(log.Contains("<color=yellow>SendRevenue:</color> Revenue: 0.0012, Network: X, AdType: Interstitial"));

  const StoreProduct product = Pack();
  for (IAnalyticsServicesItem* backend :
       std::initializer_list<IAnalyticsServicesItem*>{&appEvents, &gameEvents, &jsonEvents, &debug})
    backend->SendInAppPurchaseRevenue(product);
  const Json purchase = Calls(platform::sdk::AppAnalyticsStandIn::RecordFile).back();
  EXPECT_EQ(platform::codec::DumpCompact(purchase),
            R"({"call":"LogPurchase","time":0.0,"currency":"EUR","value":4.99,"transaction_id":"T-1",)"
            R"("item_id":"starter_pack","item_name":"Starter pack","quantity":1,"affiliation":"in_app_store"})");
  const Json gamePurchase = Calls(platform::sdk::GameAnalyticsStandIn::RecordFile).back();
  EXPECT_EQ(gamePurchase["store"], "Google Play Store");
  EXPECT_EQ(gamePurchase["store_product_id"], "store.starter_pack");
  EXPECT_EQ(gamePurchase["price"], 4.99);
  EXPECT_EQ(Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile).back()["price_micros"], 4990000);
  EXPECT_TRUE(log.Contains("<color=yellow>SendInAppPurchaseRevenue:</color> starter_pack, "
                           "<color=cyan>Price:</color> 4.99, <color=green>Currency:</color> EUR"));
}

TEST(AdTypeMaps, EachSdkHasItsOwnNumbering) {
  using platform::sdk::GameEventsAdType;
  using platform::sdk::JsonEventsAdType;
  struct Case {
    AdsEnum format;
    std::optional<GameEventsAdType> game;  // none: throws
    std::optional<JsonEventsAdType> json;
    std::string_view attribution;
  };
  const std::vector<Case> cases = {
      {AdsEnum::None, std::nullopt, std::nullopt, ""},
      {AdsEnum::Interstitial, GameEventsAdType::Interstitial, JsonEventsAdType::Interstitial, "interstitial"},
      {AdsEnum::Rewarded, GameEventsAdType::Reward, JsonEventsAdType::Rewarded, "rewarded"},
      {AdsEnum::Banner, GameEventsAdType::Banner, JsonEventsAdType::Banner, "banner"},
      {static_cast<AdsEnum>(9), GameEventsAdType::Reward, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    if (c.game) {
      EXPECT_EQ(GameEventsAdTypesExtension::ToGameEventsAdType(c.format), *c.game);
    } else {
      EXPECT_THROW(GameEventsAdTypesExtension::ToGameEventsAdType(c.format), std::invalid_argument);
    }
    EXPECT_EQ(JsonEventsServicesItem::GetAdType(c.format), c.json);
    EXPECT_EQ(AdAttributionServicesItem::GetAdType(c.format), c.attribution);
  }
  EXPECT_EQ(static_cast<int>(GameEventsAdType::Banner), 2);
  EXPECT_EQ(static_cast<int>(JsonEventsAdType::Rewarded), 4);
}

// The JSON-events SDK is activated with the key of the settings, its first activation counting
// as an update once the game has started before; the key is never written down.
TEST_F(BackendTest, TheActivatorTakesTheKeyFromTheSettingsAndTheFirstLaunchFromTheRecord) {
  std::ofstream(std::filesystem::path(folder.Path()) / platform::sdk::SdkSettings::FileName)
      << R"({"JsonEventsApiKey":"secret-key-123","AdPlatform":7})";
  platform::sdk::SdkSettings::Reload();
  platform::sdk::SetJsonEventsAnalytics(&json);
  JsonEventsActivator::Activate();
  EXPECT_FALSE(json.FirstActivationAsUpdate());
  {
    AnalyticsDataController data;
    data.Load();
    data.TrackStartGame();
  }
  JsonEventsActivator::Activate();
  EXPECT_TRUE(json.FirstActivationAsUpdate());
  platform::sdk::SetJsonEventsAnalytics(nullptr);

  EXPECT_EQ(platform::sdk::SdkSettings::Current().JsonEventsApiKey, "secret-key-123");
  EXPECT_EQ(platform::sdk::SdkSettings::Current().AdPlatform, "Mediation");  // no text: the default
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "AdPlatform is no text"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret-key"), std::string::npos) << line;
  for (const auto& call : Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile)) {
    EXPECT_EQ(platform::codec::DumpCompact(call).find("secret-key"), std::string::npos);
    EXPECT_EQ(call["api_key_set"], true);
  }
}

// ---- Through the hub ------------------------------------------------------------------------

// The hub over the game's own backends, each over a stand-in SDK of the test.
class HubRevenueTest : public testing::HubTest {
 protected:
  HubRevenueTest() {
    platform::sdk::SdkSettings::Reload();
    platform::sdk::SetAppAnalytics(&app);
    platform::sdk::SetGameAnalytics(&game);
    platform::sdk::SetJsonEventsAnalytics(&json);
    hub->SetStorePurchases(&store);
    hub->SetBackendFactory([this] { return MakeDefaultAnalyticsBackends(hub->Attribution()); });
    hub->SetOfferPurchaseInfo(&offers);
    ads.interstitial.placement = "CoffeeBreak";
    Start();
    hub->TrackStartGame();
    ads.Initialize();  // the hub connects its ad and purchase reports
  }
  ~HubRevenueTest() override {
    // The hub goes before the stand-ins it holds.
    DestroyRun();
    platform::sdk::SetAppAnalytics(nullptr);
    platform::sdk::SetGameAnalytics(nullptr);
    platform::sdk::SetJsonEventsAnalytics(nullptr);
  }
  std::vector<Json> Calls(const char* file, const char* call) const {
    std::vector<Json> out;
    for (auto& line : Record(folder_.Path(), file))
      if (line["call"] == call) out.push_back(line);
    return out;
  }

  struct Offers final : IOfferPurchaseInfo {
    bool PurchasedOfferExists() const override { return payer; }
    std::optional<std::string> OpenOfferDescription() const override { return "menu"; }
    bool payer = true;
  } offers;
  platform::sdk::AppAnalyticsStandIn app;
  platform::sdk::GameAnalyticsStandIn game;
  platform::sdk::JsonEventsAnalyticsStandIn json;
  platform::sdk::StorePurchasesStandIn store;
};

TEST_F(HubRevenueTest, APaidInterstitialReachesEveryRevenueBackendAndCountsInAdImpression) {
  auto adImpressions = [&] {
    std::vector<Json> out;
    for (auto& call : Calls(platform::sdk::AppAnalyticsStandIn::RecordFile, "LogEvent"))
      if (call["name"] == "AdImpression") out.push_back(call["params"]);
    return out;
  };
  hub->TrackAdsRevenue(Interstitial());
  hub->TrackAdsRevenue(Interstitial());
  const auto impressions = adImpressions();
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0]["AdPlacement"], "CoffeeBreak");
  EXPECT_EQ(impressions[0]["AdTypeCount"], "1");
  EXPECT_EQ(impressions[1]["AdTypeCount"], "2");
  EXPECT_FALSE(impressions[0].contains("days_since_reg"));

  auto revenue = Calls(platform::sdk::AppAnalyticsStandIn::RecordFile, "LogEvent");
  std::erase_if(revenue, [](const Json& call) { return call["name"] != "ad_impression"; });
  ASSERT_EQ(revenue.size(), 2u);
  EXPECT_EQ(revenue[0]["params"]["value"], 0.0012);
  EXPECT_EQ(Calls(platform::sdk::GameAnalyticsStandIn::RecordFile, "AdEvent").size(), 2u);
  EXPECT_EQ(Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile, "ReportAdRevenue").size(), 2u);
  // The log backend is in both groups: the dictionary event twice per impression; revenue goes to
  // the listed kinds only.
  std::size_t debugImpressions = 0, debugRevenue = 0;
  for (const auto& line : log.Lines()) {
    debugImpressions += line.find("<color=yellow>eventName:</color> AdImpression") != std::string::npos;
    debugRevenue += line.find("SendRevenue:") != std::string::npos;
  }
  EXPECT_EQ(debugImpressions, 4u);
  EXPECT_EQ(debugRevenue, 0u);
}

TEST_F(HubRevenueTest, ABannerImpressionHasNoPlacementAndCountsUnderItsFormat) {
  AdImpressionData banner = Interstitial();
  banner.AdType = AdsEnum::Banner;
  hub->TrackAdsRevenue(banner);
  EXPECT_EQ(hub->DataController()->GetCountAdType(AdsEnum::Banner), 1);
  EXPECT_EQ(hub->DataController()->AdCount(), 1);
  EXPECT_EQ(Calls(platform::sdk::GameAnalyticsStandIn::RecordFile, "AdEvent").back()["type"], 2);
}

// A bought offer reports its revenue and "offer_buy" done; a cancelled one only "offer_buy" cancel.
TEST_F(HubRevenueTest, AFinishedPurchaseReportsItsRevenueOnlyWhenItWasBought) {
  store.AddProduct(Pack());
  store.Purchase("starter_pack");
  engine->Tick(1.0 / 60.0);
  store.Answer = platform::sdk::StandInAnswer::Cancel;
  store.Purchase("starter_pack");
  engine->Tick(1.0 / 60.0);

  const auto micros = Calls(platform::sdk::JsonEventsAnalyticsStandIn::RecordFile, "ReportRevenue");
  ASSERT_EQ(micros.size(), 1u);
  EXPECT_EQ(micros[0]["price_micros"], 4990000);
  EXPECT_EQ(Calls(platform::sdk::AppAnalyticsStandIn::RecordFile, "LogPurchase").size(), 1u);
  EXPECT_EQ(Calls(platform::sdk::GameAnalyticsStandIn::RecordFile, "InAppPurchase").size(), 1u);
  std::vector<std::string> checks;
  for (auto& call : Calls(platform::sdk::AppAnalyticsStandIn::RecordFile, "LogEvent"))
    if (call["name"] == "offer_buy") {
      EXPECT_EQ(call["params"]["id"], "starter_pack");
      EXPECT_EQ(call["params"]["payer"], "1");
      checks.push_back(call["params"]["purchase_check"]);
    }
  EXPECT_EQ(checks, (std::vector<std::string>{"done", "cancel"}));
}

}  // namespace
}  // namespace Kordel::Script::Analytics
