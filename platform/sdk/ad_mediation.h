#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/reactive/event.h"
#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The ad-mediation SDK as the game reaches it: one ad unit per format, callbacks per format,
// full-screen ads loaded and shown, one banner created once and then shown and hidden.

enum class MediationAdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };
const char* MediationAdFormatName(MediationAdFormat format);

struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string Placement;
  // -1 when the network does not report it.
  double Revenue = 0;
};

struct MediationErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MediationReward {
  std::string Label;
  int Amount = 0;
};

struct MediationSdkConfiguration {
  std::string CountryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The callbacks of one format. Every format has the first six; the reward is the rewarded
// format's, expanded and collapsed the banner's.
struct MediationAdCallbacks {
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdLoadedEvent;
  reactive::Event<const std::string&, const MediationErrorInfo&> OnAdLoadFailedEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdDisplayedEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdHiddenEvent;
  reactive::Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> OnAdDisplayFailedEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdRevenuePaidEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdClickedEvent;
  reactive::Event<const std::string&, const MediationReward&, const MediationAdInfo&> OnAdReceivedRewardEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdExpandedEvent;
  reactive::Event<const std::string&, const MediationAdInfo&> OnAdCollapsedEvent;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  // The initialised event follows, on a later frame.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual reactive::Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent() = 0;
  virtual MediationSdkConfiguration GetSdkConfiguration() const = 0;

  virtual MediationAdCallbacks& Callbacks(MediationAdFormat format) = 0;

  // Interstitial and rewarded.
  virtual void LoadAd(MediationAdFormat format, const std::string& adUnit) = 0;
  virtual bool IsAdReady(MediationAdFormat format, const std::string& adUnit) const = 0;
  virtual void ShowAd(MediationAdFormat format, const std::string& adUnit) = 0;

  // The banner.
  virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
  virtual void DestroyBanner(const std::string& adUnit) = 0;

  // The device as the SDK reports it.
  virtual bool IsTablet() const = 0;
  virtual float ScreenDensity() const = 0;

  virtual void ShowMediationDebugger() = 0;
};

// Where a desktop host shows a full-screen ad: `closed(true)` once it was watched to the end,
// `closed(false)` when the player closed it earlier.
class IFullScreenAdView {
 public:
  virtual ~IFullScreenAdView() = default;
  virtual void Show(MediationAdFormat format, double seconds, std::function<void(bool watchedToEnd)> closed) = 0;
};

// The local stand-in. It answers from its script some frames later (the engine must run):
// each load takes the next outcome of its format's queue (the default when empty), each show
// the next show outcome. A shown ad is displayed one frame later, pays its impression, and
// closes after AdSeconds of game time (with the reward first when the outcome says so), unless
// a full-screen view is set: then the view decides. Every call goes to
// ads/ad_mediation.jsonl in the data folder.
class AdMediationStandIn final : public IAdMediation {
 public:
  static constexpr const char* RecordFile = "ads/ad_mediation.jsonl";

  enum class Load { Succeed, Fail, NeverAnswer };
  enum class Show { CloseWithReward, Close, FailToShow, NeverAnswer };

  struct Format {
    std::deque<Load> Loads;
    Load DefaultLoad = Load::Succeed;
    std::deque<Show> Shows;
    Show DefaultShow = Show::CloseWithReward;
    // Revenue of each paid impression (-1: not reported).
    double Revenue = 0.0012;
    std::string Network = "StandInNetwork";
    std::string Placement;
  };

  static Format BannerFormat() {
    Format banner;
    banner.Revenue = -1;
    return banner;
  }

  struct Script {
    bool Initializes = true;
    int FramesToAnswer = 2;
    double AdSeconds = 0.5;
    Format Interstitial;
    Format Rewarded;
    // Banners report no revenue unless told to.
    Format Banner = BannerFormat();
    bool Tablet = false;
    float Density = 1;
    std::string CountryCode = "US";
  };

  AdMediationStandIn();
  explicit AdMediationStandIn(Script script);
  ~AdMediationStandIn() override;

  Script& Scripted() { return _script; }
  Format& Scripted(MediationAdFormat format);
  void SetView(IFullScreenAdView* view) { _view = view; }

  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  reactive::Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent() override { return _sdkInitialized; }
  MediationSdkConfiguration GetSdkConfiguration() const override { return {_script.CountryCode}; }
  MediationAdCallbacks& Callbacks(MediationAdFormat format) override;

  void LoadAd(MediationAdFormat format, const std::string& adUnit) override;
  bool IsAdReady(MediationAdFormat format, const std::string& adUnit) const override;
  void ShowAd(MediationAdFormat format, const std::string& adUnit) override;

  void CreateBanner(const std::string& adUnit, BannerPosition position) override;
  void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
  void ShowBanner(const std::string& adUnit) override;
  void HideBanner(const std::string& adUnit) override;
  void DestroyBanner(const std::string& adUnit) override;

  bool IsTablet() const override { return _script.Tablet; }
  float ScreenDensity() const override { return _script.Density; }
  void ShowMediationDebugger() override;

  // What tests read.
  int Loads(MediationAdFormat format) const { return State(format).loads; }
  int Shows(MediationAdFormat format) const { return State(format).shows; }
  bool BannerVisible() const { return _bannerVisible; }
  const std::string& SdkKeySet() const { return _sdkKey; }
  int DebuggerOpened() const { return _debuggerOpened; }

 private:
  struct FormatState {
    int loads = 0;
    int shows = 0;
    bool ready = false;
    bool loading = false;
    MediationAdCallbacks callbacks;
  };
  FormatState& State(MediationAdFormat format) { return _states[static_cast<int>(format)]; }
  const FormatState& State(MediationAdFormat format) const { return _states[static_cast<int>(format)]; }
  MediationAdInfo Info(MediationAdFormat format, const std::string& adUnit);
  // Runs `then` after `frames` frames, unless this stand-in is gone by then.
  void Later(int frames, std::function<void()> then);
  void LaterSeconds(double seconds, std::function<void()> then);
  void Close(MediationAdFormat format, const std::string& adUnit, bool reward);

  Script _script;
  IFullScreenAdView* _view = nullptr;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  StandInRecord _record{RecordFile};
  reactive::Event<const MediationSdkConfiguration&> _sdkInitialized;
  FormatState _states[3];
  std::string _sdkKey;
  bool _initialized = false;
  bool _initializing = false;
  bool _bannerVisible = false;
  bool _bannerCreated = false;
  int _debuggerOpened = 0;
};

// The process's mediation SDK: the stand-in unless a test or host set another.
IAdMediation& AdMediation();
void SetAdMediation(IAdMediation* mediation);
// The process's stand-in (the window gives it its full-screen view).
AdMediationStandIn& AdMediationStandInInstance();

}  // namespace platform::sdk
