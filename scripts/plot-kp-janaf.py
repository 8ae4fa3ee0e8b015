#!/usr/bin/env python3
"""log10 Kp of the five reactions, Korvix against the NIST-JANAF tables.

Runs `korvix-cli kp 500:2000:100 --decimal .` for Korvix's values, reads the JANAF formation
constants from tests/data/janaf-log10-kf.csv, writes docs/images/kp-janaf.svg (log10 Kp over T
above, the deviation Korvix - JANAF below) and prints the deviation table in Markdown.

Usage: scripts/plot-kp-janaf.py [KORVIX-CLI]   (default: build/release/korvix-cli)
Standard library only.
"""
import csv
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REACTIONS = ["Water-gas", "Boudouard", "Methanation", "CO-Shift", "Steam reforming"]
COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e"]


def korvix_table(cli):
    out = subprocess.run([cli, "kp", "500:2000:100", "--decimal", "."], check=True,
                         capture_output=True, text=True).stdout
    rows = {}
    for line in out.splitlines()[2:]:
        fields = line.split()
        rows[round(float(fields[0]))] = [float(v) for v in fields[2:7]]
    return rows


def janaf_table():
    rows = {}
    with open(os.path.join(ROOT, "tests", "data", "janaf-log10-kf.csv")) as f:
        for r in csv.DictReader(line for line in f if not line.startswith("#")):
            co, co2, h2o, ch4 = (float(r[k]) for k in ("CO", "CO2", "H2O", "CH4"))
            rows[round(float(r["T_K"]))] = [co - h2o, 2 * co - co2, ch4, co2 - co - h2o, co - ch4 - h2o]
    return rows


def svg(korvix, janaf):
    temps = sorted(janaf)
    width, height = 760, 720
    left, right = 80, 190
    # Panels: top and bottom [px], value range, grid step, caption.
    panels = [(40, 380, -12, 8, 2, "log10 Kp"), (450, 650, -16, 12, 4, "Korvix - JANAF, log10 Kp [0.001]")]
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>']

    def x_of(t):
        return left + (t - 500) / 1500 * (width - left - right)

    for top, bottom, lo, hi, step, label in panels:
        def y_of(v, top=top, bottom=bottom, lo=lo, hi=hi):
            return bottom - (v - lo) / (hi - lo) * (bottom - top)
        parts.append(f'<rect x="{left}" y="{top}" width="{width - left - right}" height="{bottom - top}" '
                     f'fill="none" stroke="black"/>')
        v = lo
        while v <= hi:
            y = y_of(v)
            parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#ddd"/>')
            parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{v}</text>')
            v += step
        for t in range(500, 2001, 250):
            parts.append(f'<text x="{x_of(t):.1f}" y="{bottom + 16}" text-anchor="middle">{t}</text>')
        parts.append(f'<text x="{left}" y="{top - 8}">{label}</text>')
        parts.append(f'<text x="{(left + width - right) / 2}" y="{bottom + 34}" text-anchor="middle">T [K]</text>')
        for r, colour in enumerate(COLOURS):
            if label == "log10 Kp":
                points = " ".join(f"{x_of(t):.1f},{y_of(korvix[t][r]):.1f}" for t in temps)
                parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.5"/>')
                for t in temps:
                    parts.append(f'<circle cx="{x_of(t):.1f}" cy="{y_of(janaf[t][r]):.1f}" r="3" '
                                 f'fill="none" stroke="{colour}"/>')
            else:
                points = " ".join(f"{x_of(t):.1f},{y_of(1000 * (korvix[t][r] - janaf[t][r])):.1f}" for t in temps)
                parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.5"/>')
    for r, colour in enumerate(COLOURS):
        y = 60 + 20 * r
        parts.append(f'<line x1="{width - right + 15}" y1="{y}" x2="{width - right + 40}" y2="{y}" '
                     f'stroke="{colour}" stroke-width="1.5"/>')
        parts.append(f'<text x="{width - right + 46}" y="{y + 4}">{REACTIONS[r]}</text>')
    parts.append(f'<text x="{width - right + 15}" y="{60 + 20 * 5 + 10}">lines: Korvix</text>')
    parts.append(f'<text x="{width - right + 15}" y="{60 + 20 * 6 + 10}">circles: NIST-JANAF</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "korvix-cli")
    korvix, janaf = korvix_table(cli), janaf_table()
    if sorted(korvix) != sorted(janaf):
        sys.exit("plot-kp-janaf: the temperatures of korvix-cli kp and of the JANAF table differ")
    images = os.path.join(ROOT, "docs", "images")
    os.makedirs(images, exist_ok=True)
    with open(os.path.join(images, "kp-janaf.svg"), "w") as f:
        f.write(svg(korvix, janaf))
    print("| T [K] | " + " | ".join(REACTIONS) + " |")
    print("|---:|" + "---:|" * len(REACTIONS))
    largest = [0.0] * 5
    for t in sorted(janaf):
        d = [korvix[t][r] - janaf[t][r] for r in range(5)]
        largest = [max(a, abs(b)) for a, b in zip(largest, d)]
        print(f"| {t} | " + " | ".join(f"{v:+.4f}" for v in d) + " |")
    print("| largest | " + " | ".join(f"{v:.4f}" for v in largest) + " |")


if __name__ == "__main__":
    main()
