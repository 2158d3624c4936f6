#!/usr/bin/env python3
"""Installs the Linux build, and makes and opens its packages, as a user or a
packager would. Usage: packages_test.py BUILD-DIR [WINDOWS-ZIP-BUILD-DIR]"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import drawn_icons
from x11 import Display

BUILD = Path(sys.argv.pop(1))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, check=True, **kwargs)


def png_size(path):
    data = path.read_bytes()
    assert data.startswith(b"\x89PNG\r\n\x1a\n"), path
    return struct.unpack(">II", data[16:24])


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.prefix = Path(cls.scratch.name)
        run("cmake", "--install", str(BUILD), "--prefix", str(cls.prefix))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_files_stand_in_the_standard_places(self):
        files = sorted(str(p.relative_to(self.prefix)) for p in self.prefix.rglob("*") if p.is_file())
        self.assertEqual(files, sorted([
            "bin/halvex",
            "bin/halvex-orders",
            "share/applications/halvex.desktop",
            "share/doc/halvex/README.md",
            "share/doc/halvex/changelog.gz",
            "share/doc/halvex/copyright",
            *(f"share/icons/hicolor/{size}x{size}/apps/halvex.png" for size in ICON_SIZES),
            "share/man/man1/halvex-orders.1.gz",
            "share/man/man1/halvex.1.gz",
            "share/metainfo/org.example.halvex.metainfo.xml",
        ]))
        self.assertTrue(os.access(self.prefix / "bin/halvex", os.X_OK))
        self.assertEqual(run(str(self.prefix / "bin/halvex-orders"), "851983", "attack").stdout, "attack\n851983\n")
        for size in ICON_SIZES:
            self.assertEqual(png_size(self.prefix / f"share/icons/hicolor/{size}x{size}/apps/halvex.png"),
                             (size, size))

    def test_desktop_entry_and_metainfo_validate(self):
        entry = self.prefix / "share/applications/halvex.desktop"
        result = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("error", result.stdout.lower())
        self.assertIn("Exec=halvex\n", entry.read_text())
        self.assertIn("Icon=halvex\n", entry.read_text())
        metainfo = self.prefix / "share/metainfo/org.example.halvex.metainfo.xml"
        result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", str(metainfo)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Pedantic notes leave the exit status at 0.
        self.assertNotRegex(result.stdout, r"(?m)^[EWIP]: ")


class DebianPackage(unittest.TestCase):
    def test_installs_into_a_root_and_its_halvex_shows_its_window(self):
        with tempfile.TemporaryDirectory() as scratch:
            out = Path(scratch) / "out"
            run("cpack", "-G", "DEB", "-B", str(out), cwd=BUILD)
            (deb,) = out.glob("halvex_*.deb")
            depends = run("dpkg-deb", "-f", str(deb), "Depends").stdout
            for runtime in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6"):
                self.assertIn(runtime, depends)

            root = Path(scratch) / "root"
            run("dpkg-deb", "-x", str(deb), str(root))
            listed = run("dpkg-deb", "-c", str(deb)).stdout
            self.assertIn("./usr/bin/halvex\n", listed)
            self.assertIn("./usr/bin/halvex-orders\n", listed)
            self.assertEqual(run(str(root / "usr/bin/halvex-orders"), "--search", "spiritlink").stdout,
                             "854299\tspiritlink\n")
            self.assertIn("./usr/share/applications/halvex.desktop", listed)

            with Display() as display:
                with display.started([str(root / "usr/bin/halvex")]) as program:
                    window = display.find_window("Halvex")
                    self.assertEqual(display.geometry(window)[2:], (271, 69))
                    width, height, pixels = display.icon(window)
                    self.assertEqual((width, height), (32, 32))
                    self.assertEqual(drawn_icons.differences(pixels, drawn_icons.main_window()), 0)
                    display.close(window)
                    self.assertEqual(program.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
