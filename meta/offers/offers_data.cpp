/*
 * Keeps the offer records and moves them between memory and a JSON file. Load reads the file,
 * ReadOffersText checks it and builds a whole new OffersData, and Save writes the current data
 * back through WriteOffersText. A damaged file is moved aside before a new one is written. The
 * flag _fileLeftUnread links these steps: while it is set, Save refuses to replace a file whose
 * contents were neither loaded nor set aside.
 */
#include "meta/offers/offers_data.h"

#include <limits>
#include <stdexcept>

#include "platform/codec/files.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"

namespace Offers {

using platform::codec::Json;

// The enum is written with its full namespace because the member OfferState hides it inside this
// class. Building a record as Active counts a session, so 2 sessions passed in become 3.
OfferData::OfferData(::Offers::OfferState offerState, std::int32_t showCount, std::int32_t sessionCount,
                     std::int32_t endTimeSeconds)
    : OfferState(offerState), ShowCount(showCount), SessionCount(sessionCount) {
  const platform::DateTime now = platform::Clock::Current().LocalNow();
  try {
    EndTime = now.AddSeconds(endTimeSeconds);
  } catch (const std::out_of_range&) {
    // An end time beyond the date range is held at the nearest limit, so an extreme offset does
    // not make the constructor throw.
    EndTime = endTimeSeconds < 0 ? platform::DateTime::MinValue() : platform::DateTime::MaxValue();
  }
  // The limit test keeps the counter at its maximum, since going past it would be signed overflow.
  if (offerState == ::Offers::OfferState::Active && SessionCount < std::numeric_limits<std::int32_t>::max()) ++SessionCount;
}

const OfferData* OffersData::Find(SKU sku) const {
  auto it = OffersSaveDataDictionary.find(sku);
  return it == OffersSaveDataDictionary.end() ? nullptr : &it->second;
}
// Points at the stored record itself, so a change made through it ends up in the next save.
OfferData* OffersData::Find(SKU sku) {
  auto it = OffersSaveDataDictionary.find(sku);
  return it == OffersSaveDataDictionary.end() ? nullptr : &it->second;
}

// A SKU without a record matches no state, not even Inactive.
bool OffersData::Is(SKU sku, OfferState state) const {
  const OfferData* record = Find(sku);
  return record && record->OfferState == state;
}

// Goes by the stored state, whichever run set it; a Restored offer does not count.
bool OffersData::PlayerIsBuyOneOfferInSession() const {
  for (const auto& [sku, record] : OffersSaveDataDictionary)
    if (record.OfferState == OfferState::Purchased) return true;
  return false;
}

// True until the offer has both a session and a show: 2 sessions with 0 shows still pass, 2
// sessions with 1 show do not.
bool OffersData::IsOfferNeedToFirstShowCondition(SKU sku) const {
  const OfferData* record = Find(sku);
  return record && (record->SessionCount == 0 || record->ShowCount == 0);
}

// Not the opposite of the first-show test: 1 session with 0 shows satisfies both. Without any
// session it takes at least 2 shows.
bool OffersData::IsOfferNeedToReplayShowCondition(SKU sku) const {
  const OfferData* record = Find(sku);
  return record && (record->SessionCount > 0 || record->ShowCount > 1);
}

std::string WriteOffersText(const OffersData& data) {
  Json offers = Json::object();
  for (const auto& [sku, record] : data.OffersSaveDataDictionary) {
    Json entry = Json::object();
    entry["OfferState"] = static_cast<std::int32_t>(record.OfferState);
    entry["ShowCount"] = record.ShowCount;
    entry["SessionCount"] = record.SessionCount;
    // This flag and the next are computed from the record and written for the file's sake;
    // ReadOffersText does not read them back.
    entry["IsFirstSession"] = record.IsFirstSession();
    entry["IsMoreOneSession"] = record.IsMoreOneSession();
    entry["EndTime"] = record.EndTime.ToIsoString();
    // Keyed by member name, which TryParseSku must recognise on load; renaming a member orphans
    // its saved record.
    offers[ToString(sku)] = std::move(entry);
  }
  Json root = Json::object();
  root["OffersSaveDataDictionary"] = std::move(offers);
  return platform::codec::DumpIndented(root);
}

namespace {

std::int32_t ReadInt(const Json& entry, const char* name, const std::string& sku) {
  auto it = entry.find(name);
  if (it == entry.end() || !it->is_number_integer())
    throw std::runtime_error("offer " + sku + ": \"" + name + "\" is no integer");
  // Read as 64 bits first so that the range can be checked before narrowing: 3000000000 is
  // reported as out of range instead of turning into a negative count.
  const auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw std::runtime_error("offer " + sku + ": \"" + name + "\" is out of range");
  return static_cast<std::int32_t>(value);
}

}  // namespace

// Throws on the first malformed record, so the caller gets either a complete result or none. An
// unknown offer name is milder: it is skipped with a warning, and is therefore absent from the
// next save.
OffersData ReadOffersText(std::string_view text) {
  std::string error;
  auto root = platform::codec::TryParseJson(text, true, &error);
  if (!root) throw std::runtime_error(error);
  auto offers = root->find("OffersSaveDataDictionary");
  if (offers == root->end() || !offers->is_object())
    throw std::runtime_error("\"OffersSaveDataDictionary\" is no object");
  OffersData data;
  for (auto it = offers->begin(); it != offers->end(); ++it) {
    SKU sku = SKU::None;
    if (!TryParseSku(it.key(), sku)) {
      platform::Log::Warning("Load save error: unknown offer \"" + it.key() + "\" skipped");
      continue;
    }
    const Json& entry = it.value();
    if (!entry.is_object()) throw std::runtime_error("offer " + it.key() + " is no object");
    const std::int32_t state = ReadInt(entry, "OfferState", it.key());
    // Relies on the states running from 0 without gaps and on Restored being the last; a state
    // added after it needs this bound moved.
    if (state < 0 || state > static_cast<std::int32_t>(OfferState::Restored))
      throw std::runtime_error("offer " + it.key() + ": unknown state " + std::to_string(state));
    // The constructor adds the session for an Active offer, so each successful read of the file
    // counts one. The 0 is a placeholder, as EndTime is replaced by the saved date below.
    OfferData record(static_cast<OfferState>(state), ReadInt(entry, "ShowCount", it.key()),
                     ReadInt(entry, "SessionCount", it.key()), 0);
    auto end = entry.find("EndTime");
    std::optional<platform::DateTime> endTime;
    if (end != entry.end() && end->is_string()) endTime = platform::DateTime::ParseIso(end->get<std::string>());
    if (!endTime) throw std::runtime_error("offer " + it.key() + ": \"EndTime\" is no date");
    record.EndTime = *endTime;
    data.OffersSaveDataDictionary[sku] = record;
  }
  return data;
}

std::string OffersDataController::FilePath() {
  return platform::codec::JoinPath(platform::Application::PersistentDataPath(), FileName);
}

// Leaves _data as it was unless the whole file parses. A missing or damaged file is followed by a
// Save of that data, an unreadable one is not.
void OffersDataController::Load() {
  const std::string path = FilePath();
  // Cleared for every attempt, so a later Load that succeeds allows saving again.
  _fileLeftUnread = false;
  platform::codec::RemoveStaleTemporaries(path);
  const auto read = platform::codec::ReadTextFile(path);
  if (read.status == platform::codec::FileStatus::Unreadable) {
    // Perhaps only for now (a locked or slow disk): the player's offers stay on it untouched.
    platform::Log::Warning("Load save error: " + read.error);
    _fileLeftUnread = true;
    return;
  }
  if (read.status == platform::codec::FileStatus::Missing) {
    // The folder is left out: logs of runs in different folders must compare equal.
    platform::Log::Warning(std::string("Load save error: file not found: ") + FileName);
    Save();
    return;
  }
  try {
    _data = ReadOffersText(read.content);
  } catch (const std::exception& error) {
    platform::Log::Warning(std::string("Load save error: ") + error.what());
    // Must come before Save, which would otherwise replace the only copy of the damaged file. If
    // the move fails, the flag set there makes this Save refuse.
    SetAside(error.what());
    Save();
  }
}

void OffersDataController::SetAside(const std::string& reason) {
  const std::string path = FilePath();
  const std::string aside = path + ".corrupt-" + std::to_string(platform::Clock::Current().UtcNow().ToUnixTimeSeconds());
  if (auto moved = platform::codec::MoveFile(path, aside); !moved) {
    // Without a copy aside the damaged file must not be replaced either.
    platform::Log::Error("[OffersDataController] The damaged offer file could not be set aside (" + reason +
                         "): " + moved.error);
    _fileLeftUnread = true;
    return;
  }
  platform::Log::Warning("[OffersDataController] The damaged offer file was kept as " + aside);
}

// Failures are only logged; the caller is not told, and the data stays in memory for a later try.
void OffersDataController::Save() {
  if (_fileLeftUnread) {
    platform::Log::Error("[OffersDataController] The offer file was not read in this run; it is not written over");
    return;
  }
  std::string error;
  if (!platform::codec::CreateDirectories(platform::Application::PersistentDataPath(), &error)) {
    platform::Log::Error("[OffersDataController] Save failed: " + error);
    return;
  }
  // The replacement is atomic, so an interrupted write does not leave a half-written offer file in
  // place of the old one.
  if (auto written = platform::codec::ReplaceFileAtomically(FilePath(), WriteOffersText(_data)); !written)
    platform::Log::Error("[OffersDataController] Save failed: " + written.error);
}

}  // namespace Offers
