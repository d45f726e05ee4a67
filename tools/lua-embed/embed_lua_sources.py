#!/usr/bin/env python3
"""Writes a C++ file holding Lua modules' source texts, so the engine can compile them at start-up
without any file on disk.

    embed_lua_sources.py --out FILE.cpp --table NAME MODULE=PATH [MODULE=PATH ...]

Each module's chunk is named "@" plus its path relative to the Lua folder ("@socket/http.lua"),
so its errors name its file.
"""

import argparse


def chunk_name(module):
    return "@" + module.replace(".", "/") + ".lua"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("modules", nargs="+")
    args = parser.parse_args()

    lines = [
        "// Written by tools/lua-embed/embed_lua_sources.py; do not edit.",
        '#include "kite/scripting/lua-modules/EmbeddedLuaSource.h"',
        "",
        "namespace kite::luamodules {",
        "",
        "namespace {",
    ]
    entries = []
    for index, pair in enumerate(args.modules):
        module, path = pair.split("=", 1)
        with open(path, "rb") as source:
            data = source.read()
        body = ",".join(str(byte) for byte in data)
        lines.append("const unsigned char kSource%d[] = {%s};" % (index, body))
        entries.append('    {"%s", "%s", reinterpret_cast<const char*>(kSource%d), sizeof kSource%d},'
                       % (module, chunk_name(module), index, index))
    lines += ["} // namespace", "", "const EmbeddedLuaSource %s[] = {" % args.table] + entries
    lines += ["    {nullptr, nullptr, nullptr, 0},", "};", "", "} // namespace kite::luamodules", ""]
    with open(args.out, "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
