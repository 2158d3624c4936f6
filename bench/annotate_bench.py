#!/usr/bin/env python3
"""Figures for halvex-orders: --annotate's throughput on generated map scripts
of at least 200 MB, next to cat's on the same files; its peak memory, also for
one line of 200 MB; converting from standard input, per line; and the time,
peak memory and diagnostic size of converting one line of 300 MB and one of
100 MB.

Usage: annotate_bench.py HALVEX-ORDERS WORK-FOLDER [RUNS]"""

import json
import os
import random
import statistics
import subprocess
import sys
from pathlib import Path

SIZE = 200 * 1000 * 1000

ORDERS = [851983, 851986, 851971, 852589, 852229, 852000, 851972, 852600, 852039, 852600]


# How each language spells the few kinds of line the generated scripts hold.
SPELLINGS = {
    "jass": {
        "function": "function Trig_Generated_{n:05d}_Actions takes nothing returns nothing",
        "unit": "    local unit u = GetTriggerUnit()",
        "integer": "    local integer i = {value}",
        "call": "    call ",
        "if": "    if ( GetIssuedOrderId() == {order} ) then",
        "count": "        set udg_Count = ( udg_Count + 1 )",
        "endif": "    endif",
        "comment": "    //",
        "set": "    set ",
        "endfunction": "endfunction",
    },
    "lua": {
        "function": "function Trig_Generated_{n:05d}_Actions()",
        "unit": "    local u = GetTriggerUnit()",
        "integer": "    local i = {value}",
        "call": "    ",
        "if": "    if GetIssuedOrderId() == {order} then",
        "count": "        udg_Count = udg_Count + 1",
        "endif": "    end",
        "comment": "    --",
        "set": "    ",
        "endfunction": "end",
    },
}


def script_block(rng, language):
    """Mostly code lines, some order identifiers, comments and strings."""
    say = SPELLINGS[language]
    lines = []
    for n in range(4000):
        lines.append(say["function"].format(n=n))
        lines.append(say["unit"])
        lines.append(say["integer"].format(value=rng.randrange(100)))
        for _ in range(rng.randrange(4, 12)):
            pick = rng.random()
            order = rng.choice(ORDERS)
            if pick < 0.15:
                lines.append(f"{say['call']}IssueImmediateOrderById(u, {order})")
            elif pick < 0.22:
                lines.append(say["if"].format(order=hex(order) if rng.random() < 0.3 else order))
                lines.append(say["count"])
                lines.append(say["endif"])
            elif pick < 0.35:
                lines.append(f"{say['comment']} Cast the spell {rng.randrange(1000)} times at 851983")
            elif pick < 0.5:
                lines.append(f"{say['call']}DisplayTextToForce(GetPlayersAll(), \"Wave {rng.randrange(50)} begins: 851983\")")
            elif pick < 0.75:
                lines.append(f"{say['call']}SetUnitPositionLoc(u, GetRectCenter(gg_rct_Region_{rng.randrange(300):03d}))")
            else:
                lines.append(f"{say['set']}udg_Real[i] = udg_Real[i] + {rng.randrange(1000)}.{rng.randrange(100)}")
        lines.append(say["endfunction"])
        lines.append("")
    return ("\n".join(lines) + "\n").encode()


def jass_block(rng):
    return script_block(rng, "jass")


def lua_block(rng):
    return script_block(rng, "lua")


def one_line_block(rng):
    return "".join(f"x({rng.choice(ORDERS)}) + y * {rng.randrange(1000)} " for _ in range(50000)).encode()


def generate(path, block):
    if path.exists() and path.stat().st_size >= SIZE:
        return
    data = block(random.Random(1))
    with open(path, "wb") as out:
        written = 0
        while written < SIZE:
            out.write(data)
            written += len(data)


def spread(values, unit, scale=1.0, digits=1):
    values = sorted(v * scale for v in values)
    return (f"min {values[0]:.{digits}f}  median {statistics.median(values):.{digits}f}  "
            f"max {values[-1]:.{digits}f} {unit}")


def hyperfine(commands, runs, work):
    report = work / "hyperfine.json"
    # The one long line passes what a line may name, and so ends with status 1.
    subprocess.run(["hyperfine", "--style", "none", "--ignore-failure", "--warmup", "1", "--runs", str(runs),
                    "--export-json", str(report), *commands], check=True, stdout=subprocess.DEVNULL)
    return [result["times"] for result in json.loads(report.read_text())["results"]]


def peak_memory_mib(command):
    """The program's own peak resident memory, as GNU time reads it."""
    with open(os.devnull, "wb") as null:
        result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=null, stderr=subprocess.PIPE,
                                text=True)
    return int(result.stderr.strip().splitlines()[-1]) / 1024


def generate_line(path, byte, size, end):
    if path.exists() and path.stat().st_size == size + len(end):
        return
    chunk = byte * (1 << 20)
    with open(path, "wb") as out:
        for offset in range(0, size, len(chunk)):
            out.write(chunk[:size - offset])
        out.write(end)


def time_memory_and_diagnostic(command, input_path, work):
    """Seconds, peak resident MiB (as GNU time reads them) and bytes written to standard error."""
    measured = work / "time.txt"
    diagnostic = work / "diagnostic.txt"
    with open(input_path, "rb") as given, open(os.devnull, "wb") as null, open(diagnostic, "wb") as err:
        subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", str(measured), *command], stdin=given, stdout=null,
                       stderr=err)
    seconds, kib = measured.read_text().splitlines()[-1].split()
    return float(seconds), int(kib) / 1024, diagnostic.stat().st_size


def main():
    program, work = sys.argv[1], Path(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    work.mkdir(parents=True, exist_ok=True)
    scripts = {"JASS": (work / "script.j", jass_block), "Lua": (work / "script.lua", lua_block),
               "one line, JASS": (work / "one-line.j", one_line_block)}
    for path, block in scripts.values():
        generate(path, block)

    print(f"halvex-orders --annotate, {runs} runs each after a warm-up, output to /dev/null:")
    for name, (path, _) in scripts.items():
        megabytes = path.stat().st_size / 1e6
        cat_times, annotate_times = hyperfine([f"cat {path}", f"{program} --annotate {path}"], runs, work)
        print(f"  {name}, {megabytes:.0f} MB:")
        print(f"    cat       {spread(cat_times, 's', digits=3)}"
              f"   = {spread([megabytes / t for t in cat_times], 'MB/s', digits=0)}")
        print(f"    annotate  {spread(annotate_times, 's', digits=3)}"
              f"   = {spread([megabytes / t for t in annotate_times], 'MB/s', digits=0)}")
        memory = [peak_memory_mib([program, "--annotate", str(path)]) for _ in range(3)]
        print(f"    annotate peak memory, 3 runs: {spread(memory, 'MiB')}")

    lines_file = work / "orders.txt"
    inputs = ["attack", "851983", "0xd000f", "Smart", "851976", "nosuchorder", "85abc", "spiritlink"]
    count = 1000000
    with open(lines_file, "w") as out:
        for k in range(count):
            out.write(inputs[k % len(inputs)] + "\n")
    (convert_times,) = hyperfine([f"sh -c '{program} < {lines_file} 2>/dev/null'"], runs, work)
    print(f"halvex-orders converting {count} lines of standard input (a mix with failures), {runs} runs:")
    print(f"  {spread(convert_times, 's', digits=3)}   = {spread([t / count for t in convert_times], 'us per line', 1e6, 2)}")

    long_lines = {"300 MB of digits, no line end": (work / "line-300MB-digits.txt", b"1", 300 * 1000 * 1000, b""),
                  "100 MB of letters and a line end": (work / "line-100MB-letters.txt", b"q", 100 * 1000 * 1000,
                                                       b"\n")}
    print("halvex-orders converting one long line of standard input, 3 runs each:")
    for name, (path, byte, size, end) in long_lines.items():
        generate_line(path, byte, size, end)
        figures = [time_memory_and_diagnostic([program], path, work) for _ in range(3)]
        print(f"  {name}:")
        print(f"    time                  {spread([f[0] for f in figures], 's', digits=2)}")
        print(f"    peak memory           {spread([f[1] for f in figures], 'MiB')}")
        print(f"    standard error        {spread([f[2] for f in figures], 'bytes', digits=0)}")


if __name__ == "__main__":
    main()
