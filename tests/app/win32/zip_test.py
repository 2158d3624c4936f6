#!/usr/bin/env python3
"""Makes the Windows zip and reads back what it holds. Usage: zip_test.py BUILD-DIR"""

import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

BUILD = Path(sys.argv.pop(1))


class WindowsZip(unittest.TestCase):
    def test_holds_the_programs_the_readme_and_the_licence(self):
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run(["cpack", "-G", "ZIP", "-B", scratch], cwd=BUILD, capture_output=True, check=True)
            (archive,) = Path(scratch).glob("Halvex-*-windows-x64.zip")
            with zipfile.ZipFile(archive) as z:
                names = sorted(Path(name).name for name in z.namelist())
                self.assertEqual(names, ["Halvex.exe", "LICENSE", "README.md", "halvex-orders.exe"])
                for program in ("Halvex.exe", "halvex-orders.exe"):
                    (exe,) = [name for name in z.namelist() if name.endswith("/" + program)]
                    self.assertTrue(z.read(exe).startswith(b"MZ"))
                # Side by side, in the one folder.
                self.assertEqual(len({str(Path(name).parent) for name in z.namelist()}), 1)


if __name__ == "__main__":
    unittest.main()
