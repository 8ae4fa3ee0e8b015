#!/usr/bin/env python3
"""The validation cases, computed against measured: a parity plot and the tables of docs/validation.md.

Runs `korvix-cli validate examples --csv ...` (every validation case as it stands) and
`korvix-cli validate examples/validation --fit 39 --csv ...` (each downdraft set with the one
steam-reforming approach fitted to it), reads the two CSV files the program writes, writes
docs/images/validation-parity.svg and prints the mean absolute errors and the fitted approaches
in Markdown. Every figure comes from the program's output.

Usage: scripts/plot-validation.py [KORVIX-CLI]   (default: build/release/korvix-cli)
Standard library only.
"""
import csv
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPECIES = ["CO", "H2", "CO2", "CH4", "N2", "H2S"]
COLOURS = {"CO": "#1f77b4", "H2": "#d62728", "CO2": "#2ca02c", "CH4": "#ff7f0e", "N2": "#9467bd", "H2S": "#8c564b"}


def validate(cli, folder, extra):
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "validation.csv")
        result = subprocess.run([cli, "validate", os.path.join(ROOT, folder), "--csv", path, "--decimal", "."] + extra,
                                capture_output=True, text=True, encoding="cp1252")
        if result.returncode != 0:
            sys.exit(f"korvix-cli validate {folder} failed ({result.returncode}):\n{result.stderr}")
        with open(path, encoding="cp1252", newline="") as f:
            rows = list(csv.DictReader(f))
    return rows, result.stdout


def points(rows, set_name):
    return [(r["Species"], float(r["Measured (vol %)"]), float(r["Computed (vol %)"]))
            for r in rows if r["Set"] == set_name and r["Run"] != "mean absolute error"]


def mean_errors(rows):
    table = {}
    for r in rows:
        if r["Run"] == "mean absolute error":
            table.setdefault(r["Set"], {})[r["Species"]] = float(r["Difference"])
    return table


def outlet(rows, set_name):
    temps = sorted({float(r["T out (K)"]) for r in rows if r["Set"] == set_name and r["T out (K)"]})
    return temps[0], temps[-1]


def svg(panels):
    size, gap, left, top, bottom = 260, 60, 60, 50, 90
    width = left + len(panels) * (size + gap)
    height = top + size + bottom
    hi = 60.0
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>']
    for k, (title, pts) in enumerate(panels):
        x0 = left + k * (size + gap)

        def x_of(v, x0=x0):
            return x0 + v / hi * size

        def y_of(v):
            return top + size - v / hi * size
        parts.append(f'<rect x="{x0}" y="{top}" width="{size}" height="{size}" fill="none" stroke="black"/>')
        for v in range(0, int(hi) + 1, 10):
            parts.append(f'<line x1="{x_of(v):.1f}" y1="{top}" x2="{x_of(v):.1f}" y2="{top + size}" stroke="#ddd"/>')
            parts.append(f'<line x1="{x0}" y1="{y_of(v):.1f}" x2="{x0 + size}" y2="{y_of(v):.1f}" stroke="#ddd"/>')
            parts.append(f'<text x="{x_of(v):.1f}" y="{top + size + 16}" text-anchor="middle">{v}</text>')
            parts.append(f'<text x="{x0 - 6}" y="{y_of(v) + 4:.1f}" text-anchor="end">{v}</text>')
        parts.append(f'<line x1="{x_of(0)}" y1="{y_of(0)}" x2="{x_of(hi)}" y2="{y_of(hi)}" stroke="black" '
                     f'stroke-dasharray="4 3"/>')
        for name, measured, computed, texaco in pts:
            colour = COLOURS.get(name, "black")
            x, y = x_of(min(measured, hi)), y_of(min(computed, hi))
            if texaco:
                parts.append(f'<rect x="{x - 4:.1f}" y="{y - 4:.1f}" width="8" height="8" fill="none" '
                             f'stroke="{colour}" stroke-width="1.5"/>')
            else:
                parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.5" fill="{colour}" fill-opacity="0.8"/>')
        parts.append(f'<text x="{x0 + size / 2}" y="{top - 10}" text-anchor="middle" font-weight="bold">{title}</text>')
        parts.append(f'<text x="{x0 + size / 2}" y="{top + size + 34}" text-anchor="middle">measured [vol %, dry]</text>')
        parts.append(f'<text x="{x0 - 40}" y="{top + size / 2}" text-anchor="middle" '
                     f'transform="rotate(-90 {x0 - 40} {top + size / 2})">computed [vol %, dry]</text>')
    x = left
    for name in SPECIES:
        parts.append(f'<circle cx="{x}" cy="{height - 20}" r="4" fill="{COLOURS[name]}"/>')
        parts.append(f'<text x="{x + 8}" y="{height - 16}">{name}</text>')
        x += 70
    parts.append(f'<rect x="{x - 4}" y="{height - 24}" width="8" height="8" fill="none" stroke="black"/>')
    parts.append(f'<text x="{x + 8}" y="{height - 16}">Texaco I-1 (1370 C)</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "korvix-cli")
    plain, _ = validate(cli, "examples", [])
    fitted, fit_out = validate(cli, "examples/validation", ["--fit", "39"])

    def marked(pts, texaco=False):
        return [(n, m, c, texaco) for n, m, c in pts]
    panels = [
        ("Equilibrium at 1150 K", marked(points(plain, "Downdraft 1150 K")) +
         marked(points(plain, "Texaco I-1 1370 C"), True)),
        ("1150 K, steam reforming approach", marked(points(fitted, "Downdraft 1150 K"))),
        ("Heat balance, 12.8 % loss", marked(points(plain, "Downdraft heat balance"))),
    ]
    target = os.path.join(ROOT, "docs", "images", "validation-parity.svg")
    with open(target, "w", encoding="utf-8") as f:
        f.write(svg(panels))

    errors = {"as the cases stand": mean_errors(plain), "approach of relation 39 fitted per set": mean_errors(fitted)}
    print("| Set | " + " | ".join(SPECIES) + " | all | T out (K) |")
    print("|---|" + "---:|" * (len(SPECIES) + 2))
    for label, table in errors.items():
        rows = plain if label == "as the cases stand" else fitted
        for set_name, mae in table.items():
            lo, hi = outlet(rows, set_name)
            t = f"{lo:.0f}" if abs(hi - lo) < 0.5 else f"{lo:.0f}-{hi:.0f}"
            cells = [f"{mae[s]:.2f}" if s in mae else "" for s in SPECIES]
            print(f"| {set_name} ({label}) | " + " | ".join(cells) + f" | {mae['all']:.2f} | {t} |")
    print()
    for line in fit_out.splitlines():
        if line.startswith("Set ") and "approach of relation" in line:
            print("    " + line)
    print(f"\nwrote {os.path.relpath(target, ROOT)}")


if __name__ == "__main__":
    main()
