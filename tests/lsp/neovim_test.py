#!/usr/bin/env python3
"""Debian's Neovim, headless, as a real client of halvex-orders --lsp: it
attaches the server to a JASS and a Lua file, asks for hover, completion and
code actions, edits, and the test checks what Neovim got.
Usage: neovim_test.py HALVEX-ORDERS"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROGRAM = os.path.abspath(sys.argv.pop(1))
CLIENT = Path(__file__).with_name("neovim_client.lua")

JASS = ("function Trig_Actions takes nothing returns nothing\n"
        "    if GetIssuedOrderId() == 851983 then\n"
        "        call IssueImmediateOrder(u, \"thunderbolts\")\n"
        "    endif\n"
        "endfunction\n")
LUA = ("if GetIssuedOrderId() == 0xD000F then\n"
       "  IssueImmediateOrder(u, \"Stop\")\n"
       "  local o = OrderId(\"attack\")\n"
       "end\n")


def position(line, character):
    return {"line": line, "character": character}


class Neovim(unittest.TestCase):
    def run_neovim(self, folder, files):
        out = folder / "got.json"
        env = dict(os.environ, HALVEX_ORDERS=PROGRAM, OUT=str(out), FILES=json.dumps(files),
                   XDG_CONFIG_HOME=str(folder), XDG_DATA_HOME=str(folder), XDG_STATE_HOME=str(folder),
                   XDG_CACHE_HOME=str(folder))
        subprocess.run(["nvim", "--headless", "-u", "NONE", "-i", "NONE", "-n", "-c", f"luafile {CLIENT}"],
                       cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=120, check=True)
        got = json.loads(out.read_text())
        self.assertNotIn("failure", got, got.get("failure"))
        return got

    def test_hover_completion_actions_and_diagnostics_reach_neovim(self):
        with tempfile.TemporaryDirectory() as name:
            folder = Path(name)
            (folder / "war3map.j").write_text(JASS)
            (folder / "war3map.lua").write_text(LUA)
            files = [
                {"path": str(folder / "war3map.j"), "filetype": "", "hover": position(1, 31),
                 "complete": position(2, 42), "action": position(1, 31),
                 "edit": {"line": 2, "from": 37, "to": 49, "text": "thunderbolt"}},
                {"path": str(folder / "war3map.lua"), "filetype": "lua", "hover": position(0, 27),
                 "complete": position(1, 28), "action": position(2, 15),
                 "edit": {"line": 1, "from": 26, "to": 30, "text": "stop"}},
            ]
            got = self.run_neovim(folder, files)

        jass = got[files[0]["path"]]
        self.assertEqual([d["message"] for d in jass["diagnostics"]],
                         ['"thunderbolts" is no order string; did you mean "thunderbolt"'])
        self.assertEqual(jass["hover"]["contents"]["value"], "`attack` \u2014 `851983` (`0xd000f`)")
        self.assertEqual([item["label"] for item in jass["completion"]], ["thunderbolt", "thunderclap"])
        self.assertEqual([(a["title"], a["kind"]) for a in jass["actions"]],
                         [('Replace with OrderId("attack")', "refactor.rewrite")])
        self.assertEqual(jass["after"], [])

        lua = got[files[1]["path"]]
        self.assertEqual([d["message"] for d in lua["diagnostics"]],
                         ['"Stop" differs from the order string "stop" only in case: order strings are lower case'])
        self.assertEqual(lua["hover"]["contents"]["value"], "`attack` \u2014 `851983` (`0xd000f`)")
        table = subprocess.run([PROGRAM, "--list"], capture_output=True, text=True, check=True).stdout
        # The shortest first, then in the table's order.
        self.assertEqual([item["label"] for item in lua["completion"]],
                         sorted((line.split("\t")[1] for line in table.splitlines()
                                 if line.split("\t")[1].startswith("st")), key=len))
        self.assertEqual([a["title"] for a in lua["actions"]], ["Replace with 851983 --[[attack]]"])
        self.assertEqual(lua["after"], [])


if __name__ == "__main__":
    unittest.main()
