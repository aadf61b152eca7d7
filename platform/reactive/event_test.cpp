#include "platform/reactive/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::reactive {
namespace {

using Lines = std::vector<std::string>;

struct Listener {
  void OnChanged(bool value) { log->push_back(name + (value ? " on" : " off")); }
  void OnOther(bool value) { log->push_back(name + (value ? " other on" : " other off")); }
  std::string name;
  Lines* log;
};

TEST(Event, CallsHandlersInOrderAndRemovesByToken) {
  Event<const std::string&, int> event;
  Lines log;
  const EventToken first = event.Add([&](const std::string& s, int n) { log.push_back("a " + s + std::to_string(n)); });
  event.Add([&](const std::string& s, int n) { log.push_back("b " + s + std::to_string(n)); });
  event.Invoke("x", 1);
  EXPECT_TRUE(event.Remove(first));
  EXPECT_FALSE(event.Remove(first));
  EXPECT_FALSE(event.Remove(EventToken{}));
  event.Invoke("y", 2);
  EXPECT_EQ(log, (Lines{"a x1", "b x1", "b y2"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, AMemberHandlerIsRemovedByTheSameObjectAndMember) {
  Event<bool> event;
  Lines log;
  Listener one{"one", &log};
  Listener two{"two", &log};
  event.Add(&one, &Listener::OnChanged);
  event.Add(&two, &Listener::OnChanged);
  event.Add(&one, &Listener::OnOther);
  event.Add(&one, &Listener::OnChanged);

  EXPECT_FALSE(event.Remove(&two, &Listener::OnOther)) << "another member of the same object";
  EXPECT_TRUE(event.Remove(&one, &Listener::OnChanged));
  event.Invoke(true);
  // The later of the two equal entries went, as a delegate's removal does.
  EXPECT_EQ(log, (Lines{"one on", "two on", "one other on"}));

  log.clear();
  EXPECT_TRUE(event.Remove(&one, &Listener::OnChanged));
  EXPECT_FALSE(event.Remove(&one, &Listener::OnChanged));
  event.Invoke(false);
  EXPECT_EQ(log, (Lines{"two off", "one other off"}));
}

TEST(Event, RemoveAllEmptiesItAndItStaysUsable) {
  Event<> event;
  int calls = 0;
  event.Add([&] { ++calls; });
  event.Add([&] { event.RemoveAll(); });
  event.Add([&] { calls += 10; });
  event.Invoke();
  EXPECT_EQ(calls, 11) << "the emission under way still reaches every handler";
  EXPECT_EQ(event.Count(), 0u);
  event.Invoke();
  event.Add([&] { calls += 100; });
  event.Invoke();
  EXPECT_EQ(calls, 111);
}

}  // namespace
}  // namespace platform::reactive
