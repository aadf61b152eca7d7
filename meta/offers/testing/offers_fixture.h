#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/event_bus/event_bus.h"
#include "meta/offers/offer_controller.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/core/clock.h"
#include "platform/sdk/store_purchases.h"

namespace Offers::testing {

using Kordel::Script::Meta::League::Config::RewardConfigBase;
using Kordel::Script::Meta::testing::MakeAsset;

// Records the contents it is asked to grant, by asset name.
class RecordingRewards final : public Kordel::Script::Meta::Reward::IRewardController {
 public:
  std::vector<std::string> granted;
  // A null reward is recorded as "none" and reported as a failure, so a test can see the attempt.
  bool ApplyReward(const RewardConfigBase* reward, const std::string&) override {
    granted.push_back(reward ? reward->AssetName() : "none");
    return reward != nullptr;
  }
  bool ApplyRewards(const std::vector<const RewardConfigBase*>& rewards, const std::string& source) override {
    bool all = true;
    // The grant stands on the left of the &&, so the remaining rewards are still recorded after
    // one has failed.
    for (const auto* reward : rewards) all = ApplyReward(reward, source) && all;
    return all;
  }
};

// An offer system over a catalogue built in code, a recording reward grant, the store stand-in
// and the offer file in the test's own folder. Restart() reads the file again as a new process
// would.
class OffersTest : public Kordel::Script::Meta::testing::MetaTest {
 protected:
  // 09:20:30 UTC with an offset of one hour makes local time 10:20:30, from which the tests derive
  // their expected end times.
  OffersTest() : clock_(platform::DateTime(2025, 3, 1, 9, 20, 30, platform::DateTimeKind::Utc), platform::TimeSpan::FromHours(1)) {
    previousIdentifier_ = platform::Application::Identifier();
    platform::Application::SetIdentifier("com.test.game");
    config = MakeAsset<InAppPurchaserConfig>("00000000-0000-4000-8000-00000000ff00", "Offers");
    store.FramesToAnswer = 1;
  }
  ~OffersTest() override {
    // The system is torn down here because the controller holds pointers to members of this
    // fixture, which are destroyed after this body.
    TearDownSystem();
    platform::Application::SetIdentifier(previousIdentifier_);
  }

  OfferAssetData& AddOffer(SKU sku) {
    // The number added to 1000 keeps the id's last group at a fixed length and gives each SKU its
    // own id. Adding the same SKU twice would repeat the id.
    auto offer = MakeAsset<OfferAssetData>("00000000-0000-4000-8000-0000000f" + std::to_string(1000 + static_cast<int>(sku)),
                                           ToString(sku));
    offer->_sku = sku;
    config->Offers.emplace_back(offer);
    return *offer;
  }
  template <typename T>
  std::shared_ptr<T> Condition(const std::string& name) {
    // The running counter is shared with the rewards and gives each asset a different id, even
    // when names repeat.
    return MakeAsset<T>("00000000-0000-4000-8000-00000000c" + std::to_string(100 + conditionCount_++), name);
  }
  void AddReward(OfferAssetData& offer, const std::string& name) {
    offer._rewards.emplace_back(MakeAsset<Kordel::Script::Meta::League::Config::StarConfig>(
        "00000000-0000-4000-8000-00000000d" + std::to_string(100 + conditionCount_++), name));
  }

  // A start of the game: the file is read, the offers are built.
  void StartSystem() {
    file = std::make_unique<OffersDataController>();
    file->Init();
    file->Load();
    auto& object = platform::GameObject::Create("Offers");
    bus = &object.AddComponent<EventBus>();
    controller = &object.AddComponent<OfferController>();
    controller->_eventBus = bus;
    controller->SetServices(&panels, &rewards, &store);
    // Services and file are handed over before Init, which builds the offers and may already need
    // them.
    controller->SetOffersFile(file.get());
    bus->Subscribe<OfferSignals::UpdateIconsSignal>([this](const OfferSignals::UpdateIconsSignal&) { ++iconUpdates; });
    controller->Init(*config, file->GetOfferSaveData());
  }
  void TearDownSystem() {
    // The controller goes before the file, since it was given a reference to the file's data.
    if (controller) platform::Object::DestroyNow(controller->GetGameObject());
    controller = nullptr;
    bus = nullptr;
    file.reset();
  }
  // The process ends without a save (a kill) and starts again.
  void Restart() {
    TearDownSystem();
    StartSystem();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Tick(0.02);
  }
  // The SKU must be in the catalogue, as a missing offer is not checked for.
  OfferReactiveImpl& Offer(SKU sku) { return *controller->GetOffer(sku); }
  // The reference points into the file object, so it must not be kept across a restart.
  const OfferData& Record(SKU sku) { return *file->GetOfferSaveData().Find(sku); }

  platform::ScopedFakeClock clock_;
  std::shared_ptr<InAppPurchaserConfig> config;
  RecordingRewards rewards;
  platform::sdk::StorePurchasesStandIn store;
  std::unique_ptr<OffersDataController> file;
  EventBus* bus = nullptr;
  OfferController* controller = nullptr;
  int iconUpdates = 0;

 private:
  int conditionCount_ = 0;
  std::string previousIdentifier_;
};

}  // namespace Offers::testing
