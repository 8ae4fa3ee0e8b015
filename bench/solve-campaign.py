#!/usr/bin/env python3
"""Robustness campaign of the solver: operating points drawn at random (seeded) around the
examples, each run on its own from the case file as a one-point sweep, and counted by how they end.

    bench/solve-campaign.py [--cli build/release/korvix-cli] [--points 400] [--seed 1] [--wide]

Near the examples the feed ratio, and the oxidant and steam ratios per unit of feed, lie within
25 % of the example's and the gasifier pressure between 5 and 50 bar; --wide draws from 50 % to 200 % and 1 to 80 bar. A point
ends physical when its status is converged and no mole fraction is below -1E-9."""
import argparse, concurrent.futures, csv, io, os, random, subprocess, sys, tempfile, time

# Per example: the quantities given by the case that are varied, with the example's value.
CASES = {
    "01-coal-gasifier.kos": {124: 1.0, 224: 1.8, 324: 0.35},
    "02-coal-gasifier-1400C.kos": {124: 1.0, 324: 0.35},
    "03-oil-gasifier.kos": {124: 1.0, 224: 3.3, 324: 1.2},
    "04-steam-reformer.kos": {124: 1.0, 324: 3.15},
}
PRESSURE = 523


def run_point(cli, case, values, folder):
    out = os.path.join(folder, "p%d.csv" % os.getpid())
    args = [cli, "sweep", case, "--csv", out, "--no-autosave", "--jobs", "1"]
    for vid, v in values.items():
        args += ["--vary", "%d=%.6g:%.6g:1" % (vid, v, v)]
    t0 = time.perf_counter()
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=folder)
    seconds = time.perf_counter() - t0
    with open(out, encoding="cp1252", newline="") as f:
        rows = list(csv.reader(f))
    captions, row = rows[0], rows[2]
    cell = dict(zip(captions, row))
    status = cell.get("Status", "")
    fractions = [float(row[i]) for i in range(len(captions))
                 if i < 44 and rows[1][i] == "mol frac." and row[i].strip()]
    negative = any(x < -1e-9 for x in fractions)
    return status, negative, cell.get("Start", ""), int(cell.get("Iterations", "0") or 0), seconds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", default="build/release/korvix-cli")
    ap.add_argument("--examples", default="examples")
    ap.add_argument("--points", type=int, default=400, help="points per example")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--wide", action="store_true")
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--list", action="store_true", help="print every point that does not end physical")
    a = ap.parse_args()
    cli = os.path.abspath(a.cli)
    rng = random.Random(a.seed)
    lo, hi = (0.5, 2.0) if a.wide else (0.75, 1.25)
    plo, phi = (1.0, 80.0) if a.wide else (5.0, 50.0)
    jobs = []
    for case, given in CASES.items():
        for _ in range(a.points):
            # The feed ratio sets the scale; the oxidant and steam ratios vary per unit of feed.
            feed = rng.uniform(lo, hi)
            values = {vid: round(v * feed * (1 if vid == 124 else rng.uniform(lo, hi)), 4)
                      for vid, v in given.items()}
            values[PRESSURE] = round(rng.uniform(plo, phi), 2)
            jobs.append((case, values))
    results = {}
    with tempfile.TemporaryDirectory() as folder, \
            concurrent.futures.ProcessPoolExecutor(a.jobs) as pool:
        futures = {pool.submit(run_point, cli, os.path.abspath(os.path.join(a.examples, case)), values,
                               folder): (case, values) for case, values in jobs}
        for fut in concurrent.futures.as_completed(futures):
            results[futures[fut][0], tuple(sorted(futures[fut][1].items()))] = fut.result()
    total = {"physical": 0, "false": 0, "other": 0}
    for case in CASES:
        mine = [(k, r) for k, r in results.items() if k[0] == case]
        counts, starts = {}, {}
        for k, (status, negative, start, its, sec) in mine:
            kind = "physical" if status.startswith("converged") and not negative else \
                   "false" if status.startswith("converged") else "other"
            counts[kind] = counts.get(kind, 0) + 1
            total[kind] += 1
            key = status if kind != "physical" else "physical: " + status
            starts[key] = starts.get(key, 0) + 1
            if a.list and kind != "physical":
                print("   ", case, dict(k[1]), status, "negative" if negative else "")
        n = len(mine)
        mean = sum(r[4] for _, r in mine) / max(n, 1)
        print("%-28s %4d points: %5.1f %% physical, %d falsely converged, %d other; %.1f ms a point; %s"
              % (case, n, 100.0 * counts.get("physical", 0) / n, counts.get("false", 0), counts.get("other", 0),
                 1000 * mean, ", ".join("%s %d" % kv for kv in sorted(starts.items()))))
    n = sum(total.values())
    print("all %d points: %.2f %% physical, %d falsely converged, %d other"
          % (n, 100.0 * total["physical"] / n, total["false"], total["other"]))


if __name__ == "__main__":
    main()
