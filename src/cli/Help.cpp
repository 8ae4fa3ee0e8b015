/*
 * Supplies the usage text of korvix-cli as one fixed string, covering the commands, options,
 * settings rules, output file rules and exit statuses; nothing in it is computed from the code
 * that carries these out, so a change to a command, a default, a limit or an exit status has to be
 * repeated here by hand.
 */
#include "cli/Options.h"

namespace korvix::cli {

// Takes no arguments and reads no case, settings or locale, so the text is the same on every call
// and can be had before anything is loaded. Each call builds a new string that the caller owns.
// Writing it out is left to the caller, which needs to add no line break, since the text already
// ends with one.
std::string HelpText()
{
    // In a raw literal, line breaks, indentation and quotes reach the reader exactly as typed: a
    // backslash would print as a backslash, and re-indenting these lines to suit the code would
    // shift the printed columns. The text starts on this line because a break after the opening
    // parenthesis would print as an empty first line. The first closing parenthesis directly
    // followed by a double quote ends the literal, so a new sentence must not contain that pair,
    // unless a delimiter is added at both ends. Numbers such as MAXIT 50 or 64 KiB are plain
    // characters here, not taken from constants.
    return R"(korvix-cli: the Korvix gasification calculator without windows.

Usage:
  korvix-cli run CASE.kos [-o OUT.kos] [--csv FILE.csv [--layout vertical|horizontal]]
                          [--approach ID=DT]... [--no-autosave] [--decimal , | .]
                          [--settings FILE]
  korvix-cli report CASE.kos [--decimal , | .]
  korvix-cli fuel FUEL.kof [--decimal , | .]
  korvix-cli check CASE.kos
  korvix-cli stream FILE.kog [--stream N] [--decimal , | .]
  korvix-cli stream CASE.kos [--stream N] [--decimal , | .]
  korvix-cli sweep CASE.kos --vary ID=FROM:TO:STEP [--vary ...] --csv OUT.csv
                          [--jobs N] [--shard K/N] [--approach ID=DT]...
                          [--no-autosave] [--decimal , | .] [--settings FILE]
  korvix-cli merge OUT.csv SHARD.csv...
  korvix-cli equilibrium CASE.kos [--no-autosave] [--decimal , | .] [--settings FILE]
  korvix-cli kp [FROM:TO:STEP] [--decimal , | .]
  korvix-cli validate [FOLDER] [--csv FILE.csv] [--approach ID=DT]... [--fit ID]
                          [--decimal , | .] [--settings FILE]
  korvix-cli new --list
  korvix-cli new TEMPLATE -o CASE.kos [--set ID=VALUE]... [--decimal , | .]
                 [--fuel FILE.kof | --fuel-set KEY=VALUE...]
  korvix-cli --help

Commands:
  run     Reads the simulation file, checks it and solves it with the same run as the
          desktop program: input check, SAVE.kos, Newton iteration, warnings, balances,
          LAST.kos. When the Newton iteration ends at MAXIT, in a value that is no number
          or at a root with a mole fraction below -1E-9, the damped Newton iteration solves
          the case again from its start values; the result then says converged (damped
          Newton), or, when that fails too, the first iteration's end and message stand.
          A root with negative mole fractions is "not physical" (exit status 6).
          Prints a summary on standard output: converged or not, iterations, Chi,
          the carbon activity of the gas the carbon lay-down warning judges (above 1:
          graphite would deposit), every unknown with its label and value (temperatures in
          °C), the warnings, Product 1's composition wet and dry (without H2O), and for C, O,
          H, N and S the atoms fed, the atoms leaving and their difference in kmol. A
          difference that is not near zero shows an element whose balance the case does not
          specify.
          The input check also refuses a stream that carries flow, has no unknown
          mole fraction and whose mole fractions miss 1 by more than 0.001 (code 11,
          naming the stream and its sum), and an unknown that is no quantity of a
          stream or an equation outside 1..46 (code 15, naming the entry).
  report  Reads the simulation file and prints its report lines as the file holds them
          after reading (the case not solved).
  fuel    Reads the fuel file, calculates the fuel (all four bases, heating values,
          pseudo-component) and prints its report lines.
  stream  Prints the stream report lines (conditions and the 21 mole fractions) of a
          stream file, or of the streams of a simulation file: the one --stream names,
          else every stream in use, each after its name (Feed 1, ..., Product 3).
  sweep   Runs the case once per value of each --vary range (all combinations of several
          ranges, the first --vary outermost). The points are run in blocks of at most 16
          consecutive points along the last --vary. The first point of a block is reached
          by continuation: from the case solved with its own values, the varied values move
          to the point's in steps, each solved from the step before. Each further point
          starts from the solution of the last point that converged before it. A point that
          fails from there is run again from the case's start values, and then with the
          damped Newton iteration from them. Writes FILE.csv: the caption and unit rows of
          the horizontal layout with extra columns, then one row per point with the 44
          horizontal values, the varied values, the status (converged, not physical,
          iteration limit, input check failed, aborted, interrupted), the iterations, Chi,
          the message of a point that failed (and the tries that failed before it), and in
          the column Start the start that solved it (continuation, previous point, case,
          case (retry), case (damped Newton)), then "End of export file". A failed point is reported and the sweep
          goes on. The rows reach the file in order as they are done (into a file without a
          name that becomes FILE.csv at the end, so a killed sweep leaves no part of a file);
          the file is the same whatever --jobs is. On a terminal, standard error shows the
          points done, the failures and the time left.
          Ctrl+C stops the sweep: the rows done stay, a row "interrupted" follows for the point
          that did not finish, and the last line says "Incomplete file: the sweep was
          interrupted after D of N points" in place of "End of export file" (exit status 2).
          With the autosaves on, SAVE.kos is written once with the case as read; the points
          write no autosaves.
  merge   Puts the shard files of one sweep (written with --shard K/N, in any order) together
          into OUT.csv, byte for byte the file the sweep without --shard writes. It refuses
          (exit status 4, OUT.csv untouched) shards of different sweeps (case file, --vary,
          settings or decimal separator), a shard missing or given twice, and a shard that was
          interrupted, cut off or damaged. Its exit status is otherwise that of the whole sweep.
  check   Reads the simulation file and, without a run, does the input check and says what
          is wrong with the ticked system: unknowns that no ticked equation contains,
          equations that contain no unknown, groups of equations with fewer unknowns than
          equations (or the other way round), equilibria whose reactions are combinations of
          one another (CO shift = water gas - Boudouard), balances and formation shares that
          add up to one another whatever the values, and as warnings: equations that are
          combinations of others only at the start values, water gas, Boudouard or
          methanation without carbon in a product, and elements in the streams without a
          balance. Exit status 0 when the check passes and the system is square,
          structurally regular and free of such dependences (warnings allowed), 1 otherwise.
          run prints the same findings as warnings before it iterates when the system is
          singular in structure, and after an iteration that failed, with the value test
          where it stopped.
  equilibrium
          Solves the case as run does (with its autosaves unless --no-autosave), then
          computes the full chemical equilibrium of Product 1's atoms at its temperature and
          pressure (least Gibbs energy over CO2 ... H2O and graphite, from the same component
          data as Kp) and prints both compositions with their difference, and the species
          that the case's own relations (formation shares, components left out, a missing
          methanation, ...) hold away from equilibrium, with ln(Q/K) of their formation from
          the main species of the gas.
  kp      Prints log10 Kp of the five reactions (partial pressures in atm) from the
          component data, at the temperatures FROM, FROM + STEP, ... up to TO, in K
          (default 500:2000:100).
  validate
          Solves every case that the measured-values files (*.kvm) under FOLDER (default:
          the working folder; its sub-folders too) name, each from its own start values
          and without autosaves, and prints per set of cases, per run and measured species
          the measured share, the computed one (Product 1, dry or wet as the file says, in
          vol %) and their difference, the outlet temperature, and the mean absolute error
          per species and over all species of the set. Exit status 0 when every case
          converged. --csv writes the same table, a row per case and species, then the
          mean absolute errors. The file format is in the user guide.
          --fit ID finds, for each set, the one approach of relation ID within -1000..1000 K
          that minimises the sum over its cases and measured species of (computed -
          measured)^2 (a scan in steps of 20 K, then a golden-section search to 0.01 K),
          and prints the table before, the approach and the sums, and the table after.
          No file is changed.
  new     Writes a new case from a template (coal-oxygen, coal-1400C, biomass-air, oil-pox,
          steam-reformer, air-compressor): a complete, square system that converges as it
          stands, the same case the desktop program's File > New from template writes for
          the same values. --list prints each template, what it fixes and what it solves,
          and the values it takes with their ids and defaults.

Options:
  -o OUT.kos        run: also write the solved case to OUT.kos.
  --csv FILE.csv    run: export the case after the run to FILE.csv; sweep: the result table.
  --layout L        run: CSV layout, vertical (one column per stream) or horizontal (one row
                    of 44 values); default: EXPORT of the settings file, else vertical.
  --vary ID=FROM:TO:STEP
                    sweep: vary the quantity ID from FROM to TO in steps of STEP (TO included
                    when the steps reach it; a negative STEP runs downwards). ID is
                    100*stream + item: streams 1..4 Feed 1..4, 5..7 Product 1..3; items
                    1..21 mole fraction of component 1..21, 22 temperature (typed in °C),
                    23 pressure (bar), 24 ratio (kmol), 25 heat (MJ). Examples: 522 is
                    Product 1's temperature, 224 Feed 2's ratio, 525 Product 1's heat.
                    The quantity must be given in the case, not one of its unknowns. A varied
                    mole fraction changes alone: in a stream of given composition the
                    fractions then no longer add up to 1 and the input check refuses it.
                    Numbers take "." or "," as decimal point, no thousands separator.
                    ID 935..939 (900 + relation) varies the temperature approach of
                    equilibrium relation 35..39 in K, within -1000..1000 (0: no approach).
  --approach ID=DT  run, sweep, validate: equilibrium relation ID (35 water gas, 36 Boudouard,
                    37 methanation, 38 CO shift, 39 steam reforming) takes its Kp at Product
                    1's temperature + DT (K; negative for an equilibrium reached at a lower
                    temperature; within -1000..1000; 0 removes it). Repeatable; overrides the
                    approaches of the case file. A sweep's shards must be given the same.
  --jobs N          sweep: run the blocks on N threads; default: one per processor core the
                    program may use (those taskset or a batch system gave it).
  --shard K/N       sweep: run only the K-th of N parts of the sweep (every N-th block from block K)
                    and write them as a shard file: a first line naming the part and the sweep,
                    the rows, and "End of shard K of N, exit status S". Run every part, on one
                    machine or many, then merge the shards.
  --no-autosave     do not write SAVE.kos and LAST.kos into the working folder.
  --decimal , | .   decimal separator for this call (files written, CSV, the summary); the
                    CSV separator is "," with "." and ";" with ",". Default: the locale's.
  --settings FILE   read MAXIT, TOLABS, TOLREL and EXPORT from FILE.
  --stream N        stream: the stream 1..7 (Feed 1..4, Product 1..3) of a case to print;
                    a stream file is read into stream N (its report is the same).
  --set ID=VALUE    new: one of the template's values (ID as for --vary; temperatures in
                    °C); repeatable. An id the template does not list is refused (64).
  --fuel FILE.kof   new: the fuel of FILE.kof in place of the template's (coal, biomass and
                    oil templates).
  --fuel-set KEY=VALUE
                    new: the template's fuel with one value of its analysis changed, as the
                    fuel window takes it; repeatable, not with --fuel. KEY type (Coal or Oil),
                    prox.basis and ult.basis (MAF, AF, MF or AR), prox.FC, prox.VM,
                    prox.moisture, prox.ash (the proximate analysis), ult.C, ult.O, ult.H,
                    ult.N, ult.S, ult.ash (the ultimate analysis; mass fractions on their
                    basis), LHV (of the MAF fuel, kJ/kg); keys and words in any case. --list
                    shows each template's fuel. An analysis the fuel calculation refuses
                    exits 1, with its message.
  --list            new: list the templates.
  -h, --help        this text.

Settings: without --settings the desktop program's korvix.ini is read, from
$XDG_CONFIG_HOME/korvix/ (default ~/.config/korvix/) when it is there, else from the folder
of the program; it is never written. Without a settings file the batch program uses
MAXIT 50, TOLABS 1E-10, TOLREL 0.01 and says so on standard error; values a damaged file
does not give are taken from these, with a message that names the line that cannot be
used (a number field that is no number, a MAXIT beyond 32767) and the values used; so are a
negative MAXIT, TOLABS or TOLREL.

Output files: -o, --csv and, unless --no-autosave, the autosaves in the working folder
(SAVE.kos and LAST.kos of a run, SAVE.kos of a sweep) must all be different files (a device
or pipe such as /dev/null may take several), and none may be the case, the settings file or
a shard file read (also not through a link); otherwise nothing runs and the exit status is 64.

Messages of the calculation go to standard error. A question is answered No and an input
box is cancelled. Ctrl+C stops a running iteration or sweep (exit status 2).

Exit status:
  0   converged (sweep: every point converged)
  1   the input check failed, or the fuel calculation reported an error (fuel, and new
      with --fuel-set), or (check) the system is not square, singular in structure, or has
      target functions that depend on one another whatever the values
  2   the run was aborted (the iteration failed or was interrupted); equilibrium: also
      when the full equilibrium is not found
  3   the run stopped at the iteration limit MAXIT
  4   a case, fuel, stream, settings or shard file could not be read (also: larger than
      1 MiB, or a line longer than 64 KiB), or a case, fuel or stream file is damaged (a
      line cut or missing, a field that is no number or out of its column, a label that is
      not where it belongs): the message names the line, and nothing is run or printed
  5   an output could not be written (the case, a CSV file, standard output), whatever
      the run gave; a reader that closes the pipe ends the program quietly
  6   the run ended at a root that is not physical (a mole fraction below -1E-9)
  64  the command line is wrong (unknown option, bad --vary text, missing file name, an
      output that names the case, the settings file, another output or an autosave;
      new: a template or --set value that is not the template's)
  A sweep in which some point did not converge exits with the status of the first such
  point (1, 2, 3 or 6); an interrupted sweep exits 2; 5 comes before all of these. A shard exits as its own points do; merge
  exits as the whole sweep does, or 4 when it refuses the shards.
)";
}

}  // namespace korvix::cli
