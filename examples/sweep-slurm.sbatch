#!/bin/bash
# A sweep of example 1 as a Slurm job array: each array task runs one shard of the sweep with the
# cores Slurm gave it, and writes part-K.csv. When every task has ended, put the shards together:
#
#     sbatch examples/sweep-slurm.sbatch
#     korvix-cli merge sweep.csv part-*.csv
#
# merge refuses shards that are missing, interrupted or of another sweep, so a task that failed
# can be run again on its own (sbatch --array=5 examples/sweep-slurm.sbatch) before merging.
# A task whose sweep has points that did not converge ends with status 1, 2 or 3 (see
# korvix-cli --help), which Slurm shows as FAILED; its shard is whole all the same.
# Submit from the repository's folder, or change CASE; korvix-cli must be on the PATH of the
# nodes (or give its full path in KORVIX_CLI).
#SBATCH --job-name=korvix-sweep
#SBATCH --array=1-16
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=8
#SBATCH --time=00:30:00
#SBATCH --output=part-%a.log

set -euo pipefail

CASE=${CASE:-examples/01-coal-gasifier.kos}
KORVIX_CLI=${KORVIX_CLI:-korvix-cli}
# The number of shards: the size of --array above, also when a single task is run again.
SHARDS=16

# Every shard must run the same sweep: the same case file, --vary ranges, settings file and
# decimal separator (the fingerprint in each shard's first line covers them all).
exec "$KORVIX_CLI" sweep "$CASE" \
    --vary 224=1.5:2.5:0.01 --vary 424=0.2:0.5:0.0031 \
    --decimal . --no-autosave \
    --jobs "${SLURM_CPUS_PER_TASK:-1}" \
    --shard "${SLURM_ARRAY_TASK_ID}/${SHARDS}" \
    --csv "part-${SLURM_ARRAY_TASK_ID}.csv"
