#!/usr/bin/env python3
"""Reads Halvex.exe's resources, imports and header back from the built file."""

import os
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

EXE = sys.argv.pop(1) if len(sys.argv) > 1 else "Halvex.exe"
OBJDUMP = os.environ.get("OBJDUMP", "x86_64-w64-mingw32-objdump")

# What a clean Windows 7 SP1 to 11 has: no runtime DLL beside the system's.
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
        # Windows 8.1 and early 10 read only the older entry.
        older = root.find(".//{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware")
        self.assertEqual(older.text.lower(), "true/pm")
        systems = {element.get("Id") for element in
                   root.iter("{urn:schemas-microsoft-com:compatibility.v1}supportedOS")}
        self.assertEqual(systems, {
            "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
            "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
            "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
        })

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


def imports():
    """{dll: [function, ...]} of the file's import tables, DLL names in lower case."""
    dump = subprocess.run([OBJDUMP, "-p", EXE], capture_output=True, text=True, check=True).stdout
    tables = {}
    dll = None
    for line in dump.splitlines():
        named = re.match(r"\tDLL Name: (\S+)", line)
        if named:
            dll = tables.setdefault(named.group(1).lower(), [])
            continue
        function = re.match(r"\t[0-9a-f]+\t\s*\d+\s+(\S+)$", line)
        if function and dll is not None:
            dll.append(function.group(1))
        elif line and not line[0].isspace():
            dll = None  # the next part of the dump
    return tables


def windows7_exports():
    listed = set()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows7-sp1-imports.txt")) as listing:
        for line in listing:
            if line.strip() and not line.startswith("#"):
                dll, function = line.split()
                listed.add((dll, function))
    return listed


# The functions newer than Windows 7 that the program calls where the system
# has them. None may be imported, or the loader refuses the program before it
# starts; framework/win32/Win32NewerFunctions.cpp looks each one up by name.
RESOLVED_AT_RUN_TIME = {
    "user32.dll": ["GetDpiForWindow", "AdjustWindowRectExForDpi", "GetSystemMetricsForDpi"],
    "shcore.dll": ["GetDpiForMonitor"],
}

# DLLs that the program loads when it first needs them, not at start, so that
# they do not delay the first window (framework/win32/Win32Shell.cpp).
LOADED_ON_FIRST_USE = {
    "shell32.dll": ["ShellExecuteA"],
}


class Imports(unittest.TestCase):
    def test_only_system_dlls(self):
        dlls = set(imports())
        self.assertTrue(dlls)
        self.assertLessEqual(dlls, SYSTEM_DLLS, f"imports beyond the system's: {sorted(dlls - SYSTEM_DLLS)}")

    def test_every_import_exists_on_windows_7_sp1(self):
        found = {(dll, function) for dll, functions in imports().items() for function in functions}
        self.assertGreater(len(found), 50)
        missing = sorted(found - windows7_exports())
        self.assertEqual(missing, [], "imported, but not in windows7-sp1-imports.txt")

    def test_newer_functions_are_looked_up_by_name_instead(self):
        imported = imports()
        with open(EXE, "rb") as exe:
            data = exe.read()
        for dll, functions in RESOLVED_AT_RUN_TIME.items():
            for function in functions:
                self.assertNotIn(function, imported.get(dll, []))
                self.assertIn(b"\x00" + function.encode() + b"\x00", data, f"{function} is not looked up")
        self.assertIn("shcore.dll".encode("utf-16-le"), data)

    def test_dlls_loaded_on_first_use_are_not_imported(self):
        imported = imports()
        with open(EXE, "rb") as exe:
            data = exe.read()
        for dll, functions in LOADED_ON_FIRST_USE.items():
            self.assertNotIn(dll, imported, f"{dll} would be loaded at start")
            self.assertIn(dll.encode("utf-16-le"), data)
            for function in functions:
                self.assertIn(b"\x00" + function.encode() + b"\x00", data, f"{function} is not looked up")


def pe_header():
    """(file header, optional header) of the PE file as bytes."""
    with open(EXE, "rb") as exe:
        data = exe.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\x00\x00":
        raise AssertionError("no PE signature")
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    return data[pe + 4:pe + 24], data[pe + 24:pe + 24 + optional_size]


class Header(unittest.TestCase):
    def test_claims_windows_7_as_the_oldest_system(self):
        _, optional = pe_header()
        self.assertEqual(struct.unpack_from("<H", optional, 0)[0], 0x20B, "not PE32+")
        os_version = struct.unpack_from("<HH", optional, 40)
        subsystem_version = struct.unpack_from("<HH", optional, 48)
        subsystem = struct.unpack_from("<H", optional, 68)[0]
        self.assertEqual(os_version, (6, 1))
        self.assertEqual(subsystem_version, (6, 1))
        self.assertEqual(subsystem, 2, "not a Windows GUI program")

    def test_security_flags(self):
        _, optional = pe_header()
        flags = struct.unpack_from("<H", optional, 70)[0]
        expected = {"HIGH_ENTROPY_VA": 0x0020, "DYNAMIC_BASE": 0x0040, "NX_COMPAT": 0x0100,
                    "TERMINAL_SERVER_AWARE": 0x8000}
        for name, bit in expected.items():
            self.assertTrue(flags & bit, f"{name} missing from DllCharacteristics {flags:#06x}")
        # DYNAMIC_BASE moves the image only if the file keeps its relocations.
        base_relocations = struct.unpack_from("<II", optional, 112 + 5 * 8)
        self.assertGreater(base_relocations[1], 0, "no base relocations")

    def test_size_at_most_160_kib(self):
        size = os.path.getsize(EXE)
        self.assertLessEqual(size, 160 * 1024, f"{size:,} bytes")


if __name__ == "__main__":
    unittest.main()
