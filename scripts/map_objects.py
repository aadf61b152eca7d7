"""The object tree of a scene or template file, as the map scripts write it.

Python 3 standard library only.
"""

import json
import os


class Ids:
    def __init__(self, start=1):
        self.next = start

    def take(self):
        self.next += 1
        return self.next - 1


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


class Obj:
    def __init__(self, ids, name, pos=(0, 0, 0), euler=None, scale=None, active=True, tag=None, static=False):
        self.id = ids.take()
        self.ids = ids
        self.data = {"id": self.id, "name": name, "transform": {"position": v3(*pos)}}
        if euler:
            self.data["transform"]["euler"] = v3(*euler)
        if scale:
            self.data["transform"]["scale"] = v3(*scale)
        if not active:
            self.data["active"] = False
        if tag:
            self.data["tag"] = tag
        if static:
            self.data["static"] = True
        self.children = []

    def comp(self, type_name, **fields):
        component = {"type": type_name, "id": self.ids.take()}
        if fields:
            component["fields"] = fields
        self.data.setdefault("components", []).append(component)
        return component["id"]

    def child(self, name, pos=(0, 0, 0), **kw):
        o = Obj(self.ids, name, pos, **kw)
        self.children.append(o)
        return o

    def json(self):
        out = dict(self.data)
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out

    def ref(self):
        return {"ref": self.id}


def look(o, material, primitive="Cube"):
    o.comp("Platform.Render.MeshFilter", primitive=primitive)
    o.comp("Platform.Render.MeshRenderer", materials=[{"path": material}])
    return o


def pointer_canvas(root):
    """The walk-in buttons' pointer, one a scene, on its own canvas under root."""
    canvas = root.child("PointerCanvas")
    canvas.data["transform"] = {"type": "Platform.UI.RectTransform", "fields": {}}
    canvas.comp("Platform.UI.Canvas", sortingOrder=5)
    canvas.comp("Platform.UI.CanvasScaler")
    pointer = canvas.child("TargetPointer")
    pointer.data["transform"] = {"type": "Platform.UI.RectTransform", "fields": {
        "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}}
    arrow = pointer.child("Pointer")
    arrow.data["transform"] = {"type": "Platform.UI.RectTransform", "fields": {
        "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0}, "sizeDelta": {"x": 180, "y": 180}}}
    arrow.comp("Platform.UI.Image", color={"r": 0.94902, "g": 0.760784, "b": 0.188235, "a": 1}, raycastTarget=True,
               sprite="ui_button")
    arrow.comp("Platform.UI.Button", targetGraphic=arrow.ref())
    pointer.comp("_Kordel.Script.Core.Ascendo.Triggers.Base.TargetPointer", _pointer=arrow.ref(), _button=arrow.ref())
    return pointer


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def demo_course_cut(content, map_config, second_save_point, finish_z, second_bot_start=None):
    """The demo climb's session objects and a two-challenge course cut from it, for a map beside
    the climb: (session, course) in scene order; the map's own ground goes between the two.

    Each challenge keeps its save point and bot start only; the second save point (and its bot
    start, when given) moves to the z given. The demo's bots and progress items stay behind.
    """
    with open(os.path.join(content, "Scenes", "DemoClimb.json")) as f:
        demo = json.load(f)
    keep = {o["name"]: o for o in demo["objects"]}
    session = [keep["Sun"], keep["SceneContext"], keep["PlayerManager"], keep["AscendoManager"]]

    location = json.loads(json.dumps(keep["Location"]))
    challenges = [c for c in location["children"] if c["name"] in ("C1", "C2")]
    for c in challenges:
        c["children"] = [k for k in c["children"] if k["name"] in ("SP", "BotStart")]
        challenge_fields = c["components"][0]["fields"]
        challenge_fields["_triggers"] = challenge_fields["_triggers"][:1]  # the save point only
    challenges[1]["children"][0]["transform"]["position"] = v3(0, 0, second_save_point)
    if second_bot_start is not None:
        challenges[1]["children"][1]["transform"]["position"] = v3(0, 0, second_bot_start)
    location["children"] = challenges
    fields = location["components"][0]["fields"]
    fields["_challenges"] = [{"ref": challenges[0]["components"][0]["id"]}, {"ref": challenges[1]["components"][0]["id"]}]
    fields["_finishChallengeId"] = 2
    fields["_currentMap"] = {"path": map_config}
    fields.pop("_progressCollectableItemManager", None)
    fields.pop("_botsManager", None)  # its manager is not copied

    finish = json.loads(json.dumps(keep["Finish"]))
    finish["transform"]["position"] = v3(0, 1, finish_z)
    return session, [location, json.loads(json.dumps(keep["FallVolume"])), finish]
