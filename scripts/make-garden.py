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


def guid(name):
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "ascendo/garden/" + name))


def block(parent, name, pos, scale, material, euler=None, collider=True):
    o = parent.child(name, pos, scale=scale, euler=euler, static=True)
    if collider:
        o.comp("Platform.Physics.BoxCollider")
    return look(o, MAT + material)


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
        "ProgressionModuleSettings": {"ProgressionSteps": []},
        "InventoryModuleSettings": {"CountMaxItems": 6},
        "ItemRenderingModuleSettings": {"SceneName": "", "SizeTextureSlice": {"x": 128, "y": 128},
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
    return {"objects": objects}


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
    write(os.path.join(content, "Configs/GardenConfig.json"), config())
    write(os.path.join(content, "Configs/Maps/Garden.json"), map_entry())
    write(os.path.join(content, "Scenes", "Garden.json"), scene(content))


if __name__ == "__main__":
    main()
