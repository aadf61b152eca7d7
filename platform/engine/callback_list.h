#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A small multicast list for engine signals. Dispatch walks a snapshot: callbacks added during
// a call are not called by it, callbacks removed during it are still called.
template <typename... Args>
class CallbackList {
 public:
  using Token = std::uint64_t;
  Token Add(std::function<void(Args...)> callback) {
    entries_.push_back({++next_, std::move(callback)});
    return next_;
  }
  void Remove(Token token) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; }),
                   entries_.end());
  }
  void Clear() { entries_.clear(); }
  std::size_t Count() const { return entries_.size(); }
  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot) e.callback(args...);
  }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> callback;
  };
  std::vector<Entry> entries_;
  Token next_ = 0;
};

}  // namespace platform
