#pragma once

#include <optional>
#include <vector>

#include "foundation/contracts/map_catalogue.h"
#include "platform/content/asset.h"
#include "platform/reactive/observable.h"

// The condition and rule assets of a map's lock chain.
namespace Kordel::Script::Meta {

class TimerLockCondition;
class RewardAdsLockCondition;

// One Visit per condition kind; the result type is the visitor's choice.
template <typename T>
class ILockConditionVisitor {
 public:
  virtual ~ILockConditionVisitor() = default;
  virtual T Visit(const TimerLockCondition& condition) = 0;
  virtual T Visit(const RewardAdsLockCondition& condition) = 0;
};

class LockCondition : public platform::ConfigAsset {
 public:
  // Calls the visitor's overload for this condition's kind and returns its result.
  template <typename T>
  T Accept(ILockConditionVisitor<T>& visitor) const {
    Adapter<T> adapter(visitor);
    AcceptAny(adapter);
    return std::move(*adapter.result);
  }

 protected:
  // The result-free form of the visitor, so the kinds need one virtual each.
  class AnyVisitor {
   public:
    virtual ~AnyVisitor() = default;
    virtual void Visit(const TimerLockCondition& condition) = 0;
    virtual void Visit(const RewardAdsLockCondition& condition) = 0;
  };
  virtual void AcceptAny(AnyVisitor& visitor) const = 0;

 private:
  template <typename T>
  class Adapter final : public AnyVisitor {
   public:
    explicit Adapter(ILockConditionVisitor<T>& visitor) : visitor_(visitor) {}
    void Visit(const TimerLockCondition& condition) override { result.emplace(visitor_.Visit(condition)); }
    void Visit(const RewardAdsLockCondition& condition) override { result.emplace(visitor_.Visit(condition)); }
    std::optional<T> result;

   private:
    ILockConditionVisitor<T>& visitor_;
  };
};

// Locked until a wall-clock countdown from the map's first registration has run out.
class TimerLockCondition final : public LockCondition {
 public:
  float TimerDurationSeconds = 0;

 protected:
  void AcceptAny(AnyVisitor& visitor) const override { visitor.Visit(*this); }
};

// Locked until a rewarded ad has been watched for the map.
class RewardAdsLockCondition final : public LockCondition {
 protected:
  void AcceptAny(AnyVisitor& visitor) const override { visitor.Visit(*this); }
};

// How a chain's lock states make one: from a snapshot, and over live streams (combine-latest).
class ILockAggregation {
 public:
  virtual ~ILockAggregation() = default;
  virtual bool Aggregate(const std::vector<bool>& lockStates) const = 0;
  virtual platform::reactive::Observable<bool> Aggregate(
      const std::vector<platform::reactive::Observable<bool>>& lockStates) const = 0;
};

class LockAggregation : public platform::ConfigAsset, public ILockAggregation {};

// Locked only while every condition is locked; an empty snapshot counts as locked.
class AllLockedAggregation final : public LockAggregation {
 public:
  bool Aggregate(const std::vector<bool>& lockStates) const override;
  platform::reactive::Observable<bool> Aggregate(
      const std::vector<platform::reactive::Observable<bool>>& lockStates) const override;
};

// Locked while any condition is locked; an empty snapshot counts as unlocked.
class AnyLockedAggregation final : public LockAggregation {
 public:
  bool Aggregate(const std::vector<bool>& lockStates) const override;
  platform::reactive::Observable<bool> Aggregate(
      const std::vector<platform::reactive::Observable<bool>>& lockStates) const override;
};

}  // namespace Kordel::Script::Meta
