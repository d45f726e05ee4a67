#!/usr/bin/env python3
"""Writes the update manifests of a folder of game resources: "project.manifest" (every file with
its MD5 as "md5", so the engine can check each download) and "version.manifest" (the version keys
only). Standard library only.

    make_manifest.py FOLDER --package-url URL [--manifest-url URL] [--version-url URL]
        [--version V] [--group ID=VERSION]... [--engine-version V] [--search-path P]...
        [--compressed PATH]... [--out DIR]
    make_manifest.py zip FOLDER ARCHIVE      # packs FOLDER's content into the zip ARCHIVE

Asset keys and paths are the files' paths relative to FOLDER, with "/" separators; the two
manifests themselves and hidden files are left out. --compressed marks a listed zip archive, which
the hot updater unpacks into its own folder after downloading it. The manifests go to --out
(default: FOLDER).
"""
import argparse
import hashlib
import json
import os
import sys
import zipfile

MANIFEST_NAMES = ("project.manifest", "version.manifest")


def md5_of(path):
    digest = hashlib.md5()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def relative_files(folder):
    """Every file below the folder, relative with "/" separators, sorted; hidden ones left out."""
    found = []
    for base, folders, files in os.walk(folder):
        folders[:] = sorted(d for d in folders if not d.startswith("."))
        for name in files:
            if name.startswith(".") or name in MANIFEST_NAMES and base == folder:
                continue
            found.append(os.path.relpath(os.path.join(base, name), folder).replace(os.sep, "/"))
    return sorted(found)


def version_keys(args):
    keys = {
        "packageUrl": args.package_url,
        "remoteManifestUrl": args.manifest_url,
        "remoteVersionUrl": args.version_url,
        "version": args.version,
    }
    if args.group:
        keys["groupVersions"] = dict(g.split("=", 1) for g in args.group)
    if args.engine_version:
        keys["engineVersion"] = args.engine_version
    return keys


def make_manifests(args):
    folder = args.folder
    out = args.out or folder
    compressed = set(p.replace(os.sep, "/") for p in args.compressed)
    assets = {}
    for path in relative_files(folder):
        entry = {"md5": md5_of(os.path.join(folder, path))}
        if path in compressed:
            entry["compressed"] = True
        assets[path] = entry
    missing = compressed - set(assets)
    if missing:
        sys.exit("make_manifest: not in the folder: " + ", ".join(sorted(missing)))
    project = version_keys(args)
    project["assets"] = assets
    project["searchPaths"] = args.search_path
    version = version_keys(args)
    os.makedirs(out, exist_ok=True)
    for name, document in (("project.manifest", project), ("version.manifest", version)):
        with open(os.path.join(out, name), "w") as f:
            json.dump(document, f, indent=4)
            f.write("\n")


def make_zip(folder, archive):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for base, folders, files in os.walk(folder):
            folders.sort()
            relative_base = os.path.relpath(base, folder)
            if relative_base != ".":
                z.write(base, relative_base.replace(os.sep, "/") + "/")
            for name in sorted(files):
                path = os.path.join(base, name)
                z.write(path, os.path.relpath(path, folder).replace(os.sep, "/"))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "zip":
        make_zip(sys.argv[2], sys.argv[3])
        return
    parser = argparse.ArgumentParser(description="Writes project.manifest and version.manifest.")
    parser.add_argument("folder")
    parser.add_argument("--package-url", required=True)
    parser.add_argument("--manifest-url", default="")
    parser.add_argument("--version-url", default="")
    parser.add_argument("--version", default="1.0")
    parser.add_argument("--group", action="append", default=[], metavar="ID=VERSION")
    parser.add_argument("--engine-version", default="")
    parser.add_argument("--search-path", action="append", default=[])
    parser.add_argument("--compressed", action="append", default=[], metavar="PATH")
    parser.add_argument("--out")
    make_manifests(parser.parse_args())


if __name__ == "__main__":
    main()
