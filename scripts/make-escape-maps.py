#!/usr/bin/env python3
"""Writes the prison-escape map: its scene, catalogue entry, the escape room and the trash arena.

    scripts/make-escape-maps.py [CONTENT_DIR]

A climb from the cell to the finish through walk-in buttons wired by scene event lists: a cell
door, a lever puzzle, two pressure plates that raise a bridge, a timed ladder, a moving
platform, a zipline and a boss fight; then the trash-monster arena. The room and the arena are
templates ("Maps/PrisonEscape/Room", "Maps/PrisonEscape/TrashArena"), so a test can play them
without the map's session. Python 3 standard library only; shares the amusement park's helpers.
"""

import importlib.util
import json
import os
import sys
import uuid

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("park", os.path.join(_here, "make-amusement-park.py"))
park = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(park)
Ids, Obj, v3, look, block, trigger_box, write = park.Ids, park.Obj, park.v3, park.look, park.block, park.trigger_box, park.write
pointer_canvas = park.pointer_canvas

TA = "_Kordel.Script.Core.TriggerAnimations."
ESC = "_Kordel.Script.Core.Escape."
PUZ = ESC + "Puzzle."
TRASH = "_Kordel.Script.Core.MiniGames.Trash."
AI = "Pelorn.qCharacterController.AI."
MAT = park.MAT
MAP = "Maps/PrisonEscape/"


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "ascendo/prison-escape/" + name))


def call(target, operation, mode="none", argument=None):
    entry = {"target": {"ref": target}, "operation": operation, "mode": mode}
    if argument is not None:
        entry["argument"] = argument
    return entry


def lever(parent, name, pos):
    """A lever model on a post and its two-phase animation."""
    post = look(parent.child(name, pos, scale=(0.3, 1, 0.3)), MAT + "Pole")
    handle = post.child("Handle", (0, 0.5, 0))
    look(handle.child("Stick", (0, 0.4, 0), scale=(0.5, 0.8, 0.5)), MAT + "Obstacle")
    return post.comp(TA + "LeverTriggerAnimation", _lever=handle.ref())


def button(parent, name, pos, kind, pointer, size=(2, 2, 2), **fields):
    b = parent.child(name, pos)
    trigger_box(b, size)
    look(b.child("Pad", (0, 0.03, 0), scale=(size[0], 0.06, size[2])), MAT + "Booster")
    target = b.child("PointerTarget", (0, 2, 0))
    fields.setdefault("_pointerTarget", target.ref())
    cid = b.comp(kind, _targetPointer=pointer.ref(), _id=name.lower(), **fields)
    return b, cid


def mover(parent, name, pos, scale, end, time=0.5, material="Side", collider=True):
    """A slab that slides by `end` in its parent's space."""
    o = block(parent, name, pos, scale, MAT + material, collider=collider)
    end_pos = [pos[i] + end[i] for i in range(3)]
    return o, o.comp(TA + "MoveTriggerAnimation", _moveObject=o.ref(), _startPosition=v3(*pos),
                     _endPosition=v3(*end_pos), _animationTime=time)


def event_animation(parent, name, on_activate=(), on_deactivate=()):
    o = parent.child(name)
    return o.comp(TA + "EventTriggerAnimation", _onActivate=list(on_activate), _onDeactivate=list(on_deactivate))


def room_template():
    ids = Ids()
    room = Obj(ids, "Room")
    pointer = pointer_canvas(room)
    buttons = []

    # The cell: a lever button slides the door aside.
    cell = room.child("Cell", (0, 0, 6))
    door, door_anim = mover(cell, "CellDoor", (0, 1.5, 4), (4, 3, 0.4), (4, 0, 0))
    cell_lever = lever(cell, "CellLever", (2.5, 0, 0))
    b, _ = button(cell, "CellButton", (0, 0, 0), ESC + "EscapeTrigger", pointer, _delay=1,
                  _mainObject={"ref": door_anim}, _triggerButton={"ref": cell_lever})
    buttons.append(b.ref())

    # The lever puzzle: left and right on, the middle off; the gate lifts once they are.
    puzzle = room.child("LeverPuzzle", (0, 0, 16))
    items = []
    for i, (x, target) in enumerate(((-4, True), (0, False), (4, True))):
        station = puzzle.child("Lever%d" % i, (x, 0, 0))
        lamp = station.child("Lamp", (0, 2.5, 1.2), scale=(0.5, 0.5, 0.5))
        lamp.comp("Platform.Render.MeshFilter", primitive="Sphere")
        renderer = lamp.comp("Platform.Render.MeshRenderer", materials=[{"path": MAP + "Materials/LampOff"}])
        switcher = lamp.comp(PUZ + "PuzzleItemMaterialSwitcher", _mesh={"ref": renderer},
                             _enableMaterial={"path": MAP + "Materials/LampOn"},
                             _disableMaterial={"path": MAP + "Materials/LampOff"})
        item = station.comp(PUZ + "LeverPuzzleItem", _targetState=target, _switchers=[{"ref": switcher}])
        items.append({"ref": item})
        handle = lever(station, "Handle", (0, 0, 1.2))
        report = event_animation(station, "Report", [call(item, "ChangeState", "bool", True)],
                                 [call(item, "ChangeState", "bool", False)])
        b, _ = button(station, "Button", (0, 0, 0), ESC + "EscapeTrigger", pointer, size=(1.6, 2, 1.6), _delay=0.5,
                      _mainObject={"ref": report}, _triggerButton={"ref": handle})
        buttons.append(b.ref())
    gate, gate_anim = mover(puzzle, "Gate", (0, 1.5, 4), (10, 3, 0.4), (0, 3.5, 0), time=1)
    arrows, arrows_anim = mover(puzzle, "Arrows", (0, 4.5, 4.3), (1, 0.3, 0.1), (0, 0, 1), material="Flag",
                                collider=False)
    puzzle.comp(PUZ + "LeverPuzzleController", _leverPuzzleItems=items, _gateAnimation={"ref": gate_anim},
                _arrowsAnimation={"ref": arrows_anim})

    # Two pressure plates; both pressed, a bridge of pillars rises over the pit and the brazier lights.
    plates = room.child("Plates", (0, 0, 26))
    bridge = plates.child("Bridge", (0, 0, 4))
    start = bridge.child("Start", (0, 0, 0))
    pillars = []
    for i in range(4):
        p = block(bridge, "Pillar%d" % i, (0, -6, 1 + i * 1.5), (2, 1, 1.5), MAT + "Walkway")
        pillars.append(p.ref())
    bridge_id = bridge.comp(PUZ + "PillarsBridgeController", _startPoint=start.ref(), _pillars=pillars,
                            _animationDuration=0.5)
    brazier = plates.child("Brazier", (4, 0, 4))
    look(brazier.child("Bowl", (0, 0.5, 0), scale=(0.8, 1, 0.8)), MAT + "Pole", "Cylinder")
    fire = brazier.child("Fire", (0, 1.3, 0), active=False)
    fire.comp("Platform.Render.ParticleSystem", main={"duration": 1, "loop": True, "startLifetime": 0.6,
                                                      "startSpeed": 1.5, "startSize": 0.2, "playOnAwake": True},
              emission={"rateOverTime": 25, "burstCount": 0})
    brazier_id = brazier.comp(PUZ + "BrazierController", _fireVFX=fire.ref(), _isFireActive=False)
    combiner = plates.comp(PUZ + "TriggerCombiner", _subTriggersCount=2,
                           _action=[call(bridge_id, "AnimateBuilding"), call(brazier_id, "ToggleFire")])
    for i, x in enumerate((-3, 3)):
        plate = plates.child("Plate%d" % i, (x, 0, 0))
        slab = look(plate.child("Slab", (0, 0.1, 0), scale=(1.6, 0.2, 1.6)), MAT + "Pad")
        press = plate.comp(TA + "PressurePlateTriggerAnimation", _pressurePlate=slab.ref(),
                           _startPosition=v3(0, 0.1, 0), _endPosition=v3(0, 0.02, 0), _animationTime=0.2)
        report = event_animation(plate, "Report", [call(combiner, "IncreaseTriggeredChildCount")])
        trigger_box(plate, (1.6, 2, 1.6))
        plate.comp(ESC + "EscapeOneTimeTrigger", _targetPointer=pointer.ref(), _id="plate%d" % i,
                   _autoActivate=True, _delay=0.2, _mainObject={"ref": report}, _triggerButton={"ref": press})
    # The hint over the plates glows once the player comes near.
    sign = plates.child("Hint", (0, 3, -2), scale=(2, 0.6, 0.1))
    sign.comp("Platform.Render.MeshFilter", primitive="Cube")
    sign_renderer = sign.comp("Platform.Render.MeshRenderer", materials=[{"path": MAP + "Materials/Hint"}])
    hint = sign.comp(PUZ + "MaterialFadeOutIndicator", _mesh={"ref": sign_renderer})
    near = plates.child("HintZone", (0, 0, -3))
    trigger_box(near, (8, 2, 1))
    near.comp("_Kordel.Script.Core.Ascendo.Triggers.ServiceNotifierTrigger", _triggerService=[{"ref": hint}])

    # A ladder unrolled for five seconds by a timer button.
    ladder = room.child("Ladder", (0, 0, 40))
    rungs = []
    for i in range(3):
        rung = look(ladder.child("Rung%d" % i, (0, 0.8 + i * 0.8, 2), scale=(1.2, 0.01, 0.15)), MAT + "Beam")
        rungs.append({"ref": rung.comp(TA + "ScaleTriggerAnimation", _scaleObject=rung.ref(),
                                       _startScale=v3(1.2, 0.01, 0.15), _endScale=v3(1.2, 0.15, 0.15),
                                       _animationTime=0.5)})
    green = look(ladder.child("Green", (0, 1.6, 2.2), scale=(0.1, 3.2, 0.1), active=False), MAT + "FlagActive")
    red = look(ladder.child("Red", (0, 1.6, 2.2), scale=(0.1, 3.2, 0.1)), MAT + "Obstacle")
    grips = ladder.child("Grips", (0, 3.3, 2))
    look(grips.child("Grip", (0, 0, 0), scale=(1.2, 0.1, 0.1)), MAT + "Pole")
    grip_switch = grips.comp(PUZ + "PuzzleItemRotationSwitcher", _rotationObject=grips.ref(),
                             _enableRotation=v3(0, 0, 0), _disableRotation=v3(90, 0, 0))
    ladder_anim = ladder.comp(TA + "LadderTriggerAnimation", _triggerAnimations=rungs, _greenLadder=green.ref(),
                              _redLadder=red.ref(), _gripSwithcer={"ref": grip_switch})
    b, _ = button(ladder, "TimerButton", (0, 0, 0), ESC + "EscapeTimerTrigger", pointer, _delay=1, _time=5,
                  _mainObject={"ref": ladder_anim}, _isEmptyButton=True, _activateAfterExit=False)
    buttons.append(b.ref())

    # The platform that carries the player over the gap.
    ride = room.child("Platform", (0, 0, 48))
    start = ride.child("Start", (0, 0, 3))
    end = ride.child("End", (0, 0, 12))
    platform = block(ride, "Deck", (0, 0, 3), (3, 0.3, 3), MAT + "Moving")
    seat = platform.child("Seat", (0, 0.2, 0))
    wall = look(platform.child("Rail", (0, 0.6, -1.4), scale=(3, 1, 0.1), active=False), MAT + "Side")
    flash = platform.child("Flash", (0, 0.5, 0))
    flash_fx = flash.comp("Platform.Render.ParticleSystem", main={"duration": 0.4, "loop": False, "startLifetime": 0.4,
                                                                   "startSpeed": 2, "startSize": 0.15,
                                                                   "playOnAwake": False},
                          emission={"rateOverTime": 0, "burstCount": 20})
    ride_lever = lever(ride, "Lever", (2, 0, 0))
    b, _ = button(ride, "Button", (0, 0, 0), ESC + "EscapePlatformTrigger", pointer, _platform=platform.ref(),
                  _startPosition=start.ref(), _endPosition=end.ref(), _speed=3, _delay=1,
                  _triggerAnimation={"ref": ride_lever}, _parent=platform.ref(), _blockExitObject=wall.ref(),
                  _teleportPoint=seat.ref(), _teleportParticle={"ref": flash_fx})
    buttons.append(b.ref())

    # The zipline: walking onto its start takes the player to the far landing.
    zip_line = room.child("Zipline", (0, 0, 64))
    landing = zip_line.child("Landing", (0, 0, 6))
    look(zip_line.child("Cable", (0, 3, 3), scale=(0.05, 0.05, 6)), MAT + "Pole")
    action = zip_line.comp(ESC + "ZiplineTriggerAction", _teleportPoint=landing.ref())
    ride_event = event_animation(zip_line, "Ride", [call(action, "Activate")])
    start = zip_line.child("Start")
    trigger_box(start, (2, 2, 1))
    start.comp(ESC + "PlayerTriggerToggler", _triggerObjects=[{"ref": ride_event}])

    # The boss fight: the doors shut behind the player, throwables wait at the spots.
    arena = room.child("BossArena", (0, 0, 74))
    _, entry_door = mover(arena, "EntryDoor", (0, 4.5, -1), (8, 3, 0.4), (0, -3, 0), collider=False)
    exit_door, exit_anim = mover(arena, "ExitDoor", (0, 1.5, 12), (8, 3, 0.4), (0, 3.5, 0))
    boss = arena.child("Boss", (0, 0, 8), tag="Enemy")
    boss.comp("Platform.Physics.CapsuleCollider", center=v3(0, 1, 0), height=2, radius=0.6)
    boss.comp("Platform.Physics.Rigidbody", mass=80)
    look(boss.child("Body", (0, 1, 0), scale=(1.2, 2, 1.2)), MAT + "Obstacle", "Capsule")
    boss_id = boss.comp(AI + "qSimpleMeleeAI_Controller", maxHealth=30, passiveToDamage=False,
                        agressiveAtFirstSight=True)
    spots = []
    for i, x in enumerate((-3, -1, 1, 3)):
        spot = arena.child("Spot%d" % i, (x, 0, 3))
        trigger_box(spot, (1, 2, 1))
        look(spot.child("Ball", (0, 0.5, 0), scale=(0.4, 0.4, 0.4)), MAT + "Booster", "Sphere")
        spots.append({"ref": spot.comp("_Kordel.Script.Core.Throw.ThrowTrigger",
                                       _throwableObject={"path": "Throwables/ThrowableBall"})})
    entry = arena.child("Entry", (0, 0, 1))
    trigger_box(entry, (8, 2, 1))
    entry.comp(ESC + "EscapeBossFightTrigger", _trigger=entry.ref(), _bossAI={"ref": boss_id},
               _enterAnimations=[{"ref": entry_door}], _exitAnimations=[{"ref": exit_anim}], _throwTriggers=spots,
               _requiredTriggers=3)

    room.comp(ESC + "EscapeTriggersManager", _targetPointer=pointer.ref(), _playerTriggers=buttons)
    return {"objects": [room.json()]}


def arena_template():
    ids = Ids()
    arena = Obj(ids, "TrashArena")
    pointer = pointer_canvas(arena)
    floor = block(arena, "Floor", (0, -0.25, 10), (24, 0.5, 24), MAT + "Walkway", static=True)
    arena.comp("Platform.Navigation.NavMeshSurface", agentRadius=0.6)
    _, gate_in = mover(arena, "GateIn", (0, 4.5, -1.5), (10, 3, 0.4), (0, -3, 0), collider=False)
    _, gate_out = mover(arena, "GateOut", (0, 1.5, 21.5), (10, 3, 0.4), (0, 3.5, 0))
    animations = arena.comp(TRASH + "AnimationSequence", _enterAnimations=[{"ref": gate_in}],
                            _exitAnimations=[{"ref": gate_out}])

    # The monster: one body and health, the pile's look in phase one and the monster's in phase two.
    boss = arena.child("TrashMonster", (0, 0, 14), tag="Enemy")
    boss.comp("Platform.Physics.CapsuleCollider", center=v3(0, 1.2, 0), height=2.4, radius=0.8)
    boss.comp("Platform.Physics.Rigidbody", mass=120)
    boss.comp("Platform.Navigation.NavMeshAgent", radius=0.6, speed=2.5)
    boss_id = boss.comp(AI + "qSimpleMeleeAI_AcceleratedController", maxHealth=40, isImmortal=True,
                        passiveToDamage=True, agressiveAtFirstSight=False, _speedMultiplier=1.2)
    boss.data["components"][-1]["enabled"] = False  # switched on at the player's entry
    pile = boss.child("Pile")
    look(pile.child("Heap", (0, 0.8, 0), scale=(2.4, 1.6, 2.4)), MAT + "Obstacle", "Sphere")
    effect = pile.comp(TRASH + "StageTransitionEffect")
    monster = boss.child("Monster", active=False)
    look(monster.child("Body", (0, 1.2, 0), scale=(1.6, 2.4, 1.6)), MAT + "Obstacle", "Capsule")
    look(monster.child("Lid", (0, 2.6, 0), scale=(1.8, 0.2, 1.8)), MAT + "Pole", "Cylinder")

    # Friendly characters cower at the sides; asked, they point at the bin.
    bin_ = look(arena.child("TrashBin", (8, 0.6, 4), scale=(1, 1.2, 1)), MAT + "Side", "Cylinder")
    npcs = []
    for i, x in enumerate((-8, -5)):
        npc = arena.child("Friend%d" % i, (x, 0, 6))
        look(npc.child("Body", (0, 0.9, 0), scale=(0.6, 1.8, 0.6)), MAT + "Flag", "Capsule")
        character = npc.comp("_Kordel.Script.Core.Npc.InteractionCharacter")
        ask = npc.child("Ask", (0, 0, 1.5))
        trigger_box(ask, (1.6, 2, 1.6))
        target = ask.child("PointerTarget", (0, 2, 0))
        npc_id = npc.comp(TRASH + "FriendlyTrashNpc", _interactionCharacter={"ref": character}, _foodIcon="food")
        report = event_animation(ask, "Report", [call(npc_id, "ShowFoodInstruction")])
        button_id = ask.comp(ESC + "EscapeTrigger", _targetPointer=pointer.ref(), _id="ask_friend%d" % i,
                             _pointerTarget=target.ref(), _delay=0, _isEmptyButton=True, _isOnlyActivated=True,
                             _mainObject={"ref": report})
        # The button is found by the character as its own.
        npc.data["components"][-1]["fields"]["_interactionTrigger"] = {"ref": button_id}
        npcs.append({"ref": npc_id})
    coordinator = arena.comp(TRASH + "NpcStateCoordinator", _friendlyNpcs=npcs, _trashBinTransform=bin_.ref(),
                             _danceAnimations=["Dance_Happy", "Dance_Silly"])

    spots = []
    for i, (x, z) in enumerate(((-6, 10), (6, 10), (-4, 16), (4, 16))):
        spot = arena.child("Spot%d" % i, (x, 0, z))
        trigger_box(spot, (1, 2, 1))
        look(spot.child("Can", (0, 0.4, 0), scale=(0.3, 0.5, 0.3)), MAT + "Booster", "Cylinder")
        spots.append({"ref": spot.comp("_Kordel.Script.Core.Throw.ThrowTrigger",
                                       _throwableObject={"path": "Throwables/ThrowableBall"})})
    sequence = arena.comp(TRASH + "ThrowTriggerSequence", _throwTriggers=spots, _requiredCount=3)
    controller = arena.comp(TRASH + "TrashTransitionController", BossAI={"ref": boss_id}, _passiveTrash=pile.ref(),
                            _activeTrashMonster=monster.ref(), HitsRequired=4, _transitionEffect={"ref": effect},
                            TransitionStarted=[call(coordinator, "TerrifyAll")])
    entry = arena.child("Entry", (0, 0, 1))
    trigger_box(entry, (10, 2, 1))
    entry.comp(TRASH + "TrashBossEncounterTrigger", _trashTransitionController={"ref": controller},
               _triggerCollider=entry.ref(), _throwTriggerSequence={"ref": sequence},
               _animationSequence={"ref": animations}, _encounterCompleted=[call(coordinator, "DanceAll")])
    del floor
    return {"objects": [arena.json()]}


def scene(content):
    """The map scene: the demo climb's session set-up, the room from the cell, then the arena."""
    session, course = park.demo_course_cut(content, "Configs/Maps/PrisonEscape", 92, 124, second_bot_start=93.5)
    objects = list(session)
    ids = Ids(5000)
    ground = Obj(ids, "Ground", (0, -0.5, 60), scale=(60, 1, 140), static=True)
    ground.comp("Platform.Physics.BoxCollider")
    look(ground, MAT + "Walkway")
    objects.append(ground.json())
    objects += course
    objects.append({"id": ids.take(), "name": "Room", "template": {"path": MAP + "Room"}})
    objects.append({"id": ids.take(), "name": "TrashArena", "transform": {"position": v3(0, 0, 98)},
                    "template": {"path": MAP + "TrashArena"}})
    return {"objects": objects}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(_here, "..", "content")
    write(os.path.join(content, MAP + "Room.json"), room_template())
    write(os.path.join(content, MAP + "TrashArena.json"), arena_template())
    for name, rgb in (("LampOn", (0.2, 0.9, 0.3)), ("LampOff", (0.95, 0.2, 0.15)), ("Hint", (1, 0.85, 0.1))):
        write(os.path.join(content, MAP + "Materials/" + name + ".json"), park.material("prison/" + name, rgb))
    write(os.path.join(content, "Scenes", "PrisonEscape.json"), scene(content))
    write(os.path.join(content, "Configs", "Maps", "PrisonEscape.json"), {
        "$type": "_Kordel.Script.Core.Ascendo.MapViewDataConfig", "guid": guid("map"), "_mapId": "PrisonEscape",
        "_mapIcon": "UI/Sprites/Coin", "_mapViewName": "Prison Escape", "_mapName": "PrisonEscape", "_isLock": False,
        "_complexity": 2, "_sceneName": "PrisonEscape", "_order": 5, "_currencyType": "None", "_currencyAmount": 0})


if __name__ == "__main__":
    main()
