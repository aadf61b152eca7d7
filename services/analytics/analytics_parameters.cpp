#include "services/analytics/analytics_parameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Kordel::Script::Analytics {

namespace {

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

[[noreturn]] void WrongKind(AnalyticsValueKind kind, const char* wanted) {
  throw std::logic_error(std::string("analytics value is ") + ToString(kind) + ", not " + wanted);
}

}  // namespace

const char* ToString(AnalyticsValueKind kind) {
  switch (kind) {
    case AnalyticsValueKind::None:
      return "none";
    case AnalyticsValueKind::Int:
      return "int";
    case AnalyticsValueKind::Double:
      return "double";
    case AnalyticsValueKind::Bool:
      return "bool";
    case AnalyticsValueKind::Enum:
      return "enum";
    case AnalyticsValueKind::Text:
      return "text";
    case AnalyticsValueKind::Dictionary:
      return "dictionary";
  }
  return "?";
}

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      default:
        if (byte < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[byte >> 4]);
          out.push_back(kHex[byte & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  out.append(text);
  if (text.find_first_of(".e") == std::string_view::npos) out.append(".0");
}

// ---- AnalyticsValue -------------------------------------------------------------------------

int AnalyticsValue::AsInt() const {
  if (kind_ != AnalyticsValueKind::Int) WrongKind(kind_, "int");
  return int_;
}

double AnalyticsValue::AsDouble() const {
  if (kind_ != AnalyticsValueKind::Double) WrongKind(kind_, "double");
  return double_;
}

bool AnalyticsValue::AsBool() const {
  if (kind_ != AnalyticsValueKind::Bool) WrongKind(kind_, "bool");
  return int_ != 0;
}

const AnalyticsEnum& AnalyticsValue::AsEnum() const {
  if (kind_ != AnalyticsValueKind::Enum) WrongKind(kind_, "enum");
  return enum_;
}

const std::string& AnalyticsValue::AsText() const {
  if (kind_ != AnalyticsValueKind::Text) WrongKind(kind_, "text");
  return text_;
}

const AnalyticsDictionary& AnalyticsValue::AsDictionary() const {
  if (kind_ != AnalyticsValueKind::Dictionary) WrongKind(kind_, "dictionary");
  return *dictionary_;
}

std::optional<std::string> AnalyticsValue::ToText() const {
  switch (kind_) {
    case AnalyticsValueKind::None:
      return std::nullopt;
    case AnalyticsValueKind::Int:
      return std::to_string(int_);
    case AnalyticsValueKind::Double: {
      char buffer[32];
      auto result = std::to_chars(buffer, buffer + sizeof buffer, double_);
      return std::string(buffer, result.ptr);
    }
    case AnalyticsValueKind::Bool:
      return std::string(int_ ? "True" : "False");
    case AnalyticsValueKind::Enum:
      return enum_.Name.empty() ? std::to_string(enum_.Value) : std::string(enum_.Name);
    case AnalyticsValueKind::Text:
      return text_;
    case AnalyticsValueKind::Dictionary:
      return dictionary_->ToJson();
  }
  return std::nullopt;
}

void AnalyticsValue::AppendJson(std::string& out) const {
  switch (kind_) {
    case AnalyticsValueKind::None:
      out.append("null");
      break;
    case AnalyticsValueKind::Int:
      AppendInt(out, int_);
      break;
    case AnalyticsValueKind::Double:
      AppendJsonDouble(out, double_);
      break;
    case AnalyticsValueKind::Bool:
      out.append(int_ ? "true" : "false");
      break;
    case AnalyticsValueKind::Enum:
      AppendInt(out, enum_.Value);
      break;
    case AnalyticsValueKind::Text:
      AppendJsonString(out, text_);
      break;
    case AnalyticsValueKind::Dictionary:
      dictionary_->AppendJson(out);
      break;
  }
}

bool AnalyticsValue::operator==(const AnalyticsValue& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case AnalyticsValueKind::None:
      return true;
    case AnalyticsValueKind::Int:
    case AnalyticsValueKind::Bool:
      return int_ == other.int_;
    case AnalyticsValueKind::Double:
      return double_ == other.double_;
    case AnalyticsValueKind::Enum:
      return enum_ == other.enum_;
    case AnalyticsValueKind::Text:
      return text_ == other.text_;
    case AnalyticsValueKind::Dictionary:
      return *dictionary_ == *other.dictionary_;
  }
  return false;
}

// ---- AnalyticsDictionary --------------------------------------------------------------------

AnalyticsValue& AnalyticsDictionary::Slot(std::string_view key) {
  for (std::size_t i = 0; i < size_; ++i)
    if (entries_[i].key_ == key) return entries_[i].value_;
  if (size_ == entries_.size()) entries_.emplace_back();
  Entry& entry = entries_[size_++];
  entry.key_.assign(key);
  return entry.value_;
}

void AnalyticsDictionary::SetNone(std::string_view key) { Slot(key).kind_ = AnalyticsValueKind::None; }

void AnalyticsDictionary::SetInt(std::string_view key, int value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Int;
  slot.int_ = value;
}

void AnalyticsDictionary::SetIntText(std::string_view key, int value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Text;
  slot.text_.clear();
  AppendInt(slot.text_, value);
}

void AnalyticsDictionary::SetDouble(std::string_view key, double value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Double;
  slot.double_ = value;
}

void AnalyticsDictionary::SetBool(std::string_view key, bool value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Bool;
  slot.int_ = value ? 1 : 0;
}

void AnalyticsDictionary::SetBoolText(std::string_view key, bool value) { SetText(key, value ? "True" : "False"); }

void AnalyticsDictionary::SetEnum(std::string_view key, AnalyticsEnum value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Enum;
  slot.enum_ = value;
}

void AnalyticsDictionary::SetText(std::string_view key, std::string_view value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Text;
  slot.text_.assign(value);
}

void AnalyticsDictionary::SetText(std::string_view key, std::optional<std::string_view> value) {
  if (value)
    SetText(key, *value);
  else
    SetNone(key);
}

void AnalyticsDictionary::SetDictionary(std::string_view key, const AnalyticsDictionary& value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = AnalyticsValueKind::Dictionary;
  slot.dictionary_ = &value;
}

void AnalyticsDictionary::Set(std::string_view key, const AnalyticsValue& value) {
  AnalyticsValue& slot = Slot(key);
  slot.kind_ = value.kind_;
  slot.int_ = value.int_;
  slot.double_ = value.double_;
  slot.enum_ = value.enum_;
  if (value.kind_ == AnalyticsValueKind::Text) slot.text_.assign(value.text_);
  slot.dictionary_ = value.dictionary_;
}

bool AnalyticsDictionary::Remove(std::string_view key) {
  for (std::size_t i = 0; i < size_; ++i) {
    if (entries_[i].key_ != key) continue;
    // The removed entry moves behind the live ones, where its storage waits for reuse.
    std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(i),
                entries_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                entries_.begin() + static_cast<std::ptrdiff_t>(size_));
    --size_;
    return true;
  }
  return false;
}

void AnalyticsDictionary::Clear() {
  size_ = 0;
  owned_.clear();
}

const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
  for (std::size_t i = 0; i < size_; ++i)
    if (entries_[i].key_ == key) return &entries_[i].value_;
  return nullptr;
}

std::vector<std::string> AnalyticsDictionary::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(size_);
  for (const Entry& entry : *this) keys.push_back(entry.key_);
  return keys;
}

std::unique_ptr<AnalyticsDictionary> AnalyticsDictionary::DeepCopy() const {
  auto copy = std::make_unique<AnalyticsDictionary>();
  for (const Entry& entry : *this) {
    if (entry.value_.kind_ == AnalyticsValueKind::Dictionary) {
      auto child = entry.value_.dictionary_->DeepCopy();
      copy->SetDictionary(entry.key_, *child);
      copy->owned_.push_back(std::move(child));
    } else {
      copy->Set(entry.key_, entry.value_);
    }
  }
  return copy;
}

std::string AnalyticsDictionary::ToJson() const {
  std::string out;
  AppendJson(out);
  return out;
}

void AnalyticsDictionary::AppendJson(std::string& out) const {
  out.push_back('{');
  bool first = true;
  for (const Entry& entry : *this) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, entry.key_);
    out.push_back(':');
    entry.value_.AppendJson(out);
  }
  out.push_back('}');
}

bool AnalyticsDictionary::operator==(const AnalyticsDictionary& other) const {
  if (size_ != other.size_) return false;
  for (std::size_t i = 0; i < size_; ++i)
    if (entries_[i].key_ != other.entries_[i].key_ || !(entries_[i].value_ == other.entries_[i].value_)) return false;
  return true;
}

// ---- AnalyticsParameters --------------------------------------------------------------------

AnalyticsParameters::AnalyticsParameters(int maxSize) : maxSize_(std::max(0, maxSize)) {
  free_.reserve(static_cast<std::size_t>(maxSize_));
  handedOut_.reserve(static_cast<std::size_t>(maxSize_));
}

AnalyticsDictionary& AnalyticsParameters::Get() {
  std::unique_ptr<AnalyticsDictionary> dictionary;
  if (!free_.empty()) {
    dictionary = std::move(free_.back());
    free_.pop_back();
  } else {
    dictionary = std::make_unique<AnalyticsDictionary>();
  }
  handedOut_.push_back(std::move(dictionary));
  return *handedOut_.back();
}

void AnalyticsParameters::Keep(std::unique_ptr<AnalyticsDictionary> dictionary) {
  dictionary->Clear();
  if (free_.size() < static_cast<std::size_t>(maxSize_)) free_.push_back(std::move(dictionary));
}

void AnalyticsParameters::Return(AnalyticsDictionary* dictionary) {
  if (!dictionary) throw std::invalid_argument("Value cannot be null. (Parameter 'dictionary')");
  for (auto it = handedOut_.begin(); it != handedOut_.end(); ++it) {
    if (it->get() != dictionary) continue;
    auto owned = std::move(*it);
    handedOut_.erase(it);
    if (MainParameters == dictionary) MainParameters = nullptr;
    Keep(std::move(owned));
    return;
  }
  dictionary->Clear();
}

void AnalyticsParameters::ReturnAll() {
  EventName.clear();
  MainParameters = nullptr;
  for (auto& dictionary : handedOut_) Keep(std::move(dictionary));
  handedOut_.clear();
}

}  // namespace Kordel::Script::Analytics
