#!/usr/bin/env python3
"""The manual page renders without warnings and keeps up with the program:
its version, and every option that --help names.
Usage: manual_test.py HALVEX-ORDERS PAGE"""

import re
import subprocess
import sys
import unittest

PROGRAM, PAGE = sys.argv.pop(1), sys.argv.pop(1)


class ManualPage(unittest.TestCase):
    def test_renders_without_warnings(self):
        result = subprocess.run(["groff", "-man", "-ww", "-z", PAGE], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_matches_the_program(self):
        text = open(PAGE, encoding="utf-8").read()
        version = subprocess.run([PROGRAM, "--version"], capture_output=True, text=True, check=True).stdout.split()[-1]
        self.assertRegex(text.splitlines()[0], r'^\.TH HALVEX-ORDERS 1 .*"Halvex ' + re.escape(version) + '"')
        usage = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, check=True).stdout
        for option in sorted(set(re.findall(r"--[a-z]+", usage))):
            self.assertIn(option.replace("-", r"\-"), text, option)


if __name__ == "__main__":
    unittest.main()
