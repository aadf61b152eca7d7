#!/usr/bin/env python3
"""Writes the lava map: its scene, its two levels, its settings, the bots' wander brain and the lava material.

    scripts/make-lava.py [CONTENT_DIR]

An arena of ground with three raised platforms, each reached by a ramp; the lava rises from under
the ground to just below the platforms' tops. Each level is a template with its own spawn points
on the ground, the platforms' tops as save zones (a coin each) and safe points, and the high
point the lava rises to. Python 3 standard library only.
"""

import json
import math
import os
import sys
import uuid

from map_objects import Ids, Obj, look, v3, write

NS = "_Kordel.Script.Core.MiniGames.Lava."
MAT = "Maps/DemoClimb/Materials/"
LAVA = "Maps/Lava/"
PLATFORM_TOP = 4.0
HIGH_POINT = 3.5
# Platform centres (x, z); each ramp climbs towards the arena's middle.
PLATFORMS = ((-12, 10), (12, 10), (0, -14))


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "ascendo/lava/" + name))


def block(parent, name, pos, scale, material, euler=None):
    o = parent.child(name, pos, scale=scale, euler=euler, static=True)
    o.comp("Platform.Physics.BoxCollider")
    return look(o, material)


def level(location_id, spawn_ring, spawn_count, first_angle):
    """One level: spawn points on a ring on the ground, a save zone and safe point on each platform."""
    ids = Ids()
    root = Obj(ids, "LavaLevel%d" % location_id)
    high = root.child("HighPoint", (0, HIGH_POINT, 0))
    spawns = root.child("Spawns")
    points = spawns.child("Points")
    for i in range(spawn_count):
        angle = math.radians(first_angle + 360.0 * i / spawn_count)
        points.child("Spawn%d" % (i + 1), (round(spawn_ring * math.cos(angle), 3), 0.1,
                                          round(spawn_ring * math.sin(angle), 3)))
    spawn_id = spawns.comp(NS + "LavaCharacterSpawn", _container=points.ref())
    zones = []
    safe_points = []
    for i, (x, z) in enumerate(PLATFORMS):
        zone = root.child("SaveZone%d" % (i + 1), (x, PLATFORM_TOP + 1, z))
        zones.append({"ref": zone.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(7, 2, 7))})
        safe_points.append({"ref": zone.comp(NS + "LavaSafePointTrigger")})
    root.comp(NS + "LavaLocation", _locationId=location_id, _highPoint=high.ref(), _spawnPointContainer={"ref": spawn_id},
              _saveZones=zones, _coinTemplate={"path": "Collectables/CoinCollectableItem"},
              _safePointTriggers=safe_points)
    return {"objects": [root.json()]}


def scene(content):
    with open(os.path.join(content, "Scenes", "DemoClimb.json")) as f:
        demo = json.load(f)
    sun = next(o for o in demo["objects"] if o["name"] == "Sun")
    ids = Ids(1000)
    objects = [sun]

    arena = Obj(ids, "Arena")
    block(arena, "Ground", (0, -0.5, 0), (44, 1, 44), MAT + "Walkway")
    for i, (x, z) in enumerate(PLATFORMS):
        block(arena, "Platform%d" % (i + 1), (x, PLATFORM_TOP / 2, z), (8, PLATFORM_TOP, 8), MAT + "Pad")
        # The ramp runs from the ground up to the platform's edge on the side facing the middle.
        dx, dz = -x, -z
        length = math.hypot(dx, dz)
        ux, uz = dx / length, dz / length
        run = 9.0
        slope = math.degrees(math.atan2(PLATFORM_TOP, run))
        edge = 4.0 + run / 2
        yaw = math.degrees(math.atan2(ux, uz))
        block(arena, "Ramp%d" % (i + 1), (round(x + ux * edge, 3), PLATFORM_TOP / 2 - 0.25, round(z + uz * edge, 3)),
              (3, 0.5, round(math.hypot(run, PLATFORM_TOP), 3)), MAT + "Ramp",
              euler=(round(slope, 3), round(yaw, 3), 0))
    objects.append(arena.json())

    navigation = Obj(ids, "Navigation")
    navigation.comp("Platform.Navigation.NavMeshSurface", voxelSize=0.15, agentRadius=0.3, agentHeight=2,
                    agentClimb=0.5, agentSlope=40)
    objects.append(navigation.json())

    lava = Obj(ids, "Lava", (0, -1.5, 0))
    collider = lava.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(60, 8, 60), center=v3(0, -4, 0))
    lava.comp("Platform.Physics.Rigidbody", isKinematic=True, useGravity=False)
    trigger = lava.comp(NS + "LavaTrigger", _collider={"ref": collider},
                        _damage={"damageValue": 34, "activeRagdoll": False}, _delay=0.5)
    look(lava.child("Surface", (0, -4, 0), scale=(60, 8, 60)), LAVA + "Materials/Lava")
    objects.append(lava.json())

    levels = Obj(ids, "Levels")
    location_manager = levels.comp(NS + "LavaLocationManager", _locationContainer=levels.ref())
    objects.append(levels.json())
    players = Obj(ids, "LavaPlayerManager")
    player_manager = players.comp(NS + "LavaPlayerManager", _characteristicConfig={"path": "Maps/DemoClimb/Climb_Player"})
    objects.append(players.json())
    bots = Obj(ids, "LavaBotsManager")
    bots_manager = bots.comp(NS + "LavaBotsManager", _botsConfig={"path": "Configs/Bots/BotsConfig"},
                             _botNameViewConfig={"path": "Configs/Bots/BotNameViewConfig"},
                             _characteristicConfig={"path": "Maps/DemoClimb/Climb_Bot"},
                             _aiBrain={"path": "Configs/Bots/BotBrain"}, _wanderBrain={"path": LAVA + "WanderBrain"},
                             _maxBotsCount=4)
    objects.append(bots.json())
    manager = Obj(ids, "LavaGameManager")
    manager.comp(NS + "LavaGameManager", _locationManager={"ref": location_manager},
                 _playerManager={"ref": player_manager}, _botsManager={"ref": bots_manager},
                 _settings={"path": LAVA + "LavaGameSettings"}, _lavaTrigger={"ref": trigger},
                 _mapViewDataConfig={"path": "Configs/Maps/Lava"})
    objects.append(manager.json())
    return {"objects": objects}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    write(os.path.join(content, LAVA + "Level1.json"), level(1, 6.0, 6, 0))
    write(os.path.join(content, LAVA + "Level2.json"), level(2, 4.0, 5, 30))
    write(os.path.join(content, LAVA + "LavaGameSettings.json"), {
        "$type": NS + "LavaGameSettings", "guid": guid("settings"), "_awaitStartTime": 3,
        "_awaitLavaText": "Find a high place!", "_awaitLavaTime": 10, "_moveLavaText": "The lava is rising!",
        "_moveLavaTime": 20, "_currencyReward": 100, "_interruptTime": 5,
        "_lavaLocations": [{"path": LAVA + "Level1"}, {"path": LAVA + "Level2"}]})
    write(os.path.join(content, LAVA + "WanderBrain.json"), {
        "$type": "Pelorn.qCharacterController.AI.FSMBehaviour.qFSMBehaviour", "guid": guid("wander-brain"),
        "states": [{"Name": "Idle", "actions": [], "transitions": []}]})
    write(os.path.join(content, LAVA + "Materials/Lava.json"), {
        "$type": "Platform.Render.Material", "guid": guid("material/lava"), "shader": "Standard",
        "color": {"r": 0.95, "g": 0.3, "b": 0.05, "a": 1}})
    write(os.path.join(content, "Scenes", "Lava.json"), scene(content))


if __name__ == "__main__":
    main()
