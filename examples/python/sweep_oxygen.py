"""Sweeps the oxygen of example 1 (Feed 2's ratio) and plots the syngas composition and the
gasifier temperature over it. Without matplotlib it prints the table and says so.

    python3 sweep_oxygen.py [CASE.kos] [PICTURE.png]
"""

import os
import sys

import korvix

here = os.path.dirname(os.path.abspath(__file__))
case_file = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "01-coal-gasifier.kos")
picture = sys.argv[2] if len(sys.argv) > 2 else "sweep_oxygen.png"

# Feed 2 is the oxygen; its ratio [kmol] is quantity 224. The case itself has 1.8 kmol.
table = korvix.sweep(case_file, ["224=1.5:2.1:0.05"])
gases = ["P1 Syngas " + g for g in ("CO", "H2", "CO2", "H2O", "CH4")]

print("%8s %10s %12s" % ("O2 kmol", "T [°C]", "status") + "".join("%9s" % g.split()[-1] for g in gases))
for row in table:
    print("%8.3f %10.1f %12s" % (row["F 2 Ratio"], row["Gas. Temp."], row["Status"])
          + "".join("%9.4f" % row[g] for g in gases))

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    print("matplotlib is not installed (python3-matplotlib): the plot was skipped")
    sys.exit(0)

solved = table[table["Status"] == "converged"]
figure, (top, bottom) = plt.subplots(2, 1, sharex=True, figsize=(7, 7))
for g in gases:
    top.plot(solved["F 2 Ratio"], solved[g], marker="o", label=g.split()[-1])
top.set_ylabel("mole fraction in Product 1")
top.legend()
bottom.plot(solved["F 2 Ratio"], solved["Gas. Temp."], marker="o", color="firebrick")
bottom.set_ylabel("gasifier temperature [°C]")
bottom.set_xlabel("oxygen fed, Feed 2 [kmol]")
figure.suptitle(os.path.basename(case_file))
figure.savefig(picture, dpi=120)
print("plot written to", picture)
