#!/usr/bin/env python3
"""The packaged extension in a real VS Code, in the editor: what a person
sees of the server's hover, inlay hints, diagnostics, quick fixes,
completion and rewrites, of the JASS grammar's colours, and of JASS's
folding and indentation.

Usage: editor_test.py TOOLS-FOLDER VSIX HALVEX-ORDERS WORK-FOLDER"""

import unittest

from selenium.webdriver.common.keys import Keys

from vscode_case import JASS_FIRST_LINE, LUA_FIRST_LINE, VsCodeCase
from workbench import code_of

SCRIPTS = {"orders.j": JASS_FIRST_LINE, "orders.lua": LUA_FIRST_LINE}

# A long "or" chain as map scripts test an issued order, on line 4 of
# dense.j: more than the 43 characters of hints VS Code draws on a line
# unless told otherwise.
DENSE_NAMES = ["(no string)", "magicleash", "healingwave", "thunderclap", "rainoffire"]
DENSE_LINE = "    if o == 851976 or o == 852480 or o == 852501 or o == 852096 or o == 852238 then"

# Blocks as a map optimizer leaves them, every line at the margin, and vJass's
# inside a library, where only methods are indented: each block's first line
# folds, by its keywords where nothing is indented.
BLOCKS = """library Orders
scope Inner
globals
integer count = 0
endglobals
interface Named
    method name takes nothing returns string
endinterface
module Counted
    static integer made = 0
endmodule
struct Order
    method run takes nothing returns nothing
        set count = 1
    endmethod
endstruct
function Run takes nothing returns nothing
loop
exitwhen count > 3
if count == 1 then
set count = 2
else
set count = 3
endif
endloop
endfunction
endscope
endlibrary
"""
FOLDING = [1, 2, 3, 6, 9, 12, 13, 17, 18, 20]


class EditorTest(VsCodeCase):
    @classmethod
    def prepare_workspace(cls, workspace):
        super().prepare_workspace(workspace)
        (workspace / "blocks.j").write_text(BLOCKS)
        (workspace / "typed.j").write_text("// typed\n")

    def open_script(self, name):
        self.bench.open_file(name, SCRIPTS[name])
        # The first diagnostics: the server has started and read the document.
        self.bench.wait(f"the misspelt order underlined in {name}",
                        lambda: self.bench.find(".part.editor .monaco-editor .squiggly-warning"))

    def actions_at(self, line, column):
        """The actions VS Code lists at line:column (an indented line's) from
        its light bulb.

        Not from Ctrl+.: VS Code asks for the actions by itself once the
        cursor has stood still for a moment, and again once the file's
        problems change, and an answer to Ctrl+. still due then is dropped,
        with nothing shown. The light bulb shows the answer to VS Code's own
        request for the cursor's place, which nothing drops."""
        self.bench.go_to(line, column)
        self.bench.click_light_bulb(line)
        return self.bench.wait(f"code actions at {line}:{column}", self.bench.action_titles)

    def test_hovering_an_order_number_shows_its_string_and_hex(self):
        self.open_script("orders.j")
        number = self.bench.wait("851983 on line 3", lambda: self.bench.span_rect(3, "851983"))
        self.bench.point_at(number)
        self.assertEqual(self.bench.wait("the hover's text", self.bench.hover_text), "attack — 851983 (0xd000f)")

    def test_inlay_hints_name_each_order_number_and_nothing_else(self):
        for name, source, hinted in (
                # Line 7's comment names its order already, as --annotate writes it.
                ("orders.j", {3: "    integer udg_Attack = 851983",
                              7: "    call IssueImmediateOrderById(u, 851983) // attack",
                              8: '    call IssueImmediateOrder(u, "atack")'},
                 {3: "    integer udg_Attack = 851983attack"}),
                ("orders.lua", {2: "udg_Attack = 851983", 6: '    udg_Attack = OrderId("attack")'},
                 {2: "udg_Attack = 851983attack"})):
            with self.subTest(name):
                self.open_script(name)
                self.bench.wait("an inlay hint", lambda: any(span["hint"] and span["text"]
                                                             for line in self.bench.lines().values()
                                                             for span in line["spans"]))
                lines = self.bench.lines()
                for number, text in source.items():
                    self.assertEqual(code_of(lines[number]), text)
                    self.assertEqual(lines[number]["text"], hinted.get(number, text))
                hints = {number: [span["text"] for span in line["spans"] if span["hint"] and span["text"]]
                         for number, line in lines.items()}
                self.assertEqual({number: texts for number, texts in hints.items() if texts},
                                 {number: ["attack"] for number in hinted})

    def test_every_order_on_a_dense_line_is_named_in_full(self):
        self.bench.open_file("dense.j", "// The orders a channelling trigger answers")

        def hints():
            line = self.bench.lines().get(4)
            return [span["text"] for span in line["spans"] if span["hint"] and span["text"]] if line else None

        self.assertGreater(len("".join(DENSE_NAMES)), 43)
        self.bench.wait("every name on line 4", lambda: hints() == DENSE_NAMES, hints)
        self.assertEqual(code_of(self.bench.lines()[4]), DENSE_LINE)

    def test_jass_blocks_fold_at_their_first_lines(self):
        self.bench.open_file("blocks.j", "library Orders")
        # Controls are drawn on the lines shown: a panel that a test before
        # opened would hide the last ones.
        if self.bench.script("return !!document.querySelector('.part.panel')?.checkVisibility()"):
            self.bench.command("View: Hide Panel")
        # VS Code draws the controls in more than one go.
        self.bench.wait("a folding control at each block's first line", lambda: self.bench.folding_lines() == FOLDING,
                        self.bench.folding_lines)

    def test_enter_indents_a_block_and_its_end_outdents_itself(self):
        self.bench.open_file("typed.j", "// typed")
        self.bench.go_to(1, 9)
        # What is typed on each new line, the column Enter leaves the cursor
        # at, and the line once typed.
        for number, (typed, column, line) in enumerate((
                ("function F takes nothing returns nothing", 1, "function F takes nothing returns nothing"),
                ("if b then", 5, "    if b then"),
                ("call X()", 9, "        call X()"),
                ("else", 9, "    else"),
                ("call Y()", 9, "        call Y()"),
                ("endif", 9, "    endif"),
                ("loop", 5, "    loop"),
                ("endloop", 9, "    endloop"),
                ("endfunction", 5, "endfunction")), start=2):
            # Sent all at once, the keys left lines unindented: each waits
            # for VS Code to have taken those before.
            self.bench.keys(Keys.ENTER)
            self.bench.wait(f"the cursor at {number}:{column}", lambda: self.bench.cursor() == (number, column),
                            self.bench.cursor)
            self.bench.keys(typed)
            self.bench.wait(f"line {number} typed", lambda: self.bench.code(number) == line,
                            lambda: self.bench.code(number))

    def test_a_misspelt_order_string_is_a_problem_that_its_quick_fix_mends(self):
        self.open_script("orders.j")
        self.bench.chord(Keys.CONTROL, Keys.SHIFT, "m")
        self.assertEqual(self.bench.wait("the Problems panel's rows", self.bench.problems),
                         ['Warning: "atack" is no order string; did you mean "attack" at line 8 and character 33. '
                          'generated by halvex-orders'])
        self.assertEqual(self.actions_at(8, 35), ['Replace with "attack"'])
        self.bench.apply_action('Replace with "attack"')
        self.bench.wait("the fixed line", lambda: self.bench.code(8) == '    call IssueImmediateOrder(u, "attack")',
                        lambda: self.bench.code(8))
        self.bench.wait("the Problems panel empty", lambda: not self.bench.problems(), self.bench.problems)
        self.bench.wait("no warning underlined",
                        lambda: not self.bench.find(".part.editor .monaco-editor .squiggly-warning"))

    def test_completion_in_an_order_string_offers_the_orders_it_begins_the_shortest_first(self):
        self.open_script("orders.j")
        self.bench.go_to(8, 41)
        self.bench.keys(Keys.ENTER, 'call IssueImmediateOrder(u, "att")', Keys.LEFT, Keys.LEFT)
        self.bench.wait("the typed line", lambda: self.bench.cursor() == (9, 37), self.bench.cursor)
        self.bench.chord(Keys.CONTROL, Keys.SPACE)
        self.assertEqual(self.bench.wait("the completion list", self.bench.suggestions),
                         [["attack", "851983"], ["attackonce", "851985"], ["attackground", "851984"],
                          ["attributemodskill", "852576"]])
        self.bench.keys(Keys.ENTER)
        self.bench.wait("the completed line", lambda: self.bench.code(9) == '    call IssueImmediateOrder(u, "attack")',
                        lambda: self.bench.code(9))

    def test_rewrites_turn_a_number_into_order_id_and_back(self):
        # Each on a line of its own: the light bulb that the rewrite before
        # left on its line would pass for the answer there.
        for name, line, column, title, rewritten in (
                ("orders.j", 3, 27, 'Replace with OrderId("attack")', '    integer udg_Attack = OrderId("attack")'),
                ("orders.j", 9, 24, "Replace with 851983", "    set udg_Attack = 851983"),
                ("orders.lua", 6, 20, "Replace with 851983 --[[attack]]", "    udg_Attack = 851983 --[[attack]]")):
            with self.subTest(title):
                if self.bench.active_tab() != name:
                    self.open_script(name)
                self.assertEqual(self.actions_at(line, column), [title])
                self.bench.apply_action(title)
                self.bench.wait(f"line {line} rewritten", lambda: self.bench.code(line) == rewritten,
                                lambda: self.bench.code(line))

    def test_the_grammar_colours_keywords_strings_numbers_and_comments(self):
        self.open_script("orders.j")
        tokens = {7: ["call", "851983", "// attack", "u, "], 8: ['"atack"']}

        def colours():
            lines = self.bench.lines()
            found = {span["text"]: span["colour"] for number, texts in tokens.items() if number in lines
                     for span in lines[number]["spans"] if span["text"] in texts}
            return found if len(found) == 5 else None

        found = self.bench.wait("each token in a span of its own", colours, self.bench.lines)
        coloured = [found[token] for token in ("call", '"atack"', "851983", "// attack")]
        self.assertEqual(len(set(coloured)), 4, found)
        self.assertNotIn(found["u, "], coloured)


if __name__ == "__main__":
    unittest.main()
