#pragma once

// The parameters of one analytics event: an ordered dictionary of text keys to values, and the
// pool the hub takes them from. Dictionaries are cleared and reused, and a cleared dictionary
// keeps the storage of its keys and texts, so that a warm pool builds events without allocating.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kordel::Script::Analytics {

class AnalyticsDictionary;

// An enumeration value as an event carries it: its number, its member name and its type's name.
// The names point at static text (the enum's name table).
struct AnalyticsEnum {
  int Value = 0;
  std::string_view Name;
  std::string_view TypeName;
  bool operator==(const AnalyticsEnum&) const = default;
};

enum class AnalyticsValueKind { None, Int, Double, Bool, Enum, Text, Dictionary };

const char* ToString(AnalyticsValueKind kind);

// One value: none (a key without a value), a 32-bit integer, a double, a bool, an enumeration
// value, a text, or a nested dictionary (borrowed: the pool or the copy that made it owns it).
class AnalyticsValue {
 public:
  AnalyticsValueKind Kind() const { return kind_; }
  bool IsNone() const { return kind_ == AnalyticsValueKind::None; }
  // Each throws std::logic_error when the value is of another kind.
  int AsInt() const;
  double AsDouble() const;
  bool AsBool() const;
  const AnalyticsEnum& AsEnum() const;
  const std::string& AsText() const;
  const AnalyticsDictionary& AsDictionary() const;

  // The value as text: decimal integers, shortest round-trip doubles, "True"/"False", the enum's
  // member name, the text itself, a dictionary's JSON; none has no text.
  std::optional<std::string> ToText() const;
  // Compact JSON: null, numbers (a double always with a point or an exponent, so it reads back as
  // one), true/false, an enum as its number, a string, an object.
  void AppendJson(std::string& out) const;

  // Same kind and same content; dictionaries compare entry by entry.
  bool operator==(const AnalyticsValue& other) const;

 private:
  friend class AnalyticsDictionary;
  AnalyticsValueKind kind_ = AnalyticsValueKind::None;
  int int_ = 0;
  double double_ = 0;
  AnalyticsEnum enum_{};
  std::string text_;
  const AnalyticsDictionary* dictionary_ = nullptr;
};

// Text keys to values in the order they were first set; setting an existing key replaces its
// value in place. Meant for a handful of keys: lookups walk the entries.
class AnalyticsDictionary {
 public:
  class Entry {
   public:
    const std::string& Key() const { return key_; }
    const AnalyticsValue& Value() const { return value_; }

   private:
    friend class AnalyticsDictionary;
    std::string key_;
    AnalyticsValue value_;
  };

  AnalyticsDictionary() = default;
  AnalyticsDictionary(const AnalyticsDictionary&) = delete;
  AnalyticsDictionary& operator=(const AnalyticsDictionary&) = delete;

  void SetNone(std::string_view key);
  void SetInt(std::string_view key, int value);
  // The decimal text of an integer ("int text").
  void SetIntText(std::string_view key, int value);
  void SetDouble(std::string_view key, double value);
  void SetBool(std::string_view key, bool value);
  // "True" or "False" ("bool text").
  void SetBoolText(std::string_view key, bool value);
  void SetEnum(std::string_view key, AnalyticsEnum value);
  void SetText(std::string_view key, std::string_view value);
  void SetText(std::string_view key, const char* value) { SetText(key, std::string_view(value)); }
  void SetText(std::string_view key, const std::string& value) { SetText(key, std::string_view(value)); }
  // A text, or none when there is no text.
  void SetText(std::string_view key, std::optional<std::string_view> value);
  // Nests `value` under the key; it must outlive this dictionary's use.
  void SetDictionary(std::string_view key, const AnalyticsDictionary& value);
  // Copies a value; a nested dictionary is shared, not copied.
  void Set(std::string_view key, const AnalyticsValue& value);

  bool Remove(std::string_view key);
  // Empties the dictionary and forgets what it owns; key and text storage is kept for reuse.
  void Clear();

  std::size_t Count() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const AnalyticsValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Keys in order.
  std::vector<std::string> Keys() const;
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + size_; }

  // A copy that owns its nested dictionaries, for whoever must keep an event after its send.
  std::unique_ptr<AnalyticsDictionary> DeepCopy() const;
  // Compact JSON of the whole tree, keys in order.
  std::string ToJson() const;
  void AppendJson(std::string& out) const;

  bool operator==(const AnalyticsDictionary& other) const;

 private:
  AnalyticsValue& Slot(std::string_view key);

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<AnalyticsDictionary>> owned_;
};

// The hub's pool of parameter dictionaries. Get hands out a cleared dictionary (the last one given
// back first, else a new one); ReturnAll takes back everything handed out since the last ReturnAll
// and keeps at most the maximum size of them.
class AnalyticsParameters {
 public:
  explicit AnalyticsParameters(int maxSize);
  AnalyticsParameters(const AnalyticsParameters&) = delete;
  AnalyticsParameters& operator=(const AnalyticsParameters&) = delete;

  // The event being built: its name (empty for none) and its top-level dictionary (or none).
  std::string EventName;
  AnalyticsDictionary* MainParameters = nullptr;

  AnalyticsDictionary& Get();
  // Null throws std::invalid_argument naming "dictionary". A dictionary this pool did not hand
  // out is only cleared: the pool keeps what it owns.
  void Return(AnalyticsDictionary* dictionary);
  void ReturnAll();

  int MaxSize() const { return maxSize_; }
  std::size_t FreeCount() const { return free_.size(); }
  std::size_t HandedOutCount() const { return handedOut_.size(); }

 private:
  void Keep(std::unique_ptr<AnalyticsDictionary> dictionary);

  int maxSize_;
  std::vector<std::unique_ptr<AnalyticsDictionary>> free_;
  std::vector<std::unique_ptr<AnalyticsDictionary>> handedOut_;
};

// Gives the pool's dictionaries back when it goes, however the send ends.
class ReturnAllOnExit {
 public:
  explicit ReturnAllOnExit(AnalyticsParameters& pool) : pool_(pool) {}
  ~ReturnAllOnExit() { pool_.ReturnAll(); }
  ReturnAllOnExit(const ReturnAllOnExit&) = delete;
  ReturnAllOnExit& operator=(const ReturnAllOnExit&) = delete;

 private:
  AnalyticsParameters& pool_;
};

// Appends the JSON string form of a text (quotes and escapes) to `out`.
void AppendJsonString(std::string& out, std::string_view text);
// Appends the shortest round-trip text of a double, always with a point or an exponent.
void AppendJsonDouble(std::string& out, double value);

}  // namespace Kordel::Script::Analytics
