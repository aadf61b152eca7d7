#pragma once

#include <optional>
#include <string>

namespace platform::sdk {

// Calls into the phone's platform runtime. Off Android there is nothing to call: the stand-in
// answers what a desktop build can know and logs the rest.
class IAndroidBridge {
 public:
  virtual ~IAndroidBridge() = default;
  virtual bool IsAndroid() const = 0;
  // The package's version code; throws when it cannot be read.
  virtual int PackageVersionCode() const = 0;
  virtual std::string PackageName() const = 0;
  virtual void RuntimeGc() = 0;
  virtual void OpenAppNotificationSettings() = 0;
};

class AndroidBridgeStandIn final : public IAndroidBridge {
 public:
  bool IsAndroid() const override { return false; }
  // -1 unless a test or the desktop host sets one; a set failure makes it throw.
  int PackageVersionCode() const override;
  std::string PackageName() const override;
  void RuntimeGc() override {}
  void OpenAppNotificationSettings() override;

  void SetVersionCode(std::optional<int> code) { versionCode_ = code; }
  void FailVersionCode(std::string message) { failure_ = std::move(message); }

 private:
  std::optional<int> versionCode_;
  std::optional<std::string> failure_;
};

// The process-wide bridge; the stand-in unless the host installs another.
IAndroidBridge& AndroidBridge();
void SetAndroidBridge(IAndroidBridge* bridge);

}  // namespace platform::sdk
