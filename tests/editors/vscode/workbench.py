"""VS Code's workbench in headless Chromium, driven as a person would: the
palette through F1, keys to the focused element, clicks to what is shown
where they land, the pointer moved to an element and never by offsets from
the last place.

The editor redraws its lines often, so nothing found in it is kept: every
read finds its elements again, inside one script. A click is given by the
script that finds its element: VS Code may move an element, or draw another
in its place, between a read of its place and a click sent there. Every wait
is for a condition, with one generous deadline as a backstop; a wait that
ends there fails saying what it awaited and what it saw last, and leaves a
screenshot in the failures folder."""

import base64
import re
import time
import urllib.parse
from pathlib import Path

from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

CEILING = 120  # seconds: everything awaited comes long before, even under load

# The lines the editor shows, by their numbers in the gutter; each as its
# text and its spans (text, colour), inlay hints among them.
READ_LINES = """
const editor = arguments[0] ? document.querySelector(arguments[0]) : document.querySelector(
    ".part.editor .editor-group-container.active .monaco-editor");
if (!editor)
    return null;
const numbers = new Map();
for (const number of editor.querySelectorAll(".margin-view-overlays .line-numbers"))
    numbers.set(number.parentElement.style.top, Number(number.textContent));
const lines = {};
for (const line of editor.querySelectorAll(".view-lines .view-line")) {
    const number = numbers.get(line.style.top);
    if (number === undefined)
        continue;
    const spans = [...line.querySelectorAll("span > span")].map(span => ({
        text: span.textContent.replace(/\\u00a0/g, " "),
        colour: getComputedStyle(span).color,
        hint: span.className.includes("dyn-rule"),
    }));
    lines[number] = {text: line.textContent.replace(/\\u00a0/g, " "), spans};
}
return lines;
"""

READ_SPAN_RECTS = """
const editor = document.querySelector(".part.editor .editor-group-container.active .monaco-editor");
const number = [...editor.querySelectorAll(".margin-view-overlays .line-numbers")]
    .find(number => Number(number.textContent) === arguments[0]);
if (!number)
    return [];
const line = [...editor.querySelectorAll(".view-lines .view-line")]
    .find(line => line.style.top === number.parentElement.style.top);
return line ? [...line.querySelectorAll("span > span")]
    .filter(span => span.textContent.replace(/\u00a0/g, " ") === arguments[1])
    .map(span => { const r = span.getBoundingClientRect(); return {x: r.left, y: r.top, width: r.width, height: r.height}; })
    : [];
"""

# The shown light bulb and the line it stands on, or null. VS Code first lays
# it out unseen (visibility: hidden), where it stood before, and moves it into
# place once it knows its size; an unseen element takes no click.
# checkVisibility() alone counts it as visible.
LIGHT_BULB = """
const shownLightBulb = () => {
    const editor = document.querySelector(".part.editor .editor-group-container.active .monaco-editor");
    const bulb = editor && [...editor.querySelectorAll(".lightBulbWidget")]
        .find(e => e.checkVisibility({visibilityProperty: true}));
    if (!bulb)
        return null;
    const r = bulb.getBoundingClientRect();
    const middle = r.top + r.height / 2;
    const number = [...editor.querySelectorAll(".margin-view-overlays .line-numbers")].find(number => {
        const line = number.getBoundingClientRect();
        return line.top <= middle && middle < line.bottom;
    });
    return number ? {bulb, line: Number(number.textContent)} : null;
};
"""

READ_LIGHT_BULB = LIGHT_BULB + """
const found = shownLightBulb();
if (!found)
    return null;
const r = found.bulb.getBoundingClientRect();
return {line: found.line, rect: {x: r.left, y: r.top, width: r.width, height: r.height}};
"""

LIGHT_BULB_ON_LINE = LIGHT_BULB + """
const found = shownLightBulb();
return found && found.line === arguments[0] ? found.bulb : null;
"""

# The first element matching arguments[0] (and holding the text arguments[1]), or null.
FIND_ELEMENT = """
return [...document.querySelectorAll(arguments[0])]
    .find(e => arguments[1] === null || e.textContent === arguments[1]) ?? null;
"""

# A click on the element that FIND returns, in the same script: nothing of the
# page runs between the read of its place and the click, so VS Code cannot
# have moved it or drawn something else there. As a person's would, the click
# goes to what stands at the element's middle, which must be the element or a
# part of it: one unseen or covered takes none. True once given.
CLICK = """
const element = (() => { FIND })();
if (!element)
    return false;
const r = element.getBoundingClientRect();
const x = r.left + r.width / 2, y = r.top + r.height / 2;
const target = document.elementFromPoint(x, y);
if (!target || !element.contains(target))
    return false;
for (const type of ["mousedown", "mouseup", "click"])
    target.dispatchEvent(new MouseEvent(type, {
        bubbles: true, cancelable: true, composed: true, view: window, detail: 1,
        clientX: x, clientY: y, screenX: x, screenY: y, button: 0, buttons: type === "mousedown" ? 1 : 0}));
return true;
"""

# Toasts slide in: one is read once it is in place.
READ_NOTIFICATIONS = """
return [...document.querySelectorAll(".notifications-toasts .notification-toast.notification-fade-in-done")].map(toast => {
    const icon = toast.querySelector(".notification-list-item-icon");
    return {
        message: toast.querySelector(".notification-list-item-message").textContent,
        severity: ["error", "warning", "info"].find(name => icon && icon.className.includes("codicon-" + name)),
        buttons: [...toast.querySelectorAll(".notification-list-item-buttons-container .monaco-button")]
            .map(button => button.textContent),
    };
});
"""

# The quick input box as shown: its title, its text and what of it is
# selected, and the message under it (a prompt, or a report with its severity).
READ_INPUT_BOX = """
const widget = document.querySelector(".quick-input-widget");
if (!widget || widget.style.display === "none")
    return null;
const input = widget.querySelector(".quick-input-box input");
const box = widget.querySelector(".quick-input-box .monaco-inputbox");
return {
    title: widget.querySelector(".quick-input-title").textContent,
    value: input.value,
    selected: input.value.slice(input.selectionStart, input.selectionEnd),
    focused: document.activeElement === input,
    message: widget.querySelector(".quick-input-message").textContent,
    links: widget.querySelectorAll(".quick-input-message a").length,
    severity: ["error", "warning", "info"].find(name => box.classList.contains(name)) ?? null,
};
"""

# The language status's hover, once shown: each item's text, detail, links
# and severity.
READ_LANGUAGE_STATUS = """
return [...document.querySelectorAll(".hover-language-status")]
    .filter(e => e.checkVisibility({visibilityProperty: true})).map(item => ({
        text: item.querySelector(".element .left").textContent,
        links: [...item.querySelectorAll("a.monaco-link")].map(a => a.textContent),
        severity: ["error", "warning", "info"].find(name => item.querySelector(".severity .codicon-" + name)) ?? null,
    }));
"""

# A context menu's entries: VS Code draws its menus in a shadow root of their own.
READ_CONTEXT_MENU = """
const host = document.querySelector(".monaco-workbench > .shadow-root-host");
return host && host.shadowRoot ? [...host.shadowRoot.querySelectorAll(".monaco-menu .action-item:not(.disabled) .action-label")]
    .map(e => e.textContent).filter(text => text) : [];
"""

# Where the open context menu's entry arguments[0] is, or null: menus stand in a shadow root.
CONTEXT_MENU_ENTRY_RECT = """
const host = document.querySelector(".monaco-workbench > .shadow-root-host");
const entry = host && host.shadowRoot && [...host.shadowRoot.querySelectorAll(".monaco-menu .action-label")]
    .find(e => e.textContent === arguments[0]);
if (!entry)
    return null;
const r = entry.getBoundingClientRect();
return {x: r.left, y: r.top, width: r.width, height: r.height};
"""

READ_CLIPBOARD = """
const done = arguments[arguments.length - 1];
navigator.clipboard.readText().then(done, error => done("clipboard: " + error));
"""


def code_of(line):
    """A line of lines() less its inlay hints."""
    return "".join(span["text"] for span in line["spans"] if not span["hint"])


class Timeout(AssertionError):
    pass


class Workbench:
    def __init__(self, driver, address, failures):
        self.driver = driver
        self.address = address
        self.failures = Path(failures)
        self.failures.mkdir(parents=True, exist_ok=True)

    # Waiting.

    def wait(self, what, condition, seen=None):
        """condition's first true value; past the deadline, a failure naming
        what was awaited and what seen() saw."""
        deadline = time.monotonic() + CEILING
        while True:
            try:
                value = condition()
            except StaleElementReferenceException:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                self.fail(f"awaited {what} for {CEILING} s; saw {seen() if seen else value!r}")
            time.sleep(0.05)

    def fail(self, message):
        name = re.sub(r"[^a-z0-9]+", "-", message.lower())[:60].strip("-")
        picture = self.failures / f"{name}.png"
        self.driver.save_screenshot(str(picture))
        raise Timeout(f"{message}\n(screenshot: {picture})")

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def find(self, selector):
        return self.driver.find_elements(By.CSS_SELECTOR, selector)

    # Opening.

    def open_folder(self, folder, first_file):
        self.driver.get(self.address + "?folder=" + urllib.parse.quote(str(folder)))
        # The explorer lists the folder once the workbench has reached the server.
        self.wait(f"the explorer listing {first_file}",
                  lambda: first_file in self.script(
                      "return [...document.querySelectorAll('.explorer-folders-view .monaco-list-row')]"
                      ".map(row => row.textContent)"),
                  lambda: self.script("return document.body.innerText.slice(0, 300)"))

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, *keys):
        """keys[:-1] held while keys[-1] is pressed."""
        actions = ActionChains(self.driver)
        for modifier in keys[:-1]:
            actions.key_down(modifier)
        actions.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            actions.key_up(modifier)
        actions.perform()

    def palette(self, text):
        """F1, then text in place of its ">"."""
        self.wait("nothing over the workbench",
                  lambda: not self.find(".quick-input-widget:not([style*='display: none'])"))
        self.keys(Keys.F1)
        self.wait("the palette's input focused",
                  lambda: self.script("return document.activeElement.matches('.quick-input-widget input')"))
        self.chord(Keys.CONTROL, "a")
        self.keys(text)

    def quick_input(self, text, first_row):
        """Enter on the palette's first row once it is first_row."""
        self.palette(text)
        self.wait(f"the palette's first row {first_row!r}", lambda: self.first_row() == first_row, self.rows)
        self.keys(Keys.ENTER)

    def rows(self):
        return self.script("return [...document.querySelectorAll('.quick-input-list .monaco-list-row')]"
                           ".map(row => row.getAttribute('aria-label'))")

    def first_row(self):
        rows = self.script(
            "return [...document.querySelectorAll('.quick-input-list .monaco-list-row.focused')]"
            ".map(row => row.querySelector('.label-name, .monaco-highlighted-label').textContent)")
        return rows[0] if len(rows) == 1 else None

    def command(self, title):
        self.quick_input(">" + title, title)

    def open_file(self, name, first_line):
        self.quick_input(name, name)
        self.wait(f"{name} in the editor, focused",
                  lambda: self.active_tab() == name and self.lines().get(1, {}).get("text") == first_line
                  and self.script("return document.activeElement.closest('.monaco-editor') !== null"),
                  lambda: (self.active_tab(), self.lines()))

    def open_listed(self, name, first_line):
        """As open_file, from the explorer's row: Quick Open finds files only where
        a search provider serves their scheme, which a virtual workspace's may not."""
        self.wait("nothing over the workbench",
                  lambda: not self.find(".quick-input-widget:not([style*='display: none'])"))
        self.click_on(".explorer-folders-view .monaco-list-row", name)
        self.wait(f"{name} in the editor",
                  lambda: self.active_tab() == name and self.lines().get(1, {}).get("text") == first_line,
                  lambda: (self.active_tab(), self.lines()))
        # The click leaves the focus in the explorer.
        self.command("View: Focus Active Editor Group")
        self.wait(f"{name} focused", lambda: self.script("return document.activeElement.closest('.monaco-editor') !== null"))

    def active_tab(self):
        tabs = self.find(".part.editor .editor-group-container.active .tab.active")
        return tabs[0].get_attribute("aria-label") if tabs else None

    def go_to(self, line, column):
        self.palette(f":{line}:{column}")
        self.wait(f"the palette offering line {line}, column {column}",
                  lambda: any(f"line {line}" in row.lower() and f"{column}" in row for row in self.rows() if row),
                  self.rows)
        self.keys(Keys.ENTER)
        self.wait(f"the cursor at {line}:{column}", lambda: self.cursor() == (line, column), self.cursor)
        # The palette gives the focus back to the editor as it closes: a key
        # sent before then is the palette's, and lost.
        self.wait("the editor focused, the palette closed",
                  lambda: self.script("return document.activeElement.closest('.monaco-editor') !== null")
                  and not self.find(".quick-input-widget:not([style*='display: none'])"),
                  lambda: self.script("return document.activeElement.outerHTML.slice(0, 200)"))

    def cursor(self):
        status = self.script("const item = document.querySelector('#status\\\\.editor\\\\.selection');"
                             "return item ? item.textContent : ''")
        found = re.search(r"Ln (\d+), Col (\d+)", status)
        return (int(found.group(1)), int(found.group(2))) if found else status

    # Reading.

    def lines(self, editor=None):
        lines = self.script(READ_LINES, editor)
        return {int(number): line for number, line in lines.items()} if lines else {}

    def line(self, number):
        """The line as drawn, inlay hints among its text."""
        return self.lines().get(number, {}).get("text")

    def code(self, number):
        """The line's own text: as drawn, less its inlay hints, which may come
        before or after a check."""
        line = self.lines().get(number)
        return code_of(line) if line else None

    def folding_lines(self):
        """The numbers of the lines shown with a folding control."""
        return self.script("""
            const editor = document.querySelector(".part.editor .editor-group-container.active .monaco-editor");
            return [...editor.querySelectorAll(".margin-view-overlays .line-numbers")]
                .filter(number => number.parentElement.querySelector(".codicon-folding-expanded, .codicon-folding-collapsed"))
                .map(number => Number(number.textContent)).sort((a, b) => a - b);
        """)

    def span_rect(self, line, text):
        """Where the span holding text is on the editor's line, or None."""
        spans = self.script(READ_SPAN_RECTS, line, text)
        return spans[0] if spans else None

    def hover_text(self):
        """The shown hover's text once it holds the answer: till then, VS Code
        shows a hover of its own that says so. Like the light bulb, a hover is
        laid out unseen first."""
        text = self.script("return [...document.querySelectorAll('.monaco-hover-content .rendered-markdown')]"
                           ".filter(e => e.checkVisibility({visibilityProperty: true}))"
                           ".map(e => e.textContent).join('\\n')")
        return "" if text == "Loading..." else text

    def light_bulb(self):
        """{line, rect} of VS Code's light bulb as shown, or None. It shows once
        VS Code's own request for the actions at the cursor has its answer, on
        the cursor's line if its indentation leaves room, else on a line beside."""
        return self.script(READ_LIGHT_BULB)

    def click_light_bulb(self, line):
        """A click on the light bulb once it is shown on line, which lists the
        actions it stands for."""
        self.click(f"the light bulb on line {line} uncovered, to click", LIGHT_BULB_ON_LINE, line,
                   seen=self.light_bulb)

    def action_titles(self):
        return self.script("return [...document.querySelectorAll('.action-widget .monaco-list-row.action .title')]"
                           ".map(e => e.textContent)")

    def apply_action(self, title):
        """The open action list's entry title, chosen with the keyboard once the
        list has the focus and that entry is its focused row, and the list gone.
        A click could land where the list stood a moment before, which closes
        it with nothing applied."""
        self.wait("the action list focused",
                  lambda: self.script("return !!document.activeElement?.closest('.action-widget')"),
                  self.action_titles)
        if self.focused_action() != title:
            self.keys(Keys.DOWN)
        self.wait(f"the action {title!r} focused", lambda: self.focused_action() == title, self.focused_action)
        self.keys(Keys.ENTER)
        self.wait("the action list gone", lambda: not self.action_titles())

    def focused_action(self):
        return self.script("return document.querySelector("
                           "'.action-widget .monaco-list-row.action.focused .title')?.textContent ?? null")

    def suggestions(self):
        return self.script("""
            return [...document.querySelectorAll('.suggest-widget.visible .monaco-list-row')].map(row => [
                row.querySelector('.label-name').textContent, row.querySelector('.details-label').textContent]);
        """)

    def problems(self):
        return self.script("return [...document.querySelectorAll('.markers-panel .monaco-list-row')]"
                           ".map(row => row.getAttribute('aria-label')).filter(label => !label.includes(' in file '))")

    def running_extension(self, name):
        """Where Developer: Show Running Extensions says the extension name (its
        manifest's) runs, and that view closed again. The list lays out only
        the rows in sight: the keyboard moves through it till name's is one."""
        self.command("Developer: Show Running Extensions")
        self.wait("the running extensions' list focused", lambda: self.script(
            "return !!document.activeElement?.closest('.runtime-extensions-editor .monaco-list')"))

        def host():
            where = self.script("const row = [...document.querySelectorAll('.runtime-extensions-editor .monaco-list-row')]"
                                ".find(row => row.getAttribute('aria-label') === arguments[0]);"
                                "return row ? row.querySelector('.msg').textContent.trim() : null", name)
            if where is None:
                self.keys(Keys.DOWN)
            return where

        where = self.wait(f"{name} among the running extensions", host, lambda: self.script(
            "return [...document.querySelectorAll('.runtime-extensions-editor .monaco-list-row')]"
            ".map(row => row.getAttribute('aria-label'))"))
        # The view opens over the workbench, where Escape closes it.
        self.keys(Keys.ESCAPE)
        self.wait("the running extensions closed", lambda: not self.find(".runtime-extensions-editor"))
        return where

    def notifications(self):
        return self.script(READ_NOTIFICATIONS)

    def input_box(self):
        """The quick input box as shown (see READ_INPUT_BOX), or None."""
        return self.script(READ_INPUT_BOX)

    def language_status(self):
        """The language status's items, from its hover, which the pointer
        opens; then the pointer leaves it for the editor's text."""
        self.point_at(self.wait("the language status", lambda: self.rect("#status\\.languageStatus")))
        items = self.wait("the language status's hover", lambda: self.script(READ_LANGUAGE_STATUS))
        self.point_at(self.rect(".part.editor .monaco-editor .view-lines"))
        return items

    def context_menu(self):
        """The entries of the editor's context menu, opened at the cursor by
        the keyboard: a right click's release lands on the menu it opens, so
        the editor takes its button as held and shows no hover after."""
        self.chord(Keys.SHIFT, Keys.F10)
        return self.wait("the context menu", lambda: self.script(READ_CONTEXT_MENU))

    def choose_from_context_menu(self, label):
        """A click on the open context menu's entry label. A menu stays where
        it opened, and its entries take only the pointer's own clicks."""
        rect = self.wait(f"the context menu's {label!r}", lambda: self.script(CONTEXT_MENU_ENTRY_RECT, label))
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(rect["x"] + rect["width"] / 2), int(rect["y"] + rect["height"] / 2))
        actions.pointer_action.click()
        actions.perform()
        self.wait("the context menu closed", lambda: not self.script(READ_CONTEXT_MENU))

    def focus(self, selector):
        """The focus in the first element matching selector, as a click into
        it gives it: a click sent by script moves no focus."""
        self.wait(f"{selector} focused", lambda: self.script(
            "const e = document.querySelector(arguments[0]); e?.focus(); return e !== null && e === document.activeElement",
            selector))

    def output(self, channel):
        """The whole text of the Output panel once it shows channel, through
        the clipboard: the panel draws only the lines in sight. The focus
        goes back to the editor."""
        self.wait(f"the output {channel!r} shown", lambda: self.script(
            "return [...document.querySelectorAll('.part.panel select.monaco-select-box')].some(e => e.value === arguments[0])",
            channel))
        self.command("Output: Focus on Output View")
        self.wait("the output focused", lambda: self.script(
            "return document.activeElement.closest('.part.panel .monaco-editor') !== null"))
        self.driver.execute_async_script(
            "navigator.clipboard.writeText('').then(arguments[0], arguments[0])")
        self.chord(Keys.CONTROL, "a")
        self.chord(Keys.CONTROL, "c")
        text = self.wait("the output on the clipboard", self.clipboard)
        self.command("View: Focus Active Editor Group")
        return text

    def clipboard(self):
        return self.driver.execute_async_script(READ_CLIPBOARD)

    def rect(self, selector, text=None):
        """Where the first element matching selector (and holding text) is, or None."""
        return self.script("""
            const element = (() => { FIND })();
            if (!element)
                return null;
            const r = element.getBoundingClientRect();
            return {x: r.left, y: r.top, width: r.width, height: r.height};
        """.replace("FIND", FIND_ELEMENT), selector, text)

    def click(self, what, find, *arguments, seen=None):
        """A click on the element that the script find returns, given by the
        script that finds it, once it stands uncovered at its middle. A click
        sent to a place read before could land on what VS Code has moved or
        drawn there since."""
        self.wait(what, lambda: self.script(CLICK.replace("FIND", find), *arguments), seen)

    def click_on(self, selector, text=None):
        """A click on the first element matching selector (and holding text)."""
        what = selector if text is None else f"{selector} holding {text!r}"
        self.click(f"{what} uncovered, to click", FIND_ELEMENT, selector, text, seen=lambda: self.rect(selector, text))

    def point_at(self, rect):
        """The pointer to rect's middle, in absolute moves from the window's
        corner: a pointer that stood there already would bring no move, and
        no hover, as a person's hand that did not move brings none."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(0, 0)
        actions.pointer_action.move_to_location(int(rect["x"] + rect["width"] / 2), int(rect["y"] + rect["height"] / 2))
        actions.perform()

    def shot(self, selector_or_rect, path, margin=8):
        rect = selector_or_rect
        if isinstance(rect, str):
            rect = self.script("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                               "return {x: r.left, y: r.top, width: r.width, height: r.height}", rect)
        clip = {"x": rect["x"] - margin, "y": rect["y"] - margin, "width": rect["width"] + 2 * margin,
                "height": rect["height"] + 2 * margin, "scale": 1}
        png = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
        Path(path).write_bytes(base64.b64decode(png))
