#!/usr/bin/env python3
"""Makes the packages twice from the same source, as `make package` does, in
two folders of different depth, under different umasks and time zones and a
while apart, and checks that both give the same bytes: the packages and every
program they are made from. Usage: reproducible_test.py SOURCE-DIR"""

import difflib
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
import zipfile
from pathlib import Path

SOURCE = Path(sys.argv.pop(1)).resolve()

# Folder, umask, time zone. The second zone is a POSIX rule, so it needs no
# time zone data: 13:45 ahead of UTC, which moves every local time and date.
BUILDS = [("one", 0o022, "UTC"), ("two/folders/deeper", 0o002, "XST-13:45")]

# Make and CTest hand their settings down; the builds start afresh.
INHERITED = ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "SOURCE_DATE_EPOCH", "TZ")


def git(*args, cwd=SOURCE):
    return subprocess.run(["git", *args], cwd=cwd, capture_output=True, check=True).stdout


def copy_source(dest):
    """A clone at the source's last commit, holding its working tree as it stands."""
    git("clone", "--quiet", "--shared", str(SOURCE), str(dest))
    for name in git("ls-files", "-z", "--cached", "--others", "--exclude-standard").decode().split("\0"):
        if not name:
            continue
        source, target = SOURCE / name, dest / name
        if not source.exists():
            target.unlink(missing_ok=True)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)
        shutil.copymode(source, target)


def make_packages(tree, umask, zone):
    env = {k: v for k, v in os.environ.items() if k not in INHERITED}
    env["TZ"] = zone
    result = subprocess.run(["make", "-C", str(tree), "package"], env=env, capture_output=True, text=True,
                            preexec_fn=lambda: os.umask(umask))
    if result.returncode != 0:
        raise AssertionError(f"make package in {tree} failed:\n{result.stdout[-4000:]}\n{result.stderr[-4000:]}")


def outputs(tree):
    """The packages, the programs and the site in the build folders, by path relative to tree."""
    found = {}
    for build in ("build/linux", "build/windows", "build/web"):
        for path in sorted((tree / build).rglob("*")):
            parts = set(path.relative_to(tree).parts)
            if not path.is_file() or parts & {"CMakeFiles", "_CPack_Packages"}:
                continue
            with path.open("rb") as f:
                magic = f.read(4)
            program = os.access(path, os.X_OK) and (magic == b"\x7fELF" or magic[:2] == b"MZ")
            # The site's files, the WebAssembly module and the service worker's cache name among them.
            site = path.parent.name == "site"
            if program or site or path.parent.name == "packages":
                found[str(path.relative_to(tree))] = path
    return found


def deb_members(path):
    """The .deb's ar members and the entries of its two tar archives, one line each."""
    lines = []
    data = path.read_bytes()
    offset = 8
    while offset < len(data):
        header = data[offset:offset + 60]
        name, size = header[:16].decode().strip(), int(header[48:58])
        lines.append(f"ar {header[:58].decode()}")
        member = data[offset + 60:offset + 60 + size]
        if name.startswith(("control.tar", "data.tar")):
            with tarfile.open(fileobj=io.BytesIO(member)) as tar:
                for entry in tar:
                    content = tar.extractfile(entry).read() if entry.isfile() else b""
                    lines.append(f"{name} {entry.name} {entry.mode:o} {entry.uid}:{entry.gid} {entry.mtime} "
                                 f"{hashlib.sha256(content).hexdigest()[:16]}")
        offset += 60 + size + size % 2
    return lines


def zip_members(path):
    with zipfile.ZipFile(path) as z:
        return [f"{i.filename} {i.date_time} {i.external_attr:o} {i.CRC:08x}" for i in z.infolist()]


def members(path):
    if path.suffix == ".deb":
        return deb_members(path)
    if path.suffix in (".zip", ".vsix"):
        return zip_members(path)
    return []


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class Reproducible(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory()
        cls.addClassCleanup(scratch.cleanup)
        cls.trees = []
        for folder, umask, zone in BUILDS:
            tree = Path(scratch.name) / folder / "halvex"
            tree.parent.mkdir(parents=True)
            copy_source(tree)
            make_packages(tree, umask, zone)
            cls.trees.append(tree)
        cls.epoch = int(git("log", "-1", "--format=%ct"))

    def test_both_builds_give_the_same_bytes(self):
        first, second = (outputs(tree) for tree in self.trees)
        self.assertEqual(sorted(first), sorted(second))
        kinds = {Path(name).suffix for name in first}
        self.assertLessEqual({".deb", ".zip", ".vsix", ".exe", "", ".wasm"}, kinds, sorted(first))
        self.assertIn("build/web/packages/Halvex-1.3.0-web.zip", first)
        self.assertIn("build/linux/packages/halvex-orders-1.3.0-linux-x64.vsix", first)
        self.assertIn("build/linux/packages/halvex-orders-1.3.0-web.vsix", first)
        self.assertIn("build/linux/packages/halvex-orders-1.3.0.vsix", first)
        self.assertIn("build/windows/packages/halvex-orders-1.3.0-win32-x64.vsix", first)

        differing = []
        print(f"\n{'sha256, build one':64}  {'sha256, build two':64}  file")
        for name in sorted(first):
            sums = sha256(first[name]), sha256(second[name])
            print(f"{sums[0]}  {sums[1]}  {name}")
            if sums[0] != sums[1]:
                diff = difflib.unified_diff(members(first[name]), members(second[name]), lineterm="", n=0)
                differing.append("\n".join([name, *diff]))
        self.assertEqual(differing, [], "\n\n".join(differing))

    def test_package_entries_carry_the_last_commits_time(self):
        packages = outputs(self.trees[1])
        (deb,) = [p for n, p in packages.items() if n.endswith(".deb")]
        archives = [p for n, p in packages.items() if n.endswith((".zip", ".vsix"))]
        self.assertEqual(len(archives), 6, archives)
        times = {line[3:].split()[1] if line.startswith("ar ") else line.split()[-2] for line in deb_members(deb)}
        self.assertEqual(times, {str(self.epoch)})
        for archive in archives:
            with zipfile.ZipFile(archive) as z:
                # Zip times are two-second steps of a calendar time: UTC here.
                expected = time.gmtime(self.epoch - self.epoch % 2)[:6]
                self.assertEqual({i.date_time for i in z.infolist()}, {expected}, archive.name)

    def test_the_site_zip_holds_the_site_sorted_and_readable(self):
        tree = self.trees[1]
        site = tree / "build/web/site"
        with zipfile.ZipFile(tree / "build/web/packages/Halvex-1.3.0-web.zip") as z:
            entries = z.infolist()
            names = [i.filename for i in entries]
            self.assertEqual(names, sorted(names))
            self.assertEqual(names, [f"Halvex-1.3.0-web/{p.name}" for p in sorted(site.iterdir())])
            # Built under umask 002: the zip still says rw-r--r--.
            self.assertEqual({i.external_attr >> 16 for i in entries}, {0o100644})
            for entry in entries:
                self.assertEqual(z.read(entry), (site / Path(entry.filename).name).read_bytes(), entry.filename)


if __name__ == "__main__":
    unittest.main()
