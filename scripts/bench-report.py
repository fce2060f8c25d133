#!/usr/bin/env python3
"""Turns Google Benchmark's JSON into the tables and the chart of `make bench`.

usage: bench-report.py RESULTS.json OUTDIR [MISSING-PEERS.txt]

Writes OUTDIR/results.md (Markdown tables, with OUTDIR/smooth-accuracy.md's
table where the accuracy tool wrote one), OUTDIR/results.png (with gnuplot,
when it is installed) and prints the tables. Each group's ratio is to our own
routine in that group: 1.00 is ours, 7.4 means seven times slower than ours.
"""
import json
import os
import re
import shutil
import subprocess
import sys

OURS = ("DrawCircle", "DrawLine", "DrawRect", "FillRect")


def load(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate":
            continue
        name, agg = run_name(b["run_name"]), b["aggregate_name"]
        unit = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        entry = runs.setdefault(name, {"pixels": b.get("pixels"), "stores": b.get("stores")})
        if agg in ("median", "cv", "stddev", "min", "max"):
            entry[agg] = b["real_time"] * unit if agg != "cv" else b["real_time"]
    return data["context"], runs


def run_name(name):
    """A benchmark's name without what Google Benchmark appends for a fixed
    count of iterations and for a time the benchmark measures itself."""
    return "/".join(part for part in name.split("/")
                    if not part.startswith("iterations:") and part != "manual_time")


def fmt_ns(ns):
    return f"{ns:,.0f}" if ns >= 100 else f"{ns:.1f}"


def spread(entry):
    cv = entry.get("cv")
    return f"{cv * 100:.1f}%" if cv is not None else "-"


def table(title, rows, ours_ns):
    out = [f"### {title}", "", "| routine | median ns/call | spread (cv) | ratio to ours |",
           "| --- | ---: | ---: | ---: |"]
    for label, entry in rows:
        ratio = entry["median"] / ours_ns if ours_ns else float("nan")
        out.append(f"| {label} | {fmt_ns(entry['median'])} | {spread(entry)} | {ratio:.2f} |")
    return out + [""]


def versus(title, entries, floor, peers, key):
    """One row a case: ours, its floor and each peer, with the ratios."""
    cases = {}
    for parts, entry in entries:
        if len(parts) == 3:
            cases.setdefault(parts[1], {})[parts[2]] = entry["median"]
    if not cases:
        return []
    peers = [p for p in peers if any(p in by for by in cases.values())]
    cell = lambda v: fmt_ns(v) if v else "-"
    ratio = lambda num, den: f"{num / den:.2f}" if num and den else "-"
    rows = [f"### {title}", "",
            f"| case | ours ns | {floor} ns | ours / floor | "
            + " | ".join(f"{p} ns | {p} / ours" for p in peers) + " |",
            "| --- | ---: | ---: | ---: |" + " ---: | ---: |" * len(peers)]
    for case, by in sorted(cases.items(), key=lambda kv: key(kv[0])):
        o = next((by[n] for n in OURS if n in by), None)
        f = by.get(floor)
        rows.append(f"| {case} | {cell(o)} | {cell(f)} | {ratio(o, f)} | "
                    + " | ".join(f"{cell(by.get(p))} | {ratio(by.get(p), o)}" for p in peers) + " |")
    return rows + [""]


SETTINGS_PEERS = ("SDL_RenderDrawLine", "SDL_FillRect")


def settings(groups):
    """Columns in every setting, each repetition in a fresh buffer: ours against
    SDL's two ways to draw one, case by case, quiet and beside a neighbour that
    streams memory, ending with each peer's worst case. A ratio below 1 is ours
    ahead."""
    out = []
    for group, beside in (("column settings", "quiet"),
                          ("column settings, memory streamed beside", "beside a core streaming memory")):
        cases = {}
        for parts, entry in groups.get(group, []):
            if len(parts) == 3:
                cases.setdefault(parts[1], {})[parts[2]] = entry["median"]
        cases = {case: by for case, by in cases.items()
                 if by.get("DrawLine") and all(by.get(p) for p in SETTINGS_PEERS)}
        if not cases:
            continue
        out += [f"### Columns of 480 and 400 rows in every setting, {beside} (ours against SDL's software "
                "renderer and SDL_FillRect of a one-pixel-wide rectangle, on the same pixels)", "",
                "Each repetition draws into a buffer from a fresh new[], its first pixel the given "
                "number of words in; what is drawn before each column is not timed.", "",
                "| case | DrawLine ns | " + " | ".join(f"{p} ns | ours / {p}" for p in SETTINGS_PEERS) + " |",
                "| --- | ---: |" + " ---: | ---: |" * len(SETTINGS_PEERS)]
        worst = {p: (0.0, "") for p in SETTINGS_PEERS}
        for case, by in sorted(cases.items(), key=lambda kv: (int(kv[0].split()[1]), kv[0])):
            ours = by["DrawLine"]
            cells = []
            for p in SETTINGS_PEERS:
                ratio = ours / by[p]
                worst[p] = max(worst[p], (ratio, case))
                cells.append(f"{fmt_ns(by[p])} | {ratio:.2f}")
            out.append(f"| {case} | {fmt_ns(ours)} | " + " | ".join(cells) + " |")
        out += ["", "Worst case: " + "; ".join(f"ours / {p} {worst[p][0]:.2f} ({worst[p][1]})"
                                                for p in SETTINGS_PEERS) + ".", ""]
    return out


LEVELS = (("avx2", "AVX2"), ("portable", "portable"))


def batches(groups, paths):
    """Many small shapes: one batch call against the same single calls, and
    both against the floor of their stores; the batch call also with the
    processor paths capped at each lower level, from the same run."""
    rows = []
    levels = [(level, title) for level, title in LEVELS
              if any(parts[-1].endswith(" at " + level) for rows_ in groups.values()
                     for parts, _ in rows_)]
    for group, label in (("batch circles", "circles, radius {}"), ("batch lines", "lines of {}"),
                         ("batch points", "points")):
        cases = {}
        for parts, entry in groups.get(group, []):
            case = parts[1] if len(parts) == 3 else ""
            cases.setdefault(case, {})[parts[-1]] = entry["median"]
        number = lambda case: int(re.sub(r"\D", "", case) or 0)
        for case, by in sorted(cases.items(), key=lambda kv: number(kv[0])):
            floor = by.get("store floor") or by.get("table")
            batch = next((v for n, v in by.items() if n.startswith("Draw") and n.endswith("s")), None)
            single = next((v for n, v in by.items() if n.endswith(" each")), None)
            if not (floor and batch):
                continue
            name = label.format(re.sub(r"^r ", "", case)) if "{}" in label else label
            peer = by.get("SDL_RenderDrawPoints")
            capped = ""
            for level, _ in levels:
                v = next((v for n, v in by.items() if n.endswith(" at " + level)), None)
                capped += f" {fmt_ns(v)} | {v / floor:.2f} |" if v else " - | - |"
            rows.append(f"| {name} | {fmt_ns(floor)} | {fmt_ns(batch)} | {batch / floor:.2f} |"
                        + capped + " "
                        + (f"{fmt_ns(single)} | {single / floor:.2f} |" if single else "- | - |")
                        + (f" {fmt_ns(peer)} | {peer / batch:.2f} |" if peer else " - | - |"))
    if not rows:
        return []
    top = {"avx512": "AVX-512", "avx2": "AVX2", "portable": "portable"}.get(paths, paths)
    return ["### Many small shapes: 1000 to a batch call, against 1000 single calls and the floor "
            "(the same stores at the same places with nothing worked out)", "",
            f"The batch call with every path this processor has ({top}), then with the paths "
            "capped at each lower level (CIRCLEBENCH_CPU_PATHS), each against the same floor.", "",
            f"| 1000 shapes | floor ns | batch call ({top}) ns | batch / floor |"
            + "".join(f" {title} ns | {title} / floor |" for _, title in levels)
            + " single calls ns | singles / floor "
            "| SDL_RenderDrawPoints ns | SDL_RenderDrawPoints / batch |",
            "| --- | ---: | ---: | ---: |" + " ---: | ---: |" * len(levels)
            + " ---: | ---: | ---: | ---: |"] + rows + [""]


def small_shapes(groups):
    """Ours against both floors: inline in the loop, and behind a call."""
    rows = []
    for group, floor, unit in (("short line", "table", "pixels"), ("small circle", "store floor", "stores")):
        cases = {}
        for parts, entry in groups.get(group, []):
            if len(parts) == 3:
                cases.setdefault(parts[1], {})[parts[2]] = entry
        for case, by in cases.items():
            ours = next((by[n] for n in OURS if n in by), None)
            inline, called = by.get(floor), by.get(floor + ", called")
            if not (ours and inline and called):
                continue
            work = (inline.get(unit) or ours.get(unit) or 0)
            rows.append(f"| {group} {case} | {work:.0f} | {fmt_ns(ours['median'])} | "
                        f"{fmt_ns(inline['median'])} | {ours['median'] / inline['median']:.2f} | "
                        f"{fmt_ns(called['median'])} | {ours['median'] / called['median']:.2f} |")
    if not rows:
        return []
    return ["### Small shapes against their floors: the same stores inline in the benchmark's loop, "
            "and behind a call as any library routine is", "",
            "| shape | stores | ours ns | floor ns | ours / floor | floor in a call ns | ours / that |",
            "| --- | ---: | ---: | ---: | ---: | ---: | ---: |"] + rows + [""]


def ranged_ratio(num, den):
    """The ratio of two rows' medians, with the range that their repetitions
    allow: the least of the one over the most of the other, and the other way
    round."""
    if not (num and den and num.get("median") and den.get("median")):
        return "-"
    text = f"{num['median'] / den['median']:.2f}"
    if num.get("min") and num.get("max") and den.get("min") and den.get("max"):
        text += f" ({num['min'] / den['max']:.2f}–{num['max'] / den['min']:.2f})"
    return text


def median_cell(entry):
    return fmt_ns(entry["median"]) if entry and entry.get("median") else "-"


# The shapes group: each routine's order in the table, and the call each peer
# makes for it.
SHAPE_ROUTINES = ("FillCircle", "DrawEllipse", "FillEllipse", "FillTriangle", "FillPolygon",
                  "DrawThickLine", "FillCircles", "DrawCircle", "FillRect", "DrawLine")
SHAPE_PEERS = ("SDL2_gfx", "cairo")
SIZE_ORDER = ("small", "medium", "large")


def shapes(groups):
    """Every shape, opaque and blended, against its floor and the peers. A time
    is the median of the repetitions; a ratio is the ratio of the medians, with
    the range that the repetitions allow (the least of the one over the most
    of the other, and the other way round)."""
    cases, labels = {}, {}
    for parts, entry in groups.get("shapes", []):
        if len(parts) != 5:
            continue
        _, shape, size, mode, who = parts
        key = (shape, size)
        cases.setdefault(key, {}).setdefault(mode, {})[who] = entry
        if who not in ("ours", "floor") + SHAPE_PEERS:
            labels.setdefault(key, set()).add(who)
    if not cases:
        return []

    def order(key):
        shape, size = key
        routine = shape.split(",")[0]
        first = size.split()[0]
        return (SHAPE_ROUTINES.index(routine) if routine in SHAPE_ROUTINES else len(SHAPE_ROUTINES),
                shape, SIZE_ORDER.index(first) if first in SIZE_ORDER else len(SIZE_ORDER), size)

    ratio = ranged_ratio
    cell = median_cell
    rows = []
    for key in sorted(cases, key=order):
        shape, size = key
        for mode in ("opaque", "alpha 128"):
            by = cases[key].get(mode)
            if not by:
                continue
            floor = by.get("floor")
            peers = [by.get(p) for p in SHAPE_PEERS]
            present = [p for p in peers if p and p.get("median")]
            fastest = min(present, key=lambda e: e["median"]) if present else None
            for who in ["ours"] + sorted(labels.get(key, ())):
                ours = by.get(who)
                if not ours:
                    continue
                name = shape if who == "ours" else f"{shape} ({who})"
                pixels = (ours.get("pixels") or (floor or {}).get("pixels") or 0)
                rows.append(f"| {name} | {size} | {mode} | {pixels:.0f} | {cell(ours)} | {cell(floor)} | "
                            f"{ratio(ours, floor)} | "
                            + " | ".join(f"{cell(p)} | {ratio(p, ours)}" for p in peers)
                            + f" | {ratio(fastest, ours)} |")
    return ["### Filled and blended shapes against their floors and the peers, into one 640 × 480 "
            "framebuffer", "",
            "Small is sizes 1 to 8, one call each, timed together; opaque is alpha 255 stored, "
            "alpha 128 is blended. The floor writes the very runs of pixels that ours does, worked out "
            "beforehand: opaque with the library's fill kernel, blended with a plain loop that rounds "
            "each channel as ours does. The peers draw the same shapes into the same memory: SDL2_gfx "
            "on SDL's software renderer (`filledCircleRGBA`, `ellipseRGBA`, `filledEllipseRGBA`, "
            "`filledTrigonRGBA`, `filledPolygonRGBA` (even-odd only), `thickLineRGBA`, and "
            "`circleRGBA`, `boxRGBA`, `lineRGBA` for the earlier routines), cairo with "
            "`CAIRO_ANTIALIAS_NONE` on an image surface (fills of arcs, scaled arcs and paths, "
            "strokes with butt caps for thick lines). Ratios are of medians, with the range "
            "between their repetitions' extremes in brackets.", "",
            "| shape | size | mode | pixels | ours ns | floor ns | ours / floor | "
            + " | ".join(f"{p} ns | {p} / ours" for p in SHAPE_PEERS) + " | fastest peer / ours |",
            "| --- | --- | --- | ---: | ---: | ---: | ---: |" + " ---: | ---: |" * len(SHAPE_PEERS)
            + " ---: |"] + rows + [""]


# The smooth group: the shapes' order in the table, the peers, and those of
# them that fill by area, whose fastest is set against ours. SDL2_gfx's smooth
# edge is an outline drawn over its aliased fill, at whole-pixel corners.
SMOOTH_SHAPES = ("triangle", "20-gon", "1000-gon", "star", "line", "disc", "discs", "ring",
                 "ellipse", "ellipse outline", "round line")
SMOOTH_PEERS = ("cairo", "AGG", "SDL2_gfx")
SMOOTH_AREA_PEERS = ("cairo", "AGG")


def smooth_accuracy(outdir):
    """The smooth shapes' accuracy table, which make bench has the accuracy
    tool write beside the JSON (it times nothing, so it is not a benchmark)."""
    path = os.path.join(outdir, "smooth-accuracy.md")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        rows = [line.rstrip("\n") for line in f if line.startswith("|")]
    return ["### Smooth shapes' accuracy: each drawer's coverage against the exact area of every pixel", "",
            "From `circlebench_smooth_accuracy`: over the pixels that the exact area or the drawer "
            "touches, the largest and the mean error in steps of 1/255, and the area drawn less the "
            "exact area over the shape's box, in square pixels.", ""] + rows + [""]


def smooth(groups):
    """Every smooth shape, opaque white: ours against its floor, the aliased
    fill and the peers, as the shapes table has them."""
    cases = {}
    for parts, entry in groups.get("smooth", []):
        if len(parts) == 4:
            cases.setdefault((parts[1], parts[2]), {})[parts[3]] = entry
    if not cases:
        return []
    numbers = lambda text: [float(n) for n in re.findall(r"\d+(?:\.\d+)?", text)]

    def order(key):
        shape, size = key
        family = shape.split(",")[0]
        rank = SMOOTH_SHAPES.index(family) if family in SMOOTH_SHAPES else len(SMOOTH_SHAPES)
        return (rank, numbers(size)[::-1], numbers(shape), shape)

    peers = [p for p in SMOOTH_PEERS if any(p in by for by in cases.values())]
    rows = []
    for key in sorted(cases, key=order):
        by = cases[key]
        ours, floor, aliased = by.get("ours"), by.get("floor"), by.get("aliased")
        disc_floor = by.get("aliased floor")
        if not ours:
            continue
        present = [by[p] for p in SMOOTH_AREA_PEERS if by.get(p) and by[p].get("median")]
        fastest = min(present, key=lambda e: e["median"]) if present else None
        pixels = ours.get("pixels") or 0
        rows.append(f"| {key[0]} | {key[1]} | {pixels:.0f} | {median_cell(ours)} | "
                    f"{median_cell(floor)} | {ranged_ratio(ours, floor)} | {median_cell(aliased)} | "
                    f"{ranged_ratio(ours, aliased)} | {median_cell(disc_floor)} | "
                    f"{ranged_ratio(ours, disc_floor)} | "
                    + " | ".join(f"{median_cell(by.get(p))} | {ranged_ratio(by.get(p), ours)}"
                                 for p in peers)
                    + f" | {ranged_ratio(fastest, ours)} |")
    return ["### Smooth shapes by exact area against their floor, the aliased fill and the peers, "
            "into one 640 × 480 framebuffer", "",
            "Opaque white over black, at fractional corners and centres. Small discs are radii 1 to "
            "8 drawn in turn by one row; the batch is 1000 discs of radii 1 to 8 scattered over the "
            "canvas, ours in one `FillDiscsSmooth` call, each peer in 1000 calls. The floor stores "
            "every pixel that ours touches, as runs worked out beforehand (each shape's own, for a "
            "set), with the library's fill kernel; aliased is the library's call on the grid: "
            "FillPolygon of the corners rounded, FillCircle (FillCircles for the batch) or "
            "FillEllipse at whole radii, DrawCircle or DrawEllipse at each whole radius across a "
            "ring's or an outline's width, DrawThickLine (flat ends) for round lines. For discs, "
            "the aliased floor is FillCircle's runs of the same radius stored by the same kernel. "
            "The peers draw the same shapes into the same memory: cairo's fill with its default "
            "antialiasing (`cairo_arc`, a scaled arc for ellipses, `cairo_stroke` at the width for "
            "rings and outlines, `CAIRO_LINE_CAP_ROUND` for round lines), AGG's scanline "
            "rasteriser (`rasterizer_scanline_aa`, `scanline_u8`, `render_scanlines_aa_solid` on "
            "`pixfmt_bgra32`; `agg::ellipse` with the steps it picks, `conv_stroke` for rings, "
            "outlines and, with `round_cap`, round lines), and SDL2_gfx's `filledPolygonRGBA` with "
            "`aapolygonRGBA` over it at whole-pixel corners (even-odd only), or `aalineRGBA` for a "
            "line one pixel wide, `filledCircleRGBA` with `aacircleRGBA` and `filledEllipseRGBA` "
            "with `aaellipseRGBA` at whole radii, its smooth outline at each whole radius across a "
            "ring's or an outline's width, and `thickLineRGBA` with `filledCircleRGBA` at its ends "
            "for wider round lines. "
            "Pixels are those ours touches. The fastest peer is the faster of those that fill by "
            "area, cairo and AGG. Ratios are of medians, with the range between their "
            "repetitions' extremes in brackets.", "",
            "| shape | size | pixels | ours ns | floor ns | ours / floor | aliased ns | "
            "ours / aliased | aliased floor ns | ours / aliased floor | "
            + " | ".join(f"{p} ns | {p} / ours" for p in peers) + " | fastest peer / ours |",
            "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
            + " ---: | ---: |" * len(peers)
            + " ---: |"] + rows + [""]


def main():
    results, outdir = sys.argv[1], sys.argv[2]
    missing = ""
    if len(sys.argv) > 3 and os.path.exists(sys.argv[3]):
        missing = open(sys.argv[3]).read().strip()
    context, runs = load(results)

    cpu = f"{context.get('num_cpus', '?')} × {context.get('mhz_per_cpu', '?')} MHz"
    try:
        model = next(l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo")
                     if l.startswith("model name"))
        cpu = f"{model}, {cpu}"
    except (OSError, StopIteration):
        pass

    md = [f"Measured on {cpu}, {context.get('date', '')}: medians of Google Benchmark "
          "repetitions run in random order, spread as coefficient of variation; ratio = median / ours.", ""]

    groups = {}
    for name, entry in runs.items():
        parts = name.split("/")
        groups.setdefault(parts[0], []).append((parts, entry))

    # Circle: ours, the store baseline, the peers.
    circle = sorted(groups.get("circle", []), key=lambda pe: pe[1]["median"])
    ours = runs.get("circle/DrawCircle", {}).get("median")
    md += table("The benchmark circle (320, 240, r 150, 856 stores; the floors store the same words with no arithmetic)",
                [(p[1], e) for p, e in circle], ours)
    varied = sorted(groups.get("varied circle", []), key=lambda pe: pe[1]["median"])
    md += table("Circles of 21 radii from 140 to 160 in turn, one a call (854 stores a call on average)",
                [(p[1], e) for p, e in varied], runs.get("varied circle/DrawCircle", {}).get("median"))

    # The shapes drawn case by case: ours against its floor and SDL.
    columns = ("SDL_FillRect", "SDL_RenderDrawLine")
    for group, title, floor, peers, key in (
            ("line", "Lines (ours against the table of their offsets and SDL_RenderDrawLine on SDL's software renderer)",
             "table", ("SDL_RenderDrawLine",), str),
            ("column", "Columns of 480 pixels, back to back in one column or sweeping across them "
             "(the floor stores the same pixels from a table of their offsets)",
             "table", columns, str),
            ("column, other core busy", "The same columns while a busy loop runs on the other core",
             "table", columns, str),
            ("column, memory streamed beside", "The same columns while the other core streams memory "
             "(memset of a 32 MiB buffer, 1 MiB at a time)", "table", columns, str),
            ("outline", "Outlines (DrawRect against the table of their offsets and SDL_RenderDrawRect)",
             "table", ("SDL_RenderDrawRect",), str),
            ("short line", "Short lines (the floor stores their pixels from a table, inline in the "
             "benchmark's loop; the same behind a call is in the small shapes' table below)",
             "table", ("SDL_RenderDrawLine",), str),
            ("narrow fill", "Narrow fills (a column of 480 rows at x = 123; the floor is memset of each row)",
             "memset rows", ("SDL_FillRect",), lambda case: int(case.split()[0]))):
        md += versus(title, groups.get(group, []), floor, peers, key)

    md += settings(groups)
    md += small_shapes(groups)
    md += batches(groups, context.get("cpu paths", "?"))
    md += shapes(groups)
    md += smooth(groups)
    md += smooth_accuracy(outdir)

    for group, title, ours_name in (
            ("fill", "Full-screen fill (640 × 480 words, a colour whose bytes differ)", "fill/FillRect"),
            ("inner fill", "Fill one pixel in from every edge (478 rows of 638 words)", "inner fill/FillRect"),
            ("row 640", "One horizontal run of 640 words", "row 640/DrawLine")):
        rows = sorted(groups.get(group, []), key=lambda pe: pe[1]["median"])
        md += table(title, [(p[1], e) for p, e in rows], runs.get(ours_name, {}).get("median"))

    others = [(n, e) for n, e in runs.items() if n.split("/")[0] in ("present", "extreme")]
    md += ["### One call each", "", "| what | median ns/call | spread (cv) |", "| --- | ---: | ---: |"]
    md += [f"| {n} | {fmt_ns(e['median'])} | {spread(e)} |" for n, e in others] + [""]

    # Growth: the cost of each pixel (line) or store (circle) should stay flat.
    growth = {}
    for parts, entry in groups.get("growth", []):
        m = re.match(r"(\w+):(\d+)", parts[2])
        unit = "stores" if entry.get("stores") else "pixels"
        if m and entry.get(unit):
            growth.setdefault(parts[1], []).append((int(m.group(2)), entry[unit], unit, entry))
    md += ["### How cost grows with work (a circle of radius 1 makes 8 stores for its 4 pixels)", "",
           "| routine | size | work | median ns/call | ns per unit of work |",
           "| --- | ---: | ---: | ---: | ---: |"]
    for routine, points in growth.items():
        for size, work, unit, e in sorted(points, key=lambda p: p[0]):
            md.append(f"| {routine} | {size} | {work:.0f} {unit} | {fmt_ns(e['median'])} | "
                      f"{e['median'] / work:.2f} |")
    md.append("")
    if missing:
        md += [f"Not measured (not installed): {missing}.", ""]

    os.makedirs(outdir, exist_ok=True)
    with open(os.path.join(outdir, "results.md"), "w") as f:
        f.write("\n".join(md))
    print("\n".join(md))

    chart(outdir, circle, growth)


def chart(outdir, circle, growth):
    if not shutil.which("gnuplot"):
        print("gnuplot is not installed: no chart written")
        return
    bars = os.path.join(outdir, "circle.dat")
    with open(bars, "w") as f:
        for parts, e in circle:
            f.write(f"\"{parts[1]}\" {e['median']:.3f}\n")
    curves = {}
    for routine, points in growth.items():
        curves[routine] = os.path.join(outdir, f"growth-{routine}.dat")
        with open(curves[routine], "w") as f:
            for size, work, _, e in sorted(points, key=lambda p: p[0]):
                f.write(f"{size} {e['median'] / work:.4f} {e['median']:.3f}\n")
    if not circle or not curves:
        print("not enough results for a chart: none written")
        return
    png = os.path.join(outdir, "results.png")
    plots = ", ".join(f"'{path}' using 1:2 with linespoints lw 2 pt 7 title '{routine}'"
                      for routine, path in curves.items())
    script = f"""
set terminal pngcairo size 1200,520 font ',10' noenhanced
set output '{png}'
set multiplot layout 1,2
set title 'The benchmark circle: ns per call (log scale)'
set logscale y
set style fill solid 0.8
set boxwidth 0.7
set xtics rotate by -30
set grid ytics
unset key
plot '{bars}' using 0:2:xtic(1) with boxes lc rgb '#3b6ea5', '' using 0:2:(sprintf('%.0f', $2)) with labels offset 0,0.8
unset logscale y
set xtics norotate
set title 'Cost per pixel (line) or store (circle) as the work grows'
set xlabel 'circle radius / line length (pixels, log scale)'
set ylabel 'ns per pixel or store'
set logscale x 2
set yrange [0:*]
set key top right
plot {plots}
unset multiplot
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)
    print(f"chart: {png}")


if __name__ == "__main__":
    main()
