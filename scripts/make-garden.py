#!/usr/bin/env python3
"""Writes the garden: its configuration, catalogue entry, items, materials and scene.

    scripts/make-garden.py [CONTENT_DIR]

A fenced lawn with the start spawn at its south edge. Two seed shops stand on the west side, the
sell building on the east, the grow bed in the middle and the quest board at the north edge;
a teleport point stands before each group. A fall volume under the lawn brings a player who
drops off back to the start. Every id is a GUID made from a fixed name, so the script writes the
same files every time. Python 3 standard library only.
"""

import os
import sys
import uuid

from map_objects import Ids, Obj, look, v3, write

NS = "Torvel.MiniGame.Garden."
GARDEN = "Maps/Garden/"
MAT = GARDEN + "Materials/"
LAWN = 40.0

# name: colour
MATERIALS = {
    "Lawn": (0.36, 0.62, 0.28),
    "Soil": (0.42, 0.27, 0.16),
    "Fence": (0.78, 0.64, 0.45),
    "Wood": (0.58, 0.40, 0.24),
    "Roof": (0.72, 0.22, 0.18),
    "Gray": (0.55, 0.55, 0.55),
    "Pad": (0.95, 0.85, 0.35),
    "Water": (0.25, 0.55, 0.9),
    "Carrot": (0.95, 0.5, 0.1),
    "Tomato": (0.85, 0.12, 0.1),
    "Pumpkin": (0.95, 0.62, 0.12),
    "Seed": (0.62, 0.52, 0.3),
    "Leaf": (0.2, 0.6, 0.2),
}

# id, type, rarity, buy, sell, name, description, look (material, primitive, scale)
ITEMS = (
    ("seed-carrot", "Seed", "Common", 5, 0, "Carrot seeds", "Grows into carrots.", ("Seed", "Sphere", 0.3)),
    ("seed-tomato", "Seed", "Rare", 15, 0, "Tomato seeds", "Grows into tomatoes.", ("Seed", "Sphere", 0.35)),
    ("seed-pumpkin", "Seed", "Epic", 40, 0, "Pumpkin seeds", "Grows into a pumpkin.", ("Seed", "Sphere", 0.4)),
    ("bucket-water", "BucketOfWater", "Common", 0, 0, "Bucket of water", "Waters one plant.",
     ("Water", "Cylinder", 0.4)),
    ("plant-carrot", "Plant", "Common", 0, 8, "Carrot", "A fresh carrot.", ("Carrot", "Capsule", 0.35)),
    ("plant-tomato", "Plant", "Rare", 0, 25, "Tomato", "A ripe tomato.", ("Tomato", "Sphere", 0.45)),
    ("plant-pumpkin", "Plant", "Epic", 0, 70, "Pumpkin", "A big pumpkin.", ("Pumpkin", "Sphere", 0.7)),
)

# Each grow box grows one seed: seed id, needs water, seconds, outcomes (id, plant id, count, chance).
CARROT = ("seed-carrot", True, 20, (("harvest-carrot", "plant-carrot", 2, 3), ("harvest-carrot-big", "plant-carrot", 4, 1)))
TOMATO = ("seed-tomato", True, 45, (("harvest-tomato", "plant-tomato", 2, 1),))
PUMPKIN = ("seed-pumpkin", False, 90, (("harvest-pumpkin", "plant-pumpkin", 1, 1),))
# id, position, rarity, price, boxes; the first bed is the player's from the start, for nothing.
BEDS = (("bed-1", (4, 0, 2), "Common", 0, (CARROT, CARROT, CARROT)),
        ("bed-2", (4, 0, 9), "Rare", 60, (TOMATO, TOMATO, PUMPKIN)))

# id, goals (plant id, count), rewards (coin type, count), lifetime seconds, price to replace
QUESTS = (
    ("quest-carrots", (("plant-carrot", 4),), (("GardenCoin", 30),), 600, 5),
    ("quest-salad", (("plant-carrot", 2), ("plant-tomato", 2)), (("GardenCoin", 60),), 900, 10),
    ("quest-pumpkin", (("plant-pumpkin", 1),), (("GardenCoin", 50), ("ProjectCoin", 20)), 1200, 15),
)

# Building ids; the first step's buildings are open from the first visit, the second step's
# once everything of the first is bought.
# The first step's buildings are unlocked (and the first bed bought) on the first visit; the second
# step opens at once and ends when the second bed is bought.
SHOP_COMMON, SHOP_RARE, WELL, MARKET, BOARD = "shop-carrot", "shop-tomato", "well", "market", "board-1"
STEPS = ((SHOP_COMMON, WELL, "bed-1"), (SHOP_RARE, BOARD, "bed-2"))


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "ascendo/garden/" + name))


def block(parent, name, pos, scale, material, euler=None, collider=True):
    o = parent.child(name, pos, scale=scale, euler=euler, static=True)
    if collider:
        o.comp("Platform.Physics.BoxCollider")
    return look(o, MAT + material)


def item_ref(item_id):
    return {"path": "Configs/Items/" + item_id}


def zone(parent, name, pos, size, trigger_id=0, pad=True):
    """A trigger box the player walks into; a flat pad shows where it is."""
    o = parent.child(name, pos)
    o.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(*size))
    fields = {"Id": trigger_id}
    if pad:
        marker = o.child("Pad", (0, -size[1] / 2 + 0.02, 0), scale=(size[0], 0.04, size[2]))
        fields["MeshRenderer"] = {"ref": look(marker, MAT + "Pad").ref()["ref"]}
    return {"ref": o.comp(NS + "GardenTriggerBoxCollider", **fields)}


def hut(parent, body, roof):
    block(parent, "Body", (0, 1.25, 0), (4, 2.5, 3), body)
    block(parent, "Roof", (0, 2.75, 0), (4.6, 0.5, 3.6), roof)


def shop(root, building_id, pos, item_id, kind, body):
    o = root.child(building_id, pos)
    hut(o, body, "Roof")
    trigger = zone(o, "BuyZone", (0, 1, -3), (3, 2, 2))
    o.comp(NS + "GardenBuySeedBuilding", _id=building_id, _type=kind, Item=item_ref(item_id), Trigger=trigger)
    return o


def market(root, pos):
    o = root.child(MARKET, pos)
    hut(o, "Wood", "Leaf")
    trigger = zone(o, "SellZone", (0, 1, -3), (3, 2, 2))
    o.comp(NS + "GardenSellBuilding", _id=MARKET, _type="SellPlants", TiggerSell=trigger)
    return o


def bed(root, bed_id, pos, rarity, price, bed_boxes):
    o = root.child(bed_id, pos)
    building = o.child("Bed")
    boxes, plants = [], []
    for i, (seed, water, seconds, outcomes) in enumerate(bed_boxes):
        x = (i - (len(bed_boxes) - 1) / 2) * 3
        box = building.child("Box%d" % (i + 1), (x, 0, 0))
        block(box, "Soil", (0, 0.15, 0), (2.4, 0.3, 2.4), "Soil")
        plant = box.child("Plant", (0, 0.3, 0), active=False)
        seedling = look(box.child("Seedling", (0, 0.45, 0), scale=(0.3, 0.3, 0.3), active=False), MAT + "Leaf", "Sphere")
        thirsty = look(box.child("NeedsWater", (0, 1.4, 0), scale=(0.3, 0.3, 0.3), active=False), MAT + "Water", "Sphere")
        trigger = zone(box, "GrowZone", (0, 1, -2.2), (2.4, 2, 1.6))
        boxes.append({"ref": box.comp(NS + "GardenGrowBox", PlantContainer=plant.ref(), PlantSeedTempObject=seedling.ref(),
                                      WaterToGrowObject=thirsty.ref(), TriggerGrow=trigger)})
        plants.append({"Seed": item_ref(seed), "NeedsWater": water, "GrowingTime": seconds,
                       "_harvestedPlantsInfo": [{"path": "Configs/Harvests/" + h[0]} for h in outcomes]})
    platform = o.child("BuyPlatform")
    look(platform.child("Sign", (0, 0.05, -3.5), scale=(3, 0.1, 1.5)), MAT + "Wood")
    trigger = zone(platform, "BuyZone", (0, 1, -3.5), (3, 2, 1.5))
    o.comp(NS + "GardenGrowBuilding", _id=bed_id, _type="Grow", Rarity=rarity, Boxes=boxes, _plants=plants,
           TiggerBuy=trigger, BuyPlatformObject=platform.ref(), BuildingObject=building.ref(), Price=price)
    return o


def board(root, pos):
    o = root.child(BOARD, pos)
    block(o, "Post", (0, 1, 0), (0.3, 2, 0.3), "Wood")
    block(o, "Plate", (0, 2.2, 0), (3, 1.6, 0.2), "Fence")
    chest = o.child("Chest", (1.8, 0.5, -1))
    item = o.child("Item", (-1.8, 0.5, -1))
    put = zone(o, "PutZone", (-1, 1, -2.5), (1.8, 2, 1.6))
    update = zone(o, "UpdateZone", (1.5, 1, -2.5), (1.2, 2, 1.2))
    o.comp(NS + "GardenQuestBuilding", _id=BOARD, _type="Quest", TriggerPut=put, TriggerUpdate=update,
           ChestContainer=chest.ref(), ItemContainer=item.ref(),
           _quests=[{"path": "Configs/Quests/" + q[0]} for q in QUESTS])
    return o


def item_template(name, material, primitive, size):
    ids = Ids()
    root = Obj(ids, name)
    look(root.child("Visual", scale=(size, size, size)), MAT + material, primitive)
    return {"objects": [root.json()]}


def config():
    return {
        "$type": NS + "GardenConfig", "guid": guid("config"),
        "GrayMaterial": {"path": MAT + "Gray"},
        "MapViewDataConfig": {"path": "Configs/Maps/Garden"},
        "DataModuleSettings": {"CoinsStartCount": 30},
        "ProgressionModuleSettings": {"ProgressionSteps": [{"UnlockBuildingsIds": list(step)} for step in STEPS]},
        "BuildingModuleSettings": {
            "BuySeedBuilding": {"BuySeconds": 1.5}, "SellBuilding": {"SellSeconds": 2},
            "QuestBuildingSettings": {"PutTime": 1, "UpdateTime": 2}, "GrowBuildingSettings": {"BuyTime": 2},
            "BuildingRarityMaterials": [{"Rarity": r, "Material": {"path": MAT + m}}
                                        for r, m in (("Common", "Leaf"), ("Rare", "Tomato"), ("Epic", "Pumpkin"))]},
        "PlayerModuleSettings": {"Characteristic": {"path": "Maps/DemoClimb/Climb_Player"},
                                 "InteractionUITemplate": {"path": "Garden/GardenPlayerInteractionUI"}},
        "InventoryModuleSettings": {"CountMaxItems": 6},
        "ItemRenderingModuleSettings": {"SceneName": "GardenItems", "SizeTextureSlice": {"x": 128, "y": 128},
                                        "TextureDepth": 24, "CameraPositionZ": -3},
    }


def map_entry():
    return {
        "$type": "_Kordel.Script.Core.Ascendo.MapViewDataConfig", "guid": guid("map"),
        "_mapId": "Garden", "_mapIcon": "", "_mapViewName": "Garden", "_mapName": "Garden", "_isLock": False,
        "_complexity": 0, "_sceneName": "Garden", "_order": 6,
    }


def scene(content):
    ids = Ids(1000)
    objects = []
    sun = Obj(ids, "Sun", euler=(50, -30, 0))
    sun.comp("Platform.Render.Light", type=1, intensity=1.0)
    objects.append(sun.json())

    scope = Obj(ids, "GardenScope")
    scope.comp(NS + "GardenScope")
    objects.append(scope.json())

    lawn = Obj(ids, "Lawn")
    block(lawn, "Ground", (0, -0.5, 0), (LAWN, 1, LAWN), "Lawn")
    half = LAWN / 2
    for name, pos, scale in (("FenceNorth", (0, 0.5, half), (LAWN, 1, 0.2)),
                             ("FenceSouth", (0, 0.5, -half), (LAWN, 1, 0.2)),
                             ("FenceWest", (-half, 0.5, 0), (0.2, 1, LAWN)),
                             ("FenceEast", (half, 0.5, 0), (0.2, 1, LAWN))):
        block(lawn, name, pos, scale, "Fence")
    objects.append(lawn.json())

    buildings = Obj(ids, "Buildings")
    shop(buildings, SHOP_COMMON, (-13, 0, -6), "seed-carrot", "BuySeed", "Wood")
    shop(buildings, SHOP_RARE, (-13, 0, 6), "seed-tomato", "BuySeed", "Fence")
    shop(buildings, WELL, (-4, 0, -12), "bucket-water", "BuyWater", "Gray")
    market(buildings, (13, 0, -4))
    for bed_id, pos, rarity, price, bed_boxes in BEDS:
        bed(buildings, bed_id, pos, rarity, price, bed_boxes)
    board(buildings, (0, 0, 14))
    objects.append(buildings.json())

    teleports = Obj(ids, "Teleports")
    for kind, pos in (("StartSpawn", (0, 0.1, -16)), ("GardenCommon", (-8, 0.1, -8)),
                      ("GardenRare", (-8, 0.1, 4)), ("GardenEpic", (0, 0.1, 9))):
        teleports.child(kind, pos).comp(NS + "GardenTeleportPoint", Type=kind)
    objects.append(teleports.json())

    fall = Obj(ids, "FallTrigger", (0, -12, 0))
    fall.comp("Platform.Physics.BoxCollider", isTrigger=True, size=v3(200, 4, 200))
    fall.comp(NS + "GardenTriggerBoxCollider", Id=-1)
    objects.append(fall.json())
    return {"objects": objects}


def item_scene():
    """The icon studio: a camera and each item on a stand of its own, far from the garden."""
    ids = Ids(1)
    objects = []
    studio = Obj(ids, "GardenItemRendering", (0, -500, 0))
    camera = studio.child("IconCamera", (0, 0, -3))
    camera_id = camera.comp("Platform.Render.Camera", fieldOfView=30)
    infos = []
    for i, item in enumerate(ITEMS):
        stand = studio.child("Stand_" + item[0], (i * 4, 0, 0))
        stand.children.append(Instance(ids, GARDEN + "Items/" + item[0]))
        infos.append({"Item": item_ref(item[0]), "Transform": stand.ref()})
    studio.comp(NS + "GardenItemRenderingSceneContext", Camera={"ref": camera_id}, _itemsRenderInfo=infos)
    objects.append(studio.json())
    return {"objects": objects}


class Instance:
    """A template placed in a scene."""

    def __init__(self, ids, path):
        self.id = ids.take()
        self.path = path

    def json(self):
        return {"id": self.id, "name": os.path.basename(self.path), "template": {"path": self.path}}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for name, (r, g, b) in MATERIALS.items():
        write(os.path.join(content, MAT + name + ".json"), {
            "$type": "Platform.Render.Material", "guid": guid("material/" + name), "shader": "Standard",
            "color": {"r": r, "g": g, "b": b, "a": 1}})
    for item_id, item_type, rarity, buy, sell, name, description, (material, primitive, size) in ITEMS:
        template = GARDEN + "Items/" + item_id
        write(os.path.join(content, template + ".json"), item_template(item_id, material, primitive, size))
        write(os.path.join(content, "Configs/Items/" + item_id + ".json"), {
            "$type": NS + "GardenItemInfo", "guid": guid("item/" + item_id), "Type": item_type, "Rarity": rarity,
            "PriceSell": sell, "PriceBuy": buy, "Name": name, "Description": description, "Icon": "",
            "Template": {"path": template}})
    harvests = {h[0]: h for b in BEDS for box in b[4] for h in box[3]}
    for harvest_id, plant_id, count, chance in harvests.values():
        write(os.path.join(content, "Configs/Harvests/" + harvest_id + ".json"), {
            "$type": NS + "GardenHarvestedPlantInfo", "guid": guid("harvest/" + harvest_id), "Item": item_ref(plant_id),
            "Count": count, "Template": {"path": GARDEN + "Items/" + plant_id}, "Chance": chance})
    for quest_id, goals, rewards, lifetime, price in QUESTS:
        write(os.path.join(content, "Configs/Quests/" + quest_id + ".json"), {
            "$type": NS + "GardenQuestInfo", "guid": guid("quest/" + quest_id),
            "Goals": [{"Item": item_ref(i), "Count": c} for i, c in goals],
            "Rewards": [{"CoinType": t, "Count": c} for t, c in rewards], "TimeUpdate": lifetime, "PriceUpdate": price,
            "ItemTemplate": {"path": GARDEN + "Items/" + goals[0][0]}})
    write(os.path.join(content, "Configs/GardenConfig.json"), config())
    write(os.path.join(content, "Configs/Maps/Garden.json"), map_entry())
    write(os.path.join(content, "Scenes", "Garden.json"), scene(content))
    write(os.path.join(content, "Scenes", "GardenItems.json"), item_scene())


if __name__ == "__main__":
    main()
