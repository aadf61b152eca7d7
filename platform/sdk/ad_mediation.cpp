#include "platform/sdk/ad_mediation.h"

#include "platform/core/log.h"
#include "platform/engine/routine.h"

namespace platform::sdk {

const char* MediationAdFormatName(MediationAdFormat format) {
  switch (format) {
    case MediationAdFormat::Interstitial: return "Interstitial";
    case MediationAdFormat::Rewarded: return "Rewarded";
    case MediationAdFormat::Banner: return "Banner";
  }
  return "Unknown";
}

namespace {

template <class T>
T NextOf(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T next = queue.front();
  queue.pop_front();
  return next;
}

Routine AfterSeconds(double seconds, std::function<void()> then) {
  co_await WaitForSeconds{seconds};
  then();
}

}  // namespace

AdMediationStandIn::AdMediationStandIn() = default;
AdMediationStandIn::AdMediationStandIn(Script script) : _script(std::move(script)) {}
AdMediationStandIn::~AdMediationStandIn() = default;

AdMediationStandIn::Format& AdMediationStandIn::Scripted(MediationAdFormat format) {
  switch (format) {
    case MediationAdFormat::Interstitial: return _script.Interstitial;
    case MediationAdFormat::Rewarded: return _script.Rewarded;
    case MediationAdFormat::Banner: break;
  }
  return _script.Banner;
}

MediationAdCallbacks& AdMediationStandIn::Callbacks(MediationAdFormat format) { return State(format).callbacks; }

void AdMediationStandIn::Later(int frames, std::function<void()> then) {
  std::weak_ptr<int> life = _life;
  AnswerAfterFrames(frames, [life, then = std::move(then)] {
    if (!life.expired()) then();
  });
}

void AdMediationStandIn::LaterSeconds(double seconds, std::function<void()> then) {
  std::weak_ptr<int> life = _life;
  StartRoutine(nullptr, AfterSeconds(seconds, [life, then = std::move(then)] {
                 if (!life.expired()) then();
               }));
}

MediationAdInfo AdMediationStandIn::Info(MediationAdFormat format, const std::string& adUnit) {
  const Format& script = Scripted(format);
  return MediationAdInfo{adUnit, script.Network, script.Placement, script.Revenue};
}

void AdMediationStandIn::SetSdkKey(const std::string& key) {
  // The key is a setting: recorded as set, never written out.
  _sdkKey = key;
  _record.Write("SetSdkKey", {{"set", !key.empty()}});
}

void AdMediationStandIn::InitializeSdk() {
  _record.Write("InitializeSdk");
  // Asked again (a new run in the same process), it answers again.
  if (_initializing || !_script.Initializes) return;
  _initializing = true;
  Later(_script.FramesToAnswer, [this] {
    _initializing = false;
    _initialized = true;
    _record.Write("SdkInitialized", {{"country", _script.CountryCode}});
    _sdkInitialized.Invoke(GetSdkConfiguration());
  });
}

void AdMediationStandIn::LoadAd(MediationAdFormat format, const std::string& adUnit) {
  FormatState& state = State(format);
  ++state.loads;
  const Load outcome = NextOf(Scripted(format).Loads, Scripted(format).DefaultLoad);
  _record.Write("LoadAd", {{"format", MediationAdFormatName(format)}, {"unit", adUnit}});
  if (outcome == Load::NeverAnswer) return;
  state.loading = true;
  Later(_script.FramesToAnswer, [this, format, adUnit, outcome] {
    FormatState& answered = State(format);
    answered.loading = false;
    if (outcome == Load::Succeed) {
      answered.ready = true;
      answered.callbacks.OnAdLoadedEvent.Invoke(adUnit, Info(format, adUnit));
    } else {
      answered.callbacks.OnAdLoadFailedEvent.Invoke(adUnit, MediationErrorInfo{204, "No fill"});
    }
  });
}

bool AdMediationStandIn::IsAdReady(MediationAdFormat format, const std::string&) const { return State(format).ready; }

void AdMediationStandIn::ShowAd(MediationAdFormat format, const std::string& adUnit) {
  FormatState& state = State(format);
  ++state.shows;
  _record.Write("ShowAd", {{"format", MediationAdFormatName(format)}, {"unit", adUnit}, {"ready", state.ready}});
  const MediationAdInfo info = Info(format, adUnit);
  if (!state.ready) {
    Later(1, [this, format, adUnit, info] {
      State(format).callbacks.OnAdDisplayFailedEvent.Invoke(adUnit, MediationErrorInfo{-24, "Ad not ready"}, info);
    });
    return;
  }
  state.ready = false;
  const Show outcome = NextOf(Scripted(format).Shows, Scripted(format).DefaultShow);
  if (outcome == Show::NeverAnswer) return;
  Later(1, [this, format, adUnit, info, outcome] {
    MediationAdCallbacks& callbacks = State(format).callbacks;
    if (outcome == Show::FailToShow) {
      callbacks.OnAdDisplayFailedEvent.Invoke(adUnit, MediationErrorInfo{-23, "Display failed"}, info);
      return;
    }
    callbacks.OnAdDisplayedEvent.Invoke(adUnit, info);
    callbacks.OnAdRevenuePaidEvent.Invoke(adUnit, info);
    if (_view) {
      std::weak_ptr<int> life = _life;
      _view->Show(format, _script.AdSeconds < 5 ? 5 : _script.AdSeconds, [this, life, format, adUnit](bool watched) {
        if (!life.expired()) Close(format, adUnit, watched && format == MediationAdFormat::Rewarded);
      });
      return;
    }
    const bool reward = outcome == Show::CloseWithReward && format == MediationAdFormat::Rewarded;
    LaterSeconds(_script.AdSeconds, [this, format, adUnit, reward] { Close(format, adUnit, reward); });
  });
}

void AdMediationStandIn::Close(MediationAdFormat format, const std::string& adUnit, bool reward) {
  MediationAdCallbacks& callbacks = State(format).callbacks;
  const MediationAdInfo info = Info(format, adUnit);
  _record.Write("AdClosed", {{"format", MediationAdFormatName(format)}, {"reward", reward}});
  if (reward) callbacks.OnAdReceivedRewardEvent.Invoke(adUnit, MediationReward{"coins", 1}, info);
  callbacks.OnAdHiddenEvent.Invoke(adUnit, info);
}

void AdMediationStandIn::CreateBanner(const std::string& adUnit, BannerPosition position) {
  _record.Write("CreateBanner", {{"unit", adUnit}, {"top", position == BannerPosition::TopCenter}});
  _bannerCreated = true;
  FormatState& state = State(MediationAdFormat::Banner);
  ++state.loads;
  const Load outcome = NextOf(_script.Banner.Loads, _script.Banner.DefaultLoad);
  if (outcome == Load::NeverAnswer) return;
  Later(_script.FramesToAnswer, [this, adUnit, outcome] {
    MediationAdCallbacks& callbacks = State(MediationAdFormat::Banner).callbacks;
    const MediationAdInfo info = Info(MediationAdFormat::Banner, adUnit);
    if (outcome == Load::Fail) {
      callbacks.OnAdLoadFailedEvent.Invoke(adUnit, MediationErrorInfo{204, "No fill"});
      return;
    }
    State(MediationAdFormat::Banner).ready = true;
    callbacks.OnAdLoadedEvent.Invoke(adUnit, info);
    callbacks.OnAdRevenuePaidEvent.Invoke(adUnit, info);
  });
}

void AdMediationStandIn::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                                 const std::string& value) {
  _record.Write("SetBannerExtraParameter", {{"unit", adUnit}, {"key", key}, {"value", value}});
}

void AdMediationStandIn::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
  _record.Write("SetBannerBackgroundColor", {{"unit", adUnit}, {"rgba", {color.r, color.g, color.b, color.a}}});
}

void AdMediationStandIn::ShowBanner(const std::string& adUnit) {
  _record.Write("ShowBanner", {{"unit", adUnit}});
  ++State(MediationAdFormat::Banner).shows;
  _bannerVisible = _bannerCreated;
}

void AdMediationStandIn::HideBanner(const std::string& adUnit) {
  _record.Write("HideBanner", {{"unit", adUnit}});
  _bannerVisible = false;
}

void AdMediationStandIn::DestroyBanner(const std::string& adUnit) {
  _record.Write("DestroyBanner", {{"unit", adUnit}});
  _bannerVisible = false;
  _bannerCreated = false;
}

void AdMediationStandIn::ShowMediationDebugger() {
  ++_debuggerOpened;
  _record.Write("ShowMediationDebugger");
  Log::Info("[AdMediation] The stand-in has no debugger screen");
}

namespace {
IAdMediation* g_mediation = nullptr;
}
AdMediationStandIn& AdMediationStandInInstance() {
  static AdMediationStandIn standIn;
  return standIn;
}
IAdMediation& AdMediation() { return g_mediation ? *g_mediation : AdMediationStandInInstance(); }
void SetAdMediation(IAdMediation* mediation) { g_mediation = mediation; }

}  // namespace platform::sdk
