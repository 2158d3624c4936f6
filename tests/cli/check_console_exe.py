#!/usr/bin/env python3
"""Reads halvex-orders.exe's headers back: a console program that needs
nothing but the DLLs of Windows itself. Usage: check_console_exe.py EXE"""

import os
import re
import subprocess
import sys
import unittest

EXE = sys.argv.pop(1)
OBJDUMP = os.environ.get("OBJDUMP", "x86_64-w64-mingw32-objdump")

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll"}


class ConsoleProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.headers = subprocess.run([OBJDUMP, "-p", EXE], capture_output=True, text=True, check=True).stdout

    def test_is_a_console_program(self):
        self.assertRegex(self.headers, r"Subsystem\s+00000003\s+\(Windows CUI\)")

    def test_imports_only_system_dlls(self):
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", self.headers)}
        self.assertTrue(dlls)
        self.assertLessEqual(dlls, SYSTEM_DLLS)


if __name__ == "__main__":
    unittest.main()
