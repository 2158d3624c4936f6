#!/usr/bin/env python3
"""Feeds halvex-orders one line at a time through a pipe, as another program
would, and expects each answer before the next line is written; and stops it
writing where nobody can read. Usage: interactive_test.py HALVEX-ORDERS"""

import select
import subprocess
import sys
import unittest

PROGRAM = sys.argv.pop(1)


def read_line(stream, seconds=10):
    ready, _, _ = select.select([stream], [], [], seconds)
    if not ready:
        raise AssertionError("no answer within %d s" % seconds)
    return stream.readline()


class Interactive(unittest.TestCase):
    def test_each_line_is_answered_before_the_next_is_written(self):
        program = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, bufsize=0)
        try:
            for line, answer, report in [(b"attack\n", b"851983\n", None),
                                         (b"0xd000f\r\n", b"attack\n", None),
                                         (b"851976\n", b"\n",
                                          b"halvex-orders: 851976: Order Id has no string representation.\n")]:
                program.stdin.write(line)
                self.assertEqual(read_line(program.stdout), answer)
                if report:
                    self.assertEqual(read_line(program.stderr), report)
            program.stdin.write(b"smart")
            program.stdin.close()
            self.assertEqual(read_line(program.stdout), b"851971\n")
            self.assertEqual(program.wait(timeout=10), 1)
        finally:
            program.kill()
            program.wait()

    def test_endless_input_ends_when_the_output_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            program = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=full, stderr=subprocess.PIPE)
            try:
                for _ in range(1000):
                    try:
                        program.stdin.write(b"attack\n" * 10000)
                    except BrokenPipeError:
                        break
                self.assertEqual(program.wait(timeout=10), 1)
                self.assertIn(b"cannot write the output", program.stderr.read())
            finally:
                program.kill()
                program.wait()


if __name__ == "__main__":
    unittest.main()
