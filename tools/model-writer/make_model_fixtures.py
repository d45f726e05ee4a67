#!/usr/bin/env python3
"""Writes the model files of the loader tests, the fuzz seeds and the load benchmark.

Usage: make_model_fixtures.py OUTPUT_FOLDER [--bench | --fuzz-seeds]
Every fixture is the skinned quad below in some version or with one damage; --bench writes only
the large mesh of the load benchmark (".k3b", ".k3t" and OBJ); --fuzz-seeds writes the seeds of the
model fuzz programs into OUTPUT_FOLDER/k3b, k3t and obj.
"""
import copy
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_writer import IDENTITY, translation, write_k3b, write_k3t, k3t_document, write_obj, write_mtl  # noqa: E402

QUAD_ATTRIBUTES = [(3, "GL_FLOAT", "VERTEX_ATTRIB_POSITION"), (3, "GL_FLOAT", "VERTEX_ATTRIB_NORMAL"),
                   (2, "GL_FLOAT", "VERTEX_ATTRIB_TEX_COORD"), (2, "GL_FLOAT", "VERTEX_ATTRIB_BLEND_WEIGHT"),
                   (2, "GL_FLOAT", "VERTEX_ATTRIB_BLEND_INDEX")]


def quad_vertices():
    corners = [(-1, -1, 0, 0), (1, -1, 1, 0), (1, 1, 1, 1), (-1, 1, 0, 1)]
    vertices = []
    for x, y, u, v in corners:
        lower = y < 0
        vertices += [x, y, 0.0, 0.0, 0.0, 1.0, u, v, 1.0 if lower else 0.25, 0.0 if lower else 0.75,
                     0.0, 0.0 if lower else 1.0]
    return [float(v) for v in vertices]


def key(time, angle_w, move_y, scale):
    return {"keytime": time, "rotation": [0.0, 0.0, 0.5, angle_w], "scale": [scale, scale, 1.0],
            "translation": [0.0, move_y, 0.0]}


def skinned_quad():
    """A quad skinned to two bones, with a node bone at the tip, one material of two textures and
    two animations."""
    inverse_bone1 = translation(0, -1, 0)
    return {
        "meshes": [{"attributes": QUAD_ATTRIBUTES, "vertices": quad_vertices(),
                    "parts": [{"id": "quad", "indices": [0, 1, 2, 0, 2, 3], "aabb": [-2.0, -2.0, -1.0, 2.0, 2.0, 1.0]}]}],
        "materials": [{"id": "skin", "textures": [
            {"id": "diffuse", "filename": "skin.png", "type": "DIFFUSE", "wrapU": "REPEAT", "wrapV": "CLAMP"},
            {"id": "alpha", "filename": "skin-alpha.png", "type": "TRANSPARENCY", "wrapU": "CLAMP",
             "wrapV": "REPEAT"}]}],
        "nodes": [
            {"id": "bone0", "skeleton": True, "transform": IDENTITY, "children": [
                {"id": "bone1", "transform": translation(0, 1, 0), "children": [
                    {"id": "tip", "transform": translation(0, 0.5, 0)}]}]},
            {"id": "quad", "skeleton": False, "transform": translation(2, 0, 0), "parts": [
                {"meshpartid": "quad", "materialid": "skin", "bones": [
                    {"node": "bone0", "transform": IDENTITY}, {"node": "bone1", "transform": inverse_bone1}]}]}],
        "skin": {"bones": [{"node": "bone0", "bindshape": IDENTITY}, {"node": "bone1", "bindshape": inverse_bone1}],
                 "root": {"id": "bone0", "transform": IDENTITY, "children": [
                     {"id": "bone1", "transform": translation(0, 1, 0), "children": [
                         {"id": "tip", "transform": translation(0, 0.5, 0)}]}]}},
        "animations": [
            {"id": "walk", "length": 2.0, "bones": [
                {"boneId": "bone0", "keyframes": [key(0.0, 1.0, 0.0, 1.0), key(1.0, 0.5, 0.25, 2.0)]},
                {"boneId": "bone1", "keyframes": [key(0.5, 0.75, 1.0, 1.5)]}]},
            {"id": "wave", "length": 1.0, "bones": [
                {"boneId": "bone1", "keyframes": [key(0.0, 1.0, 2.0, 1.0)]}]}],
    }


def tree_with_unnamed_material():
    """Roots "a" (a part without a material id, with a child) and "b"."""
    model = skinned_quad()
    model["nodes"] = [
        {"id": "a", "transform": IDENTITY, "parts": [{"meshpartid": "quad", "materialid": ""}],
         "children": [{"id": "a-child", "transform": IDENTITY}]},
        {"id": "b", "transform": IDENTITY, "parts": [{"meshpartid": "quad", "materialid": "skin"}]}]
    return model


def big_mesh():
    """65,536 vertices of position, normal and texture coordinate on a 256 x 256 grid, 196,608 indices."""
    side = 256
    vertices = []
    for y in range(side):
        for x in range(side):
            vertices += [x * 0.1, y * 0.1, 0.0, 0.0, 0.0, 1.0, x / side, y / side]
    indices = []
    cells = 0
    for y in range(side - 1):
        for x in range(side - 1):
            a = y * side + x
            indices += [a, a + 1, a + side + 1, a, a + side + 1, a + side]
            cells += 1
    indices += indices[:196608 - len(indices)]
    attributes = [(3, "GL_FLOAT", "VERTEX_ATTRIB_POSITION"), (3, "GL_FLOAT", "VERTEX_ATTRIB_NORMAL"),
                  (2, "GL_FLOAT", "VERTEX_ATTRIB_TEX_COORD")]
    return {"meshes": [{"attributes": attributes, "vertices": vertices,
                        "parts": [{"id": "grid", "indices": indices, "aabb": None}]}],
            "materials": [{"id": "grid", "textures": [
                {"id": "d", "filename": "grid.png", "type": "DIFFUSE", "wrapU": "REPEAT", "wrapV": "REPEAT"}]}],
            "nodes": [{"id": "grid", "transform": IDENTITY,
                       "parts": [{"meshpartid": "grid", "materialid": "grid"}]}],
            "skin": None, "animations": []}


def cube():
    """Six quads with per-face normals and texture coordinates: 24 vertices."""
    faces = [((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
             ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1))]
    vertices, indices = [], []
    for normal, right, up in faces:
        base = len(vertices) // 8
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            position = [normal[i] + su * right[i] + sv * up[i] for i in range(3)]
            vertices += position + list(normal) + [(su + 1) / 2, (sv + 1) / 2]
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return {"meshes": [{"attributes": [(3, "GL_FLOAT", "VERTEX_ATTRIB_POSITION"), (3, "GL_FLOAT", "VERTEX_ATTRIB_NORMAL"),
                                       (2, "GL_FLOAT", "VERTEX_ATTRIB_TEX_COORD")],
                        "vertices": [float(v) for v in vertices], "parts": [{"id": "cube", "indices": indices}]}],
            "materials": [{"id": "crate", "textures": [{"id": "", "filename": "crate face.png", "type": "DIFFUSE",
                                                        "wrapU": "CLAMP", "wrapV": "CLAMP"}]}]}


def solid_png(red, green, blue, side=2):
    """An opaque RGBA picture of one colour."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes([red, green, blue, 255]) * side for _ in range(side))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def textured_cube(textures):
    """The cube as one node with one part of material "paint"."""
    model = cube()
    model["meshes"][0]["parts"][0]["aabb"] = [-1.0, -1.0, -1.0, 1.0, 1.0, 1.0]
    model["materials"] = [{"id": "paint", "textures": textures}]
    model["nodes"] = [{"id": "cube", "transform": IDENTITY, "parts": [{"meshpartid": "cube", "materialid": "paint"}]}]
    model["skin"] = None
    model["animations"] = []
    return model


def without_attributes(model, names):
    """The model with the named vertex attributes dropped from its first mesh's vertices."""
    model = copy.deepcopy(model)
    mesh = model["meshes"][0]
    stride = sum(size for size, _, _ in mesh["attributes"])
    kept, at = [], 0
    for size, _, name in mesh["attributes"]:
        if name not in names:
            kept += range(at, at + size)
        at += size
    vertices = mesh["vertices"]
    mesh["vertices"] = [vertices[start + i] for start in range(0, len(vertices), stride) for i in kept]
    mesh["attributes"] = [a for a in mesh["attributes"] if a[2] not in names]
    return model


def model_tree():
    """The skinned quad beside a part without bones, moved right, and a group node without parts."""
    model = skinned_quad()
    model["nodes"] = [model["nodes"][0], model["nodes"][1],
                      {"id": "prop", "transform": translation(3, 0, 0),
                       "parts": [{"meshpartid": "quad", "materialid": "skin"}]},
                      {"id": "group", "transform": translation(0, 2, 0),
                       "children": [{"id": "leaf", "transform": IDENTITY}]}]
    return model


def skinned_chain(count=30):
    """The skinned quad on a chain of `count` bones, every bone animated."""
    def chain(i):
        node = {"id": "b%d" % i, "transform": translation(0, 0.1, 0), "children": []}
        if i + 1 < count:
            node["children"].append(chain(i + 1))
        return node
    model = skinned_quad()
    model["materials"] = [{"id": "skin", "textures": [
        {"id": "red", "filename": "red.png", "type": "DIFFUSE", "wrapU": "CLAMP", "wrapV": "CLAMP"}]}]
    root = chain(0)
    model["nodes"] = [dict(root, skeleton=True), {"id": "body", "skeleton": False, "transform": IDENTITY, "parts": [
        {"meshpartid": "quad", "materialid": "skin",
         "bones": [{"node": "b%d" % i, "transform": IDENTITY} for i in range(count)]}]}]
    model["skin"] = {"bones": [{"node": "b%d" % i, "bindshape": IDENTITY} for i in range(count)], "root": root}
    model["animations"] = [{"id": "bend", "length": 1.0, "bones": [
        {"boneId": "b%d" % i, "keyframes": [key(0.0, 1.0, 0.0, 1.0), key(1.0, 0.9, 0.1, 1.0)]} for i in range(count)]}]
    return model


def bent_bar():
    """A red bar along x, its left half on bone0 and its right half on bone1, whose joint is at the
    origin; the animation "bend" turns bone1 a quarter about z over one second."""
    vertices = []
    for (x0, x1, bone) in ((-1.0, 0.0, 0.0), (0.0, 1.5, 1.0)):
        for x, y in ((x0, -0.2), (x1, -0.2), (x1, 0.2), (x0, 0.2)):
            vertices += [x, y, 0.0, 0.0, 0.0, 1.0, 0.5, 0.5, 1.0, 0.0, bone, 0.0]
    rest = {"keytime": 0.0, "rotation": [0.0, 0.0, 0.0, 1.0], "scale": [1.0, 1.0, 1.0], "translation": [0.0, 0.0, 0.0]}
    bent = dict(rest, keytime=1.0, rotation=[0.0, 0.0, 0.70710678, 0.70710678])
    bones = {"id": "bone0", "transform": IDENTITY, "children": [{"id": "bone1", "transform": IDENTITY}]}
    return {
        "meshes": [{"attributes": QUAD_ATTRIBUTES, "vertices": vertices,
                    "parts": [{"id": "bar", "indices": [0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7],
                               "aabb": [-1.0, -2.0, -1.0, 2.0, 2.0, 1.0]}]}],
        "materials": [{"id": "red", "textures": [
            {"id": "red", "filename": "red.png", "type": "DIFFUSE", "wrapU": "CLAMP", "wrapV": "CLAMP"}]}],
        "nodes": [dict(bones, skeleton=True),
                  {"id": "bar", "skeleton": False, "transform": IDENTITY, "parts": [
                      {"meshpartid": "bar", "materialid": "red", "bones": [
                          {"node": "bone0", "transform": IDENTITY}, {"node": "bone1", "transform": IDENTITY}]}]}],
        "skin": {"bones": [{"node": "bone0", "bindshape": IDENTITY}, {"node": "bone1", "bindshape": IDENTITY}],
                 "root": bones},
        "animations": [{"id": "bend", "length": 1.0, "bones": [{"boneId": "bone1", "keyframes": [rest, bent]}]}],
    }


def too_many_vertices_obj():
    """65,537 distinct positions, all used by faces: one more vertex than 16-bit indices reach."""
    count = 65537
    lines = ["v %d 0 0" % i for i in range(count)]
    corners = list(range(1, count + 1)) + [1, 2]
    lines += ["f %d %d %d" % tuple(corners[i:i + 3]) for i in range(0, len(corners) - 2, 3)]
    return "\n".join(lines) + "\n"


def write(folder, name, content):
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(os.path.join(folder, name), mode) as out:
        out.write(content)


def write_fixtures(folder):
    quad = skinned_quad()
    for minor in (1, 2, 3, 4, 5, 6, 10):
        write(folder, "quad-0.%d.k3b" % minor, write_k3b(quad, (0, minor)))
    for version in ("1.2", "0.2", "0.3", "0.4", "0.5", "0.6"):
        write(folder, "quad-%s.k3t" % version, write_k3t(quad, version))

    write(folder, "empty-reference-id.k3b", write_k3b(quad, empty_reference_id=True))
    other = copy.deepcopy(quad)
    other["meshes"][0]["parts"][0]["id"] = "other"
    write(folder, "two-mesh-sections.k3b", write_k3b(quad, second_meshes=other))
    write(folder, "cut-part-count.k3b", write_k3b(quad, cut_at_part_count=True))
    write(folder, "no-materials.k3b", write_k3b(quad, counts={"materials": 0}))
    write(folder, "unnamed-material.k3b", write_k3b(tree_with_unnamed_material()))
    write(folder, "unnamed-material.k3t", write_k3t(tree_with_unnamed_material()))
    three = copy.deepcopy(quad)
    three["animations"].append({"id": "jump", "length": 3.0, "bones": [
        {"boneId": "tip", "keyframes": [key(0.0, 1.0, 3.0, 1.0)]}]})
    write(folder, "three-animations-0.4.k3b", write_k3b(three, (0, 4)))
    without_nodes = dict(quad, nodes=None)
    write(folder, "no-nodes.k3b", write_k3b(without_nodes))
    write(folder, "no-nodes.k3t", write_k3t(without_nodes))
    write(folder, "no-skin-0.1.k3b", write_k3b(dict(quad, skin=None), (0, 1)))
    for field in ("references", "attributes", "vertices", "indices", "parts", "meshes", "materials", "textures",
                  "nodes", "children", "bones", "links", "animations", "animation bones", "keys"):
        write(folder, "huge-%s-0.4.k3b" % field.replace(" ", "-"), write_k3b(quad, (0, 4), counts={field: 0xFFFFFFFF}))

    for field in ("vertexsize", "indexnum"):
        doc = k3t_document(quad, "1.2")
        doc["mesh"][0]["body"][0][field] = 2147483647
        write(folder, "huge-%s.k3t" % field, json.dumps(doc))
    doc = k3t_document(quad, "0.3")
    doc["animations"][1]["id"] = "walk"
    doc["animations"][1]["length"] = 7.0
    write(folder, "same-animation-ids-0.3.k3t", json.dumps(doc))
    doc = k3t_document(quad, "0.6")
    doc["meshes"][0]["parts"][0]["aabb"] = [9.0, 9.0, 9.0, 10.0, 10.0]
    write(folder, "five-number-aabb.k3t", json.dumps(doc))
    doc["nodes"][0]["skeleton"] = False
    write(folder, "no-skeleton-flags.k3t", json.dumps(doc))
    doc = k3t_document(quad, "0.2")
    doc["material"] = []
    write(folder, "empty-material-0.2.k3t", json.dumps(doc))
    doc["material"] = [{"textures": ""}]
    write(folder, "empty-texture-name.k3t", json.dumps(doc))
    doc = k3t_document(quad, "0.6")
    doc["animations"][0]["bones"] = [{"boneId": "bone0", "keyframes": [{"keytime": 0.5, "rotation": [0, 0, 0, 1]}]}]
    write(folder, "rotation-only-key.k3t", json.dumps(doc))
    doc = k3t_document(quad, "0.6")
    doc["meshes"][0]["parts"][0]["indices"][0] = 65537
    write(folder, "index-65537.k3t", json.dumps(doc))

    write(folder, "red.png", solid_png(255, 0, 0))
    red = {"id": "red", "filename": "red.png", "type": "DIFFUSE", "wrapU": "REPEAT", "wrapV": "CLAMP"}
    write(folder, "red-cube.k3b", write_k3b(textured_cube([red])))
    write(folder, "red-cube.K3B", write_k3b(textured_cube([red])))
    write(folder, "glass-cube.k3b", write_k3b(textured_cube(
        [red, {"id": "alpha", "filename": "red.png", "type": "TRANSPARENCY", "wrapU": "CLAMP", "wrapV": "CLAMP"}])))
    # A cube whose material is a colour only: light blue, without a picture.
    colored = textured_cube([])
    colored["materials"][0]["diffuse"] = [0.2, 0.6, 1.0]
    write(folder, "color-cube.k3b", write_k3b(colored))
    write(folder, "color-cube.k3t", write_k3t(colored))
    write(folder, "color-cube.obj", write_obj(colored, "color-cube.mtl", quads=True))
    write(folder, "color-cube.mtl", write_mtl(colored))
    # Cubes without normals, which light cannot shade: a red colour-only one, one showing
    # "red.png", and a positions-only one without materials.
    flat = without_attributes(colored, {"VERTEX_ATTRIB_NORMAL", "VERTEX_ATTRIB_TEX_COORD"})
    flat["materials"][0]["diffuse"] = [0.9, 0.1, 0.1]
    write(folder, "flat-color-cube.obj", write_obj(flat, "flat-color-cube.mtl", quads=True))
    write(folder, "flat-color-cube.mtl", write_mtl(flat))
    flat_textured = without_attributes(textured_cube([red]), {"VERTEX_ATTRIB_NORMAL"})
    write(folder, "flat-textured-cube.obj", write_obj(flat_textured, "flat-textured-cube.mtl", quads=True))
    write(folder, "flat-textured-cube.mtl", write_mtl(flat_textured))
    write(folder, "positions-cube.k3t",
          write_k3t(dict(without_attributes(colored, {"VERTEX_ATTRIB_NORMAL", "VERTEX_ATTRIB_TEX_COORD"}),
                         materials=[])))
    write(folder, "model-tree.k3b", write_k3b(model_tree()))
    write(folder, "bent-bar.k3b", write_k3b(bent_bar()))
    # One bone more than the skinning programs hold.
    write(folder, "chain-61.k3b", write_k3b(skinned_chain(61)))

    box = cube()
    write(folder, "cube.obj", write_obj(box, "cube.mtl", quads=True))
    write(folder, "cube.mtl", write_mtl(box))
    write(folder, "too-many-vertices.obj", too_many_vertices_obj())


def write_bench(folder):
    grid = big_mesh()
    write(folder, "grid.k3b", write_k3b(grid))
    write(folder, "grid.k3t", write_k3t(grid, indent=None))
    write(folder, "grid.obj", write_obj(grid, "grid.mtl"))
    write(folder, "grid.mtl", write_mtl(grid))
    write(folder, "chain-30.k3b", write_k3b(skinned_chain()))
    write(folder, "red.png", solid_png(255, 0, 0))
    write(folder, "red-cube.k3b", write_k3b(textured_cube([
        {"id": "red", "filename": "red.png", "type": "DIFFUSE", "wrapU": "REPEAT", "wrapV": "CLAMP"}])))


def write_fuzz_seeds(folder):
    """Every version of the quad; OBJ seeds are the OBJ text, a zero byte and the library text,
    which the fuzz program stores as "fuzz.mtl"."""
    quad = skinned_quad()
    for kind in ("k3b", "k3t", "obj"):
        os.makedirs(os.path.join(folder, kind), exist_ok=True)
    for minor in (1, 2, 3, 4, 5, 6):
        write(folder, "k3b/quad-0.%d.k3b" % minor, write_k3b(quad, (0, minor)))
    for version in ("1.2", "0.2", "0.3", "0.6"):
        write(folder, "k3t/quad-%s.k3t" % version, write_k3t(quad, version, indent=None))
    box = cube()
    write(folder, "obj/cube", (write_obj(box, "fuzz.mtl", quads=True) + "\0" + write_mtl(box)).encode())
    write(folder, "obj/quad", (write_obj(quad, "fuzz.mtl") + "\0" + write_mtl(quad)).encode())


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    if "--bench" in sys.argv[2:]:
        write_bench(folder)
    elif "--fuzz-seeds" in sys.argv[2:]:
        write_fuzz_seeds(folder)
        return
    else:
        write_fixtures(folder)
    with open(os.path.join(folder, "fixtures.stamp"), "w") as stamp:
        stamp.write("written\n")


if __name__ == "__main__":
    main()
