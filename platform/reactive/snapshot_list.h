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

  std::uint64_t Add(Handler handler) {
    const std::uint64_t id = nextId_++;
    Writable().push_back(Entry{id, std::move(handler)});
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

  void Clear() { entries_.reset(); }

  Snapshot Take() const { return entries_; }
  std::size_t Count() const { return entries_ ? entries_->size() : 0; }

 private:
  std::vector<Entry>& Writable() {
    if (!entries_) {
      entries_ = std::make_shared<std::vector<Entry>>();
    } else if (entries_.use_count() > 1) {
      entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }
    return *entries_;
  }

  std::shared_ptr<std::vector<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace platform::reactive::detail
