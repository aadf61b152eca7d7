#!/usr/bin/env python3
"""Writes the small variant courses under content/Scenes/Courses and their configs (Python 3,
standard library). Run it after changing it and commit the JSON files; an argument names another
content folder to write into."""
import json, os, sys
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
A = '_Kordel.Script.Core.Ascendo.'

class B:
    def __init__(s): s.n = 0
    def id(s):
        s.n += 1
        return s.n

def v(x, y, z): return {"x": x, "y": y, "z": z}
def ref(i): return {"ref": i}

def obj(b, name, pos=None, comps=(), children=(), active=True, tag=None, oid=None):
    o = {"id": oid or b.id(), "name": name}
    if tag: o["tag"] = tag
    if not active: o["active"] = False
    if pos is not None: o["transform"] = {"position": v(*pos)}
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o

def comp(b, t, fields=None, cid=None):
    c = {"type": t, "id": cid or b.id()}
    if fields: c["fields"] = fields
    return c

def box(b, size, trigger=False, center=None):
    f = {"size": v(*size)}
    if trigger: f["isTrigger"] = True
    if center: f["center"] = v(*center)
    return comp(b, "Platform.Physics.BoxCollider", f)

def course(b, location_type, count, extra_fields=None, extra_triggers=None, extra_children=None):
    """A location with challenges 1..count: save point boxes along +z 10 m apart, a fall volume under them."""
    loc_comp = b.id()
    challenges, challenge_objs = [], []
    for n in range(1, count + 1):
        ch, sp, spawn = b.id(), b.id(), b.id()
        triggers = [ref(sp)] + [ref(t) for t in (extra_triggers or {}).get(n, [])]
        spawn_obj = obj(b, "Spawn", (0, -1.4, 0), oid=spawn)
        sp_obj = obj(b, "SP", (0, 0, 10 * (n - 1)), [box(b, (4, 3, 4), True),
                     comp(b, A + "AscendoSavePoint", {"_teleportTransform": ref(spawn)}, sp)], [spawn_obj])
        kids = [sp_obj] + (extra_children or {}).get(n, [])
        challenge_objs.append(obj(b, "C%d" % n, None, [comp(b, A + "AscendoChallenge",
                              {"_id": n, "_startPoint": ref(spawn), "_triggers": triggers}, ch)], kids))
        challenges.append(ref(ch))
    fall = b.id()
    fall_obj = obj(b, "FallVolume", (0, -20, 0), [box(b, (200, 4, 400), True), comp(b, A + "AscendoObstacle", None, fall)])
    fields = {"_challenges": challenges, "_finishChallengeId": count, "_mapFallPoint": ref(fall)}
    fields.update(extra_fields or {})
    return obj(b, "Location", None, [comp(b, location_type, fields, loc_comp)], challenge_objs + [fall_obj]), loc_comp

def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

# Tsunami: five save points; the wave sweeps from z -5 to z 60.
b = B()
gen_comp, wave_comp, obstacle_comp = b.id(), b.id(), b.id()
start, stop, body, awaiter_obj, awaiter, push = b.id(), b.id(), b.id(), b.id(), b.id(), b.id()
location, _ = course(b, "_Kordel.Script.Core.Tsunami.AscendoTsunamiLocation", 5,
                     {"_tsunamiGenerator": ref(gen_comp)})
generator = obj(b, "TsunamiGenerator", None, [comp(b, "_Kordel.Script.Core.Tsunami.TsunamiGenerator", {
    "_startPoint": ref(start), "_stopPoint": ref(stop), "_tsunami": ref(wave_comp),
    "_tsunamiWaveConfig": {"path": "Configs/Courses/TsunamiWaveConfig"}}, gen_comp)],
    [obj(b, "WaveStart", (0, 1, -5), oid=start), obj(b, "WaveStop", (0, 1, 60), oid=stop)])
wave = obj(b, "Wave", (0, 1, -5), [box(b, (30, 6, 2), True),
    comp(b, "_Kordel.Script.Core.Tsunami.TsunamiWave", {"_wave": ref(body), "_obstacle": ref(obstacle_comp)}, wave_comp),
    comp(b, "_Kordel.Script.Core.Tsunami.TsunamiWaveObstacle", {"_awaiter": ref(awaiter), "_pushDirection": ref(push)},
         obstacle_comp)],
    [obj(b, "Body", (0, 0, 0), oid=body),
     obj(b, "Awaiter", None, [comp(b, "_Kordel.Script.Core.Tsunami.TriggerAwaiter", None, awaiter)], oid=awaiter_obj),
     obj(b, "Push", None, oid=push)])
write("Scenes/Courses/Tsunami", {"objects": [location, generator, wave]})
write("Configs/Courses/TsunamiWaveConfig", {"$type": "_Kordel.Script.Core.Tsunami.TsunamiWaveConfig",
      "guid": "3c1e0a52-7a41-4d8e-9a55-1b2f0d6c9e01", "_waveSpeed": 6,
      "_tsunamiInfos": [{"_chance": 1, "_height": 3, "_info": "A small wave is coming"},
                        {"_chance": 2, "_height": 5, "_info": "A big wave is coming"}]})

# Colour run: three save points, then 26 lines of a blue and a red platform from z 30.
C = A + "ColorRun."
b = B()
lines, line_objs = [], []
coins = b.id()
for k in range(26):
    lc = b.id()
    plats, plat_objs = [], []
    for x, colour in ((-1.5, "Blue"), (1.5, "Red")):
        pc, col, mf = b.id(), b.id(), b.id()
        plat_objs.append(obj(b, colour, (x, 0, 0), [
            comp(b, "Platform.Physics.BoxCollider", {"size": v(2.8, 1, 1.8)}, col),
            comp(b, "Platform.Render.MeshFilter", {"primitive": "Cube"}, mf),
            comp(b, "Platform.Render.MeshRenderer"),
            comp(b, C + "ColorRunPlatform", {"_color": colour, "_collider": ref(col), "_platformRenderer": ref(mf)}, pc)]))
        plats.append(ref(pc))
    line_objs.append(obj(b, "Line%d" % k, (0, 0, 30 + 2 * k), [comp(b, C + "ColorRunLine", {"_platforms": plats}, lc)],
                         plat_objs))
    lines.append(ref(lc))
location, _ = course(b, C + "ColorRunLocation", 3, {
    "_lines": lines, "_platformConfig": {"path": "Configs/Courses/ColorRunPlatformsConfig"},
    "_coinCollectableItem": {"path": "Collectables/CoinCollectableItem"}, "_coinParent": ref(coins)})
write("Scenes/Courses/ColorRun", {"objects": [location, obj(b, "Field", None, (), line_objs), obj(b, "Coins", oid=coins)]})
write("Configs/Courses/ColorRunPlatformsConfig", {"$type": C + "ColorRunPlatformsConfig",
      "guid": "8b0d4c7e-2f6a-4e1b-b3c9-5a7e9d2f1c02",
      "_platformSettings": [{"_colorType": "Blue", "_color": {"r": 0.2, "g": 0.4, "b": 1, "a": 1}},
                            {"_colorType": "Red", "_color": {"r": 1, "g": 0.2, "b": 0.2, "a": 1}}]})

# Glass bridge: three rows of two tiles from z 30, one solid per row; a catcher below.
Ch = "_Kordel.Script.Core.Challenge."
b = B()
sectors, sector_objs = [], []
for r in range(3):
    sc = b.id()
    tiles, tile_objs = [], []
    for x in (-1.5, 1.5):
        tc, trig, ground, rend, hole = b.id(), b.id(), b.id(), b.id(), b.id()
        tile_objs.append(obj(b, "Tile", (x, 0, 0), [
            comp(b, "Platform.Physics.BoxCollider", {"size": v(2.8, 1, 2.8), "center": v(0, 0.5, 0), "isTrigger": True}, trig),
            comp(b, "Platform.Render.MeshRenderer", None, rend),
            comp(b, Ch + "FallingPlatform", {"_renderer": ref(rend), "_colliderTrigger": ref(trig),
                                            "_colliderGround": ref(ground), "_destroyedObstacle": ref(hole)}, tc)],
            [obj(b, "Ground", (0, -0.1, 0), [comp(b, "Platform.Physics.BoxCollider", {"size": v(2.8, 0.2, 2.8)}, ground)]),
             obj(b, "Hole", None, [comp(b, "Platform.Navigation.NavMeshObstacle", {"shape": "Box", "size": v(2.8, 1, 2.8)}, hole)],
                 active=False)]))
        tiles.append(ref(tc))
    sector_objs.append(obj(b, "Row%d" % r, (0, 0, 30 + 3 * r), [comp(b, Ch + "FallingPlatformSector", {"_platforms": tiles}, sc)],
                           tile_objs))
    sectors.append(ref(sc))
controller = b.id()
location, _ = course(b, "_Kordel.Script.Core.Ascendo.GlassBridge.GlassBridgeLocation", 3,
                     {"_fallingPlatformController": ref(controller)})
point = b.id()
bridge = obj(b, "Bridge", None, [comp(b, Ch + "FallingPlatformSectorController", {"_fallingPlatformSector": sectors}, controller)],
             sector_objs)
catcher = obj(b, "Catcher", (0, -10, 33), [box(b, (40, 2, 40), True),
              comp(b, Ch + "CharacterTeleportTrigger", {"_teleportPoints": [ref(point)]})])
landing = obj(b, "Landing", (0, -0.5, 26), [box(b, (4, 1, 4))])
write("Scenes/Courses/GlassBridge", {"objects": [location, bridge, catcher, landing,
                                                 obj(b, "CatchPoint", (0, 0.5, 26), oid=point)]})

# Orb map: two save points; orbs roll from z 30 down to z 50.
O = "_Kordel.Script.Core.MiniGames.OrbMap."
b = B()
ctrl, orb_comp, orb_col, orb_obs, spawn, startp, blocker = [b.id() for _ in range(7)]
location, _ = course(b, O + "BallRunLocation", 2, {"_orbControllers": [ref(ctrl)]})
orbs = obj(b, "Orbs", None, [comp(b, O + "OrbController", {
    "_orbItems": [ref(orb_comp)], "_spawnPoint": ref(spawn), "_startPoint": ref(startp),
    "_spawnBlockerTrigger": ref(blocker), "_orbPath": [v(0, 4, 40), v(0, 1, 50)]}, ctrl)],
    [obj(b, "Spawn", (0, 15, 30), oid=spawn), obj(b, "Start", (0, 5, 30), oid=startp)])
template = obj(b, "OrbTemplate", None, [
    comp(b, "Platform.Physics.SphereCollider", {"radius": 1, "isTrigger": True}, orb_col),
    comp(b, O + "OrbItem", {"_orbCollider": ref(orb_col), "_obstacle": ref(orb_obs)}, orb_comp),
    comp(b, A + "AscendoObstacle", None, orb_obs)], active=False)
block = obj(b, "SpawnBlocker", (20, 0, 0), [box(b, (4, 4, 4), True),
            comp(b, A + "Triggers.Base.PlayerEventTrigger", None, blocker)])
write("Scenes/Courses/OrbMap", {"objects": [location, orbs, template, block]})

# Jump rope: three save points; past save point 2 a walk-in zone moves the respawn point, then a
# rope sweeps the path.
T = A + "Triggers."
b = B()
service, rope_point, bar = b.id(), b.id(), b.id()
zone = obj(b, "SetZone", (0, 0, 14), [box(b, (4, 3, 2), True),
           comp(b, T + "TriggerServices.SetSavePointTriggerService", {"_jumpRopeLocation": {"ref": 1}, "_point": ref(rope_point), "_id": 20}, service),
           comp(b, T + "ServiceNotifierTrigger", {"_triggerService": [ref(service)]})])
rope = obj(b, "Rope", (0, 2, 17), [comp(b, "_Kordel.Script.Core.Ascendo.Animation.JumpRopeRotator", {"_rotationDuration": 2})],
           [obj(b, "Bar", (0, -1.5, 0), [box(b, (6, 0.3, 0.3), True), comp(b, A + "AscendoObstacle", None, bar)])])
location, loc_comp = course(b, O + "JumpRopeLocation", 3, None, {2: [bar]},
                            {2: [zone, rope, obj(b, "RopePoint", (0, 0.5, 13), oid=rope_point)]})
# The zone names the location component.
zone["components"][1]["fields"]["_jumpRopeLocation"] = ref(loc_comp)
write("Scenes/Courses/JumpRope", {"objects": [location]})
