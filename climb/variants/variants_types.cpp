#include "climb/variants/variants_types.h"

#include "climb/variants/tsunami.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::Ascendo {

void RegisterVariantTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;

  namespace Ts = Tsunami;
  TypeRegistry::Record<Ts::TsunamiInfo>("_Kordel.Script.Core.Tsunami.TsunamiInfo")
      .Field("_chance", &Ts::TsunamiInfo::_chance)
      .Field("_height", &Ts::TsunamiInfo::_height)
      .Field("_info", &Ts::TsunamiInfo::_info)
      .Field("_waveParticle", &Ts::TsunamiInfo::_waveParticle);
  TypeRegistry::Asset<Ts::TsunamiWaveConfig>("_Kordel.Script.Core.Tsunami.TsunamiWaveConfig")
      .Field("_infoAwait", &Ts::TsunamiWaveConfig::_infoAwait)
      .Field("_waveSpeed", &Ts::TsunamiWaveConfig::_waveSpeed)
      .Field("_waveMinAwait", &Ts::TsunamiWaveConfig::_waveMinAwait)
      .Field("_waveMaxAwait", &Ts::TsunamiWaveConfig::_waveMaxAwait)
      .Field("_tsunamiInfos", &Ts::TsunamiWaveConfig::_tsunamiInfos);
  TypeRegistry::Component<Ts::TriggerAwaiter>("_Kordel.Script.Core.Tsunami.TriggerAwaiter").Base<Behaviour>();
  TypeRegistry::Component<Ts::TsunamiWaveObstacle>("_Kordel.Script.Core.Tsunami.TsunamiWaveObstacle")
      .Base<AscendoObstacle>()
      .Field("_shieldTime", &Ts::TsunamiWaveObstacle::_shieldTime)
      .Field("_awaiter", &Ts::TsunamiWaveObstacle::_awaiter)
      .Field("_addPushForce", &Ts::TsunamiWaveObstacle::_addPushForce)
      .Field("_forceMultiplier", &Ts::TsunamiWaveObstacle::_forceMultiplier)
      .Field("_pushDirection", &Ts::TsunamiWaveObstacle::_pushDirection)
      .Field("_ignorePlayer", &Ts::TsunamiWaveObstacle::_ignorePlayer);
  TypeRegistry::Component<Ts::TsunamiWave>("_Kordel.Script.Core.Tsunami.TsunamiWave")
      .Base<Behaviour>()
      .Field("_wave", &Ts::TsunamiWave::_wave)
      .Field("_obstacle", &Ts::TsunamiWave::_obstacle);
  TypeRegistry::Component<Ts::TsunamiGenerator>("_Kordel.Script.Core.Tsunami.TsunamiGenerator")
      .Base<Behaviour>()
      .Field("_startPoint", &Ts::TsunamiGenerator::_startPoint)
      .Field("_stopPoint", &Ts::TsunamiGenerator::_stopPoint)
      .Field("_tsunami", &Ts::TsunamiGenerator::_tsunami)
      .Field("_tsunamiWaveConfig", &Ts::TsunamiGenerator::_tsunamiWaveConfig);
  TypeRegistry::Component<Ts::AscendoTsunamiLocation>("_Kordel.Script.Core.Tsunami.AscendoTsunamiLocation")
      .Base<AscendoLocation>()
      .Field("_tsunamiGenerator", &Ts::AscendoTsunamiLocation::_tsunamiGenerator);
}

}  // namespace Kordel::Script::Core::Ascendo
