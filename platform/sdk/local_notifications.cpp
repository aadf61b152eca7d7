/*
 * Keeps the scheduled notifications in a list and mirrors it to a JSON file in the data folder, so
 * the schedule survives a restart. Initialize loads the file some frames after the call; Schedule,
 * Cancel and CancelAll then change the list and write it back whole. Changes belong after
 * Initialize has completed, because loading replaces the list and saving replaces the file.
 * Permission requests are answered from the script, at once or some frames later.
 */
#include "platform/sdk/local_notifications.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/codec/files.h"
#include "platform/codec/json.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/sdk/answer_later.h"
#include "platform/sdk/android_bridge.h"

namespace platform::sdk {

namespace {

// The member names must match those FromJson looks up, or saved entries are dropped at the next
// start.
codec::Json ToJson(const LocalNotification& n) {
  codec::Json json = codec::Json::object();
  json["Id"] = n.Id;
  json["Title"] = n.Title;
  json["Body"] = n.Body;
  json["SmallIcon"] = n.SmallIcon;
  json["ChannelId"] = n.ChannelId;
  json["FireTime"] = n.FireTime.ToIsoString();
  return json;
}

// Id, Title, Body and FireTime are required, and an entry lacking one or holding the wrong type
// gives nullopt. SmallIcon and ChannelId may be missing and then keep their defaults.
std::optional<LocalNotification> FromJson(const codec::Json& json) {
  if (!json.is_object()) return std::nullopt;
  LocalNotification n;
  auto text = [&json](const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  auto id = json.find("Id");
  if (id == json.end() || !id->is_number_integer()) return std::nullopt;
  const auto value = id->get<std::int64_t>();
  // Read as 64 bits first so that the range can be checked before narrowing: 2147483648 is refused
  // instead of turning into a negative id.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  n.Id = static_cast<int>(value);
  std::string time;
  if (!text("Title", n.Title) || !text("Body", n.Body) || !text("FireTime", time)) return std::nullopt;
  text("SmallIcon", n.SmallIcon);
  text("ChannelId", n.ChannelId);
  auto fireTime = DateTime::ParseIso(time);
  if (!fireTime) return std::nullopt;
  n.FireTime = *fireTime;
  return n;
}

}  // namespace

const char* ToString(NotificationPermission permission) {
  switch (permission) {
    case NotificationPermission::NotRequested: return "NotRequested";
    case NotificationPermission::RequestPending: return "RequestPending";
    case NotificationPermission::Allowed: return "Allowed";
    case NotificationPermission::Denied: return "Denied";
  }
  return "Unknown";
}

std::string LocalNotificationServiceStandIn::FilePath() {
  return codec::JoinPath(Application::PersistentDataPath(), FileName);
}

AsyncOp<> LocalNotificationServiceStandIn::Initialize(const NotificationChannel& channel) {
  channel_ = channel;
  AsyncOp<> op;
  // The callback uses this, so it also carries a weak pointer to alive_ and does nothing once that
  // has expired.
  std::weak_ptr<bool> alive = alive_;
  AnswerLater(script_.FramesToAnswer, [this, op, alive] {
    if (alive.expired()) return;
    // The script is read when the answer comes, not at the call, so a change made in between
    // counts. On failure the file is not loaded.
    if (script_.InitializeFails) {
      op.Fail("notification service unavailable");
      return;
    }
    // The device's schedule is the file: read it on every start.
    Load();
    initialized_ = true;
    op.Complete();
  });
  return op;
}

void LocalNotificationServiceStandIn::Schedule(const LocalNotification& notification) {
  // An id names at most one pending notification: scheduling id 5 again removes the old entry and
  // appends the new one at the end.
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.Id == notification.Id; });
  pending_.push_back(notification);
  Save();
}

std::optional<LocalNotification> LocalNotificationServiceStandIn::Find(int id) const {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const LocalNotification& n) { return n.Id == id; });
  if (it == pending_.end()) return std::nullopt;
  return *it;
}

bool LocalNotificationServiceStandIn::Cancel(int id) {
  const auto removed = std::erase_if(pending_, [id](const LocalNotification& n) { return n.Id == id; });
  // An unknown id changes nothing, so the file is not rewritten.
  if (removed) Save();
  return removed != 0;
}

void LocalNotificationServiceStandIn::CancelAll() {
  pending_.clear();
  Save();
}

std::shared_ptr<const NotificationPermissionRequest> LocalNotificationServiceStandIn::RequestPermission() {
  auto request = std::make_shared<NotificationPermissionRequest>();
  // Permission already given is answered within the call, so the caller may see a final status on
  // the first poll.
  if (script_.Permission == NotificationPermission::Allowed) {
    request->Status = NotificationPermission::Allowed;
    return request;
  }
  std::weak_ptr<bool> alive = alive_;
  AnswerLater(script_.FramesToAnswer, [this, request, alive] {
    if (alive.expired()) return;
    // Stored as the new permission: after Allowed the next request is answered at once, while
    // after Denied it waits for the frames again.
    script_.Permission = script_.RequestAnswer;
    request->Status = script_.RequestAnswer;
  });
  return request;
}

void LocalNotificationServiceStandIn::OpenAppNotificationSettings() {
  ++settingsOpened_;
  AndroidBridge().OpenAppNotificationSettings();
}

// Works on text and a given time alone, without touching the file or the list. Damaged means the
// whole text is unusable; Dropped counts single bad entries, which do not cost the others.
LocalNotificationServiceStandIn::ReadResult LocalNotificationServiceStandIn::ReadSchedule(std::string_view text,
                                                                                      DateTime utcNow) {
  ReadResult result;
  std::string error;
  auto json = codec::TryParseJson(text, false, &error);
  if (!json || !json->is_array()) {
    result.Damaged = true;
    result.Error = json ? "not a list" : error;
    return result;
  }
  for (const auto& entry : *json) {
    auto n = FromJson(entry);
    if (!n) {
      ++result.Dropped;
      continue;
    }
    // Delivered while the game was closed.
    if (n->FireTime.ToUniversalTime() <= utcNow) continue;
    // Only times strictly after utcNow get here. With utcNow at 12:00:00, an entry for 12:00:00 is
    // left out and one for 12:00:01 is kept; those left out are not counted as Dropped.
    result.Pending.push_back(std::move(*n));
  }
  return result;
}

void LocalNotificationServiceStandIn::Load() {
  pending_.clear();
  const auto read = codec::ReadTextFile(FilePath());
  // No file is the normal state before anything was scheduled, so it gives an empty list without a
  // warning.
  if (read.status == codec::FileStatus::Missing) return;
  if (!read.ok()) {
    Log::Warning("[LocalNotifications] " + FilePath() + " is unreadable; the schedule starts empty. " + read.error);
    return;
  }
  auto schedule = ReadSchedule(read.content, Clock::Current().UtcNow());
  if (schedule.Damaged) {
    Log::Warning("[LocalNotifications] " + FilePath() + " is unreadable; the schedule starts empty. " + schedule.Error);
    return;
  }
  if (schedule.Dropped > 0)
    Log::Warning("[LocalNotifications] " + std::to_string(schedule.Dropped) +
                 " scheduled notification(s) could not be read and are dropped.");
  // The file itself is not rewritten here: past and dropped entries stay in it until the next
  // Save.
  pending_ = std::move(schedule.Pending);
}

void LocalNotificationServiceStandIn::Save() const {
  codec::Json json = codec::Json::array();
  for (const auto& n : pending_) json.push_back(ToJson(n));
  // The folder has to exist before the file can be written into it.
  codec::CreateDirectories(Application::PersistentDataPath());
  auto written = codec::ReplaceFileAtomically(FilePath(), codec::DumpIndented(json));
  // A failed write is only logged. The list in memory keeps the change, and the next Save tries to
  // write all of it again.
  if (!written) Log::Error("[LocalNotifications] Failed to write " + FilePath() + ": " + written.error);
}

namespace {
ILocalNotificationService* g_service = nullptr;
}
ILocalNotificationService& LocalNotifications() {
  // Built on the first call and kept for the rest of the run, so its schedule is still there when
  // a replacement service is taken away with null.
  static LocalNotificationServiceStandIn standIn;
  return g_service ? *g_service : standIn;
}
void SetLocalNotifications(ILocalNotificationService* service) { g_service = service; }

}  // namespace platform::sdk
