#!/usr/bin/env python3
"""Writes the amusement-park map: its scene, catalogue entry, rides template and their assets.

    scripts/make-amusement-park.py [CONTENT_DIR]

A short climb (two save points and the finish) on a park ground with one ride of each kind,
each behind its gate and walk-in button. The rides are one template, "Maps/AmusementPark/Rides",
so a test can ride them without the map's session. Python 3 standard library only.
"""

import json
import os
import sys
import uuid

from map_objects import Ids, Obj, demo_course_cut, look, pointer_canvas, v3, write

NS = "_Kordel.Script.Core.MiniGames.Attractions."
GATE = "_Kordel.Script.Core.Ascendo.Boosters.AttractionAdvBooster"
BUTTON = NS + "AttractionTriggerButton"
MAT = "Maps/DemoClimb/Materials/"
PARK = "Maps/AmusementPark/"


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "ascendo/amusement-park/" + name))


def block(parent, name, pos, scale, material, collider=True, **kw):
    o = parent.child(name, pos, scale=scale, **kw)
    if collider:
        o.comp("Platform.Physics.BoxCollider")
    return look(o, material)


def trigger_box(o, size, center=(0, 1, 0)):
    o.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(*size), center=v3(*center))


def seat(point, place=None):
    return {"Point": point.ref(), "Place": (place or point).ref()}


def loop_knots(corners):
    """Smooth knots of a closed loop through the corners (tangents a sixth of the neighbours' span)."""
    knots = []
    for i, p in enumerate(corners):
        nxt = corners[(i + 1) % len(corners)]
        prv = corners[(i - 1) % len(corners)]
        t = [(nxt[k] - prv[k]) / 6 for k in range(3)]
        knots.append({"position": v3(*p), "tangentIn": v3(-t[0], -t[1], -t[2]), "tangentOut": v3(*t),
                      "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}})
    return knots


def gate(rides, name, at, controller, pointer):
    """The ride's gate with its walk-in button (a pad in front of the ride)."""
    g = rides.child(name + "Gate", at)
    button = g.child("Button")
    trigger_box(button, (2.5, 2, 2.5))
    look(button.child("Pad", (0, 0.03, 0), scale=(2.5, 0.06, 2.5)), MAT + "Booster")
    target = button.child("PointerTarget", (0, 2, 0))
    gate_id = g.comp(GATE, _targetPointer=pointer.ref(), _attractionController={"ref": controller},
                     _playerTriggerButton=button.ref(), _analyticsEventName=name, _startWithAd=False,
                     _icon="UI/Sprites/Coin", _boosterId=name.lower())
    button.comp(BUTTON, _targetPointer=pointer.ref(), _id=name.lower() + "_button", _pointerTarget=target.ref(),
                _onActivated=[{"target": {"ref": gate_id}, "operation": "StartAttraction", "mode": "none"}])
    return g, gate_id


def rides_template():
    ids = Ids()
    rides = Obj(ids, "Rides")

    pointer = pointer_canvas(rides)

    # Carousel, at (-20, 0, 20).
    car = rides.child("Carousel", (-20, 0, 20))
    look(car.child("Base", (0, 0.1, 0), scale=(8, 0.2, 8)), MAT + "Walkway", "Cylinder")
    hub = car.child("Hub", (0, 0.2, 0))
    look(hub.child("HorseA", (3, 0.6, 0), scale=(0.6, 1.2, 1.4)), MAT + "Rotating")
    look(hub.child("HorseB", (-3, 0.6, 0), scale=(0.6, 1.2, 1.4)), MAT + "Rotating")
    seat_a = hub.child("SeatA", (3, 1.2, 0))
    seat_b = hub.child("SeatB", (-3, 1.2, 0))
    rest = car.child("RestCollider")
    rest.comp("Platform.Physics.BoxCollider", size=v3(8, 0.4, 8), center=v3(0, 0.1, 0))
    riding = car.child("RidingCollider", active=False)
    riding.comp("Platform.Physics.BoxCollider", size=v3(8, 0.2, 8), center=v3(0, 0.05, 0))
    banner = look(car.child("Banner", (0, 4, 0), scale=(1, 1, 1)), MAT + "Flag")
    banner_end = car.child("BannerTop", (0, 6, 0))
    start = car.child("Start", (4.5, 0, 0))
    end = car.child("End", (0, 0, -6))
    model = car.comp(NS + "Carousel.CarouselAttraction", _places=[seat(seat_a), seat(seat_b)],
                     _defaultCollider=rest.ref(), _animationCollider=riding.ref())
    carousel = car.comp(NS + "Carousel.CarouselRotationAttractionController", _rotationTime=6, _rotationObject=hub.ref(),
                        _rotationAxis=v3(0, 1, 0), _circleCount=2, _attraction={"ref": model},
                        _playerStartPoint=start.ref(), _playerEndPoint=end.ref(), _movementObject=banner.ref(),
                        _movementEndPoint=banner_end.ref())
    gate(rides, "Carousel", (-20, 0, 12), carousel, pointer)

    # Airplane swing ride, at (20, 0, 20): planes on arms that swing as the hub turns.
    air = rides.child("Airplane", (20, 0, 20))
    look(air.child("Mast", (0, 2.5, 0), scale=(0.6, 5, 0.6)), MAT + "Pole")
    top = air.child("Top", (0, 5, 0))
    arm = top.child("Arm")
    plane = look(arm.child("Plane", (3.5, -2, 0), scale=(1.2, 0.6, 2)), MAT + "Moving")
    plane_seat = plane.child("Seat", (0, 0.8, 0))
    swing = arm.comp(NS + "Base.AttractionPartRotate", _minAngle=-15, _maxAngle=15, _speed=15)
    steady = plane.comp(NS + "Base.AttractionPartStabilizer")
    start = air.child("Start", (4, 0, 0))
    end = air.child("End", (0, 0, -5))
    model = air.comp(NS + "AirplaneAttraction", _places=[seat(plane_seat)], _parts=[{"ref": swing}, {"ref": steady}])
    airplane = air.comp(NS + "Base.RotationAttractionControllerBase", _rotationTime=8, _rotationObject=top.ref(),
                        _rotationAxis=v3(0, 1, 0), _circleCount=1, _attraction={"ref": model},
                        _playerStartPoint=start.ref(), _playerEndPoint=end.ref())
    gate(rides, "Airplane", (20, 0, 12), airplane, pointer)

    # Roller coaster, a loop on the ground at (-40, 0, 50).
    rc = rides.child("RollerCoaster", (-40, 0, 50))
    track = rc.child("Track")
    knots = loop_knots([(-12, 0.5, -8), (12, 0.5, -8), (14, 4, 8), (-14, 2, 8)])
    track.comp("Platform.Splines.SplineContainer", splines=[{"knots": knots, "closed": True}])
    rest = rc.child("TrackCollider")
    rest.comp("Platform.Physics.BoxCollider", size=v3(30, 0.2, 20), center=v3(0, 0.1, 0))
    carts = []
    seats = []
    for i, distance in enumerate((3.0, 0.0)):
        cart = rc.child("Cart%d" % (i + 1))
        look(cart.child("Body", (0, 0, 0), scale=(1.2, 0.8, 2)), MAT + "Obstacle")
        crush = cart.child("CrushPoint", (0, 1, 0))
        carts.append(cart.comp(NS + "RollerCoaster.RollerCoasterCart", _initialDistance=distance,
                               _crushEffectPoint=crush.ref()))
        seats.append(cart.child("Seat", (0, 0.5, 0)))
    start = rc.child("Start", (-10, 0, -11))
    end = rc.child("End", (0, 0, -12))
    model = rc.comp(NS + "RollerCoaster.RollerCoasterAttraction", _places=[seat(seats[0])],
                    _carts=[{"ref": c} for c in carts], _defaultCollider=rest.ref())
    coaster = rc.comp(NS + "RollerCoaster.RollerCoasterController", _splineContainer=track.ref(),
                      _attraction={"ref": model}, _cartsSpeed=5, _cartsSpeedMid=14, _cartsSpeedMax=35,
                      _cartsAcceleration=4, _delayAfterCrush=1, _playerStartPoint=start.ref(),
                      _playerEndPoint=end.ref(), _explosionVFX={"path": "Maps/DemoClimb/FallFx"})
    _, coaster_gate = gate(rides, "RollerCoaster", (-40, 0, 36), coaster, pointer)
    for c in rc.data["components"]:
        if c["id"] == coaster:
            c["fields"]["_attractionAdvBooster"] = {"ref": coaster_gate}

    # Free-fall tower at (40, 0, 50): three seats on the carriage, two rows of obstacles.
    ff = rides.child("FreeFall", (40, 0, 50))
    look(ff.child("Tower", (0, 8, 1.2), scale=(3.6, 16, 0.6)), MAT + "Pole")
    carriage = ff.child("Carriage", (0, 0, 0))
    look(carriage.child("Frame", (0, 0.2, 0), scale=(3.6, 0.4, 1)), MAT + "Walkway")
    places = [carriage.child("Seat%d" % i, (-1.2 + 1.2 * i, 0.5, 0)) for i in range(3)]
    sensor = carriage.child("Sensor", (0, 1, 0.6))
    sensor.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(3.6, 1.5, 0.4))
    sensor.comp("Platform.Physics.Rigidbody", isKinematic=True, useGravity=False)
    ff_trigger = sensor.comp(NS + "FreeFall.FreeFallTrigger")
    lines = []
    for row, height in enumerate((5.0, 9.0)):
        line = ff.child("Row%d" % (row + 1), (0, height, 0.6))
        points = []
        for i in range(3):
            p = line.child("P%d" % i, (-1.2 + 1.2 * i, 0, 0))
            points.append({"ref": p.comp(NS + "FreeFall.FreeFallObstaclePoint", _pointIndex=i)})
        lines.append({"ref": line.comp(NS + "FreeFall.FreeFallObstacleLines", _points=points)})
    placements = ff.comp(NS + "FreeFall.PlacementsController", _places=[seat(p) for p in places])
    obstacles = ff.comp(NS + "FreeFall.FreeFallObstacleController", _lines=lines,
                        _obstacles=[{"path": PARK + "Obstacle"}])
    camera_target = carriage.child("CameraTarget", (0, 1.5, -4))
    up = ff.child("Up", (0, 13, 0))
    down = ff.child("Down", (0, 0, 0))
    end = ff.child("End", (0, 0, -4))
    fireworks = ff.child("Fireworks", (0, 16, 0))
    fx = fireworks.comp("Platform.Render.ParticleSystem", main={"duration": 1, "loop": False, "startLifetime": 1,
                                                                "startSpeed": 5, "startSize": 0.3, "playOnAwake": False},
                        emission={"rateOverTime": 0, "burstCount": 40})
    tower = ff.comp(NS + "FreeFall.FreeFallAttractionController", _placementsController={"ref": placements},
                    _cameraTarget=camera_target.ref(), _attraction=carriage.ref(), _attractionUpPoint=up.ref(),
                    _attractionDownPoint=down.ref(), _endPoint=end.ref(), _particles=[{"ref": fx}],
                    _controller={"ref": obstacles}, _freeFallTrigger={"ref": ff_trigger})
    _, tower_gate = gate(rides, "FreeFall", (40, 0, 42), tower, pointer)
    for c in ff.data["components"]:
        if c["id"] == tower:
            c["fields"]["_attractionAdvBooster"] = {"ref": tower_gate}

    # Ferris wheel at (0, 0, 70), turning about the forward axis.
    fw = rides.child("FerrisWheel", (0, 0, 70))
    look(fw.child("Leg", (0, 4, 1), scale=(0.6, 8, 0.6)), MAT + "Pole")
    wheel = fw.child("Wheel", (0, 8, 0))
    look(wheel.child("Hub", (0, 0, 0), scale=(1.5, 1.5, 0.6)), MAT + "Rotating")
    cabins = []
    cabin_seat = None
    for i, (x, y) in enumerate(((0, -6), (6, 0), (0, 6), (-6, 0))):
        cabin = wheel.child("Cabin%d" % i, (x, y, -0.8))
        look(cabin.child("Box", (0, -0.5, 0), scale=(1.4, 1, 1.4)), MAT + "Moving")
        cabins.append({"ref": cabin.comp(NS + "FerrisWheel.FerrisWheelCabin", _rotator=wheel.ref())})
        if i == 0:
            cabin_seat = cabin.child("Seat", (0, 0, 0))
    spawner = fw.comp(NS + "Pteranodon.PteranodonSpawner", _pteranodon={"path": PARK + "Pteranodon"})
    start = fw.child("Start", (0, 2, -0.8))
    end = fw.child("End", (3, 0, -4))
    model = fw.comp(NS + "FerrisWheel.FerrisWheelAttraction", _places=[seat(cabin_seat)], _parts=cabins)
    ferris = fw.comp(NS + "FerrisWheel.FerrisWheelController", _rotationTime=12, _rotationObject=wheel.ref(),
                     _rotationAxis=v3(0, 0, 1), _circleCount=1, _attraction={"ref": model},
                     _playerStartPoint=start.ref(), _playerEndPoint=end.ref(),
                     _throwableObject={"path": "Throwables/ThrowableBall"}, enemySpawner={"ref": spawner})
    gate(rides, "FerrisWheel", (0, 0, 60), ferris, pointer)

    # Air stream across the path at (0, 0, 35): on at its entry, off past its far side.
    air_stream = rides.child("AirStream", (0, 0, 35))
    stream = air_stream.child("Stream", active=False)
    trigger_box(stream, (10, 3, 8), (0, 1.5, 0))
    stream_id = stream.comp(NS + "AirStream.AirStreamTrigger")
    activate = air_stream.child("Activate", (0, 0, -6))
    trigger_box(activate, (10, 3, 1), (0, 1.5, 0))
    activate_id = activate.comp("_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerEventTrigger")
    deactivate = air_stream.child("Deactivate", (0, 0, 14))
    trigger_box(deactivate, (10, 3, 1), (0, 1.5, 0))
    deactivate_id = deactivate.comp("_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerEventTrigger")
    zone = air_stream.child("Shelter", (3, 0, 0), active=False)
    trigger_box(zone, (2, 3, 2), (0, 1.5, 0))
    look(zone.child("Wall", (0.8, 1, 0), scale=(0.3, 2, 2)), MAT + "Side")
    zone_id = zone.comp(NS + "AirStream.AirStreamSafeZone")
    fan = air_stream.child("Fan", (-7, 2, 0), euler=(0, 0, 90))
    blades = look(fan.child("Blades", scale=(0.3, 0.2, 3)), MAT + "Rotating")
    wind = air_stream.child("Wind", (-6, 1.5, 0), euler=(0, 90, 0))
    wind_fx = wind.comp("Platform.Render.ParticleSystem", main={"duration": 1, "loop": True, "startLifetime": 1,
                                                                 "startSpeed": 8, "startSize": 0.1, "playOnAwake": False},
                        emission={"rateOverTime": 30, "burstCount": 0})
    lamp = air_stream.child("Lamp", (-7, 4.5, 0), scale=(0.5, 0.5, 0.5))
    lamp.comp("Platform.Render.MeshFilter", primitive="Sphere")
    renderer = lamp.comp("Platform.Render.MeshRenderer", materials=[{"path": PARK + "Materials/LightGreen"}])
    light = lamp.comp(NS + "AirStream.FlashLightAirStreamController", _flashLightMeshRenderer={"ref": renderer},
                      _materialId=0, _flashLightAirStreamIndicators=[
                          {"_flashLight": {"path": PARK + "Materials/Light" + c}, "_flashLightIndicatorColor": c}
                          for c in ("Green", "Yellow", "Red")])

    def phase(force, direction, duration, colour, nxt, blades_speed, particles):
        return {"_force": force, "_direction": v3(*direction), "_duration": duration, "_bladesSpeed": blades_speed,
                "_particleSpeed": particles, "_flashLightIndicatorColor": colour,
                "_nextFlashLightIndicatorColor": nxt, "_flashLightIndicatorDuration": duration - 1}
    air_stream.comp(NS + "AirStream.AirStreamController", _airStreamTrigger={"ref": stream_id},
                    _activateTrigger={"ref": activate_id}, _deactivateTrigger={"ref": deactivate_id},
                    _safeZones=[{"ref": zone_id}],
                    _airStreamSettings=[phase(0, (1, 0, 0), 3, "Green", "Yellow", 2, 0.5),
                                        phase(0.4, (1, 0, 0), 3, "Yellow", "Red", 0.6, 1.5),
                                        phase(12, (1, 0.6, 0), 2, "Red", "Green", 0.3, 3)],
                    _airStreamBlades=blades.ref(), _airStreamParticles=[{"ref": wind_fx}],
                    _flashLightAirStreamControllers=[{"ref": light}])
    park_pieces(rides)
    return {"objects": [rides.json()]}


def particles(o, loop):
    return o.comp("Platform.Render.ParticleSystem", main={"duration": 1, "loop": loop, "startLifetime": 1,
                                                          "startSpeed": 4, "startSize": 0.2, "playOnAwake": False},
                  emission={"rateOverTime": 20, "burstCount": 10})


def park_pieces(rides):
    """The pieces without a gate: the raft, the dive platform, a stage's effects and a cannon lane."""
    event_trigger = "_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerEventTrigger"
    # Raft at (-45, 0, -5): twenty metres along +z from its boarding pad to its landing.
    raft_area = rides.child("Raft", (-45, 0, -5))
    track = raft_area.child("Track")
    knots = [{"position": v3(0, 0.2, z), "tangentIn": v3(0, 0, -3), "tangentOut": v3(0, 0, 3),
              "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}} for z in (0, 10, 20)]
    spline = track.comp("Platform.Splines.SplineContainer", splines=[{"knots": knots, "closed": False}])
    body = block(raft_area, "Body", (0, 0.2, 0), (3, 0.3, 3), MAT + "Booster")
    raft = body.comp(NS + "Raft.Raft")
    board = raft_area.child("Activate", (0, 0.35, 0))
    trigger_box(board, (2.5, 2, 2.5))
    board_id = board.comp(event_trigger)
    land = raft_area.child("Deactivate", (0, 0, 23))
    trigger_box(land, (4, 3, 1), (0, 1.5, 0))
    land_id = land.comp(event_trigger)
    raft_area.comp(NS + "Raft.RaftController", _raft={"ref": raft}, _activateTrigger={"ref": board_id},
                   _deactivateTrigger={"ref": land_id}, _spline={"ref": spline}, speed=5, delayBeforeStart=0.5,
                   delayBeforeRaftReturning=1)

    # Dive platform at (-45, 0, 30): sinks 1.5 m under the player, then 0.3 m more.
    dive = rides.child("DivePlatform", (-45, 0, 30))
    slab = block(dive, "Platform", (0, 0.5, 0), (3, 0.3, 3), MAT + "Side")
    bobbing = slab.comp("_Project.DemoObject.Animation.WaterObjectAnimation", _shakeDuration=2,
                        _rotatationShakeStrengh=v3(2, 0, 2), _vibrato=4, _moveVectorDistance=v3(0, 0.05, 0))
    start = dive.child("Start", (0, 0.5, 0))
    end = dive.child("End", (0, -1, 0))
    sensor = dive.child("Trigger", (0, 0.65, 0))
    trigger_box(sensor, (2.5, 2, 2.5))
    sensor.comp(NS + "DivePlatformPlayerTrigger", _divePlatform=slab.ref(), _divePlatformStart=start.ref(),
                _divePlatformEnd=end.ref(), _speed=1.5, _waterObjectAnimation={"ref": bobbing},
                _endOffset=v3(0, -0.3, 0), _endSpeed=0.5)

    # The second stage's celebration, just before the finish.
    stage = rides.child("StageCheckpoint", (0, 0, 84))
    trigger_box(stage, (8, 3, 2), (0, 1.5, 0))
    burst = particles(stage.child("Burst", (0, 2, 0), active=False), False)
    sparkles = particles(stage.child("Sparkles", (0, 3, 0), active=False), True)
    stage.comp(NS + "StageCheckpointTrigger", _selfDestoyedVFXList=[{"ref": burst}],
               _continuousVFXList=[{"ref": sparkles}], _continuousVFXLifetime=3, _canBeTriggered=True)

    # Cannon lane at (45, 0, 0): three cannons fire across it while the player walks through.
    lane = rides.child("Cannons", (45, 0, 0))
    ball = lane.child("Ball", (0, -5, 0), active=False)
    ball.comp("Platform.Physics.SphereCollider", radius=0.3)
    ball_body = ball.comp("Platform.Physics.Rigidbody", mass=1, useGravity=False)
    look(ball.child("Model", scale=(0.6, 0.6, 0.6)), MAT + "Obstacle", primitive="Sphere")
    hit = ball.child("Hit")
    hit.comp("Platform.Physics.SphereCollider", isTrigger=True, radius=0.5)
    hit_id = hit.comp("_Kordel.Script.Core.Ascendo.Triggers.CannonPlayerTrigger", _forceMultiplier=6)
    ball_id = ball.comp("_Kordel.Script.Core.MiniGames.Cannons.CannonBall", _rigidbody={"ref": ball_body},
                        _force=12, _lifeTime=2, cannonPlayerTrigger={"ref": hit_id})
    guns = []
    for i, z in enumerate((-4, 0, 4)):
        cannon = lane.child("Cannon" + str(i + 1), (8, 0, z))
        look(cannon.child("Barrel", (0, 1, 0), scale=(1.6, 0.7, 0.7)), MAT + "Obstacle")
        muzzle = cannon.child("FirePoint", (-1, 1, 0), euler=(0, -90, 0))
        guns.append({"ref": cannon.comp("_Kordel.Script.Core.MiniGames.Cannons.CannonGun", _cannonBall={"ref": ball_id},
                                        _firePoint=muzzle.ref(), _animations=[])})
    controller = lane.comp("_Kordel.Script.Core.MiniGames.Cannons.CannonGunsController", _cannonGuns=guns,
                           _consecutiveFireDelay=0.4, _startFireDelay=0.3, _fireDelay=1.2,
                           _chanceToConsecutiveFire=0.7)
    for name, z, operation in (("StartFire", -8, "StartFire"), ("StopFire", 8, "StopFire")):
        switch = lane.child(name, (0, 0, z))
        trigger_box(switch, (6, 3, 1), (0, 1.5, 0))
        switch.comp(NS + "DevActivateAttractionTrigger",
                    _onPlayerEnter=[{"target": {"ref": controller}, "operation": operation, "mode": "none"}])
    crazy_cart(rides)


def crazy_cart(rides):
    """A driverless cart round a loop at (55, 0, 25): slow in the bends, burning on the straights."""
    splines = "_Kordel.Script.Splines."
    area = rides.child("CrazyCart", (55, 0, 25))
    track = area.child("Track")
    knots = loop_knots([(-8, 0.3, -8), (8, 0.3, -8), (8, 0.3, 8), (-8, 0.3, 8)])
    spline = track.comp("Platform.Splines.SplineContainer", splines=[{"knots": knots, "closed": True}])
    scorches = area.child("Scorches")
    mark = area.child("ScorchMark", active=False, scale=(0.4, 0.02, 0.8))
    look(mark, MAT + "Obstacle")
    cart = area.child("Cart")
    look(cart.child("Body", (0, 0.4, 0), scale=(1.2, 0.6, 2)), MAT + "Rotating")
    follower = cart.comp(splines + "Core.SplinePathFollower", _splineContainer={"ref": spline}, BaseSpeed=6,
                         _autoStart=True, _splineAlignmentMode="Tangent", _objectUpAxis="PositiveYAxis",
                         _objectForwardAxis="PositiveZAxis")
    cart.comp(splines + "Modifiers.TurnSpeedModifier", AggregationMode="Multiply", _minSpeed=3,
              _lookaheadOffset=0.05, _turnAngleThreshold=20)
    trails = []
    for side in (-0.6, 0.6):
        wheel = cart.child("Wheel", (side, 0.1, -0.8))
        trails.append({"ref": wheel.comp("Platform.Render.TrailRenderer", time=0.6, startWidth=0.2, endWidth=0)})
    fire = particles(cart.child("Fire", (0, 0.2, -1)), True)
    cart.comp("_Kordel.Script.CrazyCart.CartBurnOnSpline", _splineFollower={"ref": follower}, _burnTrails=trails,
              _fireParticles=[{"ref": fire}], _minBurnSpeed=4, _scorchMarkPrefab=mark.ref(),
              _scorchContainer=scorches.ref(), _scorchPoolCapacity=5, _scorchSpawnDistance=2,
              _scorchFadeDuration=3)


def obstacle_template():
    ids = Ids()
    root = Obj(ids, "Obstacle", tag="obstacle")
    root.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(0.9, 0.9, 0.9))
    model = look(root.child("Model", scale=(0.9, 0.9, 0.9)), MAT + "Obstacle")
    puff = root.child("Puff", active=False)
    fx = puff.comp("Platform.Render.ParticleSystem", main={"duration": 0.5, "loop": False, "startLifetime": 0.5,
                                                           "startSpeed": 3, "startSize": 0.2, "playOnAwake": True},
                   emission={"rateOverTime": 0, "burstCount": 20})
    root.comp(NS + "FreeFall.FreeFallObstacle", _destroyEffect={"ref": fx}, _model=model.ref())
    return {"objects": [root.json()]}


def pteranodon_template():
    ids = Ids()
    root = Obj(ids, "Pteranodon", tag="Enemy")
    root.comp("Platform.Physics.SphereCollider", radius=0.8)
    root.comp("Platform.Physics.Rigidbody", isKinematic=True, useGravity=False)
    look(root.child("Body", scale=(0.6, 0.4, 1.4)), MAT + "Obstacle")
    look(root.child("Wings", scale=(3, 0.1, 0.6)), MAT + "Obstacle")
    root.comp(NS + "Pteranodon.PteranodonEnemy")
    return {"objects": [root.json()]}


def material(name, rgb):
    return {"$type": "Platform.Render.Material", "guid": guid("material/" + name), "shader": "Standard",
            "color": {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": 1}}


def scene(content):
    """The map scene: the demo climb's session set-up, a two-stage course over the park, the rides."""
    session, course = demo_course_cut(content, "Configs/Maps/AmusementPark", 88, 95)
    objects = list(session)
    ids = Ids(1000)
    ground = Obj(ids, "Ground", (0, -0.5, 40), scale=(140, 1, 120), static=True)
    ground.comp("Platform.Physics.BoxCollider")
    look(ground, MAT + "Walkway")
    objects.append(ground.json())
    objects += course
    objects.append({"id": ids.take(), "name": "Rides", "template": {"path": PARK + "Rides"}})
    return {"objects": objects}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    write(os.path.join(content, PARK + "Rides.json"), rides_template())
    write(os.path.join(content, PARK + "Obstacle.json"), obstacle_template())
    write(os.path.join(content, PARK + "Pteranodon.json"), pteranodon_template())
    for name, rgb in (("LightGreen", (0.2, 0.9, 0.3)), ("LightYellow", (1, 0.85, 0.1)), ("LightRed", (0.95, 0.2, 0.15))):
        write(os.path.join(content, PARK + "Materials/" + name + ".json"), material(name, rgb))
    write(os.path.join(content, "Scenes", "AmusementPark.json"), scene(content))
    write(os.path.join(content, "Configs", "Maps", "AmusementPark.json"), {
        "$type": "_Kordel.Script.Core.Ascendo.MapViewDataConfig", "guid": guid("map"), "_mapId": "AmusementPark",
        "_mapIcon": "UI/Sprites/Coin", "_mapViewName": "Amusement Park", "_mapName": "AmusementPark", "_isLock": False,
        "_complexity": 1, "_sceneName": "AmusementPark", "_order": 4, "_currencyType": "None", "_currencyAmount": 0})


if __name__ == "__main__":
    main()
