"""Runs every example case and prints a table of the status, the outlet temperature and the
main gas fractions of Product 1.

    python3 run_examples.py [FOLDER]
"""

import glob
import os
import sys

import korvix

here = os.path.dirname(os.path.abspath(__file__))
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
gases = ["CO", "H2", "CO2", "CH4", "H2O"]
columns = [korvix.components().index(g) for g in gases]

print("%-34s %-16s %9s" % ("case", "status", "T [°C]") + "".join("%8s" % g for g in gases))
for path in sorted(glob.glob(os.path.join(folder, "*.kos"))):
    try:
        result = korvix.Case.read(path).run()
    except korvix.Error as e:
        print("%-34s %s" % (os.path.basename(path), e))
        continue
    x = result.streams["x"][4]  # Product 1
    print("%-34s %-16s %9.1f" % (os.path.basename(path), result.status, result.streams["T"][4])
          + "".join("%8.4f" % x[c] for c in columns))
