#!/usr/bin/env python3
"""Reads Halvex.exe's resources and imports back from the built file."""

import os
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

EXE = sys.argv.pop(1) if len(sys.argv) > 1 else "Halvex.exe"
OBJDUMP = os.environ.get("OBJDUMP", "x86_64-w64-mingw32-objdump")

# What a clean Windows 10 or 11 has: no runtime DLL beside the system's.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "comctl32.dll", "msvcrt.dll",
               "advapi32.dll", "ole32.dll", "shlwapi.dll"}


def resource(kind, name):
    return subprocess.run(["wrestool", "-x", f"--type={kind}", f"--name={name}", "--raw", EXE],
                          capture_output=True, check=True).stdout


def version_blocks(data, offset=0, end=None):
    """Yields (key, value bytes, children offset, end) for each version block in data[offset:end]."""
    end = len(data) if end is None else end
    while offset + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            return
        key_end = data.index(b"\x00\x00", offset + 6)
        while (key_end - offset - 6) % 2:
            key_end = data.index(b"\x00\x00", key_end + 1)
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        yield key, data[value_start:value_start + value_size], (value_start + value_size + 3) & ~3, offset + length
        offset = (offset + length + 3) & ~3


def version_strings(record):
    """The StringFileInfo pairs of a VS_VERSIONINFO record, as a dict."""
    pairs = {}
    for _, _, children, end in version_blocks(record):
        for block, _, tables, block_end in version_blocks(record, children, end):
            if block != "StringFileInfo":
                continue
            for _, _, strings, table_end in version_blocks(record, tables, block_end):
                for key, value, _, _ in version_blocks(record, strings, table_end):
                    pairs[key] = value.decode("utf-16-le").rstrip("\x00")
    return pairs


class Resources(unittest.TestCase):
    def test_version_record(self):
        record = resource(16, 1)
        fixed = record.index(struct.pack("<I", 0xFEEF04BD))
        _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", record, fixed)
        self.assertEqual((file_ms, file_ls), (0x00010003, 0x00000000))
        self.assertEqual((product_ms, product_ls), (0x00010003, 0x00000000))
        strings = version_strings(record)
        self.assertEqual(strings["FileDescription"], "Converts Warcraft III orders.")
        self.assertEqual(strings["ProductName"], "Halvex")
        self.assertEqual(strings["InternalName"], "Halvex")
        self.assertEqual(strings["OriginalFilename"], "Halvex.exe")
        self.assertEqual(strings["FileVersion"], "1.3.0.0")
        self.assertEqual(strings["ProductVersion"], "1.3.0.0")
        self.assertEqual(strings["LegalTrademarks"], "")
        self.assertTrue(strings["CompanyName"])

    def test_manifest(self):
        ns = {"a": "urn:schemas-microsoft-com:asm.v1"}
        root = ElementTree.fromstring(resource(24, 1))
        identity = root.find("a:assemblyIdentity", ns)
        self.assertEqual((identity.get("type"), identity.get("version"), identity.get("processorArchitecture")),
                         ("win32", "1.0.0.0", "*"))
        controls = root.find("a:dependency/a:dependentAssembly/a:assemblyIdentity", ns)
        self.assertEqual(controls.get("name"), "Microsoft.Windows.Common-Controls")
        self.assertEqual(controls.get("version"), "6.0.0.0")
        self.assertEqual(controls.get("processorArchitecture"), "*")
        self.assertEqual(controls.get("language"), "*")
        awareness = root.find(".//{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness")
        self.assertEqual(awareness.text, "PerMonitorV2")

    def test_icons_with_the_application_icon_first(self):
        listing = subprocess.run(["wrestool", "-l", "--type=14", EXE], capture_output=True, text=True,
                                 check=True).stdout
        names = re.findall(r"--name='([^']+)'", listing)
        self.assertEqual(names, ["HALVEX", "HALVEX_ABOUT", "HALVEX_WINDOW"])
        expected = {"HALVEX": (64, 32), "HALVEX_ABOUT": (32, 4), "HALVEX_WINDOW": (32, 32)}
        for name, (size, bits) in expected.items():
            group = resource(14, name)
            _, _, count = struct.unpack_from("<HHH", group)
            self.assertEqual(count, 1, name)
            width, height, _, _, _, bit_count, _, _ = struct.unpack_from("<BBBBHHIH", group, 6)
            self.assertEqual((width, height, bit_count), (size, size, bits), name)


class Imports(unittest.TestCase):
    def test_only_system_dlls(self):
        dump = subprocess.run([OBJDUMP, "-p", EXE], capture_output=True, text=True, check=True).stdout
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
        self.assertTrue(dlls)
        self.assertLessEqual(dlls, SYSTEM_DLLS, f"imports beyond the system's: {sorted(dlls - SYSTEM_DLLS)}")


if __name__ == "__main__":
    unittest.main()
