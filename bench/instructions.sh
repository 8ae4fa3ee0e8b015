#!/bin/sh
# Instructions of the solver, counted by callgrind (the same on every run, unlike times):
#   - per call of NewtonSolve, EvaluateJacobian and InvertJacobian in one pass of each solver
#     benchmark (a whole solve of the coal case, one Newton iteration and one Jacobian with its
#     inversion at 5, 14, 30 and 46 unknowns);
#   - per example case as a user runs it: `korvix-cli run CASE --no-autosave` minus
#     `korvix-cli report CASE` (start-up and reading the file cancel out).
# Usage: bench/instructions.sh [BUILD_FOLDER]   (default build/release; needs valgrind)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
bench=$build/bench/bench_solver_bench
cli=$build/korvix-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inclusive instructions of a function divided by its calls, from a callgrind output file.
per_call() {
    # In the caller tree each block lists the callers ("<", with their call counts) and then
    # the function itself ("*", with its inclusive cost).
    callgrind_annotate --inclusive=yes --tree=caller "$1" 2>/dev/null | awk -v fn="$2(" '
        NF == 0 { calls = 0; next }
        { cost = $1; gsub(",", "", cost); mark = $0; sub(/^[^)]*\) +/, "", mark); mark = substr(mark, 1, 1) }
        mark == "<" { n = $0; sub(/.*\(/, "", n); sub(/x\).*/, "", n); calls += n; next }
        mark == "*" && index($0, fn) > 0 && calls > 0 { found = cost / calls }
        mark == "*" { calls = 0 }
        END { if (found != "") printf "%d", found; else printf "-" }'
}

collected() { sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$1"; }

printf '%-26s %14s %16s %16s\n' benchmark NewtonSolve EvaluateJacobian InvertJacobian
for b in NewtonSolveCoalCase NewtonIteration/5 NewtonIteration/14 NewtonIteration/30 NewtonIteration/46 \
         JacobianAndInversion/5 JacobianAndInversion/14 JacobianAndInversion/30 JacobianAndInversion/46; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$bench" --benchmark_filter="^$b\$" \
        --benchmark_min_time=0 >/dev/null 2>&1
    printf '%-26s %14s %16s %16s\n' "$b" "$(per_call "$work/cg" korvix::NewtonSolve)" \
        "$(per_call "$work/cg" korvix::EvaluateJacobian)" "$(per_call "$work/cg" korvix::InvertJacobian)"
done

# The example cases run with the settings the examples are made for.
printf '[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    = 50 \r\nTOLABS   = 1E-10 \r\nTOLREL   = .01 \r\nDECIMAL  = .\r\nPATH     = \r\nEXPORT   = Vertical\r\n\r\n[recent files]\r\n\r\n' >"$work/korvix.ini"
printf '\n%-30s %12s %12s %12s %11s\n' example run report "run-report" iterations
for case in "$root"/examples/*.kos; do
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/run.log" "$cli" run "$case" \
        --no-autosave --settings "$work/korvix.ini" >"$work/out.txt" 2>/dev/null
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/report.log" "$cli" report "$case" \
        >/dev/null 2>&1
    run=$(collected "$work/run.log")
    report=$(collected "$work/report.log")
    iterations=$(sed -n 's/^Iterations *: *//p' "$work/out.txt")
    printf '%-30s %12s %12s %12s %11s\n' "$(basename "$case")" "$run" "$report" $((run - report)) "$iterations"
done
