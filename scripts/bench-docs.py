#!/usr/bin/env python3
"""Copies the latest benchmark tables and chart into the documentation.

usage: bench-docs.py BENCH-OUTDIR README DOCS-DIR

Puts BENCH-OUTDIR/results.md into README between its "bench results" markers,
one heading level down, and copies it and the chart to DOCS-DIR as
bench-results.md and bench-results.png.
"""
import os
import shutil
import sys

BEGIN, END = "<!-- bench results -->\n", "<!-- end of bench results -->\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    outdir, readme, docs = sys.argv[1:]
    with open(os.path.join(outdir, "results.md")) as f:
        tables = f.read().rstrip("\n") + "\n"
    with open(readme) as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"bench-docs: {readme} has no '{BEGIN.strip()}' ... '{END.strip()}' markers")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    shifted = "".join("#" + line if line.startswith("###") else line
                      for line in tables.splitlines(keepends=True))
    with open(readme, "w") as f:
        f.write(head + BEGIN + "\n" + shifted + "\n" + END + tail)
    shutil.copyfile(os.path.join(outdir, "results.md"), os.path.join(docs, "bench-results.md"))
    chart = os.path.join(outdir, "results.png")
    if os.path.exists(chart):
        shutil.copyfile(chart, os.path.join(docs, "bench-results.png"))
    print(f"bench-docs: {readme} and {docs}/bench-results.* updated")


if __name__ == "__main__":
    main()
