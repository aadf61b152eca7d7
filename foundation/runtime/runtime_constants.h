#pragma once

#include <string>

namespace Kordel::Script {

// Application-wide constants.
struct RuntimeConstants {
  struct Scenes {
    static constexpr const char* Bootstrap = "0.Bootstrap";
    static constexpr const char* Meta = "1.MetaScene";
    static constexpr const char* Core = "Ascendo Maps";
    static constexpr const char* TempScene = "-1.Loading_Temp_Scene";
  };
  struct AppVersion {
    // The application's version string from the platform.
    static const std::string& Version();
    // The Android package version code; -1 when it cannot be read. Written once at start-up.
    static int BundleVersion();
    static void SetBundleVersion(int version);
  };
  struct TicketChallenges {
    static constexpr int MaxNaturalNumberOfTickets = 1;
    static constexpr float TicketRestorationTimeInSeconds = 600;
    static constexpr int MinimalLevelRequiredForChallenges = 2;
  };
  struct Tags {
    static constexpr const char* PlayerTag = "Player";
  };
};

}  // namespace Kordel::Script
