#!/usr/bin/env bash
# Runs a test executable that drives the real programs; the tests that fail are run once more, alone,
# and the suite passes only when each of them passes then. A program on a loaded two-core machine now
# and then misses a person's patience by a hair: the second run tells such a moment from a fault, which
# fails both times. Both runs stay in the log, and a test that needed the second run is named at the end.
set -uo pipefail
bin=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$bin" "$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
[ "$rc" = 0 ] && exit 0
# gtest's closing list names each failed test alone on a line; the per-test lines end with its time.
failed=$(sed -nE 's/^\[  FAILED  \] ([A-Za-z0-9_/]+\.[A-Za-z0-9_/]+)$/\1/p' "$log" | sort -u | paste -sd:)
if [ -z "$failed" ]; then
  echo "The run ended before gtest listed its failures (exit $rc): nothing to run again."
  exit "$rc"
fi
echo
echo "Running the failed tests once more, alone: $failed"
# The filter names the tests to run; a shard's share of the suite would pick among them once more.
env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX "$bin" "$@" --gtest_filter="$failed"
rc=$?
if [ "$rc" = 0 ]; then
  echo "Passed only when run again (look at the first run above): $failed"
fi
exit "$rc"
