#include "foundation/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace Project::Scripts::EventBus {
namespace {

struct ShowOfferSignal {
  int id = 0;
  std::string ToString() const { return "ShowOffer#" + std::to_string(id); }
};
struct OpenWindowSignal {};
namespace other {
struct ShowOfferSignal {};  // same short name, another class
}  // namespace other

struct Listener {
  std::vector<std::string>* journal;
  std::string name;
  void OnOffer(const ShowOfferSignal& s) { journal->push_back(name + ":" + std::to_string(s.id)); }
};

class EventBusTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  platform::Engine engine;
  EventBus& bus = platform::GameObject::Create("Bus").AddComponent<EventBus>();
  platform::LogCapture capture{true};
};

TEST_F(EventBusTest, HandlersRunByPriorityHighestFirstAndStableWithinAPriority) {
  Listener p2{&journal, "p2"}, p0a{&journal, "p0a"}, p1{&journal, "p1"}, p0b{&journal, "p0b"};
  bus.Subscribe(&p2, &Listener::OnOffer, 2);
  bus.Subscribe(&p0a, &Listener::OnOffer, 0);
  bus.Subscribe(&p1, &Listener::OnOffer, 1);
  bus.Subscribe(&p0b, &Listener::OnOffer, 0);
  bus.Invoke(ShowOfferSignal{7});
  EXPECT_EQ(journal, (std::vector<std::string>{"p2:7", "p1:7", "p0a:7", "p0b:7"}));
  EXPECT_TRUE(capture.Contains("[EventBus] Invoke ShowOfferSignal with signal ShowOffer#7"));
  EXPECT_TRUE(capture.Contains("[EventBus] Found 4 callbacks for ShowOfferSignal"));
}

TEST_F(EventBusTest, UnsubscribeRemovesOneEntryOfTheSameHandler) {
  Listener a{&journal, "a"};
  bus.Subscribe(&a, &Listener::OnOffer);
  bus.Subscribe(&a, &Listener::OnOffer);
  bus.Invoke(ShowOfferSignal{1});
  bus.Unsubscribe(&a, &Listener::OnOffer);
  bus.Invoke(ShowOfferSignal{2});
  bus.Unsubscribe(&a, &Listener::OnOffer);
  capture.Clear();
  bus.Invoke(ShowOfferSignal{3});
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
  EXPECT_TRUE(capture.Contains("[EventBus] Found 0 callbacks for ShowOfferSignal"));
  EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 0u);
  EXPECT_TRUE(bus.CheckIfEventExists<ShowOfferSignal>());
  bus.Reset();
  EXPECT_FALSE(bus.CheckIfEventExists<ShowOfferSignal>());
  EXPECT_TRUE(capture.Contains("[EventBus] Состояние сброшено к начальному."));
}

TEST_F(EventBusTest, PublishingWithoutSubscribersWarnsAndListsEveryKey) {
  bus.Subscribe<OpenWindowSignal>([](const OpenWindowSignal&) {});
  bus.Subscribe<OpenWindowSignal>([](const OpenWindowSignal&) {});
  bus.Invoke(ShowOfferSignal{});
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "[EventBus] No callbacks found for ShowOfferSignal"));
  EXPECT_TRUE(capture.Contains("[EventBus] OpenWindowSignal - 2"));
  bus.Unsubscribe<ShowOfferSignal>(EventBus::Token{1});
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning,
                               "Попытка отписаться от событие с несуществующим ключом ShowOfferSignal"));
}

TEST_F(EventBusTest, ChangesDuringAPublicationApplyToTheNextOne) {
  EventBus::Token late = 0, self = 0;
  self = bus.Subscribe<ShowOfferSignal>(
      [&](const ShowOfferSignal&) {
        journal.push_back("self");
        bus.Unsubscribe<ShowOfferSignal>(self);  // its own entry, while it runs
        bus.Unsubscribe<ShowOfferSignal>(late);  // a later one: still called this time
        bus.Subscribe<ShowOfferSignal>([&](const ShowOfferSignal&) { journal.push_back("added"); });
      },
      1);
  late = bus.Subscribe<ShowOfferSignal>([&](const ShowOfferSignal&) { journal.push_back("late"); }, 0);
  bus.Invoke(ShowOfferSignal{});
  bus.Invoke(ShowOfferSignal{});
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "late", "added"}));
}

TEST_F(EventBusTest, SameShortNameSharesTheListButOnlyMatchingHandlersRun) {
  bus.Subscribe<other::ShowOfferSignal>([&](const other::ShowOfferSignal&) { journal.push_back("other"); });
  bus.Subscribe<ShowOfferSignal>([&](const ShowOfferSignal&) { journal.push_back("mine"); });
  bus.Invoke(ShowOfferSignal{});
  EXPECT_EQ(journal, (std::vector<std::string>{"mine"}));
  EXPECT_TRUE(bus.CheckIfEventExists<other::ShowOfferSignal>());
}

TEST_F(EventBusTest, AThrowingHandlerStopsThePublication) {
  bus.Subscribe<ShowOfferSignal>([](const ShowOfferSignal&) { throw std::runtime_error("bad"); }, 1);
  bus.Subscribe<ShowOfferSignal>([&](const ShowOfferSignal&) { journal.push_back("after"); }, 0);
  EXPECT_THROW(bus.Invoke(ShowOfferSignal{}), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace Project::Scripts::EventBus
