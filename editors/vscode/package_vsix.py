#!/usr/bin/env python3
"""Packs one package of the extension with vsce, failing on any warning it
gives: the named FILEs of the stage and MANIFEST as its package.json, put
together afresh in a folder of their own beside VSIX, so that a file no
longer packed cannot stay behind in it. TARGET is a platform as vsce names
it (linux-x64, win32-x64, web), or universal for a package without one.
Then it rewrites the package so that its bytes depend on its files alone:
members in sorted order, dated EPOCH (the last commit's time) as a UTC
calendar time, the server executable by all and every other file readable
by all and writable by its owner, with no extra fields. vsce sorts and dates
its members by SOURCE_DATE_EPOCH itself, but takes each file's mode from the
disk, where the checkout's umask set it.

Usage: package_vsix.py NODE STAGE MANIFEST TARGET VSIX BASE-CONTENT-URL BASE-IMAGES-URL EPOCH COPY FILE..."""

import os
import re
import shutil
import subprocess
import sys
import time
import zipfile
from pathlib import Path

# The native servers: the one member of a package that runs as a program.
EXECUTABLES = {"extension/server/halvex-orders", "extension/server/halvex-orders.exe"}


def gather(stage, manifest, files, folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    shutil.copyfile(manifest, folder / "package.json")
    for name in files:
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(stage / name, folder / name)


def vsce(node, stage, folder, target, out, content_url, images_url):
    command = [
        node, str(stage / "node_modules/@vscode/vsce/vsce"), "package", "--no-dependencies",
        *([] if target == "universal" else ["--target", target]),
        "--out", str(out), "--baseContentUrl", content_url, "--baseImagesUrl", images_url,
    ]
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    said = result.stdout + result.stderr
    sys.stdout.write(said)
    if result.returncode != 0:
        sys.exit(f"package_vsix.py: vsce failed with status {result.returncode}")
    warnings = [line for line in said.splitlines() if re.search(r"\bWARNING\b|\bnpm warn\b", line, re.IGNORECASE)]
    if warnings:
        sys.exit("package_vsix.py: vsce warned, and a warning fails the package:\n" + "\n".join(warnings))


def rewrite(unpacked, archive, epoch):
    date = time.gmtime(int(epoch) if epoch else time.time())[:6]
    partial = archive.with_name(archive.name + ".part")
    with zipfile.ZipFile(unpacked) as source, zipfile.ZipFile(partial, "w") as packed:
        for name in sorted(source.namelist()):
            member = zipfile.ZipInfo(name, date_time=date)
            member.create_system = 3  # Unix, so that the permissions below count
            member.external_attr = (0o100755 if name in EXECUTABLES else 0o100644) << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            packed.writestr(member, source.read(name), compresslevel=9)
    os.replace(partial, archive)


def main():
    node, stage, manifest, target = sys.argv[1], Path(sys.argv[2]).resolve(), Path(sys.argv[3]), sys.argv[4]
    archive = Path(sys.argv[5]).resolve()
    content_url, images_url, epoch, copy, files = sys.argv[6], sys.argv[7], sys.argv[8], Path(sys.argv[9]), sys.argv[10:]
    folder = archive.with_name(archive.name + ".files")
    gather(stage, manifest, files, folder)
    unpacked = archive.with_name(archive.name + ".vsce")
    vsce(node, stage, folder, target, unpacked, content_url, images_url)
    rewrite(unpacked, archive, epoch)
    unpacked.unlink()
    copy.parent.mkdir(parents=True, exist_ok=True)
    copy.write_bytes(archive.read_bytes())


if __name__ == "__main__":
    main()
