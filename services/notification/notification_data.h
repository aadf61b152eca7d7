#pragma once

#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/date_time.h"
#include "services/notification/notification_id.h"

namespace Kordel::Script::Notification::Config {

// One notification the game schedules: its id, the texts it picks from and when it is due.
class NotificationData : public platform::ConfigAsset {
 public:
  Enum::NotificationId _id = Enum::NotificationId::None;
  std::vector<std::string> _title;
  std::vector<std::string> _body;

  Enum::NotificationId Id() const { return _id; }
  // One entry of the list, drawn anew on every call; empty when the list is.
  std::string GetTitle() const;
  std::string GetBody() const;
  // The local delivery time; this base gives now.
  virtual platform::DateTime GetTime() const;

  void Validate(std::vector<std::string>& errors) const override;
};

// Today (local) at a fixed hour and a minute drawn from [start, end), plus some days.
class NotificationOnTimeData final : public NotificationData {
 public:
  int _hoursNotification = 0;
  int _addedDays = 0;
  int _startTimeInterval = 0;
  int _endTimeInterval = 0;

  platform::DateTime GetTime() const override;
  int GetAddedTime() const;
  void Validate(std::vector<std::string>& errors) const override;
};

// A fixed delay ahead of now (local).
class NotificationViaTimeData final : public NotificationData {
 public:
  int _addedDays = 0;
  int _addedHours = 0;
  int _addedMinuts = 0;

  platform::DateTime GetTime() const override;
};

}  // namespace Kordel::Script::Notification::Config
