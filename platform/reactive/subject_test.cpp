#include "platform/reactive/subject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/reactive_property.h"

namespace platform::reactive {
namespace {

// Every multicast emitter, seen through one shape, so the dispatch rules are checked on each.
struct SubjectEmitter {
  Subject<int> subject;
  void Emit(int value) { subject.OnNext(value); }
  Disposable Listen(std::function<void(int)> handler) { return subject.Subscribe(handler); }
};

struct CommandEmitter {
  ReactiveCommand<int> command;
  void Emit(int value) { command.Execute(value); }
  Disposable Listen(std::function<void(int)> handler) { return command.Subscribe(handler); }
};

struct PropertyEmitter {
  ReactiveProperty<int> property{-1};
  void Emit(int value) { property.SetValueAndForceNotify(value); }
  // Skip(1) drops the current value each subscriber gets first.
  Disposable Listen(std::function<void(int)> handler) { return property.Skip(1).Subscribe(handler); }
};

struct ChainEmitter {
  Subject<int> subject;
  void Emit(int value) { subject.OnNext(value); }
  Disposable Listen(std::function<void(int)> handler) {
    return subject.Where([](int) { return true; }).Select([](int v) { return v; }).Subscribe(handler);
  }
};

struct EventEmitter {
  Event<int> event;
  void Emit(int value) { event.Invoke(value); }
  Disposable Listen(std::function<void(int)> handler) {
    const EventToken token = event.Add(handler);
    return Disposable::Create([this, token] { event.Remove(token); });
  }
};

template <class Emitter>
class SnapshotDispatch : public ::testing::Test {
 protected:
  Disposable Record(const std::string& name, std::function<void(int)> also = nullptr) {
    return emitter.Listen([this, name, also](int value) {
      calls.push_back(name + std::to_string(value));
      if (also) also(value);
    });
  }

  Emitter emitter;
  std::vector<std::string> calls;
};

using Emitters = ::testing::Types<SubjectEmitter, CommandEmitter, PropertyEmitter, ChainEmitter, EventEmitter>;
TYPED_TEST_SUITE(SnapshotDispatch, Emitters);

TYPED_TEST(SnapshotDispatch, AHandlerAddedDuringAnEmissionWaitsForTheNext) {
  CompositeDisposable group;
  bool added = false;
  this->Record("a", [&](int) {
    if (added) return;
    added = true;
    this->Record("late").AddTo(group);
  }).AddTo(group);
  this->emitter.Emit(1);
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TYPED_TEST(SnapshotDispatch, AHandlerRemovedDuringAnEmissionIsStillCalledByIt) {
  Disposable second;
  Disposable first = this->Record("a", [&](int) { second.Dispose(); });
  second = this->Record("b");
  this->emitter.Emit(1);
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TYPED_TEST(SnapshotDispatch, AHandlerMayDisposeItselfInsideItsCallback) {
  Disposable self;
  self = this->Record("self", [&](int) { self.Dispose(); });
  this->Record("other");
  this->emitter.Emit(1);
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"self1", "other1", "other2"}));
}

TYPED_TEST(SnapshotDispatch, AHandlerMayClearItsWholeGroupInsideItsCallback) {
  CompositeDisposable group;
  this->Record("a", [&](int) { group.Clear(); }).AddTo(group);
  this->Record("b").AddTo(group);
  this->Record("outside");
  this->emitter.Emit(1);
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "b1", "outside1", "outside2"}));
}

TYPED_TEST(SnapshotDispatch, AThrowingHandlerStopsTheEmissionAndReachesTheEmitter) {
  this->Record("a", [](int value) {
    if (value == 1) throw std::runtime_error("handler fault");
  });
  this->Record("b");
  EXPECT_THROW(this->emitter.Emit(1), std::runtime_error);
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "a2", "b2"}));
}

// An emission that a handler's exception ends still lets go of its list: handlers removed during
// it are dropped, and the next emission starts afresh.
TYPED_TEST(SnapshotDispatch, AThrowingHandlerStillEndsTheEmissionsHoldOnTheList) {
  auto owned = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = owned;
  Disposable removed = this->emitter.Listen([keep = std::move(owned)](int) {});
  this->Record("a", [&](int value) {
    removed.Dispose();
    if (value == 1) throw std::runtime_error("handler fault");
  });
  EXPECT_THROW(this->emitter.Emit(1), std::runtime_error);
  EXPECT_TRUE(watch.expired());
  this->Record("b");
  this->emitter.Emit(2);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "a2", "b2"}));
}

// The inner emission changes the list; the outer one still walks the list it started with.
TYPED_TEST(SnapshotDispatch, ANestedEmissionLeavesTheOuterOneItsOwnList) {
  CompositeDisposable group;
  Disposable removed;
  this->Record("a", [&](int value) {
    if (value == 1) this->emitter.Emit(2);
  }).AddTo(group);
  this->Record("b", [&](int value) {
    if (value != 2) return;
    removed.Dispose();
    this->Record("late").AddTo(group);
  }).AddTo(group);
  removed = this->Record("d");
  this->emitter.Emit(1);
  this->emitter.Emit(3);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"a1", "a2", "b2", "d2", "b1", "d1", "a3", "b3", "late3"}));
}

// What a subscriber saw, terminals included.
struct Recorder {
  template <class T>
  Disposable On(const IObservable<T>& source) {
    return source.Subscribe([this](const T& value) { values.push_back(std::to_string(value)); },
                            [this](std::exception_ptr) { values.push_back("error"); },
                            [this] { values.push_back("done"); });
  }
  std::vector<std::string> values;
};

enum class Ending { Completion, Error };

class SubjectTerminal : public ::testing::TestWithParam<Ending> {
 protected:
  void End(Subject<int>& subject) {
    if (GetParam() == Ending::Completion) {
      subject.OnCompleted();
    } else {
      subject.OnError(std::make_exception_ptr(std::runtime_error("broken")));
    }
  }
  std::string Terminal() const { return GetParam() == Ending::Completion ? "done" : "error"; }
};

TEST_P(SubjectTerminal, IsFinalAndReplayedToLateSubscribers) {
  Subject<int> subject;
  Recorder early;
  early.On(subject);
  subject.OnNext(1);
  End(subject);
  subject.OnNext(2);
  End(subject);
  EXPECT_EQ(early.values, (std::vector<std::string>{"1", Terminal()}));
  EXPECT_FALSE(subject.HasObservers());

  Recorder late;
  late.On(subject);
  EXPECT_EQ(late.values, (std::vector<std::string>{Terminal()}));
}

TEST_P(SubjectTerminal, EndingFromInsideAHandlerStopsTheValueForLaterHandlers) {
  Subject<int> subject;
  Recorder first;
  first.On(subject.AsObservable());
  subject.Subscribe([&](int) { End(subject); }, [](std::exception_ptr) {});
  Recorder last;
  last.On(subject);
  subject.OnNext(7);
  EXPECT_EQ(first.values, (std::vector<std::string>{"7", Terminal()}));
  EXPECT_EQ(last.values, (std::vector<std::string>{Terminal()}));
}

INSTANTIATE_TEST_SUITE_P(Endings, SubjectTerminal, ::testing::Values(Ending::Completion, Ending::Error),
                         [](const auto& info) { return info.param == Ending::Completion ? "Completion" : "Error"; });

TEST(Subject, DisposeDropsSubscribersSilentlyAndLaterCallsDoNothing) {
  Subject<int> subject;
  Recorder early;
  Disposable subscription = early.On(subject);
  subject.Dispose();
  subject.OnNext(1);
  subject.OnCompleted();
  subscription.Dispose();
  Recorder late;
  late.On(subject);
  EXPECT_TRUE(early.values.empty());
  EXPECT_TRUE(late.values.empty());
  EXPECT_TRUE(subject.IsDisposed());
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(Subject, AnErrorWithoutHandlerIsRethrownToTheRaiser) {
  Subject<int> subject;
  subject.Subscribe([](int) {});
  EXPECT_THROW(subject.OnError(std::make_exception_ptr(std::logic_error("unhandled"))), std::logic_error);
}

TEST(Subject, OutlivedHandlesAndStreamsAreHarmless) {
  Disposable subscription;
  Observable<int> stream;
  int received = 0;
  {
    Subject<int> subject;
    subscription = subject.Subscribe([&](int) { ++received; });
    stream = subject.AsObservable();
  }
  subscription.Dispose();
  stream.Subscribe([&](int) { ++received; });
  EXPECT_EQ(received, 0);
}

TEST(Subject, AsObserverFeedsItFromAnotherStream) {
  Subject<int> source;
  Subject<int> relay;
  Recorder recorder;
  recorder.On(relay);
  source.Subscribe(relay.AsObserver());
  source.OnNext(3);
  source.OnCompleted();
  EXPECT_EQ(recorder.values, (std::vector<std::string>{"3", "done"}));
}

// Subjects and properties call a lambda observer's handler directly; it still ends for good when
// any stream it listens to ends it, and an observer of its own kind still gets every value.
TEST(Subject, AnObserverEndedByOneStreamTakesNoMoreValuesFromTheOthers) {
  struct Counting final : IObserver<int> {
    void OnNext(const int& value) override { sum += value; }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    int sum = 0;
  };
  std::vector<std::string> seen;
  auto observer = MakeObserver<int>([&](int value) { seen.push_back(std::to_string(value)); },
                                    [&](std::exception_ptr) { seen.push_back("error"); },
                                    [&] { seen.push_back("done"); });
  auto counting = std::make_shared<Counting>();
  Subject<int> first, second;
  ReactiveProperty<int> property{1};
  for (const ObserverPtr<int>& o : {observer, std::static_pointer_cast<IObserver<int>>(counting)}) {
    first.Subscribe(o);
    second.Subscribe(o);
    property.Subscribe(o);  // the current value at once
  }
  second.OnNext(2);
  property.SetValue(3);
  first.OnCompleted();
  second.OnNext(4);
  property.SetValue(5);
  second.OnError(std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "done"}));
  EXPECT_EQ(counting->sum, 1 + 2 + 3 + 4 + 5);
}

// A release command whose handler destroys the panel that owns it.
TEST(Subject, AnEmitterDestroyedByItsOwnHandlerFinishesTheEmission) {
  int later = 0;
  auto subject = std::make_unique<Subject<int>>();
  subject->Subscribe([&](int) { subject.reset(); });
  subject->Subscribe([&](int) { ++later; });
  subject->OnNext(1);

  auto command = std::make_unique<ReactiveCommand<>>();
  command->Subscribe([&] { command.reset(); });
  command->Subscribe([&] { ++later; });
  command->Execute();

  auto property = std::make_unique<ReactiveProperty<int>>(0);
  property->Skip(1).Subscribe([&] { property.reset(); });
  property->Skip(1).Subscribe([&] { ++later; });
  property->SetValue(1);

  EXPECT_EQ(later, 3);
  EXPECT_FALSE(subject || command || property);
}

// The last reference goes inside an inner emission: both emissions end before the core does.
TEST(Subject, AnEmitterReleasedInsideANestedEmissionFinishesBothEmissions) {
  std::vector<int> seen;
  auto subject = std::make_unique<Subject<int>>();
  Observable<int> stream = subject->AsObservable();
  stream.Subscribe([&](int value) {
    if (value == 1) subject->OnNext(2);
  });
  stream.Subscribe([&](int value) {
    if (value != 2) return;
    subject.reset();
    stream = Observable<int>();
  });
  stream.Subscribe([&](int value) { seen.push_back(value); });
  subject->OnNext(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));

  seen.clear();
  auto property = std::make_unique<ReactiveProperty<int>>(0);
  property->Skip(1).Subscribe([&](int value) {
    if (value == 1) property->SetValue(2);
  });
  property->Skip(1).Subscribe([&](int value) {
    if (value == 2) property.reset();
  });
  property->Skip(1).Subscribe([&](int value) { seen.push_back(value); });
  property->SetValue(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(ReactiveCommand, ExecuteReachesSubscribersAndDisposeCompletesThem) {
  ReactiveCommand<int> command;
  Recorder recorder;
  recorder.On(command);
  command.Execute(200);
  command.Dispose();
  command.Execute(300);
  EXPECT_EQ(recorder.values, (std::vector<std::string>{"200", "done"}));
  EXPECT_TRUE(command.IsDisposed());

  Recorder late;
  late.On(command);
  EXPECT_TRUE(late.values.empty());
}

TEST(ReactiveCommand, AValuelessCommandTakesValuelessHandlers) {
  ReactiveCommand<> opened;
  int calls = 0;
  CompositeDisposable group;
  opened.Subscribe([&] { ++calls; }).AddTo(group);
  opened.Execute();
  group.Clear();
  opened.Execute();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(opened.HasObservers());
}

}  // namespace
}  // namespace platform::reactive
