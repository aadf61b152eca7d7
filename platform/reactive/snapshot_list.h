#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform::reactive::detail {

// Handlers in subscription order, dispatched over a snapshot: an emission walks the list it
// found when it started, so handlers added meanwhile wait for the next emission and handlers
// removed meanwhile are still called by this one. Copy-on-write: the list is copied only when
// it changes while an emission holds it.
template <class Handler>
class SnapshotList {
 public:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  using Snapshot = std::shared_ptr<const std::vector<Entry>>;

  // An emission's hold on the list as it found it, without a reference count: a change made
  // meanwhile goes to a copy, and the list held stays until the outermost hold ends. The
  // SnapshotList itself must outlive the hold (Take() is for owners that may not).
  class Hold {
   public:
    explicit Hold(const SnapshotList& list) : list_(list), outermost_(list.BeginHold(begin_, end_)) {}
    ~Hold() {
      if (outermost_) list_.EndHold();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    const Entry* begin() const { return begin_; }
    const Entry* end() const { return end_; }
    bool Outermost() const { return outermost_; }

   private:
    const SnapshotList& list_;
    const Entry* begin_;
    const Entry* end_;
    bool outermost_;
  };

  // The two halves of a hold, for emitters that fold it into their own emission: BeginHold
  // reports the entries held and whether this is the outermost hold; only that one ends it.
  bool BeginHold(const Entry*& begin, const Entry*& end) const {
    begin = begin_;
    end = end_;
    const bool outermost = !held_;
    // Flags rather than a count: a count would chain every emission to the last through memory.
    // Pinned even with no list yet: a list made during the hold is then copied once more, which
    // is harmless and spares the emission a load.
    held_ = true;
    pinned_ = true;
    return outermost;
  }
  void EndHold() const {
    if (anyRetired_) {
      pinned_ = false;
      // Still held meanwhile: a handler's destructor may let go of the list's owner, whose
      // delete must wait for the emission's end.
      DropRetired();
    }
    pinned_ = false;
    held_ = false;
  }

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = nextId_++;
    Writable().push_back(Entry{id, std::move(handler)});
    Span();
    return id;
  }

  bool Remove(std::uint64_t id) {
    if (!entries_) return false;
    // Ids rise with insertion, so the list is sorted by id.
    auto found = std::lower_bound(entries_->begin(), entries_->end(), id,
                                  [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
    if (found == entries_->end() || found->id != id) return false;
    const auto index = found - entries_->begin();
    auto& entries = Writable();
    entries.erase(entries.begin() + index);
    Span();
    return true;
  }

  template <class Pred>
  bool RemoveLast(Pred matches) {
    if (!entries_) return false;
    for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
      if (matches(it->handler)) return Remove(it->id);
    }
    return false;
  }

  void Clear() {
    Retire();
    entries_.reset();
    Span();
  }

  Snapshot Take() const { return entries_; }
  std::size_t Count() const { return entries_ ? entries_->size() : 0; }
  // Some emission walks this list.
  bool Held() const { return held_; }
  bool Empty() const { return begin_ == end_; }

 private:
  // The entries' bounds kept beside the list, so that an emission reads them in one step.
  void Span() {
    begin_ = entries_ ? entries_->data() : nullptr;
    end_ = entries_ ? begin_ + entries_->size() : nullptr;
  }

  std::vector<Entry>& Writable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (pinned_ || entries_.use_count() > 1) {
      auto copy = std::make_shared<std::vector<Entry>>(*entries_);
      Retire();
      entries_ = std::move(copy);
    }
    return *entries_;
  }

  // A held list is kept for its holds instead of being changed or dropped.
  void Retire() {
    if (!pinned_ || !entries_) return;
    retired_.push_back(entries_);
    anyRetired_ = true;
    pinned_ = false;
  }

  // Out of line: rare, and it keeps the emission path small enough to inline.
  [[gnu::noinline]] void DropRetired() const {
    // Dropping handlers may run code that changes this list again.
    auto dead = std::move(retired_);
    retired_.clear();
    anyRetired_ = false;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
  const Entry* begin_ = nullptr;
  const Entry* end_ = nullptr;
  std::uint64_t nextId_ = 1;
  mutable bool held_ = false;
  // entries_ is what some hold walks.
  mutable bool pinned_ = false;
  // retired_ is not empty: one flag for the emission's end to read.
  mutable bool anyRetired_ = false;
  mutable std::vector<std::shared_ptr<std::vector<Entry>>> retired_;
};

}  // namespace platform::reactive::detail
