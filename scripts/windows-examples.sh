#!/usr/bin/env bash
# Runs korvix-cli.exe (the Windows build) under Wine and the Linux korvix-cli on every example,
# with the same settings file, and compares what they print and write: the solved cases, CSV
# exports, reports, fuel and stream reports, the validation table and a short sweep must be the
# same to the digit. Lines that may differ between the two C libraries (the iteration history
# and the residuals at the rounding floor of the solver trace, run times) are compared after
# they are masked; iteration counts that differ are reported (and fail the comparison). Then a
# long sweep under Wine is interrupted as Ctrl+C interrupts it and must end as on Linux.
# Usage: scripts/windows-examples.sh LINUX_CLI WINDOWS_CLI_EXE WORK_FOLDER
# Wine must be set up already (WINEPREFIX, WINEDEBUG); every program gets a time limit.
set -uo pipefail
export LC_ALL=C.UTF-8  # names with "°C" and "α" reach Wine as UTF-8
root=$(cd "$(dirname "$0")/.." && pwd)
linux_cli=$(realpath "$1")
windows_cli=$(realpath "$2")
work=$(realpath -m "$3")
limit=${KORVIX_WINE_TIMEOUT:-120}

rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
failures=0
fail() {
  echo "windows-examples: $*" >&2
  failures=$((failures + 1))
}

# The settings the example cases are solved with, as the tests write them.
settings=$'[korvix]\r\nVERSION  = 2.01d\r\nWRITEPROP= FALSE\r\nMAXIT    = 50 \r\nTOLABS   = 1E-10 \r\nTOLREL   = 0.01 \r\nDECIMAL  = .\r\nPATH     = \r\nEXPORT   = Vertical\r\n\r\n[recent files]\r\n\r\n'
for side in linux windows; do
  cp "$root"/examples/*.kos "$root"/examples/*.kof "$root"/examples/*.kog "$work/$side/"
  cp -r "$root"/examples/validation "$work/$side/validation"
  # A case under a name beyond ASCII (and beyond the western code page), in such a folder.
  mkdir -p "$work/$side/Fälle α"
  cp "$root/examples/01-coal-gasifier.kos" "$work/$side/Fälle α/Kohle °C.kos"
  printf '%s' "$settings" >"$work/$side/korvix.ini"
done

# One command on both sides, in their folders: NAME ARGS... gives NAME.out, NAME.err, NAME.rc.
both() {
  local name=$1
  shift
  (cd "$work/linux" && timeout "$limit" "$linux_cli" "$@" >"$name.out" 2>"$name.err" </dev/null
   echo $? >"$name.rc")
  (cd "$work/windows" && timeout "$limit" wine "$windows_cli" "$@" >"$name.out" 2>"$name.err" </dev/null
   echo $? >"$name.rc")
}

cd "$work/linux" || exit 1
cases=(*.kos)
fuels=(*.kof)
streams=(*.kog)
validation=(validation/*/*.kos)
cd - >/dev/null || exit 1

for case in "${cases[@]}" "${validation[@]}"; do
  stem=${case%.kos}
  stem=${stem//\//_}
  both "$stem.run" run "$case" -o "$stem.solved.kos" --csv "$stem.csv" --no-autosave --settings korvix.ini --decimal .
  both "$stem.report" report "$case" --decimal .
  both "$stem.check" check "$case"
  both "$stem.stream" stream "$case" --stream 5 --decimal .
  both "$stem.equilibrium" equilibrium "$case" --no-autosave --settings korvix.ini --decimal .
done
for fuel in "${fuels[@]}"; do both "${fuel%.kof}.fuel" fuel "$fuel" --decimal .; done
for stream in "${streams[@]}"; do both "${stream%.kog}.stream" stream "$stream" --decimal .; done
for folder in validation/*/; do
  name=$(basename "$folder")
  both "$name.validate" validate "$folder" --csv "$name.validation.csv" --settings korvix.ini --decimal .
done
both unicode.run run "Fälle α/Kohle °C.kos" -o "Fälle α/gelöst α.kos" --csv "Fälle α/Kohle °C.csv" \
  --no-autosave --settings korvix.ini --decimal .
both sweep sweep 01-coal-gasifier.kos --vary 224=1.7:1.9:0.05 --vary 422=100:300:100 --csv sweep.csv \
  --jobs 2 --no-autosave --settings korvix.ini --decimal .

# What may differ: the date in a file's header and the run time; beyond those, the iteration
# history and residuals at the rounding floor (below 1E-9), as the two C libraries' exp, log and
# pow are not the same. Everything else is compared as it stands.
header_masked() {
  LC_ALL=C sed -E -e 's/[0-9]{1,2}\.[^ .]{3,4}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/<date>/g' \
         -e 's/^(Total time used +: +)[0-9.,]+/\1<time>/' "$1"
}
floor_masked() {
  header_masked "$1" |
    LC_ALL=C awk '/^ iter,/ { history = 1; print; next } /^\*+$/ { history = 0 } !history { print }' |
    LC_ALL=C sed -E 's/[-+]?[0-9][.,][0-9]+E-(09|[1-9][0-9]{1,2})/<floor>/g'
}
iterations() { LC_ALL=C grep -Eo '(Convergence in +: +[0-9]+ iterations|^Iterations +: +[0-9]+)' "$1" | tr -s ' ' | tr '\n' ';'; }

compared=0
identical=0
cd "$work/linux" || exit 1
while IFS= read -r file; do
  other="$work/windows/$file"
  compared=$((compared + 1))
  if [ ! -f "$other" ]; then
    fail "$file: written on Linux, not under Wine"
    continue
  fi
  a=$(iterations "$file")
  b=$(iterations "$other")
  [ "$a" = "$b" ] || fail "$file: iterations differ: Linux '$a', Windows '$b'"
  if cmp -s <(header_masked "$file") <(header_masked "$other"); then
    identical=$((identical + 1))
  elif cmp -s <(floor_masked "$file") <(floor_masked "$other"); then
    echo "windows-examples: $file: the same but for its iteration history or residuals at the floor"
  else
    fail "$file differs beyond its header, run time, history and floor residuals:"
    diff <(floor_masked "$file") <(floor_masked "$other") | head -n 20 >&2
  fi
done < <(find . -type f ! -name korvix.ini | sort)
cd - >/dev/null || exit 1
while IFS= read -r file; do
  [ -f "$work/linux/$file" ] || fail "$file: written under Wine, not on Linux"
done < <(cd "$work/windows" && find . -type f ! -name korvix.ini | sort)
echo "windows-examples: $compared files compared, $identical identical but for the date of their header and the run time"

# Ctrl+C: Wine turns SIGINT into the console's Ctrl+C event. A long sweep, interrupted once it
# has rows, keeps them and says it is incomplete; exit status 2, and no other file is left.
interrupted="$work/interrupt"
mkdir -p "$interrupted"
printf '%s' "$settings" >"$interrupted/korvix.ini"
cp "$root/examples/01-coal-gasifier.kos" "$interrupted/"
(cd "$interrupted" && exec timeout "$limit" wine "$windows_cli" sweep 01-coal-gasifier.kos \
  --vary 422=100:100000:1 --vary 224=1.7:1.9:0.1 --csv long.csv --settings korvix.ini --decimal . \
  --no-autosave --jobs 2 >sweep.out 2>sweep.err </dev/null) &
sweep=$!
for _ in $(seq 1 600); do
  [ "$(grep -c 'point ' "$interrupted/sweep.out" 2>/dev/null)" -ge 6 ] 2>/dev/null && break
  sleep 0.1
done
# The program itself: the child of timeout (wine execs its loader in the same process).
program=$(ps -o pid= --ppid "$sweep" | head -n 1)
if [ -n "$program" ]; then kill -INT "$program"; else fail "interrupted sweep: no program to interrupt"; fi
wait "$sweep"
status=$?
[ "$status" = 2 ] || fail "interrupted sweep: exit status $status, not 2"
grep -q 'interrupted' "$interrupted/sweep.err" || fail "interrupted sweep: no message on standard error"
tail -n 1 "$interrupted/long.csv" | grep -q '^Incomplete file: the sweep was interrupted after ' ||
  fail "interrupted sweep: the CSV file does not end saying it is incomplete"
left=$(cd "$interrupted" && ls | sort | tr '\n' ' ')
[ "$left" = "01-coal-gasifier.kos korvix.ini long.csv sweep.err sweep.out " ] ||
  fail "interrupted sweep: the folder holds $left"

if [ "$failures" -ne 0 ]; then
  echo "windows-examples: $failures differences or failures" >&2
  exit 1
fi
echo "windows-examples: all examples agree with Linux; Ctrl+C stops a sweep as on Linux"
