#!/usr/bin/env python3
"""Writes 3D model files from one plain description of a model: ".k3b" in the binary layouts of
every version, ".k3t" JSON documents, and OBJ with its MTL library.

A description is a dict:
  meshes:     [{attributes: [(size, type name, attribute name)], vertices: [floats],
                parts: [{id, indices, aabb: 6 floats or None}]}]
  materials:  [{id, textures: [{id, filename, type, wrapU, wrapV}], diffuse: [r, g, b] (optional,
                white), opacity (optional, 1)}]
  nodes:      [{id, skeleton, transform: 16 floats, parts: [{meshpartid, materialid,
                bones: [{node, transform}]}], children: [nodes]}]
  skin:       {bones: [{node, bindshape}], root: {id, transform, children: [...]}} or None
  animations: [{id, length, bones: [{boneId, keyframes: [{keytime, rotation?, scale?, translation?}]}]}]

Damaged binary files come from switches of `write_k3b`: `counts` replaces any count field by a
value, `empty_reference_id` blanks the first reference's id, `second_meshes` adds a second mesh
section after the first in the reference table, and `cut_at_part_count` ends the file just before
the last mesh's part count (the mesh section is always the last in the file).
"""
import json
import struct

IDENTITY = [1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0]
SKIN_VERSIONS = ("0.1", "1.2", "0.2")
# Usage numbers of the oldest mesh layout, by attribute slot where they differ.
OLD_USAGE = {6: 3, 7: 4, 8: 5}
SLOTS = ["VERTEX_ATTRIB_POSITION", "VERTEX_ATTRIB_COLOR", "VERTEX_ATTRIB_TEX_COORD",
         "VERTEX_ATTRIB_TEX_COORD1", "VERTEX_ATTRIB_TEX_COORD2", "VERTEX_ATTRIB_TEX_COORD3",
         "VERTEX_ATTRIB_NORMAL", "VERTEX_ATTRIB_BLEND_WEIGHT", "VERTEX_ATTRIB_BLEND_INDEX"]

NODES, ANIMATIONS, MATERIALS, MESHES, SKIN = 2, 3, 16, 34, 36


def translation(x, y, z):
    return [1.0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 1.0, 0, x, y, z, 1.0]


class _Bytes:
    def __init__(self, counts):
        self.data = bytearray()
        self.counts = counts or {}

    def u8(self, value):
        self.data += struct.pack("<B", value)

    def u32(self, value):
        self.data += struct.pack("<I", value)

    def count(self, name, value):
        """A count field, replaced when the caller asked for another value."""
        self.u32(self.counts.get(name, value))

    def floats(self, values):
        self.data += struct.pack("<%df" % len(values), *values)

    def string(self, text):
        encoded = text.encode()
        self.u32(len(encoded))
        self.data += encoded


def _key_parts(key, flagged):
    """The rotation, scale and translation of a key; unflagged layouts hold all three."""
    rotation, scale, move = key.get("rotation"), key.get("scale"), key.get("translation")
    if not flagged:
        return (rotation or [0, 0, 0, 1.0], scale or [1.0, 1.0, 1.0], move or [0, 0, 0])
    return rotation, scale, move


def _mesh_section(out, model, version):
    meshes = model["meshes"]
    if version in ("0.1", "0.2"):
        mesh = meshes[0]
        out.count("attributes", len(mesh["attributes"]))
        for size, _, name in mesh["attributes"]:
            slot = SLOTS.index(name)
            out.u32(OLD_USAGE.get(slot, slot))
            out.u32(size)
        out.count("vertices", len(mesh["vertices"]))
        out.floats(mesh["vertices"])
        indices = mesh["parts"][0]["indices"]
        out.count("indices", len(indices))
        out.data += struct.pack("<%dH" % len(indices), *indices)
        return None
    stored_boxes = version not in ("0.3", "0.4", "0.5")
    part_count_at = None
    out.count("meshes", len(meshes))
    for mesh in meshes:
        out.count("attributes", len(mesh["attributes"]))
        for size, type_name, name in mesh["attributes"]:
            out.u32(size)
            out.string(type_name)
            out.string(name)
        out.count("vertices", len(mesh["vertices"]))
        out.floats(mesh["vertices"])
        part_count_at = len(out.data)
        out.count("parts", len(mesh["parts"]))
        for part in mesh["parts"]:
            out.string(part["id"])
            out.count("indices", len(part["indices"]))
            out.data += struct.pack("<%dH" % len(part["indices"]), *part["indices"])
            if stored_boxes:
                out.floats(part.get("aabb") or [0.0] * 6)
    return part_count_at


def _material_section(out, model, version):
    materials = model["materials"]
    if version == "0.1":
        out.string(materials[0]["textures"][0]["filename"] if materials else "")
        return
    if version == "0.2":
        out.count("materials", len(materials))
        for material in materials:
            out.string(material["textures"][0]["filename"] if material["textures"] else "")
        return
    out.count("materials", len(materials))
    for material in materials:
        out.string(material["id"])
        # Ambient, diffuse and emissive colours, opacity, specular colour and shininess.
        out.floats([1.0] * 3 + list(material.get("diffuse", [1.0] * 3)) + [0.0] * 3
                   + [material.get("opacity", 1.0)] + [1.0] * 3 + [0.0])
        out.count("textures", len(material["textures"]))
        for texture in material["textures"]:
            out.string(texture["id"])
            out.string(texture["filename"])
            out.floats([0.0] * 4)
            out.string(texture["type"])
            out.string(texture["wrapU"])
            out.string(texture["wrapV"])


def _node_record(out, node):
    out.string(node["id"])
    out.u8(1 if node.get("skeleton") else 0)
    out.floats(node.get("transform", IDENTITY))
    out.count("parts", len(node.get("parts", [])))
    for part in node.get("parts", []):
        out.string(part["meshpartid"])
        out.string(part["materialid"])
        out.count("bones", len(part.get("bones", [])))
        for bone in part.get("bones", []):
            out.string(bone["node"])
            out.floats(bone["transform"])
        out.u32(1)
        out.u32(2)
        out.u32(7)
        out.u32(9)
    out.count("children", len(node.get("children", [])))
    for child in node.get("children", []):
        _node_record(out, child)


def _skin_links(node, links):
    for child in node.get("children", []):
        links.append((child["id"], node["id"], child["transform"]))
        _skin_links(child, links)


def _skin_section(out, skin):
    out.string("skin")
    out.floats(IDENTITY)
    out.count("bones", len(skin["bones"]))
    for bone in skin["bones"]:
        out.string(bone["node"])
        out.floats(bone["bindshape"])
    out.string(skin["root"]["id"])
    out.floats(skin["root"]["transform"])
    links = []
    _skin_links(skin["root"], links)
    out.count("links", len(links))
    for child, parent, transform in links:
        out.string(child)
        out.string(parent)
        out.floats(transform)


def _animation(out, animation, version):
    flagged = version not in ("0.1", "0.2", "0.3")
    out.string(animation["id"])
    out.floats([animation["length"]])
    out.count("animation bones", len(animation["bones"]))
    for bone in animation["bones"]:
        out.string(bone["boneId"])
        keys = bone.get("keyframes", [])
        out.count("keys", len(keys))
        for key in keys:
            out.floats([key["keytime"]])
            rotation, scale, move = _key_parts(key, flagged)
            if flagged:
                out.u8((1 if rotation else 0) | (2 if scale else 0) | (4 if move else 0))
            for values in (rotation, scale, move):
                if values:
                    out.floats(values)


def write_k3b(model, version=(0, 6), counts=None, empty_reference_id=False, second_meshes=None,
              cut_at_part_count=False):
    """The model as ".k3b" bytes of the version (major, minor)."""
    text = "%d.%d" % version
    sections = []  # (id, type, bytes, part count offset)

    def section(ident, kind, write):
        out = _Bytes(counts)
        mark = write(out)
        sections.append((ident, kind, out.data, mark))

    section("materials", MATERIALS, lambda out: _material_section(out, model, text))
    if text not in SKIN_VERSIONS and model.get("nodes") is not None:
        def nodes(out):
            out.count("nodes", len(model["nodes"]))
            for node in model["nodes"]:
                _node_record(out, node)
        section("nodes", NODES, nodes)
    if model.get("skin"):
        section("skin", SKIN, lambda out: _skin_section(out, model["skin"]))
    animations = model.get("animations", [])
    if animations:
        if text in ("0.1", "0.2"):
            section("animations", ANIMATIONS, lambda out: _animation(out, animations[0], text))
        elif text in ("0.3", "0.4"):
            def counted(out):
                out.count("animations", len(animations))
                for animation in animations:
                    _animation(out, animation, text)
            section("animations", ANIMATIONS, counted)
        else:
            for animation in animations:
                section(animation["id"] + "animation", ANIMATIONS,
                        lambda out, a=animation: _animation(out, a, text))
    section("meshes", MESHES, lambda out: _mesh_section(out, model, text))
    if second_meshes is not None:
        section("more meshes", MESHES, lambda out: _mesh_section(out, second_meshes, text))
        # The second mesh section joins the table after the first but lies before it in the file.
        sections[-1], sections[-2] = sections[-2], sections[-1]

    table = _Bytes(counts)
    table.count("references", len(sections))
    header_size = 4 + 2 + len(table.data) + sum(4 + len(s[0].encode()) + 8 for s in sections)
    offset = header_size
    offsets = []
    for _, _, data, _ in sections:
        offsets.append(offset)
        offset += len(data)
    order = list(range(len(sections)))
    if second_meshes is not None:
        order[-1], order[-2] = order[-2], order[-1]
    for position, index in enumerate(order):
        ident, kind, _, _ = sections[index]
        table.string("" if empty_reference_id and position == 0 else ident)
        table.u32(kind)
        table.u32(offsets[index])
    body = bytearray(b"C3B\x00") + struct.pack("<BB", *version) + table.data
    for _, _, data, _ in sections:
        body += data
    if cut_at_part_count:
        last_mesh_offset = offsets[-1]
        body = body[:last_mesh_offset + sections[-1][3]]
    return bytes(body)


def _json_attributes(mesh):
    return [{"size": size, "type": type_name, "attribute": name} for size, type_name, name in mesh["attributes"]]


def _json_skin_tree(node):
    tree = {"id": node["id"], "tansform": node["transform"]}
    if node.get("children"):
        tree["children"] = [_json_skin_tree(child) for child in node["children"]]
    return tree


def _json_node(node, root):
    value = {"id": node["id"], "transform": node.get("transform", IDENTITY)}
    if root and node.get("skeleton") is not None:
        value["skeleton"] = node["skeleton"]
    if node.get("parts"):
        value["parts"] = [{"meshpartid": part["meshpartid"], "materialid": part["materialid"],
                           "bones": [{"node": b["node"], "transform": b["transform"]} for b in part.get("bones", [])]}
                          for part in node["parts"]]
    if node.get("children"):
        value["children"] = [_json_node(child, False) for child in node["children"]]
    return value


def k3t_document(model, version="0.6"):
    """The model as a ".k3t" document (a dict); "1.2" writes the version as an array."""
    old = version in ("1.2", "0.2")
    doc = {"version": [1, 2] if version == "1.2" else version}
    meshes = model["meshes"]
    if old:
        mesh = meshes[0]
        indices = mesh["parts"][0]["indices"]
        doc["mesh"] = [{"attributes": _json_attributes(mesh),
                        "body": [{"vertexsize": len(mesh["vertices"]), "vertices": mesh["vertices"],
                                  "indexnum": len(indices), "indices": indices}]}]
    else:
        # Like the binary layouts, versions up to "0.5" leave the boxes to the loader.
        stored_boxes = version not in ("0.3", "0.4", "0.5")
        doc["meshes"] = [{"attributes": _json_attributes(mesh), "vertices": mesh["vertices"],
                          "parts": [dict({"id": p["id"], "indices": p["indices"]},
                                         **({"aabb": p["aabb"]} if p.get("aabb") and stored_boxes else {}))
                                    for p in mesh["parts"]]} for mesh in meshes]
    materials = model["materials"]
    if version == "1.2":
        doc["material"] = [{"base": [{"filename": materials[0]["textures"][0]["filename"]}]}] if materials else []
    elif version == "0.2":
        doc["material"] = [{"textures": t["filename"]} for m in materials for t in m["textures"]]
    else:
        doc["materials"] = [dict({"id": m["id"], "textures": [
            {"filename": t["filename"], "type": t["type"], "wrapModeU": t["wrapU"], "wrapModeV": t["wrapV"]}
            for t in m["textures"]]}, **({"diffuse": m["diffuse"], "opacity": m.get("opacity", 1.0)}
                                        if "diffuse" in m else {})) for m in materials]
    if model.get("skin"):
        skin = model["skin"]
        doc["skin"] = [{"bones": [{"node": b["node"], "bindshape": b["bindshape"]} for b in skin["bones"]]},
                       _json_skin_tree(skin["root"])]
    if version not in SKIN_VERSIONS and model.get("nodes") is not None:
        doc["nodes"] = [_json_node(node, True) for node in model["nodes"]]
    if model.get("animations"):
        doc["animation" if old else "animations"] = model["animations"]
    return doc


def write_k3t(model, version="0.6", indent=1):
    return json.dumps(k3t_document(model, version), indent=indent)


def write_obj(model, mtl_name=None, quads=False):
    """The first mesh as OBJ text: positions, normals and texture coordinates by attribute, one group
    per part, the part's material by index. With quads, each pair of triangles (a b c)(a c d) is one face."""
    mesh = model["meshes"][0]
    stride = sum(size for size, _, _ in mesh["attributes"])
    offsets, at = {}, 0
    for size, _, name in mesh["attributes"]:
        offsets[name] = at
        at += size
    lines = ["# written by model_writer"]
    if mtl_name:
        lines.append("mtllib " + mtl_name)
    count = len(mesh["vertices"]) // stride
    kinds = [("v", "VERTEX_ATTRIB_POSITION", 3), ("vn", "VERTEX_ATTRIB_NORMAL", 3), ("vt", "VERTEX_ATTRIB_TEX_COORD", 2)]
    for keyword, name, size in kinds:
        if name in offsets:
            for i in range(count):
                start = i * stride + offsets[name]
                lines.append(keyword + " " + " ".join("%g" % v for v in mesh["vertices"][start:start + size]))
    has_vt, has_vn = "VERTEX_ATTRIB_TEX_COORD" in offsets, "VERTEX_ATTRIB_NORMAL" in offsets

    def corner(i):
        n = str(i + 1)
        if has_vt and has_vn:
            return "%s/%s/%s" % (n, n, n)
        if has_vn:
            return "%s//%s" % (n, n)
        return "%s/%s" % (n, n) if has_vt else n

    for index, part in enumerate(mesh["parts"]):
        lines.append("g " + part["id"])
        if index < len(model["materials"]):
            lines.append("usemtl " + model["materials"][index]["id"])
        ids = part["indices"]
        step = 6 if quads else 3
        for f in range(0, len(ids), step):
            face = [ids[f], ids[f + 1], ids[f + 2]] + ([ids[f + 5]] if quads else [])
            lines.append("f " + " ".join(corner(i) for i in face))
    return "\n".join(lines) + "\n"


def write_mtl(model):
    lines = []
    for material in model["materials"]:
        lines.append("newmtl " + material["id"])
        lines.append("Kd %g %g %g" % tuple(material.get("diffuse", [0.8] * 3)))
        for texture in material["textures"]:
            if texture["type"] == "DIFFUSE":
                lines.append("map_Kd " + texture["filename"])
    return "\n".join(lines) + "\n"
