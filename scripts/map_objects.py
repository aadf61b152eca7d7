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


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
